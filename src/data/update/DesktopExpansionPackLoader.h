#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/assets/IExpansionPackLoader.h"
#include "data/update/DownloadWatchdog.h"
#include "platform/anim/SchedulerId.h"
#include "platform/core/Value.h"
#include "platform/files/Folders.h"

namespace wsp {

class Alert;
class DialogService;
class HttpClient;
class IProgressController;
class KeyValueStore;
class MainThreadQueue;
class Scheduler;
class UrlLoader;
class ZipExtractor;

// Caps on what the pack host may send; settings with defaults that fit a real pack.
struct ExpansionPackLimits {
    std::size_t maxZipBytes = 512u * 1024 * 1024;
    double deadlineSeconds = 600;
    std::uint64_t maxUnpackedBytes = 2ull << 30;
    std::uint64_t maxEntries = 50000;
};

// Files that ship in expansion packs: the pack list "data/expansions_config" says which file
// belongs to which pack; the installed packs are recorded in "WPDConfig" and unpacked into the
// storage folder "expansion". A pack is fetched when the asset loader misses one of its files.
// A fetch never gives up: two tries a second apart, then a blocking alert whose button starts
// two more, for as long as it takes, since the load waits for the pack.
//
// Pack zips come from the network. A request has the updater's time-outs (no new byte for
// INACTIVITY_TIMEOUT seconds, or the total deadline) and a size cap; each ends it as a failed
// try. The zip extractor confines the entries to "expansion" and caps the unpacked size and the
// entry count, refusing the archive before anything is written. A pack refused for its content
// is not a network fault and trying again at once would only fetch it again: it is logged, the
// installed data stay, and an alert of its own asks the player, whose button alone starts one
// more fetch.
class DesktopExpansionPackLoader : public IExpansionPackLoader {
public:
    static constexpr const char* LOG_NAME = "DesktopExpansionPackLoader";
    static constexpr const char* CONFIG_PATH = "data/expansions_config";
    static constexpr const char* ZIPS_FOLDER = "expansion_zips";
    static constexpr const char* EXPANSION_FOLDER = "expansion";
    static constexpr const char* PACKS_KEY = "exp_packs";
    static constexpr const char* VERSION_KEY = "exp_version";
    static constexpr const char* PROGRESS_TYPE = "loading_expansion_pack";
    static constexpr double RETRY_DELAY = 1;
    static constexpr double INACTIVITY_TIMEOUT = 30;

    using Limits = ExpansionPackLimits;

    struct Services {
        Scheduler& scheduler;
        MainThreadQueue& queue;
        HttpClient& http;
        KeyValueStore& config; // "WPDConfig"
        Folders folders;
        std::string expansionBaseAddress; // ends with "/"
        std::string clientVersion;
        // Texts by key, then by locale ("general_warning" -> "en_US" -> "WARNING").
        Value loadingStrings;
        std::string locale = "en_US";
        DialogService* dialogs = nullptr;
        IProgressController* progress = nullptr;
        // The statistics' loading events ("start_loading_expansion_pack_" and the pack id ...).
        std::function<void(const std::string&)> loadingEvent;
        Limits limits{};
    };

    explicit DesktopExpansionPackLoader(Services services);
    ~DesktopExpansionPackLoader() override;

    void check(std::function<void()> callback);
    void needPack(const std::string& packId) override;
    bool isFileInPack(const std::string& path) const override;
    std::string getFilePackID(const std::string& path) const override;
    bool isPackLoaded(const std::string& packId) const override;
    bool isPackNeeded(const std::string& packId) const override;
    void downloadExpansionPack(const std::optional<std::string>& packId, std::function<void()> onSuccess,
                               bool force) override;

    std::int64_t packListId() const { return _packListId; }
    const std::vector<std::string>& neededPacks() const { return _neededPacks; }
    const std::vector<std::string>& filePaths() const { return _filePaths; }

private:
    void readPackList(const std::string& text);
    std::string packUrl(const std::string& pack) const;
    std::filesystem::path zipFile(const std::string& pack) const;
    void startRequest();
    void progress(const Value& data);
    void downloadError();
    void downloadComplete();
    void unpacked();
    void installFailed(const std::string& text);
    void contentRefused(const std::string& text);
    static constexpr const char* NO_INTERNET_DESCRIPTION = "no_internet_window_description";
    static constexpr const char* REFUSED_DESCRIPTION = "expansion_pack_refused_description";
    void raiseAlert(const char* description = NO_INTERNET_DESCRIPTION);
    void closeAlert();
    void detachLoader();
    std::string text(const std::string& key) const;
    void event(const std::string& name) const;
    void setProgress(const std::string& process, double value, const std::string& title = {});

    Services _s;
    std::vector<std::string> _filePaths;
    std::map<std::string, std::string> _packOfFile;
    std::int64_t _packListId = 0;
    std::vector<std::string> _neededPacks;
    std::string _pack;
    std::function<void()> _onSuccess;
    int _tries = 0;
    std::unique_ptr<UrlLoader> _loader;
    std::vector<std::unique_ptr<UrlLoader>> _detached;
    std::unique_ptr<ZipExtractor> _unzip;
    DownloadWatchdog _watchdog;
    std::shared_ptr<Alert> _alert;
    std::shared_ptr<Alert> _closedAlert;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
