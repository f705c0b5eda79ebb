#include "platform/texture/TextureAtlas.h"

#include <cmath>

#include <pugixml.hpp>

namespace wsp {

// Both failure returns come before any member is changed, so a rejected text leaves the atlas as
// it was.
bool TextureAtlas::parseXml(std::string_view xml, std::string* error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        if (error) *error = std::string("atlas XML: ") + parsed.description();
        return false;
    }
    const pugi::xml_node root = doc.child("TextureAtlas");
    if (!root) {
        if (error) *error = "atlas XML: no TextureAtlas element";
        return false;
    }
    _imagePath = root.attribute("imagePath").as_string();
    const double scale = _texture ? _texture->scale() : 1.0;
    for (const pugi::xml_node sub : root.children("SubTexture")) {
        const std::string name = sub.attribute("name").as_string();
        // The default of -1 makes a missing size fail the same test as a negative one; a size of 0
        // is accepted.
        const double w = sub.attribute("width").as_double(-1), h = sub.attribute("height").as_double(-1);
        if (name.empty() || !(w >= 0) || !(h >= 0) || !std::isfinite(w) || !std::isfinite(h)) {
            ++_skipped;
            continue;
        }
        // At scale 2, an entry at pixel x 64 with width 128 becomes x 32 and width 64 in points.
        const Rectangle region{sub.attribute("x").as_double() / scale, sub.attribute("y").as_double() / scale,
                               w / scale, h / scale};
        std::optional<Rectangle> frame;
        const double fw = sub.attribute("frameWidth").as_double(0), fh = sub.attribute("frameHeight").as_double(0);
        // Both frame sizes must be positive, otherwise the entry counts as untrimmed and its
        // region size is the drawn size.
        if (fw > 0 && fh > 0) {
            frame = Rectangle{sub.attribute("frameX").as_double() / scale, sub.attribute("frameY").as_double() / scale,
                              fw / scale, fh / scale};
        }
        addRegion(name, region, frame);
    }
    return true;
}

// A name already present is replaced; textures handed out earlier stay valid through their own
// shared pointers.
void TextureAtlas::addRegion(const std::string& name, Rectangle region, std::optional<Rectangle> frame) {
    // Without an uploaded texture the regions still carry their sizes (layout, tests).
    const TexturePtr base = _texture ? _texture : Texture::withSize(region.right(), region.bottom());
    _regions[name] = Texture::fromTexture(base, region, frame);
}

TexturePtr TextureAtlas::getTexture(std::string_view name) const {
    const auto it = _regions.find(name);
    return it == _regions.end() ? nullptr : it->second;
}

std::vector<TexturePtr> TextureAtlas::getTextures(std::string_view prefix) const {
    std::vector<TexturePtr> out;
    // Names sharing a prefix are adjacent in the sorted map, so the walk starts at the first
    // candidate and stops at the first mismatch. An empty prefix yields everything. Order is by
    // character: "run_10" comes before "run_2", so frame numbers need leading zeros.
    for (auto it = _regions.lower_bound(prefix); it != _regions.end() && it->first.starts_with(prefix); ++it) {
        out.push_back(it->second);
    }
    return out;
}

// Walks the same range as getTextures, so equal indexes refer to the same entry.
std::vector<std::string> TextureAtlas::getNames(std::string_view prefix) const {
    std::vector<std::string> out;
    for (auto it = _regions.lower_bound(prefix); it != _regions.end() && it->first.starts_with(prefix); ++it) {
        out.push_back(it->first);
    }
    return out;
}

} // namespace wsp
