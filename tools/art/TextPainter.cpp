#include "TextPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <stdexcept>
#include <vector>

namespace wsp::art {

struct TextPainter::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

TextPainter::TextPainter(const std::string& ttf) : _impl(new Impl) {
    if (FT_Init_FreeType(&_impl->library) != 0 || FT_New_Face(_impl->library, ttf.c_str(), 0, &_impl->face) != 0) {
        if (_impl->library) FT_Done_FreeType(_impl->library);
        delete _impl;
        throw std::runtime_error("cannot open font " + ttf);
    }
}

TextPainter::~TextPainter() {
    FT_Done_Face(_impl->face);
    FT_Done_FreeType(_impl->library);
    delete _impl;
}

float TextPainter::measure(const std::string& text, int pixels) {
    FT_Set_Pixel_Sizes(_impl->face, 0, static_cast<FT_UInt>(pixels));
    float w = 0;
    for (unsigned char ch : text) {
        if (FT_Load_Char(_impl->face, ch, FT_LOAD_DEFAULT) != 0) continue;
        w += static_cast<float>(_impl->face->glyph->advance.x) / 64.0f;
    }
    return w;
}

void TextPainter::draw(Canvas& c, const std::string& text, float cx, float y, int pixels, Rgba top, Rgba bottom,
                       Rgba outlineColour, float outline) {
    // Coverage of the whole line first, so the outline is one shape around all letters.
    const float width = measure(text, pixels);
    const int pad = static_cast<int>(std::ceil(outline)) + 2;
    const int w = static_cast<int>(std::ceil(width)) + pad * 2;
    const int h = pixels * 2 + pad * 2;
    std::vector<float> cover(static_cast<std::size_t>(w) * h, 0.0f);
    float pen = static_cast<float>(pad);
    const int base = pad + pixels * 3 / 2;
    for (unsigned char ch : text) {
        if (FT_Load_Char(_impl->face, ch, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = _impl->face->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; ++row) {
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                const int px = static_cast<int>(pen) + g->bitmap_left + static_cast<int>(col);
                const int py = base - g->bitmap_top + static_cast<int>(row);
                if (px < 0 || py < 0 || px >= w || py >= h) continue;
                float& v = cover[static_cast<std::size_t>(py) * w + px];
                v = std::max(v, static_cast<float>(g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col]) / 255.0f);
            }
        }
        pen += static_cast<float>(g->advance.x) / 64.0f;
    }
    const float ox = cx - static_cast<float>(w) / 2, oy = y - static_cast<float>(base);
    const auto at = [&](int x, int yy) {
        if (x < 0 || yy < 0 || x >= w || yy >= h) return 0.0f;
        return cover[static_cast<std::size_t>(yy) * w + x];
    };
    const int r = static_cast<int>(std::ceil(outline));
    const Canvas::Distance area = [&](float px, float py) {
        const float lx = px - ox, ly = py - oy;
        return (lx < -1 || ly < -1 || lx > static_cast<float>(w) + 1 || ly > static_cast<float>(h) + 1) ? 10.0f : -1.0f;
    };
    if (outline > 0) {
        c.fill(area, [&](float px, float py, float) {
            const int x = static_cast<int>(std::floor(px - ox)), yy = static_cast<int>(std::floor(py - oy));
            float m = 0;
            for (int dy = -r; dy <= r; ++dy) {
                for (int dx = -r; dx <= r; ++dx) {
                    const float dist = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
                    if (dist > outline + 0.5f) continue;
                    m = std::max(m, at(x + dx, yy + dy) * std::clamp(outline + 0.5f - dist, 0.0f, 1.0f));
                }
            }
            return withAlpha(outlineColour, outlineColour.a * m);
        });
    }
    const float top0 = y - static_cast<float>(pixels) * 0.75f;
    c.fill(area, [&](float px, float py, float) {
        const float m = at(static_cast<int>(std::floor(px - ox)), static_cast<int>(std::floor(py - oy)));
        Rgba col = mix(top, bottom, std::clamp((py - top0) / (static_cast<float>(pixels) * 0.8f), 0.0f, 1.0f));
        return withAlpha(col, col.a * m);
    });
}

Canvas TextPainter::label(const std::string& text, int pixels, Rgba fill, Rgba outlineColour) {
    const float w = measure(text, pixels);
    Canvas c(static_cast<int>(std::ceil(w)) + 10, pixels + 12);
    draw(c, text, static_cast<float>(c.width()) / 2, static_cast<float>(pixels) * 0.86f + 6, pixels, fill, shade(fill, -0.15f),
         outlineColour, 2.5f);
    return c;
}

} // namespace wsp::art
