/*
 * Feeds paths into the asset manager's queue, runs that queue and turns the manager's ratios and
 * errors into loader events. loadQueue() starts a run and onProgress() receives its ratios; at 1
 * it either runs on over paths queued meanwhile or schedules complete(). Load errors and an
 * expired time limit both end in failLoad(). _inProgress stays set between the first run and the
 * follow-on runs, which makes them one load to the outside. Scheduled callbacks hold a weak handle
 * on _alive and do nothing once the loader is gone.
 */
#include "core/assets/AssetLoader.h"

#include <algorithm>
#include <chrono>

#include "core/Logger.h"
#include "core/events/LoaderEvent.h"
#include "platform/anim/Scheduler.h"

namespace wsp {

namespace {

std::int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Compares byte by byte in lower case, so digits sort as characters: "walk10" comes before "Walk2"
// because '1' is below '2'. The unsigned char parameters matter, as tolower() is undefined for
// most negative values.
bool lessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

} // namespace

AssetLoader::AssetLoader(Scheduler& scheduler, IRenderBackend* backend, std::string mainNetworkURL, Clock clock)
    : _scheduler(scheduler), _core(std::make_unique<AssetManager>(scheduler, backend)),
      _mainNetworkURL(std::move(mainNetworkURL)), _clock(clock ? std::move(clock) : Clock(steadyMs)) {
    // Keeps an atlas XML readable through getXML() after its atlas is built.
    _core->keepAtlasXmls = true;
    _lastProgressLog = _clock();
    auto onError = [this](const Event& event) { onLoadError(event.data()["url"].asString(), event.data()["text"].asString()); };
    _ioListener = _core->addEventListener(AssetManager::IO_ERROR, onError);
    _parseListener = _core->addEventListener(AssetManager::PARSE_ERROR, onError);
}

AssetLoader::~AssetLoader() {
    _scheduler.cancel(_completion);
    _scheduler.cancel(_emptyProgress);
    _scheduler.cancel(_limit);
}

std::vector<TexturePtr> AssetLoader::getTextures(std::string_view prefix) const {
    auto named = _core->getTexturesWithPrefix(prefix);
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return lessNoCase(a.first, b.first); });
    std::vector<TexturePtr> result;
    result.reserve(named.size());
    for (auto& entry : named) result.push_back(std::move(entry.second));
    return result;
}

void AssetLoader::removeTexture(std::string_view name, bool) { _core->removeTexture(name); }

void AssetLoader::addToQueue(bool trackProgress, const std::vector<std::string>& paths) {
    if (trackProgress) _trackProgress = true;
    for (const std::string& path : paths) {
        // A trailing slash marks a directory, which is replaced by its files; those URLs skip
        // resolveQueuedPath().
        if (!path.empty() && path.back() == '/') {
            for (const std::string& url : getFilesInDirectory(path)) _core->enqueue(url);
        } else {
            _core->enqueue(resolveQueuedPath(path));
        }
    }
}

std::string AssetLoader::enqueueWithName(bool trackProgress, const std::string& asset, std::optional<std::string> name,
                                         std::optional<TextureOptions> options, bool fullPath, std::string elementType) {
    if (trackProgress) _trackProgress = true;
    const std::string url = fullPath ? asset : resolveNamedAsset(asset, fullPath);
    return _core->enqueueWithName(url, std::move(name), options, std::move(elementType));
}

void AssetLoader::loadQueue(std::vector<AssetQueueElement> elements) {
    log(*this, "start loading queue");
    // Paths already queued are not lost here: onProgress() goes on to them when the current run
    // ends.
    if (_inProgress) return;
    if (elements.empty() && _core->queue().empty()) {
        std::weak_ptr<int> alive = _alive;
        _scheduler.cancel(_emptyProgress);
        // The short delay lets the caller return before onProgress() runs the normal end of a
        // load.
        _emptyProgress = _scheduler.delayCall(0.01, [this, alive] {
            if (alive.expired()) return;
            _emptyProgress = 0;
            onProgress(1.0);
        });
        return;
    }
    // An empty load asked for just before ends with this one: its own end would take this load's
    // first files for done and drop them from the queue.
    _scheduler.cancel(_emptyProgress);
    _emptyProgress = 0;
    _inProgress = true;
    armLimit();
    auto progress = [this](double ratio) { onProgress(ratio); };
    if (elements.empty()) {
        _core->loadQueue(progress);
    } else {
        _core->loadQueue(std::move(elements), progress);
    }
}

void AssetLoader::onProgress(double ratio) {
    const std::int64_t now = _clock();
    if (now - _lastProgressLog > 5000) {
        _lastProgressLog = now;
        log(*this, "progress:", ratio);
    }
    if (_trackProgress) dispatchEventWith(LoaderEvent::LOADING_PROGRESS, false, Value(ratio));
    if (ratio < 1.0) {
        armLimit();
        return;
    }
    _scheduler.cancel(_limit);
    _limit = 0;
    _inProgress = false;
    _trackProgress = false;
    const auto& queue = _core->queue();
    // The manager leaves its index on the run's last file. After three files it is 2, and 2 + 1 >=
    // 3 means nothing was added; with five queued by then, the next run starts at 3.
    if (queue.empty() || _core->currentIndex() + 1 >= queue.size()) {
        _core->purgeQueue();
        log(*this, "complete");
        _scheduler.cancel(_completion);
        std::weak_ptr<int> alive = _alive;
        _completion = _scheduler.delayCall(0.1, [this, alive] {
            if (!alive.expired()) complete();
        });
        return;
    }
    // Paths were queued while this load ran: load them on before anything counts as done.
    _core->setCurrentIndex(_core->currentIndex() + 1);
    _inProgress = true;
    armLimit();
    _core->loadQueue([this](double r) { onProgress(r); });
}

void AssetLoader::complete() {
    _completion = 0;
    // A load begun within the 0.1 s delay takes over the announcement, which then follows its own
    // end.
    if (hasSavedQueue() || _inProgress) return;
    log(*this, "complete");
    dispatchEventWith(LoaderEvent::LOADING_COMPLETE);
}

void AssetLoader::onLoadError(const std::string& url, const std::string& text) {
    log(*this, "load error", url, text);
    failLoad(url, text);
}

void AssetLoader::armLimit() {
    // Cancelling first leaves one timer, so the 60 seconds count from the latest step and not from
    // the start of the load.
    _scheduler.cancel(_limit);
    std::weak_ptr<int> alive = _alive;
    _limit = _scheduler.delayCall(LOAD_LIMIT_SECONDS, [this, alive] {
        if (alive.expired()) return;
        _limit = 0;
        if (!_inProgress && !hasSavedQueue()) return;
        // Read now, because failLoad() empties the queue that names the file.
        const std::string url = waitingUrl();
        log(*this, "WARNING :: load abandoned, no answer within", LOAD_LIMIT_SECONDS, "s at", url);
        onLoadAbandoned();
        failLoad(url, "no answer within " + std::to_string(static_cast<int>(LOAD_LIMIT_SECONDS)) + " s");
    });
}

std::string AssetLoader::waitingUrl() const {
    const auto& queue = _core->queue();
    const std::size_t at = _core->currentIndex();
    return at < queue.size() ? queue[at].url : std::string();
}

void AssetLoader::failLoad(const std::string& url, const std::string& text) {
    _scheduler.cancel(_limit);
    _limit = 0;
    // Queue and flags are cleared before the event goes out, so a listener may call loadQueue() at
    // once.
    _core->purgeQueue();
    _inProgress = false;
    _trackProgress = false;
    dispatchEventWith(LoaderEvent::LOADING_ERROR, false, Value::object({{"url", url}, {"text", text}}));
}

} // namespace wsp
