/*
 * Checks once per run for a newer data update, downloads it, verifies it and swaps it into the
 * update folder. Control passes from check through descriptionLoaded, download and zipLoaded to
 * unpacked, and one loader serves both the description and the zip. Every outcome, including
 * time-outs and errors, ends in finish, which calls the caller's callback once and does not tell
 * it whether an update was installed. The stored version changes to the new one only after the
 * swap has succeeded.
 */
#include "data/update/DesktopSoftUpdater.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/IProgressController.h"
#include "core/Logger.h"
#include "platform/anim/Scheduler.h"
#include "platform/files/Files.h"
#include "platform/net/UrlLoader.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/zip/Crc32.h"
#include "platform/zip/ZipExtractor.h"

namespace wsp {

namespace fs = std::filesystem;

namespace {

// The zip checksum as the update host writes it: lower-case hexadecimal without leading zeros.
class CRC32 {
public:
    static std::string text(const std::vector<std::uint8_t>& bytes) {
        // Eight hexadecimal digits for 32 bits, plus the terminating zero.
        char buffer[9];
        std::snprintf(buffer, sizeof buffer, "%x", static_cast<unsigned>(Crc32::checkSum(bytes)));
        return buffer;
    }
};

// Brings the described checksum into the form CRC32::text produces, so the two compare as plain
// strings: "00AB12" becomes "ab12". An empty text stays empty.
std::string normalisedCrc(std::string text) {
    text.erase(0, std::min(text.find_first_not_of('0'), text.size()));
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Converts a JSON number to a version without an out-of-range cast, which would be undefined
// behaviour. 3.9 gives 3, 1e12 gives 2147483647, and NaN or infinity gives 0.
std::int32_t toVersion(double v) {
    if (!std::isfinite(v)) return 0;
    v = std::clamp(std::trunc(v), double(std::numeric_limits<std::int32_t>::min()),
                   double(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::int32_t>(v);
}

void removeIfThere(const fs::path& path) {
    if (Files::exists(path)) Files::deleteRecursive(path);
}

} // namespace

DesktopSoftUpdater::DesktopSoftUpdater(Services services)
    : _s(std::move(services)), _watchdog(_s.scheduler, LOG_NAME, "download not done in") {
    try {
        Files::createDirectory(_s.storage / ZIPS_FOLDER);
    } catch (const std::exception& e) {
        log(LOG_NAME, "error", e.what());
    }
    // An installed update never outlives a change of the application's version.
    if (_s.config.get(CLIENT_VERSION_KEY).asString("") != _s.clientVersion) {
        try {
            removeIfThere(_s.storage / UPDATE_FOLDER);
        } catch (const std::exception& e) {
            log(LOG_NAME, "error", e.what());
        }
        _s.config.set(CLIENT_VERSION_KEY, _s.clientVersion);
        // With version 0 stored, any positive version offered for the new client counts as an
        // update.
        _s.config.set(VERSION_KEY, 0);
        _s.config.flush();
    }
}

DesktopSoftUpdater::~DesktopSoftUpdater() {
    _alive.reset();
    // The description time-out captures this without checking _alive, so it has to be cancelled
    // here.
    cancelTimers();
    if (_loader) _loader->close();
}

std::string DesktopSoftUpdater::versionFolderUrl() const { return _s.updatesBaseAddress + _s.clientVersion + "/"; }

void DesktopSoftUpdater::check(std::function<void()> callback) {
    log(LOG_NAME, "init");
    _callback = std::move(callback);
    _loader = std::make_unique<UrlLoader>(_s.http);
    _loader->dataFormat = UrlLoader::DataFormat::Text;
    _loader->addEventListener(UrlLoader::COMPLETE, [this](const Event&) { descriptionLoaded(); });
    for (const char* type : {UrlLoader::IO_ERROR, UrlLoader::SECURITY_ERROR}) {
        _loader->addEventListener(type, [this](const Event&) { errorHandler(); });
    }
    // Limits how long a slow host can hold up the caller: when the time is over, finish runs the
    // callback without an update.
    _timeoutId = _s.scheduler.delayCall(DESCRIPTION_TIMEOUT, [this] {
        _timeoutId = 0;
        _cancelled = true;
        finish();
    });
    _loader->load(UrlRequest::get(versionFolderUrl() + "update.json", 0, _s.limits.maxDescriptionBytes));
}

void DesktopSoftUpdater::descriptionLoaded() {
    if (_cancelled) {
        log(LOG_NAME, "canceled by timeout");
        return;
    }
    log(LOG_NAME, "config loaded");
    std::string file;
    try {
        const Value description = Value::parseJson(_loader->text());
        // Cancelled only once read: the time-out covers the parse too.
        _s.scheduler.cancel(_timeoutId);
        _timeoutId = 0;
        if (!description.isObject()) throw std::runtime_error("the description is not an object");
        // A missing stored version counts as 0. The converted number is written back, so the store
        // holds a whole number from here on.
        const std::int32_t installed = toVersion(_s.config.get(VERSION_KEY).asNumber(0));
        _s.config.set(VERSION_KEY, installed);
        _s.config.flush();
        if (!description["version"].isNumber()) throw std::runtime_error("the description has no version");
        const std::int32_t offered = toVersion(description["version"].asNumber());
        // An equal version is not installed again, and a lower one never replaces what is
        // installed.
        if (offered <= installed) {
            log(LOG_NAME, "no new version");
            finish();
            return;
        }
        file = description["file"].asString();
        if (file.empty()) throw std::runtime_error("the description names no file");
        log(LOG_NAME, "has new version");
        if (_s.progress != nullptr) _s.progress->setShownProcess(PROGRESS_TYPE);
        setProgress(0.1);
        _newVersion = offered;
        _crc32 = description["crc32"].asString();
    } catch (const std::exception& e) {
        log(LOG_NAME, std::string("error ") + e.what());
        finish();
        return;
    }
    // Outside the try block, so only errors in reading the description are handled by the catch
    // above.
    download(file);
}

void DesktopSoftUpdater::download(const std::string& file) {
    // The loader is reused, so the description's listeners must go first; otherwise the finished
    // zip would also be passed to descriptionLoaded.
    removeLoaderListeners();
    _loader->dataFormat = UrlLoader::DataFormat::Binary;
    _loader->addEventListener(UrlLoader::PROGRESS, [this](const Event& e) { zipProgress(e.data()); });
    _loader->addEventListener(UrlLoader::COMPLETE, [this](const Event&) { zipLoaded(); });
    for (const char* type : {UrlLoader::IO_ERROR, UrlLoader::SECURITY_ERROR}) {
        _loader->addEventListener(type, [this](const Event& e) {
            log(LOG_NAME, "zip download failed:", e.data()["text"].asString());
            errorHandler();
        });
    }
    const std::string url = versionFolderUrl() + file;
    log(LOG_NAME, "loading " + url);
    _watchdog.start(ZIP_INACTIVITY_TIMEOUT, _s.limits.zipDeadlineSeconds, [this] { errorHandler(); });
    _loader->load(UrlRequest::get(url, 0, _s.limits.maxZipBytes));
}

void DesktopSoftUpdater::zipProgress(const Value& data) {
    const double loaded = data["bytesLoaded"].asNumber();
    const double total = data["bytesTotal"].asNumber();
    _watchdog.progress(loaded);
    // The download fills the bar from 0.1 to 0.5: 50 of 200 bytes gives 0.1 + 0.4 * 0.25 = 0.2.
    // The ratio is capped at 1 in case more bytes arrive than announced.
    if (total > 0) setProgress(0.1 + 0.4 * std::min(loaded / total, 1.0));
}

void DesktopSoftUpdater::zipLoaded() {
    log(LOG_NAME, "loading complete");
    // The deadline covers only the download. Left running, it could end the update while the zip
    // is still being unpacked.
    cancelTimers();
    // No checksum in the description counts as a mismatch: nothing unverified is installed.
    const std::string expected = normalisedCrc(_crc32);
    const std::string actual = CRC32::text(_loader->bytes());
    if (expected.empty() || actual != expected) {
        log(LOG_NAME, "wrong crc32");
        finish();
        return;
    }
    try {
        const fs::path zip = _s.storage / ZIPS_FOLDER / ZIP_NAME;
        removeIfThere(zip);
        Files::createDirectory(zip.parent_path());
        Files::writeAtomically(zip, _loader->bytes());
        removeLoaderListeners();
        const fs::path unpacking = _s.storage / UNPACK_FOLDER;
        // Clears leftovers of an interrupted run, so the new update is not mixed with old files.
        // Unpacking into a folder of its own leaves the installed update untouched until the swap.
        removeIfThere(unpacking);
        _unzip = std::make_unique<ZipExtractor>(_s.queue);
        std::weak_ptr<int> alive = _alive;
        _unzip->addEventListener(ZipExtractor::COMPLETE, [this, alive](const Event&) {
            if (!alive.expired()) unpacked();
        });
        _unzip->addEventListener(ZipExtractor::ERROR, [this, alive](const Event& e) {
            if (!alive.expired()) unpackFailed(e.data()["text"].asString());
        });
        _unzip->extractAsync(zip, unpacking, ZipExtractor::Limits{_s.limits.maxEntries, _s.limits.maxUnpackedBytes});
    } catch (const std::exception& e) {
        unpackFailed(e.what());
    }
}

void DesktopSoftUpdater::unpacked() {
    const fs::path current = _s.storage / UPDATE_FOLDER;
    const fs::path unpacking = _s.storage / UNPACK_FOLDER;
    const fs::path retired = _s.storage / RETIRED_FOLDER;
    // The optional check sees the unpacked data before it replaces anything. A non-empty text or
    // an exception refuses the update, and the installed one stays.
    if (_s.checkUpdate) {
        std::string problem;
        try {
            problem = _s.checkUpdate(unpacking);
        } catch (const std::exception& e) {
            problem = e.what();
        }
        if (!problem.empty()) {
            unpackFailed("the update's data is refused: " + problem);
            return;
        }
    }
    try {
        // Swap the complete new update in; the old one goes only once the new one is in place.
        removeIfThere(retired);
        if (Files::exists(current)) fs::rename(current, retired);
        fs::rename(unpacking, current);
        removeIfThere(retired);
    } catch (const std::exception& e) {
        // If the old update was moved aside but the new one could not take its place, the old one
        // is moved back. The error_code form of rename keeps a second failure from throwing out of
        // this handler.
        if (!Files::exists(current) && Files::exists(retired)) {
            std::error_code ec;
            fs::rename(retired, current, ec);
        }
        unpackFailed(e.what());
        return;
    }
    // Stored after the swap, so an update that failed earlier is still newer than the stored
    // version and is offered again at a later check.
    _s.config.set(VERSION_KEY, _newVersion);
    _s.config.flush();
    if (_s.softUpdateVersion) _s.softUpdateVersion(_newVersion);
    setProgress(1);
    std::weak_ptr<int> alive = _alive;
    _s.scheduler.delayCall(0.01, [this, alive] {
        if (!alive.expired()) finish();
    });
}

// Removes the partly or fully unpacked folder, then ends the run like any other error. A failed
// removal is only logged, so the callback is still reached.
void DesktopSoftUpdater::unpackFailed(const std::string& text) {
    log(LOG_NAME, "unpack failed", text);
    try {
        removeIfThere(_s.storage / UNPACK_FOLDER);
    } catch (const std::exception& e) {
        log(LOG_NAME, "error", e.what());
    }
    errorHandler();
}

void DesktopSoftUpdater::errorHandler() {
    log(LOG_NAME, "error soft update");
    cancelTimers();
    removeLoaderListeners();
    finish();
}

// Common end of every path. _finished makes later calls do nothing, for example when an error
// follows the time-out, so the callback cannot run twice. Before check has created the loader
// there is nothing to finish.
void DesktopSoftUpdater::finish() {
    if (_finished || !_loader) return;
    _finished = true;
    log(LOG_NAME, "complete");
    cancelTimers();
    if (_s.progress != nullptr) _s.progress->setShownProcess("");
    setProgress(1);
    // Closed here, destroyed with the updater: this may run inside one of the loader's listeners.
    removeLoaderListeners();
    _loader->close();
    if (auto callback = std::move(_callback)) callback();
}

void DesktopSoftUpdater::setProgress(double progress) {
    if (_s.progress != nullptr) _s.progress->setProgress(PROGRESS_TYPE, progress);
}

// Clears the id after cancelling, so repeated calls from errorHandler, finish and the destructor
// do not refer to an old timer.
void DesktopSoftUpdater::cancelTimers() {
    _s.scheduler.cancel(_timeoutId);
    _timeoutId = 0;
    _watchdog.cancel();
}

void DesktopSoftUpdater::removeLoaderListeners() {
    if (_loader) _loader->removeEventListeners();
}

} // namespace wsp
