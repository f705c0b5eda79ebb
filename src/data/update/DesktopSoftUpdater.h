#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "data/update/DownloadWatchdog.h"
#include "data/update/ISoftUpdater.h"
#include "platform/anim/SchedulerId.h"
#include "platform/core/Value.h"

namespace wsp {

class HttpClient;
class IProgressController;
class KeyValueStore;
class MainThreadQueue;
class Scheduler;
class UrlLoader;
class ZipExtractor;

// Caps on what the update host may send; settings with defaults that fit a real update.
struct SoftUpdateLimits {
    std::size_t maxDescriptionBytes = 64 * 1024;
    std::size_t maxZipBytes = 256u * 1024 * 1024;
    double zipDeadlineSeconds = 600;
    std::uint64_t maxUnpackedBytes = 1ull << 30;
    std::uint64_t maxEntries = 20000;
};

// Fetches "update.json" from the client version's folder of the update host; a newer update's
// zip is checked by CRC-32 and unpacked into the storage folder "soft_update", which the asset
// loader and the state resolver then read before the shipped data.
//
// The installed update is never left half-replaced: the zip is unpacked into a temporary folder
// that is swapped in only once it is complete, so a broken zip, a refused entry or a full disk
// keeps the previous update; so does an update whose data the game's check refuses. The
// description answers within 5 s or the check ends; its time-out
// stays armed until it has been read, and it is small (a longer answer is refused unparsed), so
// no description holds start-up. The zip download may be slow but not silent and not endless: no
// new byte for ZIP_INACTIVITY_TIMEOUT seconds, or the total deadline, ends it through the error
// path, however the bytes trickle in. A zip over its size cap is refused as it arrives, and one
// that unpacks to too much or too many files is refused before anything is written; either way
// the installed update stays. Every way out goes through one finish, so the callback runs once.
class DesktopSoftUpdater : public ISoftUpdater {
public:
    static constexpr const char* LOG_NAME = "DesktopSoftUpdater";
    static constexpr const char* ZIPS_FOLDER = "softupdate_zips";
    static constexpr const char* UPDATE_FOLDER = "soft_update";
    static constexpr const char* UNPACK_FOLDER = "soft_update_unpacking";
    static constexpr const char* RETIRED_FOLDER = "soft_update_retired";
    static constexpr const char* ZIP_NAME = "soft_update.zip";
    static constexpr const char* CLIENT_VERSION_KEY = "client_version";
    static constexpr const char* VERSION_KEY = "soft_update_version";
    static constexpr const char* PROGRESS_TYPE = "loading_soft_update";
    static constexpr double DESCRIPTION_TIMEOUT = 5;
    static constexpr double ZIP_INACTIVITY_TIMEOUT = 30;

    using Limits = SoftUpdateLimits;

    struct Services {
        Scheduler& scheduler;
        MainThreadQueue& queue;
        HttpClient& http;
        KeyValueStore& config; // "WPDConfig"
        std::filesystem::path storage;
        std::string updatesBaseAddress; // ends with "/"
        std::string clientVersion;
        IProgressController* progress = nullptr;
        // Told the version of an update once it is installed (the statistics).
        std::function<void(int)> softUpdateVersion;
        // Checks the unpacked update's data before it is swapped in: a problem text refuses it.
        std::function<std::string(const std::filesystem::path& unpacked)> checkUpdate;
        Limits limits{};
    };

    explicit DesktopSoftUpdater(Services services);
    ~DesktopSoftUpdater() override;

    void check(std::function<void()> callback) override;

private:
    std::string versionFolderUrl() const;
    void descriptionLoaded();
    void download(const std::string& file);
    void zipProgress(const Value& data);
    void zipLoaded();
    void unpacked();
    void unpackFailed(const std::string& text);
    void errorHandler();
    void finish();
    void setProgress(double progress);
    void cancelTimers();
    void removeLoaderListeners();

    Services _s;
    std::function<void()> _callback;
    std::unique_ptr<UrlLoader> _loader;
    std::unique_ptr<ZipExtractor> _unzip;
    std::string _crc32;
    std::int32_t _newVersion = 0;
    SchedulerId _timeoutId = 0;
    DownloadWatchdog _watchdog;
    bool _cancelled = false;
    bool _finished = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
