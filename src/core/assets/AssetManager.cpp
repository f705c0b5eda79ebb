/*
 * Loads queued files into named stores of textures, objects, XML, fonts and bytes, a few per
 * scheduler pass. loadQueue() fixes the range of the run and schedules step(), which calls
 * stepOne() until the frame budget is spent; stepOne() loads the element at _index and reports the
 * ratio. PNG decoding runs ahead on worker threads and takeDecoded() collects the results, while
 * the stores, the queue and texture creation stay with the thread that runs the steps. Atlases and
 * fonts need several files, so they are put together after the run's last element.
 */
#include "core/assets/AssetManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/Logger.h"
#include "platform/anim/Scheduler.h"
#include "platform/files/FileReader.h"
#include "platform/files/Files.h"
#include "platform/render/PngIO.h"
#include "platform/texture/Texture.h"

namespace wsp {

namespace {

// A level file is a few kilobytes; a hundred times the largest is plenty, and a far larger one
// would cost the player memory for a level that cannot be right.
constexpr std::uint64_t kMaxLevelFileBytes = 1024 * 1024;

// Looks at the directories alone: "data/levels/12.json" gets the level limit, while
// "data/levels.json" gets the default one.
std::uint64_t maxObjectBytes(const std::filesystem::path& file) {
    for (const std::filesystem::path& part : file.parent_path()) {
        if (part == "levels") return kMaxLevelFileBytes;
    }
    return FileReader::DEFAULT_MAX_BYTES;
}

// The dot is part of the result, so "Bg.PNG" gives ".png"; a name without an extension gives an
// empty string.
std::string lowerExtension(std::string_view url) {
    std::string ext = std::filesystem::path(std::string(url)).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// At most this many pictures are decoded ahead, holding at most this many bytes.
constexpr std::size_t kDecodesAhead = 6;
// 64 MiB is 67,108,864 bytes, which four pictures of 2048 x 2048 at 4 bytes per pixel fill
// exactly.
constexpr std::uint64_t kBytesAhead = 64ull << 20;

// The RGBA bytes of a PNG as its header states them; 0 when it is no PNG (the decode reports it).
std::uint64_t pngPictureBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // 24 bytes reach just past the width at offset 16 and the height at offset 20, both
    // big-endian, so the size is known without decoding the picture. A shorter file fails the read
    // and counts as 0.
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
    if (std::memcmp(header + 12, "IHDR", 4) != 0) return 0;
    auto u32 = [&](int at) {
        return static_cast<std::uint64_t>(header[at]) << 24 | static_cast<std::uint64_t>(header[at + 1]) << 16 |
               static_cast<std::uint64_t>(header[at + 2]) << 8 | header[at + 3];
    };
    // A picture of 1024 x 512 gives 2,097,152 bytes.
    return u32(16) * u32(20) * 4;
}

// Equal bytes give equal digests, but different bytes may share one too, so sameUpload() uses it
// just to find candidates.
std::uint64_t digestOf(const std::vector<std::uint8_t>& bytes) {
    std::uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return hash ^ bytes.size();
}

// An ATF entry is read from the PNG beside it: "ui/hero.atf" opens "ui/hero.png". The element
// keeps its own URL for messages.
std::filesystem::path fileOf(const AssetQueueElement& element) {
    std::filesystem::path file(element.url);
    if (lowerExtension(element.url) == ".atf") file.replace_extension(".png");
    return file;
}

// An explicit type wins over the extension. Fonts depend on that, since no extension maps to
// "font".
std::string typeOf(const AssetQueueElement& element) {
    if (!element.type.empty()) return element.type;
    const std::string ext = lowerExtension(element.url);
    if (ext == ".json") return "object";
    if (ext == ".xml") return "xml";
    if (ext == ".png" || ext == ".atf") return "texture";
    return "bytes";
}

} // namespace

AssetManager::AssetManager(Scheduler& scheduler, IRenderBackend* backend) : _scheduler(scheduler), _backend(backend) {}

AssetManager::~AssetManager() { _scheduler.cancel(_pending); }

// Cuts the directory and the last extension: "ui/hero.v2.png" becomes "hero.v2". A dot in first
// place is kept as part of the name, so ".hidden" stays whole.
std::string AssetManager::nameOf(std::string_view url) {
    std::string_view file = url;
    if (const auto slash = file.find_last_of("/\\"); slash != std::string_view::npos) file = file.substr(slash + 1);
    if (const auto dot = file.find_last_of('.'); dot != std::string_view::npos && dot > 0) file = file.substr(0, dot);
    return std::string(file);
}

void AssetManager::enqueue(const std::string& url) { enqueueWithName(url); }

std::string AssetManager::enqueueWithName(const std::string& url, std::optional<std::string> name,
                                          std::optional<TextureOptions> options, std::string type) {
    // An empty name counts as none and falls back to the one derived from the URL. Names are not
    // checked for duplicates; of two textures with one name, the later load replaces the earlier.
    AssetQueueElement element{url, name && !name->empty() ? *name : nameOf(url), options, std::move(type)};
    std::string queuedName = element.name;
    _queue.push_back(std::move(element));
    return queuedName;
}

void AssetManager::purgeQueue() {
    // These futures come from std::async, so destroying one waits for its decode to finish; the
    // call can block for as long as the running decodes take.
    _ahead.clear();
    _queue.clear();
    _index = 0;
}

void AssetManager::loadQueue(Progress onProgress) {
    // A run starts over from the files as they are now (a pack may have brought some).
    _ahead.clear();
    _onProgress = std::move(onProgress);
    // The range is fixed here. Elements queued later stay outside this run and its ratio, and need
    // another loadQueue() with the index moved on to them.
    _runStart = _index;
    _runEnd = _queue.size();
    _loading = true;
    _scheduler.cancel(_pending);
    std::weak_ptr<int> alive = _alive;
    // Even the first element waits for the scheduler, so the progress callback does not fire
    // before loadQueue() has returned.
    _pending = _scheduler.delayCallByFrames(0, [this, alive] {
        if (!alive.expired()) step();
    });
}

void AssetManager::loadQueue(std::vector<AssetQueueElement> elements, Progress onProgress) {
    _ahead.clear(); // before the queue its indices name goes
    _queue = std::move(elements);
    loadQueue(std::move(onProgress));
}

void AssetManager::setFrameBudget(std::int64_t milliseconds, std::function<std::int64_t()> clock) {
    _budget = milliseconds;
    _clock = std::move(clock);
}

void AssetManager::step() {
    _pending = 0;
    const std::int64_t start = _clock ? _clock() : 0;
    while (stepOne()) {
        // The budget is checked after an element, so each pass loads at least one and may overrun.
        // With 8 ms and elements of 3 ms, the checks see 3, 6 and 9, and the pass ends after the
        // third. Without a clock or a positive budget, a pass loads one element.
        if (_budget <= 0 || !_clock || _clock() - start >= _budget) {
            std::weak_ptr<int> alive = _alive;
            _pending = _scheduler.delayCallByFrames(0, [this, alive] {
                if (!alive.expired()) step();
            });
            return;
        }
    }
}

bool AssetManager::stepOne() {
    if (!_loading) return false;
    if (_index >= _runEnd) {
        // Nothing to load from here: the run is over at once.
        _loading = false;
        if (!_queue.empty()) _index = _queue.size() - 1;
        if (_onProgress) _onProgress(1.0);
        return false;
    }
    decodeAhead();
    // A copy, because an error listener may purge the queue while fail() still uses the URL.
    const AssetQueueElement element = _queue[_index];
    std::string error;
    bool parseFailure = false;
    if (!loadElement(element, error, parseFailure)) {
        // Cleared before the listeners run, so that a run started by one of them keeps its own
        // _loading flag.
        _loading = false;
        fail(parseFailure ? PARSE_ERROR : IO_ERROR, element.url, error);
        return false;
    }
    // Counted within the run: for a run over indices 2 to 5, the first element gives (2 + 1 - 2) /
    // (6 - 2) = 0.25.
    const double ratio = static_cast<double>(_index + 1 - _runStart) / static_cast<double>(_runEnd - _runStart);
    const bool last = _index + 1 >= _runEnd;
    if (last) {
        // A picture read ahead for a load that did not ask for it is a guess that missed.
        _prefetched.clear();
        // Atlases come before fonts, because getTexture() also searches atlas regions and a font
        // may draw from one.
        buildAtlases();
        buildFonts();
        _loading = false;
    } else {
        // The index moves on between elements but stays on the last one when the run ends;
        // AssetLoader counts on that when it looks for paths added meanwhile.
        ++_index;
    }
    // The callback may queue and start the next run, so it comes last.
    if (_onProgress) {
        // Called through a copy, since the callback may start a new run, and that replaces
        // _onProgress while it is executing.
        Progress progress = _onProgress;
        progress(last ? 1.0 : ratio);
    }
    // A run started from the callback has its own pass scheduled.
    return _loading && _pending == 0;
}

bool AssetManager::loadElement(const AssetQueueElement& element, std::string& error, bool& parseFailure) {
    const std::string type = typeOf(element);
    const std::filesystem::path file = fileOf(element);
    try {
        if (type == "texture") {
            Decoded decoded = takeDecoded(file);
            if (decoded.missing) {
                error = "file not found: " + element.url;
                return false;
            }
            const PixelImage image = std::move(decoded.image);
            // An empty picture from a file that exists is reported as a parse error, a missing
            // file as an I/O error.
            if (image.empty()) {
                error = decoded.error;
                parseFailure = true;
                return false;
            }
            // A scale given with the element overrides the manager's scaleFactor.
            const double scale = element.options ? element.options->scale : scaleFactor;
            // A second file with the same bytes and scale shares the texture already made, so no
            // further upload is needed.
            if (TexturePtr same = sameUpload(decoded, file, scale)) {
                _textures[element.name] = std::move(same);
                return true;
            }
            // Without a backend the texture has a size but is not given the pixels: 512 pixels at
            // scale 2 make it 256 wide.
            TexturePtr texture = _backend != nullptr ? Texture::fromImage(*_backend, image, scale)
                                                     : Texture::withSize(image.width / scale, image.height / scale, scale);
            if (!texture) {
                error = "texture upload refused: " + element.url;
                return false;
            }
            // _uploads holds its textures weakly, so dead entries are swept out here before a new
            // one is added; otherwise they would pile up.
            for (auto it = _uploads.begin(); it != _uploads.end();) it = it->second.texture.expired() ? _uploads.erase(it) : std::next(it);
            _uploads.emplace(decoded.digest, Upload{file, scale, texture});
            _textures[element.name] = std::move(texture);
            return true;
        }
        if (type == "object") {
            // A refused file throws and is reported below as an I/O error; just the parsing in the
            // inner block counts as a parse error.
            const std::string text = FileReader::readText(file, maxObjectBytes(file));
            try {
                _objects[element.name] = Value::parseJson(text);
            } catch (const std::exception& e) {
                parseFailure = true;
                error = element.url + ": " + e.what();
                return false;
            }
            return true;
        }
        if (type == "font") {
            // The metrics wait here until buildFonts() finds a texture with the same name.
            _fontMetrics[element.name] = Files::readText(file);
            return true;
        }
        if (type == "xml") {
            std::string text = Files::readText(file);
            TextureAtlas probe;
            // Whether an XML describes an atlas is decided by trying to parse it as one; any other
            // XML is simply stored.
            if (probe.parseXml(text)) _atlasCandidates.push_back(element.name);
            _xmls[element.name] = std::move(text);
            return true;
        }
        _bytes[element.name] = Files::readBytes(file);
        return true;
    } catch (const FileRefusedError& e) {
        // The shift turns bytes into whole megabytes: 1,048,576 >> 20 is 1, so a refused level
        // file reads "larger than 1 MB".
        error = element.url + ": " +
                (e.tooLarge() ? "larger than " + std::to_string(maxObjectBytes(file) >> 20) + " MB" : "not a regular file");
        return false;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

// Runs on worker threads as well as on the caller's, so it must not touch the manager's members.
// Failures come back in the result, as missing or as an empty picture with an error text.
AssetManager::Decoded AssetManager::decode(const std::filesystem::path& file) {
    Decoded decoded;
    if (!Files::exists(file)) {
        decoded.missing = true;
        return decoded;
    }
    // One read: the digest and the picture come from the same bytes.
    Files::Bytes bytes;
    try {
        bytes = Files::readBytes(file);
    } catch (const std::exception&) {
        // Unreadable: the decode from the file says why.
        decoded.image = loadPng(file.string(), &decoded.error);
        return decoded;
    }
    decoded.digest = digestOf(bytes);
    decoded.image = loadPng(bytes, file.string(), &decoded.error);
    return decoded;
}

// Finds a living texture made from the same picture at the same scale, or returns null. Candidates
// are narrowed by digest, scale and size before any file is read again for the comparison.
TexturePtr AssetManager::sameUpload(const Decoded& decoded, const std::filesystem::path& file, double scale) const {
    const auto [from, to] = _uploads.equal_range(decoded.digest);
    for (auto it = from; it != to; ++it) {
        TexturePtr texture = it->second.texture.lock();
        if (!texture || it->second.scale != scale) continue;
        // Rounding undoes the division by the scale: 100 pixels at scale 3 are stored as 33.33,
        // and 33.33 * 3 must count as 100 again.
        if (std::lround(texture->rootWidth() * scale) != decoded.image.width ||
            std::lround(texture->rootHeight() * scale) != decoded.image.height)
            continue;
        // The digest only points the way: the bytes decide.
        try {
            // The same path needs no second read; another path must match byte for byte.
            if (it->second.file == file || Files::readBytes(it->second.file) == Files::readBytes(file)) return texture;
        } catch (const std::exception&) {
            // The first file is gone: this one is uploaded anew.
        }
    }
    return nullptr;
}

std::future<AssetManager::Decoded> AssetManager::decodeOnAThread(const std::filesystem::path& file) {
    // The path is captured by value, because the worker may outlive the caller's variable. The
    // async policy forces a thread of its own, where the default could put the work off until
    // get().
    return std::async(std::launch::async, [file] {
        Decoded decoded = decode(file);
        endPngThread();
        return decoded;
    });
}

void AssetManager::decodeAhead() {
    // Decodes behind the current element are of elements skipped or loaded another way.
    while (!_ahead.empty() && _ahead.front().index < _index) _ahead.pop_front();
    std::uint64_t bytes = 0;
    for (const Ahead& a : _ahead) bytes += a.bytes;
    // Continues behind the last decode started: with indices 4, 5 and 7 in _ahead, the search goes
    // on at 8. Elements of other types are passed over and take up no place.
    for (std::size_t next = _ahead.empty() ? _index : _ahead.back().index + 1;
         next < _runEnd && next < _queue.size() && _ahead.size() < kDecodesAhead; ++next) {
        const AssetQueueElement& element = _queue[next];
        if (typeOf(element) != "texture") continue;
        std::filesystem::path file = fileOf(element);
        const std::uint64_t picture = pngPictureBytes(file);
        // An empty window accepts one picture of any size; after that, the first one that would
        // exceed the limit ends the search.
        if (!_ahead.empty() && bytes + picture > kBytesAhead) break;
        bytes += picture;
        // A prefetch of the same file is taken over, running or finished, instead of decoding it
        // twice.
        std::future<Decoded> started = takePrefetched(file);
        if (!started.valid()) started = decodeOnAThread(file);
        _ahead.push_back({next, file, picture, std::move(started)});
    }
}

// Starts decodes before their elements are queued. Files already being prefetched and files
// without a readable PNG header are skipped. The first picture over the byte limit ends the loop,
// so the most urgent URLs belong at the front.
void AssetManager::prefetch(const std::vector<std::string>& urls) {
    std::uint64_t bytes = 0;
    for (const Prefetched& p : _prefetched) bytes += p.bytes;
    for (const std::string& url : urls) {
        AssetQueueElement element;
        element.url = url;
        if (typeOf(element) != "texture") continue;
        std::filesystem::path file = fileOf(element);
        const bool started = std::any_of(_prefetched.begin(), _prefetched.end(), [&](const Prefetched& p) { return p.file == file; });
        const std::uint64_t picture = started ? 0 : pngPictureBytes(file);
        if (picture == 0) continue;
        if (bytes + picture > kBytesAhead) break;
        bytes += picture;
        _prefetched.push_back({file, picture, decodeOnAThread(file)});
    }
}

std::future<AssetManager::Decoded> AssetManager::takePrefetched(const std::filesystem::path& file) {
    for (auto it = _prefetched.begin(); it != _prefetched.end(); ++it) {
        if (it->file != file) continue;
        std::future<Decoded> decoded = std::move(it->decoded);
        _prefetched.erase(it);
        return decoded;
    }
    return {};
}

// Looks first at the decode started for this queue position, then at the prefetches, and decodes
// on the calling thread if neither has the file. get() blocks until the worker is done.
AssetManager::Decoded AssetManager::takeDecoded(const std::filesystem::path& file) {
    if (!_ahead.empty() && _ahead.front().index == _index && _ahead.front().file == file) {
        Decoded decoded = _ahead.front().decoded.get();
        _ahead.pop_front();
        // Missing when it was looked for; it may have come since.
        return decoded.missing ? decode(file) : decoded;
    }
    if (std::future<Decoded> started = takePrefetched(file); started.valid()) {
        Decoded decoded = started.get();
        return decoded.missing ? decode(file) : decoded;
    }
    return decode(file);
}

void AssetManager::buildAtlases() {
    std::vector<std::string> waiting;
    for (const std::string& name : _atlasCandidates) {
        const auto xml = _xmls.find(name);
        if (xml == _xmls.end()) continue;
        TextureAtlas probe;
        probe.parseXml(xml->second);
        // The probe has no texture yet and serves to learn the image's name: a path of
        // "ui/sheet.png" looks up "sheet", and an XML without one looks up a texture named like
        // itself.
        const std::string imageName = probe.imagePath().empty() ? name : nameOf(probe.imagePath());
        TexturePtr texture = getTexture(imageName);
        if (!texture) {
            waiting.push_back(name); // its image may come with a later load
            continue;
        }
        auto atlas = std::make_shared<TextureAtlas>(texture);
        atlas->parseXml(xml->second);
        _atlases[name] = std::move(atlas);
        if (!keepAtlasXmls) _xmls.erase(xml);
    }
    // Names still lacking an image are kept and tried again at the end of the next run.
    _atlasCandidates = std::move(waiting);
}

void AssetManager::buildFonts() {
    for (auto it = _fontMetrics.begin(); it != _fontMetrics.end();) {
        TexturePtr texture = getTexture(it->first);
        if (!texture) {
            ++it; // its texture may come with a later load
            continue;
        }
        std::string error;
        if (BitmapFontPtr font = BitmapFont::fromMetrics(texture, it->second, &error)) {
            _fonts[it->first] = std::move(font);
        } else {
            // Broken metrics cost just this font: they are logged and dropped, and the load still
            // completes.
            log("AssetManager", "WARNING :: font", it->first, "skipped:", error);
        }
        it = _fontMetrics.erase(it);
    }
}

void AssetManager::fail(const char* type, const std::string& url, const std::string& text) {
    dispatchEventWith(type, false, Value::object({{"url", url}, {"text", text}}));
}

// Gives a pointer into the store, not a copy, or null for an unknown name; it must not be used
// after removeObject() for that name.
const Value* AssetManager::getObject(std::string_view name) const {
    const auto it = _objects.find(name);
    return it == _objects.end() ? nullptr : &it->second;
}

const std::string* AssetManager::getXml(std::string_view name) const {
    const auto it = _xmls.find(name);
    return it == _xmls.end() ? nullptr : &it->second;
}

// A texture loaded under its own name hides an atlas region of the same name; among atlases, the
// first in map order that has the region wins.
TexturePtr AssetManager::getTexture(std::string_view name) const {
    if (const auto it = _textures.find(name); it != _textures.end()) return it->second;
    for (const auto& [atlasName, atlas] : _atlases) {
        if (TexturePtr region = atlas->getTexture(name)) return region;
    }
    return nullptr;
}

std::shared_ptr<const TextureAtlas> AssetManager::getTextureAtlas(std::string_view name) const {
    const auto it = _atlases.find(name);
    return it == _atlases.end() ? nullptr : it->second;
}

BitmapFontPtr AssetManager::getFont(std::string_view name) const {
    const auto it = _fonts.find(name);
    return it == _fonts.end() ? nullptr : it->second;
}

void AssetManager::addFont(const std::string& name, BitmapFontPtr font) { _fonts[name] = std::move(font); }

const AssetManager::Bytes* AssetManager::getByteArray(std::string_view name) const {
    const auto it = _bytes.find(name);
    return it == _bytes.end() ? nullptr : &it->second;
}

// Collects matches from both sources without merging them, so a name found in two atlases, or in
// an atlas and among the single textures, appears twice.
std::vector<std::pair<std::string, TexturePtr>> AssetManager::getTexturesWithPrefix(std::string_view prefix) const {
    std::vector<std::pair<std::string, TexturePtr>> result;
    for (const auto& [name, texture] : _textures) {
        if (name.starts_with(prefix)) result.emplace_back(name, texture);
    }
    for (const auto& [atlasName, atlas] : _atlases) {
        for (const std::string& name : atlas->getNames(prefix)) result.emplace_back(name, atlas->getTexture(name));
    }
    return result;
}

void AssetManager::addObject(const std::string& name, Value object) { _objects[name] = std::move(object); }
void AssetManager::addTexture(const std::string& name, TexturePtr texture) { _textures[name] = std::move(texture); }
// An atlas description added here is not built at once; buildAtlases() picks it up at the end of
// the next run.
void AssetManager::addXml(const std::string& name, std::string xml) {
    TextureAtlas probe;
    if (probe.parseXml(xml)) _atlasCandidates.push_back(name);
    _xmls[name] = std::move(xml);
}

// Drops the entry for a single texture. Others who share it keep it alive, and an atlas region of
// that name can still be found by getTexture().
void AssetManager::removeTexture(std::string_view name) {
    if (const auto it = _textures.find(name); it != _textures.end()) _textures.erase(it);
}
void AssetManager::removeObject(std::string_view name) {
    if (const auto it = _objects.find(name); it != _objects.end()) _objects.erase(it);
}
void AssetManager::removeXml(std::string_view name) {
    if (const auto it = _xmls.find(name); it != _xmls.end()) _xmls.erase(it);
}
// The atlas's regions can no longer be looked up through getTexture() afterwards, though textures
// already handed out stay with their holders.
void AssetManager::removeTextureAtlas(std::string_view name) {
    if (const auto it = _atlases.find(name); it != _atlases.end()) _atlases.erase(it);
}

} // namespace wsp
