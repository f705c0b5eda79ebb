#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
// write is retried with a growing pause (1, 2, 4 ... up to 30 seconds of the frame clock, so a
// full disk is not hammered) and reported to analytics and to the player once per run of
// failures of that file rather than once per try. A backup that keeps failing never holds back
// "state": a request made meanwhile writes "state" at once, then tries the backup again.
//
// A save's callback runs once "state" holds that profile or a later one; a refused save (blocked,
// a removal under way) never calls it.
//
// At the end of the run finishSaves() writes a save still waiting, or failing, at once; the
// destructor does it when nobody did, so closing the game never drops the last save.
//
// Made at start-up before anything writes the state files. The run that holds the profile's
// lock has it remove the temporary files of writes that a killed run left behind; without the
// lock they may be a live game's.
//
// The personal-data removal wipes local storage only after the server has answered with a 2xx
// status; any other answer, an error or the time-out keeps the data and lifts the save block.
// The wipe deletes only the game's own files of the folder (ProfileFiles), and succeeds only when
// every one of them is gone. After a wipe nothing writes there again in the run: saves stay
// blocked and "WPDConfig" sealed.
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
    static constexpr double MAX_RETRY_SECONDS = 30;
    // The end of the run waits this long for its last writes.
    static constexpr double FINISH_SECONDS = 2;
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
    // Told once per run of failed writes why the profile cannot be saved: "no_space",
    // "no_permission" or "io", and the system's words.
    using SaveFailed = std::function<void(const std::string& reason, const std::string& text)>;

    // What the end of the run's last writes came to.
    struct Finish {
        bool needed = false; // a save was waiting or failing
        bool saved = false;
        std::string reason, text; // as for saveFailed, when not saved
    };

    // The reason a write error gives the player, from the runtime's error id.
    static std::string reasonOf(int errorID);

    explicit DesktopServerController(Services services, IBaseController* parent = nullptr);
    ~DesktopServerController() override;

    void dropPlayerInfo(std::function<void()> success, std::function<void()> fail) override;
    void loadPlayerInfo(LoadCallback callback) override;
    void savePlayerInfo(const Value& state, std::function<void()> callback) override;
    void checkServerTime() override;

    // Deletes what writes of the state files and of "WPDConfig" that another process began
    // left behind. Only for a run that holds the profile's lock, before its own first save.
    void removeStaleTemporaries();
    void setSaveFailed(SaveFailed saveFailed) { _saveFailed = std::move(saveFailed); }

    // Writes the save that is waiting or failing now, "state" then "state_backup", waiting at
    // most FINISH_SECONDS for a write the disk has not finished; later requests are dropped.
    Finish finishSaves();

    const std::string& process() const { return _process; }
    bool blocked() const { return _blocked; }
    // Refuses every later save for the rest of the run and drops the one waiting.
    void blockSaves();
    // A write has been handed to the disk and has not finished yet.
    bool writeInFlight() const { return _writing; }
    // The local data is gone: a removal was accepted and its wipe deleted every file of the game.
    bool wiped() const { return _wiped; }
    // The game's files the last wipe could not delete, each with the system's reason.
    const std::vector<std::string>& removalLeft() const { return _removalLeft; }

private:
    struct Streak {
        int failures = 0;
        bool reported = false;
        bool told = false;
    };

    bool writingMain() const;
    void startProcess(const char* process);
    void writeNow();
    void writeComplete();
    static void callSaved(std::vector<std::function<void()>>& callbacks);
    void writeFailed(bool security, int errorID, const std::string& text);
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
    bool _finished = false;
    bool _wiped = false;
    std::vector<std::string> _removalLeft;
    SaveFailed _saveFailed;
    // Callbacks of saves not yet handed to a write of "state", and of those in the one under way.
    std::vector<std::function<void()>> _savedWaiting, _savedWriting;

    std::function<void()> _removeSuccess, _removeFail;
    std::unique_ptr<UrlLoader> _removeLoader;
    SchedulerId _removeTimeout = 0;

    std::unique_ptr<UrlLoader> _timeLoader;
    SchedulerId _timeTimeout = 0;
    // Shared with delayed calls, which may outlive the controller in the scheduler.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace wsp
