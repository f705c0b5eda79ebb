/*
 * Builds a bitmap font from an atlas and JSON metrics, and looks up its glyphs and kerning.
 * fromFiles() reads both files, uploads the image and hands over to fromMetrics(), which checks
 * the metrics while filling the tables. A caller gets a finished font or null, since a half-filled
 * one is dropped on the first error.
 */
#include "platform/text/BitmapFont.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Value.h"
#include "platform/files/FileReader.h"
#include "platform/render/PngIO.h"

namespace wsp {

namespace {
bool fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}
// The first code takes the upper 32 bits, so order counts: 'A' then 'V' gives 0x0000004100000056,
// and 'V' then 'A' gives a different key.
std::uint64_t pairKey(char32_t a, char32_t b) { return (std::uint64_t(a) << 32) | b; }
bool finite(double v) { return std::isfinite(v); }
} // namespace

std::shared_ptr<BitmapFont> BitmapFont::fromMetrics(TexturePtr atlas, std::string_view json, std::string* error) {
    Value m;
    try {
        m = Value::parseJson(json);
    } catch (const std::exception& e) {
        fail(error, std::string("font metrics: ") + e.what());
        return nullptr;
    }
    if (!atlas) {
        fail(error, "font metrics: no atlas texture");
        return nullptr;
    }
    std::shared_ptr<BitmapFont> font(new BitmapFont());
    font->_face = m["face"].asString();
    font->_size = m["size"].asNumber();
    font->_lineHeight = m["lineHeight"].asNumber();
    font->_baseline = m["baseline"].asNumber();
    font->_texture = std::move(atlas);
    // The form !(x > 0) also refuses NaN, for which the comparison is false. Text layout divides
    // by the size, so zero must not pass.
    if (!(font->_size > 0) || !(font->_lineHeight > 0) || !finite(font->_size) || !finite(font->_lineHeight)) {
        fail(error, "font metrics: size and lineHeight must be positive numbers");
        return nullptr;
    }
    const double tw = font->_texture->width(), th = font->_texture->height();
    for (const Value& g : m["glyphs"].asArray()) {
        if (g.size() != 8) {
            fail(error, "font metrics: a glyph entry needs 8 numbers");
            return nullptr;
        }
        for (std::size_t i = 0; i < 8; ++i) {
            if (!g[i].isNumber() || !finite(g[i].asNumber())) {
                fail(error, "font metrics: a glyph entry holds a value that is not a number");
                return nullptr;
            }
        }
        const double code = g[0].asNumber();
        BitmapGlyph glyph{g[1].asNumber(), g[2].asNumber(), g[3].asNumber(), g[4].asNumber(),
                          g[5].asNumber(), g[6].asNumber(), g[7].asNumber()};
        // A rectangle may touch the atlas edge: with a width of 256, x 240 and width 16 pass,
        // while width 17 fails. Zero width or height passes, so a character can have an advance
        // and no picture.
        if (code < 0 || code > 0x10FFFF || glyph.x < 0 || glyph.y < 0 || glyph.width < 0 || glyph.height < 0 ||
            glyph.x + glyph.width > tw || glyph.y + glyph.height > th) {
            fail(error, "font metrics: glyph " + std::to_string(static_cast<long>(code)) + " lies outside the atlas");
            return nullptr;
        }
        // A code listed twice keeps its last entry.
        font->_glyphs[static_cast<char32_t>(code)] = glyph;
    }
    for (const Value& k : m["kerning"].asArray()) {
        // A malformed kerning entry is skipped and the font still loads, whereas a bad glyph entry
        // refuses the font.
        if (k.size() == 3 && k[0].isNumber() && k[1].isNumber() && k[2].isNumber() && finite(k[2].asNumber())) {
            const double a = k[0].asNumber(), b = k[1].asNumber();
            // The range is checked on the doubles, because converting one that char32_t cannot
            // hold is undefined behaviour.
            if (a >= 0 && a <= 0x10FFFF && b >= 0 && b <= 0x10FFFF) {
                font->_kerning[pairKey(static_cast<char32_t>(a), static_cast<char32_t>(b))] = k[2].asNumber();
            }
        }
    }
    return font;
}

std::shared_ptr<BitmapFont> BitmapFont::fromFiles(IRenderBackend& backend, const std::string& dir,
                                                  const std::string& name, std::string* error) {
    const std::string base = dir + "/" + name;
    std::string json;
    try {
        // Read before the image, so unreadable metrics cost no texture upload.
        json = FileReader::readText(base + ".json");
    } catch (const std::exception&) {
        fail(error, "cannot read " + base + ".json");
        return nullptr;
    }
    const PixelImage image = loadPng(base + ".png", error);
    if (image.empty()) return nullptr;
    TexturePtr texture = Texture::fromImage(backend, image);
    if (!texture) {
        fail(error, "cannot upload " + base + ".png: " + backend.lastError());
        return nullptr;
    }
    return fromMetrics(std::move(texture), json, error);
}

// The pointer leads into the font's own table, so the font must outlive its use. Null means the
// font has no such character.
const BitmapGlyph* BitmapFont::glyph(char32_t code) const {
    const auto it = _glyphs.find(code);
    return it == _glyphs.end() ? nullptr : &it->second;
}

double BitmapFont::kerning(char32_t first, char32_t second) const {
    const auto it = _kerning.find(pairKey(first, second));
    return it == _kerning.end() ? 0.0 : it->second;
}

} // namespace wsp
