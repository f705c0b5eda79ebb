/*
 * Reads a list that maps asset paths to expansion packs, then downloads, unpacks and records those
 * packs on demand. A fetch runs from downloadExpansionPack through startRequest, downloadComplete
 * and the zip extractor to unpacked, which updates the stored pack list and calls the success
 * callback. Failures go through downloadError, which schedules the same call again until the try
 * count leads to raiseAlert. One fetch's state lives in _pack, _onSuccess, _tries and _loader, so
 * the steps assume one pack at a time. Delayed calls and extractor listeners hold a weak reference
 * to _alive and do nothing once the loader is destroyed.
 */
#include "data/update/DesktopExpansionPackLoader.h"

#include <algorithm>
#include <cmath>

#include "core/IProgressController.h"
#include "core/Logger.h"
#include "platform/anim/Scheduler.h"
#include "platform/files/Files.h"
#include "platform/native/DialogService.h"
#include "platform/net/UrlLoader.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/zip/ZipExtractor.h"

namespace wsp {

namespace fs = std::filesystem;

DesktopExpansionPackLoader::DesktopExpansionPackLoader(Services services)
    : _s(std::move(services)), _watchdog(_s.scheduler, LOG_NAME, "expansion pack not loaded in") {
    // Makes sure the stored value is an array before isPackLoaded reads it as one.
    if (!_s.config.get(PACKS_KEY).isArray()) {
        _s.config.set(PACKS_KEY, Value::array());
        _s.config.flush();
    }
    // Each folder has its own try block, so failing to create one still lets the other be created
    // and the pack list be read.
    for (const char* folder : {ZIPS_FOLDER, EXPANSION_FOLDER}) {
        try {
            Files::createDirectory(_s.folders.storage() / folder);
        } catch (const std::exception& e) {
            log(LOG_NAME, "expansion pack exception", e.what());
        }
    }
    try {
        const fs::path list = _s.folders.inApplication(CONFIG_PATH);
        if (Files::exists(list)) readPackList(Files::readText(list));
    } catch (const std::exception& e) {
        log(LOG_NAME, "expansion pack exception", e.what());
    }
}

DesktopExpansionPackLoader::~DesktopExpansionPackLoader() {
    // Expires the weak references held by scheduled retries and extractor listeners, so a call
    // that arrives later does not touch the destroyed object.
    _alive.reset();
    if (_loader) _loader->close();
    if (_alert) _alert->removeEventListeners();
}

// Parses the list in one pass: the first line is the list id, a line starting with ":::" opens a
// pack, and the lines below it are files of that pack until the next such line. Carriage returns
// are dropped first, so Windows line endings do not end up in pack names or paths.
void DesktopExpansionPackLoader::readPackList(const std::string& raw) {
    std::string text = raw;
    std::erase(text, '\r');
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The "<=" keeps the last line when the text has no final line break, and turns an empty text
    // into one empty line.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // A first line that is not a number, or one too large for the type, makes stoll throw, and the
    // id becomes 0.
    try {
        std::size_t used = 0;
        _packListId = lines.empty() ? 0 : std::stoll(lines[0], &used);
    } catch (const std::exception&) {
        _packListId = 0;
    }
    std::string pack;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.starts_with(":::")) {
            // ":::a!!!" opens pack "a" and also marks it as needed, while ":::b" only opens pack
            // "b". The search starts at 3 to skip the colons.
            const std::size_t mark = line.find("!!!", 3);
            if (mark != std::string::npos) {
                pack = line.substr(3, mark - 3);
                if (std::find(_neededPacks.begin(), _neededPacks.end(), pack) == _neededPacks.end()) {
                    _neededPacks.push_back(pack);
                }
            } else {
                pack = line.substr(3);
            }
            continue;
        }
        if (line.empty()) continue;
        // The file's path as the game queues it follows the fifth "/"; shorter lines name nothing.
        std::size_t at = 0;
        int slashes = 0;
        // For "a/b/c/d/e/f/g.png" the loop stops just after the fifth slash, at index 10, and the
        // path becomes "f/g.png". When a slash is missing the count stays below 5, and the check
        // below skips the line, as it does when nothing follows the fifth slash.
        while (slashes < 5 && (at = line.find('/', at)) != std::string::npos) {
            ++slashes;
            ++at;
        }
        if (slashes < 5 || at >= line.size()) {
            log(LOG_NAME, "skipped pack list line", line);
            continue;
        }
        const std::string path = line.substr(at);
        // A path listed twice is kept once in _filePaths, but the later pack replaces the earlier
        // one in the map.
        if (!_packOfFile.contains(path)) _filePaths.push_back(path);
        _packOfFile[path] = pack;
    }
}

// Compares the stored list id with the one just read and, when they differ or none is stored,
// forgets the installed packs and empties their folder. The callback runs in either case, through
// the scheduler and so after this method has returned.
void DesktopExpansionPackLoader::check(std::function<void()> callback) {
    const Value& stored = _s.config.get(VERSION_KEY);
    if (!stored.isNumber() || stored.asNumber() != static_cast<double>(_packListId)) {
        log(LOG_NAME, "expansions are corrupted");
        _s.config.set(PACKS_KEY, Value::array());
        _s.config.set(VERSION_KEY, static_cast<double>(_packListId));
        // The emptied record is flushed before the files are deleted, so an interruption in
        // between cannot leave packs recorded as installed whose files are gone.
        _s.config.flush();
        try {
            const fs::path folder = _s.folders.storage() / EXPANSION_FOLDER;
            if (Files::exists(folder)) Files::deleteRecursive(folder);
            Files::createDirectory(folder);
        } catch (const std::exception& e) {
            log(LOG_NAME, "expansion pack exception", e.what());
        }
    }
    std::weak_ptr<int> alive = _alive;
    _s.scheduler.delayCall(0.001, [alive, callback = std::move(callback)] {
        if (!alive.expired() && callback) callback();
    });
}

void DesktopExpansionPackLoader::needPack(const std::string& packId) {
    if (std::find(_neededPacks.begin(), _neededPacks.end(), packId) == _neededPacks.end()) {
        _neededPacks.push_back(packId);
    }
}

bool DesktopExpansionPackLoader::isFileInPack(const std::string& path) const {
    log(LOG_NAME, "check file " + path);
    return _packOfFile.contains(path);
}

// Returns an empty string for a path that is in no pack. Files listed before the first ":::" line
// also give an empty string, so use isFileInPack to tell the two apart.
std::string DesktopExpansionPackLoader::getFilePackID(const std::string& path) const {
    const auto it = _packOfFile.find(path);
    return it == _packOfFile.end() ? std::string() : it->second;
}

bool DesktopExpansionPackLoader::isPackLoaded(const std::string& packId) const {
    const auto& packs = _s.config.get(PACKS_KEY).asArray();
    return std::any_of(packs.begin(), packs.end(), [&](const Value& v) { return v.isString() && v.asString() == packId; });
}

bool DesktopExpansionPackLoader::isPackNeeded(const std::string& packId) const {
    return std::find(_neededPacks.begin(), _neededPacks.end(), packId) != _neededPacks.end();
}

std::string DesktopExpansionPackLoader::packUrl(const std::string& pack) const {
    return _s.expansionBaseAddress + _s.clientVersion + "/" + pack + ".zip";
}

fs::path DesktopExpansionPackLoader::zipFile(const std::string& pack) const {
    // The list id is part of the name: with id 12, pack "a" is stored as "12_a", so zips of
    // different lists do not share a file.
    return Folders::resolveBelow(_s.folders.storage() / ZIPS_FOLDER, std::to_string(_packListId) + "_" + pack);
}

// Entry point for new fetches and for retries. Without an id it takes the first needed pack, or
// succeeds at once when there is none. An installed pack also succeeds at once unless force is
// set, which the retries and the alert's button do.
void DesktopExpansionPackLoader::downloadExpansionPack(const std::optional<std::string>& packId,
                                                       std::function<void()> onSuccess, bool force) {
    if (!packId && _neededPacks.empty()) {
        if (onSuccess) onSuccess();
        return;
    }
    const std::string pack = packId ? *packId : _neededPacks.front();
    log(LOG_NAME, "need expansion pack", packUrl(pack));
    if (isPackLoaded(pack) && !force) {
        log(LOG_NAME, "expansion pack already loaded");
        if (onSuccess) onSuccess();
        return;
    }
    try {
        _pack = pack;
        _onSuccess = std::move(onSuccess);
        event("start_loading_expansion_pack_" + pack);
        if (_s.progress != nullptr) _s.progress->setShownProcess(PROGRESS_TYPE);
        for (const char* process : {"expansionPackFakeProgress", "loading_assets", PROGRESS_TYPE}) {
            setProgress(process, 0.99);
        }
        detachLoader();
        // The count includes this call. Calls 1 and 2 start a request; if both fail, the retry
        // scheduled by downloadError arrives as call 3, which resets the count and raises the
        // alert instead.
        ++_tries;
        if (_tries <= 2) {
            log(LOG_NAME, "try loading expansion pack, trys:", _tries);
            startRequest();
        } else {
            log(LOG_NAME, "expansion pack loading fail, trys:", _tries);
            _tries = 0;
            raiseAlert();
        }
    } catch (const std::exception& e) {
        log(LOG_NAME, "expansion pack exception", e.what());
        raiseAlert();
    }
}

void DesktopExpansionPackLoader::startRequest() {
    _detached.clear(); // never called from inside one of their listeners
    _loader = std::make_unique<UrlLoader>(_s.http);
    _loader->dataFormat = UrlLoader::DataFormat::Binary;
    _loader->addEventListener(UrlLoader::PROGRESS, [this](const Event& e) { progress(e.data()); });
    _loader->addEventListener(UrlLoader::COMPLETE, [this](const Event&) { downloadComplete(); });
    for (const char* type : {UrlLoader::IO_ERROR, UrlLoader::SECURITY_ERROR}) {
        _loader->addEventListener(type, [this](const Event& e) {
            log(LOG_NAME, "request failed:", e.data()["text"].asString());
            downloadError();
        });
    }
    // A time-out takes the same path as a network error, so it uses up one try.
    _watchdog.start(INACTIVITY_TIMEOUT, _s.limits.deadlineSeconds, [this] { downloadError(); });
    _loader->load(UrlRequest::get(packUrl(_pack), 0, _s.limits.maxZipBytes));
}

void DesktopExpansionPackLoader::progress(const Value& data) {
    // Reported before the total is checked, so a download of unknown size still counts as active.
    _watchdog.progress(data["bytesLoaded"].asNumber());
    const double total = data["bytesTotal"].asNumber();
    if (total <= 0) return;
    // With 35 of 100 bytes loaded, p is 35, the bar gets 0.35 and the title reads " (3 / 10)".
    const double p = 100 * data["bytesLoaded"].asNumber() / total;
    setProgress(PROGRESS_TYPE, p / 100, " (" + std::to_string(static_cast<int>(std::floor(p / 10))) + " / 10)");
}

void DesktopExpansionPackLoader::downloadError() {
    log(LOG_NAME, "error loading pack");
    event("error_loading_expansion_pack_" + _pack);
    detachLoader();
    std::weak_ptr<int> alive = _alive;
    // The pack and callback are copied into the delayed call, so the retry repeats this request
    // even if the members change meanwhile. Force is set so that a pack already recorded as
    // installed is still fetched.
    _s.scheduler.delayCall(RETRY_DELAY, [this, alive, pack = _pack, success = _onSuccess] {
        if (!alive.expired()) downloadExpansionPack(pack, success, true);
    });
}

void DesktopExpansionPackLoader::downloadComplete() {
    log(LOG_NAME, "expansion pack loaded");
    try {
        const fs::path zip = zipFile(_pack);
        try {
            if (Files::exists(zip)) Files::deleteRecursive(zip);
            Files::createDirectory(zip.parent_path());
            // The bytes belong to the loader, so they must be on disk before detachLoader gives it
            // up below. A failed write is handled like a failed download and tried again.
            Files::writeAtomically(zip, _loader->bytes());
        } catch (const std::exception& e) {
            log(LOG_NAME, "stream error", e.what());
            downloadError();
            return;
        }
        log(LOG_NAME, "expansion pack saved on disk");
        detachLoader();
        event("complete_loading_expansion_pack_" + _pack);
        event("start_installing_expansion_pack_" + _pack);
        log(LOG_NAME, "try to unzip expansion pack");
        if (!_unzip) _unzip = std::make_unique<ZipExtractor>(_s.queue);
        // The extractor is reused between packs. Without this, listeners of an earlier extraction
        // would run again for this one.
        _unzip->removeEventListeners();
        std::weak_ptr<int> alive = _alive;
        _unzip->addEventListener(ZipExtractor::COMPLETE, [this, alive](const Event&) {
            if (!alive.expired()) unpacked();
        });
        _unzip->addEventListener(ZipExtractor::ERROR, [this, alive](const Event& e) {
            if (alive.expired()) return;
            // A refusal stops the automatic retries and asks the player, while other extraction
            // errors count as a failed try and fetch the zip again.
            if (e.data()["refused"].asBool()) {
                contentRefused(e.data()["text"].asString());
            } else {
                installFailed(e.data()["text"].asString());
            }
        });
        _unzip->extractAsync(zip, _s.folders.storage() / EXPANSION_FOLDER,
                             ZipExtractor::Limits{_s.limits.maxEntries, _s.limits.maxUnpackedBytes});
        setProgress(PROGRESS_TYPE, 1, "");
    } catch (const std::exception& e) {
        log(LOG_NAME, "expansion pack exception", e.what());
        downloadError();
    }
}

void DesktopExpansionPackLoader::contentRefused(const std::string& text) {
    log(LOG_NAME, "expansion pack refused for its content:", text);
    event("refused_expansion_pack_" + _pack);
    _unzip->removeEventListeners();
    _tries = 0;
    try {
        const fs::path zip = zipFile(_pack);
        if (Files::exists(zip)) Files::deleteRecursive(zip);
    } catch (const std::exception& e) {
        log(LOG_NAME, "expansion pack exception", e.what());
    }
    // Nothing was unpacked: the installed packs stay. Only the player starts another fetch.
    raiseAlert(REFUSED_DESCRIPTION);
}

void DesktopExpansionPackLoader::installFailed(const std::string& text) {
    log(LOG_NAME, "unzip exception", text);
    _unzip->removeEventListeners();
    downloadError();
}

void DesktopExpansionPackLoader::unpacked() {
    log(LOG_NAME, "expansion unzipped");
    // Works on a copy because the store hands out a const reference. The pack is recorded only
    // here, after extraction has completed, so a partly unpacked pack is not reported as loaded.
    Value packs = _s.config.get(PACKS_KEY);
    if (!packs.isArray()) packs = Value::array();
    packs.push(_pack);
    _s.config.set(PACKS_KEY, packs);
    _s.config.flush();
    detachLoader();
    _unzip->removeEventListeners();
    _tries = 0;
    closeAlert();
    try {
        const fs::path zips = _s.folders.storage() / ZIPS_FOLDER;
        if (Files::exists(zips)) Files::deleteRecursive(zips);
        Files::createDirectory(zips);
    } catch (const std::exception& e) {
        log(LOG_NAME, "expansion pack exception", e.what());
    }
    log(LOG_NAME, "expansion " + _pack + " complete");
    event("complete_installing_expansion_pack_" + _pack);
    // Removed before the callback runs, so a callback that calls downloadExpansionPack without an
    // id gets the next needed pack.
    std::erase(_neededPacks, _pack);
    // The callback is moved out of the member first, so it can start another download that stores
    // its own callback there.
    if (auto success = std::move(_onSuccess)) success();
    setProgress("loading_expansion_unzip", 1);
    setProgress("expansionPackFakeProgress", 1);
}

// Shows at most one alert at a time. Without dialog support, a network failure starts a new round
// of tries after RETRY_DELAY, whereas a refused pack is left alone.
void DesktopExpansionPackLoader::raiseAlert(const char* description) {
    if (_alert) return;
    if (_s.dialogs == nullptr || !_s.dialogs->supported()) {
        if (std::string_view(description) == REFUSED_DESCRIPTION) {
            log(LOG_NAME, "no alert to ask the player: the refused pack is not fetched again");
            return;
        }
        _tries = 0;
        std::weak_ptr<int> alive = _alive;
        _s.scheduler.delayCall(RETRY_DELAY, [this, alive, pack = _pack, success = _onSuccess] {
            if (!alive.expired()) downloadExpansionPack(pack, success, true);
        });
        return;
    }
    _alert = _s.dialogs->showAlert(text("general_warning"), text(description),
                                   {text("no_internet_window_button")}, false);
    _alert->addEventListener(Alert::CLOSED, [this](const Event&) {
        _tries = 0;
        // Kept until the next alert: it is dispatching this event.
        _alert->removeEventListeners();
        _alert.swap(_closedAlert);
        _alert.reset();
        downloadExpansionPack(_pack, _onSuccess, true);
    });
}

void DesktopExpansionPackLoader::closeAlert() {
    if (!_alert) return;
    // Listeners go first, because the CLOSED handler would otherwise start the download again.
    _alert->removeEventListeners();
    _alert->close(-1);
    _alert.reset();
}

// Stops the watchdog and parks the closed loader in _detached instead of destroying it, since this
// can run inside one of that loader's own listeners. Calling it with no loader is harmless.
void DesktopExpansionPackLoader::detachLoader() {
    _watchdog.cancel();
    if (!_loader) return;
    _loader->removeEventListeners();
    _loader->close();
    _detached.push_back(std::move(_loader));
}

// Looks for the current locale, then "en_US", and finally returns the key itself, so the alert has
// some text even when the strings are absent.
std::string DesktopExpansionPackLoader::text(const std::string& key) const {
    const Value& byLocale = _s.loadingStrings[key];
    if (byLocale[_s.locale].isString()) return byLocale[_s.locale].asString();
    if (byLocale["en_US"].isString()) return byLocale["en_US"].asString();
    return key;
}

void DesktopExpansionPackLoader::event(const std::string& name) const {
    if (_s.loadingEvent) _s.loadingEvent(name);
}

void DesktopExpansionPackLoader::setProgress(const std::string& process, double value, const std::string& title) {
    if (_s.progress != nullptr) _s.progress->setProgress(process, value, title);
}

} // namespace wsp
