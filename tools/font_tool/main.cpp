// Renders a TrueType font into a bitmap font at build time: a glyph atlas PNG (white glyphs,
// coverage in alpha) and a JSON metrics file read by BitmapFont. Usage:
//   wispendale_font_tool <font.ttf> <pixel size> <face name> <out.png> <out.json>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/render/IRenderBackend.h"
#include "platform/render/PngIO.h"

namespace {

struct Glyph {
    unsigned code = 0;
    int x = 0, y = 0, w = 0, h = 0, xOffset = 0, yOffset = 0, xAdvance = 0;
    std::vector<unsigned char> coverage;
};

// The characters the game's texts use: printable ASCII, Latin-1 and the Cyrillic block.
std::vector<unsigned> charset() {
    std::vector<unsigned> codes;
    for (unsigned c = 32; c < 127; ++c) codes.push_back(c);
    for (unsigned c = 0xA0; c <= 0xFF; ++c) codes.push_back(c);
    for (unsigned c = 0x400; c <= 0x45F; ++c) codes.push_back(c);
    return codes;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "font_tool: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6) return fail("usage: font_tool <font.ttf> <pixel size> <face name> <out.png> <out.json>");
    const int size = std::atoi(argv[2]);
    if (size < 4 || size > 256) return fail("pixel size must be 4..256");
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return fail("cannot start FreeType");
    if (FT_New_Face(lib, argv[1], 0, &face) != 0) return fail(std::string("cannot open ") + argv[1]);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int lineHeight = static_cast<int>(face->size->metrics.height >> 6);

    std::vector<Glyph> glyphs;
    for (unsigned code : charset()) {
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0) continue;
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        Glyph g;
        g.code = code;
        g.w = static_cast<int>(slot->bitmap.width);
        g.h = static_cast<int>(slot->bitmap.rows);
        g.xOffset = slot->bitmap_left;
        g.yOffset = ascender - slot->bitmap_top;
        g.xAdvance = static_cast<int>(slot->advance.x >> 6);
        g.coverage.resize(static_cast<std::size_t>(g.w) * g.h);
        for (int row = 0; row < g.h; ++row) {
            const unsigned char* src = slot->bitmap.buffer + row * slot->bitmap.pitch;
            std::copy(src, src + g.w, g.coverage.begin() + static_cast<std::ptrdiff_t>(row) * g.w);
        }
        glyphs.push_back(std::move(g));
    }

    // Shelf packing with one pixel of padding, in a square atlas grown until everything fits.
    int side = 64;
    for (;; side *= 2) {
        int x = 1, y = 1, shelf = 0;
        bool fits = true;
        for (Glyph& g : glyphs) {
            if (x + g.w + 1 > side) {
                x = 1;
                y += shelf + 1;
                shelf = 0;
            }
            if (y + g.h + 1 > side) {
                fits = false;
                break;
            }
            g.x = x;
            g.y = y;
            x += g.w + 1;
            shelf = std::max(shelf, g.h);
        }
        if (fits) break;
        if (side > 8192) return fail("glyphs do not fit an atlas");
    }

    wsp::PixelImage atlas{side, side, std::vector<std::uint8_t>(static_cast<std::size_t>(side) * side * 4, 0)};
    for (std::size_t i = 0; i < atlas.rgba.size(); i += 4) atlas.rgba[i] = atlas.rgba[i + 1] = atlas.rgba[i + 2] = 255;
    wsp::Value list = wsp::Value::array();
    for (const Glyph& g : glyphs) {
        for (int row = 0; row < g.h; ++row) {
            for (int col = 0; col < g.w; ++col) {
                atlas.rgba[(static_cast<std::size_t>(g.y + row) * side + g.x + col) * 4 + 3] =
                    g.coverage[static_cast<std::size_t>(row) * g.w + col];
            }
        }
        list.push(wsp::Value::array({g.code, g.x, g.y, g.w, g.h, g.xOffset, g.yOffset, g.xAdvance}));
    }
    wsp::Value kerning = wsp::Value::array();
    if (FT_HAS_KERNING(face)) {
        for (unsigned a = 32; a < 127; ++a) {
            for (unsigned b = 32; b < 127; ++b) {
                FT_Vector k{};
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, a), FT_Get_Char_Index(face, b), FT_KERNING_DEFAULT,
                                   &k) == 0 &&
                    (k.x >> 6) != 0) {
                    kerning.push(wsp::Value::array({a, b, static_cast<int>(k.x >> 6)}));
                }
            }
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);

    std::string error;
    if (!wsp::savePng(atlas, argv[4], &error)) return fail(error);
    const wsp::Value metrics = wsp::Value::object({{"face", argv[3]},
                                                   {"size", size},
                                                   {"lineHeight", lineHeight},
                                                   {"baseline", ascender},
                                                   {"glyphs", list},
                                                   {"kerning", kerning}});
    std::ofstream out(argv[5], std::ios::binary);
    out << metrics.toJson();
    if (!out) return fail(std::string("cannot write ") + argv[5]);
    return 0;
}
