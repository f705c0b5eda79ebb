#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "data/server/IAnalyticsSink.h"
#include "data/server/ServerController.h"
#include "platform/anim/SchedulerId.h"

namespace wsp {

class ActivityGate;
class FileStream;
class HttpClient;
class KeyValueStore;
class MainThreadQueue;
class Scheduler;
class UrlLoader;

// The store of the saved profile and the server-time reader.
//
// Saving writes "state", then "state_backup", each atomically and each one frame after it is
// due, so at any moment one of the two holds a complete profile. Requests that arrive while a
// pair is being written are merged into one more pair carrying the latest profile. A failing
// write is retried with a growing pause (1, 2, 4 ... up to 128 frames) and reported to analytics
// once per run of failures of that file rather than once per frame. A backup that keeps failing
// never holds back "state": a request made meanwhile writes "state" at once, then tries the
// backup again.
//
// Made at start-up before anything writes the state files, it removes the temporary files of
// writes that a killed run left behind.
//
// The personal-data removal wipes local storage only after the server has answered with a 2xx
// status; any other answer, an error or the time-out keeps the data and lifts the save block.
class DesktopServerController : public ServerController {
public:
    static constexpr std::string_view LOG_NAME = "DesktopServerController";
    static constexpr const char* NO_PROCESS = "none";
    static constexpr const char* PROCESS_SAVE_MAIN = "main_state";
    static constexpr const char* PROCESS_SAVE_MAIN_AFTER_ERROR = "main_state_after_error";
    static constexpr const char* PROCESS_SAVE_BACKUP = "backup_state";
    static constexpr const char* PROCESS_SAVE_BACKUP_AFTER_ERROR = "backup_state_after_error";
    static constexpr double SERVER_TIME_LOAD_TIMEOUT_DELAY = 20;
    static constexpr double REMOVAL_TIMEOUT_DELAY = 10;
    static constexpr int MAX_RETRY_FRAMES = 128;
    static constexpr const char* SECURITY_ERROR_EVENT = "save state security error";
    static constexpr const char* IO_ERROR_EVENT = "save state io error";

    struct Services {
        const IGameClock& clock;
        MainThreadQueue& queue;
        Scheduler& scheduler;
        std::filesystem::path storage;
        HttpClient* http = nullptr;         // none: no server time, and a removal fails
        KeyValueStore* config = nullptr;    // "WPDConfig"
        IAnalyticsSink* analytics = nullptr;
        ActivityGate* foreground = nullptr; // none: always in the foreground
        std::string serverForCheckTimeUrl;
        std::string gdprRemoveDataServerURL;
        std::string userId;
        std::string platform;
    };

    explicit DesktopServerController(Services services, IBaseController* parent = nullptr);
    ~DesktopServerController() override;

    void dropPlayerInfo(std::function<void()> success, std::function<void()> fail) override;
    void loadPlayerInfo(LoadCallback callback) override;
    void savePlayerInfo(const Value& state, std::function<void()> callback) override;
    void checkServerTime() override;

    const std::string& process() const { return _process; }
    bool blocked() const { return _blocked; }
    // A write has been handed to the disk and has not finished yet.
    bool writeInFlight() const { return _writing; }

private:
    struct Streak {
        int failures = 0;
        bool reported = false;
    };

    bool writingMain() const;
    void startProcess(const char* process);
    void writeNow();
    void writeComplete();
    void writeFailed(bool security, const std::string& text);
    void closeStream();
    void removalAnswered(bool ok);
    void wipe();
    void inForeground(std::function<void()> fn);

    Services _s;
    std::string _process = NO_PROCESS;
    bool _needAnotherSave = false;
    Value _lastState;
    std::string _encoded;
    std::unique_ptr<FileStream> _stream;
    SchedulerId _writeCall = 0;
    bool _writing = false;
    // Failures in a row of "state" and of "state_backup".
    Streak _streaks[2];
    bool _blocked = false;
    bool _deleteUserInProgress = false;

    std::function<void()> _removeSuccess, _removeFail;
    std::unique_ptr<UrlLoader> _removeLoader;
    SchedulerId _removeTimeout = 0;

    std::unique_ptr<UrlLoader> _timeLoader;
    SchedulerId _timeTimeout = 0;
    // Shared with delayed calls, which may outlive the controller in the scheduler.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace wsp
