/*
 * Collects named pictures and lays them out on one sheet. Pictures come in through add or copy;
 * pack then writes each one's position into its sprite and paints the sheet, and atlasXml and
 * textureGroups read those positions. So pack has to run after the last add and before either
 * description is written, or new pictures are listed at 0, 0. Names are unique within a set, and a
 * duplicate or unknown name throws.
 */
#include "SpriteSet.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace wsp::art {

void SpriteSet::add(std::string name, Canvas picture) {
    // Read before the move, because the order in which the arguments below are evaluated is not
    // fixed.
    const float ox = static_cast<float>(picture.width()) / 2, oy = static_cast<float>(picture.height()) / 2;
    add(std::move(name), std::move(picture), ox, oy);
}

void SpriteSet::add(std::string name, Canvas picture, float originX, float originY) {
    if (contains(name)) throw std::runtime_error("picture '" + name + "' drawn twice in " + _name);
    _sprites.push_back(Sprite{std::move(name), std::move(picture), originX, originY});
}

bool SpriteSet::contains(const std::string& name) const {
    return std::any_of(_sprites.begin(), _sprites.end(), [&](const Sprite& s) { return s.name == name; });
}

// The reference points into the vector, so a later add may invalidate it.
const SpriteSet::Sprite& SpriteSet::find(const std::string& name) const {
    for (const Sprite& s : _sprites) {
        if (s.name == name) return s;
    }
    throw std::runtime_error("no picture '" + name + "' in " + _name);
}

void SpriteSet::copy(const SpriteSet& from, const std::string& name, const std::string& as) {
    const Sprite& s = from.find(name);
    // add takes its arguments by value, so copying within the same set works even if the vector
    // grows.
    add(as, s.picture, s.originX, s.originY);
}

Canvas SpriteSet::pack(int maxWidth) {
    constexpr int GAP = 2;
    // Sorts indices, not the sprites, so the lists written later keep insertion order.
    std::vector<std::size_t> order(_sprites.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return _sprites[a].picture.height() > _sprites[b].picture.height(); });
    int widest = 0;
    long area = 0;
    for (const Sprite& s : _sprites) {
        widest = std::max(widest, s.picture.width() + GAP);
        area += static_cast<long>(s.picture.width() + GAP) * (s.picture.height() + GAP);
    }
    // A roughly square sheet, never narrower than the widest picture.
    int width = 64;
    while (width < maxWidth && static_cast<long>(width) * width < area) width *= 2;
    // May exceed maxWidth. A 600 wide picture gives widest 602 and width 604, which is the picture
    // with a gap on each side.
    width = std::max(width, widest + GAP);
    int x = GAP, y = GAP, shelf = 0;
    for (std::size_t i : order) {
        Sprite& s = _sprites[i];
        // Because the widest picture fits a fresh shelf, a wrap never leaves an empty one behind.
        if (x + s.picture.width() + GAP > width) {
            x = GAP;
            y += shelf + GAP;
            shelf = 0;
        }
        s.x = x;
        s.y = y;
        x += s.picture.width() + GAP;
        shelf = std::max(shelf, s.picture.height());
    }
    // An empty set still yields a sheet, 4 pixels high.
    const int height = y + shelf + GAP;
    Canvas sheet(width, height);
    for (const Sprite& s : _sprites) {
        sheet.draw(s.picture, static_cast<float>(s.x), static_cast<float>(s.y));
        // Each side of the gap is its own picture's edge: a stretched picture keeps its colour to the rim.
        sheet.extrude(s.x, s.y, s.picture.width(), s.picture.height());
    }
    return sheet;
}

std::string SpriteSet::atlasXml(const std::string& imagePath) const {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"" + imagePath + "\">\n";
    for (const Sprite& s : _sprites) {
        xml += "  <SubTexture name=\"" + s.name + "\" x=\"" + std::to_string(s.x) + "\" y=\"" + std::to_string(s.y) +
               "\" width=\"" + std::to_string(s.picture.width()) + "\" height=\"" + std::to_string(s.picture.height()) +
               "\"/>\n";
    }
    return xml + "</TextureAtlas>\n";
}

// Unlike the XML, this also carries each picture's origin.
Value SpriteSet::textureGroups(const std::string& file) const {
    Value textures = Value::array();
    for (const Sprite& s : _sprites) {
        textures.push(Value::object({{"symbol", s.name},
                                     {"rect", Value::array({s.x, s.y, s.picture.width(), s.picture.height()})},
                                     {"origin", Value::array({s.originX, s.originY})}}));
    }
    Value atlas = Value::object({{"file", file}, {"textures", std::move(textures)}});
    return Value::array({Value::object({{"scaleFactor", 1}, {"atlases", Value::array({std::move(atlas)})}})});
}

} // namespace wsp::art
