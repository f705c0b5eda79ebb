#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include "platform/texture/Texture.h"

namespace wsp {

class IRenderBackend;

// One glyph's place in the atlas and how it sits on a line, in the font's pixels.
struct BitmapGlyph {
    double x = 0, y = 0, width = 0, height = 0;
    double xOffset = 0, yOffset = 0; // from the pen position and the line's top
    double xAdvance = 0;
};

// A bitmap font: a glyph atlas texture (white glyphs, coverage in alpha, so text is tinted by
// vertex colour) and the metrics written by the font tool as JSON:
//   {"face": name, "size": px, "lineHeight": px, "baseline": px,
//    "glyphs": [[code, x, y, w, h, xOffset, yOffset, xAdvance], ...],
//    "kerning": [[first, second, amount], ...]}
// Glyph rectangles outside the atlas and malformed entries are refused with an error.
class BitmapFont {
public:
    // Null with `error` set when the metrics are malformed or do not fit the texture.
    static std::shared_ptr<BitmapFont> fromMetrics(TexturePtr atlas, std::string_view json, std::string* error = nullptr);
    // Reads "<dir>/<name>.png" and "<dir>/<name>.json" and uploads the atlas.
    static std::shared_ptr<BitmapFont> fromFiles(IRenderBackend& backend, const std::string& dir,
                                                 const std::string& name, std::string* error = nullptr);

    const std::string& face() const { return _face; }
    double size() const { return _size; }
    double lineHeight() const { return _lineHeight; }
    double baseline() const { return _baseline; }
    const TexturePtr& texture() const { return _texture; }
    const BitmapGlyph* glyph(char32_t code) const;
    double kerning(char32_t first, char32_t second) const;

private:
    BitmapFont() = default;
    std::string _face;
    double _size = 0, _lineHeight = 0, _baseline = 0;
    TexturePtr _texture;
    std::unordered_map<char32_t, BitmapGlyph> _glyphs;
    std::unordered_map<std::uint64_t, double> _kerning;
};

using BitmapFontPtr = std::shared_ptr<const BitmapFont>;

} // namespace wsp
