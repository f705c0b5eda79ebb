// Renders a TrueType font into a bitmap font at build time: a glyph atlas PNG (white glyphs,
// coverage in alpha) and a JSON metrics file read by BitmapFont. Usage:
//   wispendale_font_tool <font.ttf> <pixel size> <face name> <out.png> <out.json>
//                        [<top RRGGBB> <bottom RRGGBB> <outline RRGGBB> <outline px>]
// With a style the glyphs carry their own colours, for titles drawn untinted (white): a fill
// running from the top colour at the letters' tops to the bottom colour at the baseline, in a
// round outline. Each glyph grows by the outline on every side and advances half of it further:
// with the letters' own side bearings that keeps a neighbour's outline off a letter's fill.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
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

struct Rgb {
    float r = 1, g = 1, b = 1;
};

bool parseColour(const char* text, Rgb& out) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 16);
    if (end == text || *end != '\0' || std::string(text).size() != 6) return false;
    out = {static_cast<float>((v >> 16) & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
           static_cast<float>(v & 0xFF) / 255.0f};
    return true;
}

struct Style {
    Rgb top, bottom, outline;
    int width = 0; // outline in pixels; 0: plain white glyphs
};

// The glyph padded by the outline on every side: its distance field from the inked pixels
// (a two-pass chamfer), turned into the outline's coverage under the glyph's own.
void outline(Glyph& g, int width, std::vector<unsigned char>& rim) {
    const int w = g.w + 2 * width, h = g.h + 2 * width;
    std::vector<unsigned char> cover(static_cast<std::size_t>(w) * h, 0);
    for (int row = 0; row < g.h; ++row) {
        for (int col = 0; col < g.w; ++col) {
            cover[static_cast<std::size_t>(row + width) * w + col + width] = g.coverage[static_cast<std::size_t>(row) * g.w + col];
        }
    }
    std::vector<float> dist(cover.size(), 1e9f);
    for (std::size_t i = 0; i < cover.size(); ++i) {
        if (cover[i] >= 128) dist[i] = 0;
    }
    const float d1 = 1.0f, d2 = 1.4142f;
    auto at = [&](int x, int y) -> float& { return dist[static_cast<std::size_t>(y) * w + x]; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float& v = at(x, y);
            if (x > 0) v = std::min(v, at(x - 1, y) + d1);
            if (y > 0) {
                v = std::min(v, at(x, y - 1) + d1);
                if (x > 0) v = std::min(v, at(x - 1, y - 1) + d2);
                if (x + 1 < w) v = std::min(v, at(x + 1, y - 1) + d2);
            }
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            float& v = at(x, y);
            if (x + 1 < w) v = std::min(v, at(x + 1, y) + d1);
            if (y + 1 < h) {
                v = std::min(v, at(x, y + 1) + d1);
                if (x + 1 < w) v = std::min(v, at(x + 1, y + 1) + d2);
                if (x > 0) v = std::min(v, at(x - 1, y + 1) + d2);
            }
        }
    }
    rim.assign(cover.size(), 0);
    for (std::size_t i = 0; i < cover.size(); ++i) {
        const float m = std::max(static_cast<float>(cover[i]) / 255.0f, std::clamp(static_cast<float>(width) + 0.5f - dist[i], 0.0f, 1.0f));
        rim[i] = static_cast<unsigned char>(std::lround(m * 255.0f));
    }
    g.coverage = std::move(cover);
    g.w = w;
    g.h = h;
    g.xOffset -= width;
    g.xAdvance += (width + 1) / 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6 && argc != 10) {
        return fail("usage: font_tool <font.ttf> <pixel size> <face name> <out.png> <out.json> "
                    "[<top RRGGBB> <bottom RRGGBB> <outline RRGGBB> <outline px>]");
    }
    const int size = std::atoi(argv[2]);
    if (size < 4 || size > 256) return fail("pixel size must be 4..256");
    Style style;
    if (argc == 10) {
        if (!parseColour(argv[6], style.top) || !parseColour(argv[7], style.bottom) || !parseColour(argv[8], style.outline)) {
            return fail("colours are six hexadecimal digits, RRGGBB");
        }
        style.width = std::atoi(argv[9]);
        if (style.width < 1 || style.width > size / 2) return fail("the outline must be 1 px to half the size");
    }
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return fail("cannot start FreeType");
    if (FT_New_Face(lib, argv[1], 0, &face) != 0) return fail(std::string("cannot open ") + argv[1]);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    // An outline needs room above the tallest letter and below the lowest: the line grows by it
    // on both sides and the baseline moves down with it.
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6) + style.width;
    const int lineHeight = static_cast<int>(face->size->metrics.height >> 6) + 2 * style.width;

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
        g.yOffset = ascender - slot->bitmap_top - style.width;
        g.xAdvance = static_cast<int>(slot->advance.x >> 6);
        g.coverage.resize(static_cast<std::size_t>(g.w) * g.h);
        for (int row = 0; row < g.h; ++row) {
            const unsigned char* src = slot->bitmap.buffer + row * slot->bitmap.pitch;
            std::copy(src, src + g.w, g.coverage.begin() + static_cast<std::ptrdiff_t>(row) * g.w);
        }
        glyphs.push_back(std::move(g));
    }
    std::vector<std::vector<unsigned char>> rims(glyphs.size());
    if (style.width > 0) {
        for (std::size_t i = 0; i < glyphs.size(); ++i) outline(glyphs[i], style.width, rims[i]);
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
    // The fill's run: from the letters' tops (three quarters of the size above the baseline)
    // over four fifths of the size.
    const float fillTop = static_cast<float>(ascender) - 0.75f * static_cast<float>(size);
    const float fillSpan = 0.8f * static_cast<float>(size);
    for (std::size_t n = 0; n < glyphs.size(); ++n) {
        const Glyph& g = glyphs[n];
        for (int row = 0; row < g.h; ++row) {
            for (int col = 0; col < g.w; ++col) {
                const std::size_t k = static_cast<std::size_t>(row) * g.w + col;
                std::uint8_t* px = &atlas.rgba[(static_cast<std::size_t>(g.y + row) * side + g.x + col) * 4];
                if (style.width == 0) {
                    px[3] = g.coverage[k];
                    continue;
                }
                const float ink = static_cast<float>(g.coverage[k]) / 255.0f;
                const float t = std::clamp((static_cast<float>(g.yOffset + row) - fillTop) / fillSpan, 0.0f, 1.0f);
                const auto channel = [&](float top, float bottom, float rim) {
                    const float fill = top + (bottom - top) * t;
                    return static_cast<std::uint8_t>(std::lround((rim + (fill - rim) * ink) * 255.0f));
                };
                px[0] = channel(style.top.r, style.bottom.r, style.outline.r);
                px[1] = channel(style.top.g, style.bottom.g, style.outline.g);
                px[2] = channel(style.top.b, style.bottom.b, style.outline.b);
                px[3] = rims[n][k];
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
