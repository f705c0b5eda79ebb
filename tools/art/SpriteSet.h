#pragma once

#include <string>
#include <vector>

#include "Canvas.h"
#include "platform/core/Value.h"

namespace wsp::art {

// Named pictures packed onto one sheet, written either as a texture atlas (PNG plus the XML list
// of regions) or as the image half of an animation library (PNG plus the "textureGroups" entry).
//
// Packing is shelf by shelf, tallest first, with a 2-pixel gap so linear filtering never bleeds
// a neighbour in; each picture's edge is repeated into its half of the gap, so a strongly
// stretched picture (the 16-pixel dim square over a whole window) does not fade towards its rim.
// Ties keep insertion order, so the same input always gives the same sheet.
class SpriteSet {
public:
    struct Sprite {
        std::string name;
        Canvas picture;
        float originX = 0, originY = 0;
        int x = 0, y = 0; // place on the sheet, after pack()
    };

    explicit SpriteSet(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    // Adds a picture; the origin is its pivot (an image symbol's "origin"), default its centre.
    void add(std::string name, Canvas picture);
    void add(std::string name, Canvas picture, float originX, float originY);
    bool contains(const std::string& name) const;
    // The picture of that name; an unknown name is an error (a typo in the pack's own tables).
    const Sprite& find(const std::string& name) const;
    // Copies a picture of another set in under a new name, keeping its origin.
    void copy(const SpriteSet& from, const std::string& name, const std::string& as);
    const std::vector<Sprite>& sprites() const { return _sprites; }

    // Places every picture and returns the sheet.
    Canvas pack(int maxWidth = 2048);
    std::string atlasXml(const std::string& imagePath) const;
    Value textureGroups(const std::string& file) const;

private:
    std::string _name;
    std::vector<Sprite> _sprites;
};

} // namespace wsp::art
