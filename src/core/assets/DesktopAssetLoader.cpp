/*
 * Turns asset names into file paths and recovers a load whose file is missing by fetching the
 * expansion pack that holds it. Path lookups share one search, update folder before pack, and fall
 * back to the application folder. When an element fails, the queue and its index are set aside,
 * the pack is requested, and the download's callback puts both back and loads on. A failure no
 * pack can mend drops the load and reports it. The saved queue, the fallback pack's name and a
 * generation counter tie the failure, the callback and an abandoned load together.
 */
#include "core/assets/DesktopAssetLoader.h"

#include <algorithm>

#include "core/IProgressController.h"
#include "core/Logger.h"
#include "core/assets/IExpansionPackLoader.h"
#include "core/events/LoaderEvent.h"
#include "core/sound/ISoundBackend.h"
#include "platform/core/RuntimeError.h"
#include "platform/files/Files.h"

namespace wsp {

namespace fs = std::filesystem;

// Packs, sounds and progress are held as plain pointers that the loader does not own, so each must
// stay valid while the loader can still use it.
DesktopAssetLoader::DesktopAssetLoader(Scheduler& scheduler, IRenderBackend* backend, Folders folders,
                                       std::string mainNetworkURL, IExpansionPackLoader* packs, ISoundBackend* sounds,
                                       IProgressController* progress, ErrorSink errors, Clock clock)
    : AssetLoader(scheduler, backend, std::move(mainNetworkURL), std::move(clock)), _folders(std::move(folders)),
      _packs(packs), _sounds(sounds), _progress(progress), _errors(std::move(errors)) {}

fs::path DesktopAssetLoader::softUpdateFolder() const { return _folders.storage() / SOFT_UPDATE_FOLDER; }
fs::path DesktopAssetLoader::expansionFolder() const { return _folders.storage() / EXPANSION_FOLDER; }

void DesktopAssetLoader::loadQueue(std::vector<AssetQueueElement> elements) {
    // The set of installed packs belongs to one load. A resume clears the in-progress flag before
    // it comes here, so the resuming flag alone keeps the set; without it, a file absent from its
    // own pack would bring the same download again and again.
    if (!_inProgress && !_resuming) _installedThisLoad.clear();
    AssetLoader::loadQueue(std::move(elements));
}

void DesktopAssetLoader::init() {
    addToQueue(true, {"data/main_config.json", "data/split_config.json"});
    loadQueue();
}

// An installed update wins even for a file that a pack also holds, and then the pack is not asked
// for. Asking for a path can therefore have a side effect: a pack that is not loaded is marked as
// needed.
std::optional<std::string> DesktopAssetLoader::fromUpdateOrPack(const std::string& relative) {
    if (Files::isDirectory(softUpdateFolder())) {
        const fs::path updated = Folders::resolveBelow(softUpdateFolder(), relative);
        if (Files::exists(updated)) return updated.string();
    }
    if (_packs != nullptr && _packs->isFileInPack(relative)) {
        const std::string pack = _packs->getFilePackID(relative);
        if (!_packs->isPackLoaded(pack)) _packs->needPack(pack);
        // Queued whether or not it is there yet: a missing file brings the pack download.
        return Folders::resolveBelow(expansionFolder(), relative).string();
    }
    return std::nullopt;
}

std::string DesktopAssetLoader::resolveQueuedPath(const std::string& path) {
    const std::string relative = _mainNetworkURL + path;
    if (auto found = fromUpdateOrPack(relative)) return *found;
    return _folders.inApplication(relative).string();
}

std::string DesktopAssetLoader::resolveNamedAsset(const std::string& asset, bool fullPath) {
    if (fullPath) return asset;
    // Refused before anything else: a name from the data must stay inside the application folder
    // whether or not an update folder exists (throws RuntimeError for an absolute path or "..").
    std::string inApplication = _folders.inApplication(asset).string();
    if (auto found = fromUpdateOrPack(asset)) return *found;
    return inApplication;
}

// The pack test comes first, so a pack file is left out even when the update folder has a copy. A
// name that leaves the application folder throws from here too.
std::optional<std::string> DesktopAssetLoader::prefetchFile(const std::string& asset) {
    // A pack's file may still have to be fetched: its load asks for the pack in its turn.
    if (_packs != nullptr && _packs->isFileInPack(asset)) return std::nullopt;
    return resolveNamedAsset(asset, false);
}

std::vector<std::string> DesktopAssetLoader::getFilesInDirectory(const std::string& folder) {
    const std::string relative = _mainNetworkURL + folder;
    std::vector<std::string> result;
    const fs::path appFolder = _folders.inApplication(relative);
    if (Files::isDirectory(appFolder)) {
        for (const fs::path& entry : Files::list(appFolder)) result.push_back(entry.string());
    }
    if (Files::isDirectory(softUpdateFolder())) {
        const fs::path updateFolder = Folders::resolveBelow(softUpdateFolder(), relative);
        if (Files::isDirectory(updateFolder)) {
            for (const fs::path& entry : Files::list(updateFolder)) {
                // Paths are compared relative to their own root: "data/a.json" in the update
                // folder replaces "data/a.json" of the application. The update's entry goes to the
                // end, so the result does not keep the folder's listing order.
                const fs::path below = entry.lexically_relative(softUpdateFolder());
                const auto replaced = std::find_if(result.begin(), result.end(), [&](const std::string& app) {
                    return fs::path(app).lexically_relative(_folders.application()) == below;
                });
                if (replaced != result.end()) result.erase(replaced);
                result.push_back(entry.string());
            }
        }
    }
    return result;
}

// Sounds are looked up in the application folder alone, not in updates or packs. A refused path is
// logged and gives null instead of throwing.
std::shared_ptr<ISoundSource> DesktopAssetLoader::getSoundInst(std::string_view, std::optional<std::string> path) {
    if (!path || path->empty()) return nullptr;
    if (_sounds == nullptr) {
        log(*this, "no sound backend for", *path);
        return nullptr;
    }
    fs::path file;
    try {
        file = _folders.inApplication(*path);
    } catch (const std::exception& e) {
        log(*this, "sound path refused", *path, e.what());
        return nullptr;
    }
    return _sounds->load(file);
}

void DesktopAssetLoader::onLoadError(const std::string& url, const std::string& text) {
    // Keeps the load marked as running during the download, so a queue call made meanwhile does
    // not clear the installed packs.
    _inProgress = true;
    log(*this, "error, try find resource in expansion", url);
    std::string inPack = url;
    const std::string packRoot = expansionFolder().string() + "/";
    // Packs know files by relative name: a url ending in "/expansion/img/a.png" under the storage
    // folder becomes "img/a.png". A url outside that folder is looked up unchanged.
    if (const auto at = url.find(packRoot); at != std::string::npos) inPack = url.substr(at + packRoot.size());
    if (_packs != nullptr && _packs->isFileInPack(inPack) &&
        !_installedThisLoad.contains(_packs->getFilePackID(inPack))) {
        _fallbackPack = _packs->getFilePackID(inPack);
        // Queue and index must be copied before the purge empties the manager.
        _savedQueue = _core->queue();
        _savedIndex = _core->currentIndex();
        _core->purgeQueue();
        _packs->needPack(_fallbackPack);
        std::weak_ptr<int> alive = _alive;
        const int generation = ++_fallbackGeneration;
        armLimit();
        _packs->downloadExpansionPack(std::nullopt, [this, alive, generation] {
            // The lifetime test has to come first, since the generation is read through this
            // loader. If abandoning the load moved the counter from 1 to 2, a callback holding 1
            // does nothing.
            if (!alive.expired() && generation == _fallbackGeneration) resume();
        }, true);
        return;
    }
    reportMissing(url, text);
}

void DesktopAssetLoader::reportMissing(const std::string& url, const std::string& text) {
    // Not in any pack (or not in the pack that should hold it): this load cannot go on. It is
    // dropped, so that later loads still run.
    _installedThisLoad.clear();
    const RuntimeError error(Files::FILE_NOT_FOUND, "Asset cannot be loaded: " + url + (text.empty() ? "" : " (" + text + ")"));
    log(*this, error.what());
    // The queue is emptied and the flag cleared before the sink and the failure notice run, so
    // code called from them finds no load in progress.
    _core->purgeQueue();
    _inProgress = false;
    if (_errors) _errors(std::make_exception_ptr(error));
    failLoad(url, text);
}

void DesktopAssetLoader::onLoadAbandoned() {
    // A pack that comes after all no longer resumes this load.
    ++_fallbackGeneration;
    _savedQueue.clear();
    _fallbackPack.clear();
    _installedThisLoad.clear();
}

void DesktopAssetLoader::resume() {
    if (_progress != nullptr) {
        _progress->setShownProcess("loading_assets");
        _progress->setProgress("loading_assets", 0.01);
    }
    // Installing takes a pack off the needed list; the failing file's pack may not be the one
    // that came, since required packs come first.
    if (!_fallbackPack.empty() && !_packs->isPackNeeded(_fallbackPack)) _installedThisLoad.insert(_fallbackPack);
    _fallbackPack.clear();
    _inProgress = false;
    std::vector<AssetQueueElement> queue = std::move(_savedQueue);
    _savedQueue.clear();
    // The whole list goes back with its index: with 7 saved out of 10 elements, loading restarts
    // at the failed element 7 and does not repeat 0 to 6.
    _core->setCurrentIndex(_savedIndex);
    _resuming = true;
    loadQueue(std::move(queue));
    _resuming = false;
}

} // namespace wsp
