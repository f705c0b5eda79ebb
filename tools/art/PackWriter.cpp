/*
 * Turns packed sprite sets, movies, single canvases and text into files below one root folder,
 * creating folders as needed. Each public method writes first, then adds to the file count, and
 * the picture methods also pass a preview to the shared contact sheet. A failed write throws, so
 * the count and any later preview are not reached. Movie previews come from firstFrame, which
 * composes a movie's opening keyframes from the set's sprites.
 */
#include "PackWriter.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "platform/render/PngIO.h"

namespace wsp::art {

namespace {

void ensureFolder(const std::filesystem::path& file) { std::filesystem::create_directories(file.parent_path()); }

void writeFile(const std::filesystem::path& file, const std::string& content) {
    ensureFolder(file);
    // Binary mode keeps line ends exactly as given on every platform, and truncation drops what an
    // earlier run left in the file.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
    // A stream that failed to open stays in its failed state, so this one check covers both the
    // opening and the write.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void writePng(const std::filesystem::path& file, const Canvas& picture) {
    ensureFolder(file);
    std::string error;
    if (!savePng(picture.toImage(), file.string(), &error)) throw std::runtime_error(error);
}

} // namespace

void PackWriter::atlas(const std::string& folder, SpriteSet& set) {
    const Canvas sheet = set.pack();
    const std::string png = set.name() + ".png";
    writePng(_root / folder / png, sheet);
    writeFile(_root / folder / (set.name() + ".xml"), set.atlasXml(png));
    _files += 2;
    // Sheets wider than 1024 px are previewed shrunk to that width, smaller ones at full size:
    // 2048 gives 0.5, 600 gives 1.
    _sheet.add(folder + "/" + png, sheet, sheet.width() > 1024 ? 1024.0f / static_cast<float>(sheet.width()) : 1.0f);
}

void PackWriter::library(const std::string& folder, SpriteSet& set, std::vector<Value> movies) {
    const Canvas sheet = set.pack();
    const std::string png = set.name() + ".png";
    writePng(_root / folder / png, sheet);
    Value list = Value::array();
    // Each movie is previewed from its own description before the list is moved into the config
    // below.
    for (const Value& movie : movies) {
        _sheet.add(movie["id"].asString(), firstFrame(set, movie, 84));
        list.push(movie);
    }
    Value config = Value::object({{"md5", set.name()},
                                  {"frameRate", 30},
                                  {"textureFormat", "png"},
                                  {"isNamespaced", false},
                                  {"movies", std::move(list)},
                                  {"textureGroups", set.textureGroups(png)}});
    // The description sits next to its picture; the loader names it "<bundle>_config" and reads it
    // as JSON by its extension.
    writeFile(_root / folder / (set.name() + "_config.json"), config.toJson(true));
    _files += 2;
}

void PackWriter::picture(const std::string& path, const Canvas& picture, float previewScale) {
    writePng(_root / path, picture);
    ++_files;
    // A preview scale of zero or less writes the file but keeps it off the contact sheet.
    if (previewScale > 0) _sheet.add(path, picture, previewScale);
}

void PackWriter::text(const std::string& path, const std::string& content) {
    writeFile(_root / path, content);
    ++_files;
}

// Layers are drawn in list order, so a later one covers an earlier one. A layer without keyframes,
// or whose first key has no ref, is passed over, and a ref that matches no sprite draws nothing.
Canvas firstFrame(const SpriteSet& set, const Value& movie, int size) {
    Canvas frame(size, size);
    for (const Value& layer : movie["layers"].asArray()) {
        const Value& keys = layer["keyframes"];
        if (!keys.isArray() || keys.asArray().empty()) continue;
        const Value& key = keys[0];
        if (!key["ref"].isString()) continue;
        const std::string ref = key["ref"].asString();
        for (const SpriteSet::Sprite& s : set.sprites()) {
            if (s.name != ref) continue;
            // The key's own scale times a fit that only ever shrinks. With size 84, a 300 x 150
            // sprite fits at 84 / 300 = 0.28, and a key scale of 0.5 makes that 0.14; a 40 px
            // sprite keeps a fit of 1.
            const float scale = static_cast<float>(key["scale"][0].asNumber(1)) *
                                std::min(1.0f, static_cast<float>(size) / static_cast<float>(std::max(s.picture.width(), s.picture.height())));
            // Places the sprite's origin, not its corner, at the frame's centre plus the key's
            // offset. The origin is scaled with the picture so that it stays on that point.
            const float x = static_cast<float>(size) / 2 + static_cast<float>(key["loc"][0].asNumber(0)) - s.originX * scale;
            const float y = static_cast<float>(size) / 2 + static_cast<float>(key["loc"][1].asNumber(0)) - s.originY * scale;
            frame.draw(s.picture, x, y, scale, static_cast<float>(key["alpha"].asNumber(1)));
        }
    }
    return frame;
}

} // namespace wsp::art
