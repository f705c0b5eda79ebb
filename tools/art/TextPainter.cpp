/*
 * Renders UTF-8 captions with FreeType onto a canvas, with a vertical colour ramp and an optional
 * outline. label measures the text, makes a canvas to fit and calls draw; draw gathers all glyphs
 * in one coverage buffer, derives a distance field from it for the outline, then paints the
 * outline and the letters over it. All methods share one font face whose pixel size is changed by
 * measure, so the size last measured is the one in force.
 */
#include "TextPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <stdexcept>
#include <vector>

namespace wsp::art {

namespace {

// The code points of a UTF-8 text: the captions of every locale are drawn, not only the ASCII
// ones. A broken sequence reads as U+FFFD.
std::vector<FT_ULong> codePoints(const std::string& text) {
    std::vector<FT_ULong> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Number of continuation bytes announced by the lead byte; -1 marks a byte that cannot
        // start a sequence.
        const int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits. For 0xC3 0xA9 that is 0xC3 & 0x1F = 3, and the loop
        // makes 3 * 64 + 0x29 = 0xE9.
        FT_ULong cp = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // A broken sequence advances by one byte only, so a valid character right after the bad
        // lead byte is still read.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

} // namespace

struct TextPainter::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

TextPainter::TextPainter(const std::string& ttf) : _impl(new Impl) {
    if (FT_Init_FreeType(&_impl->library) != 0 || FT_New_Face(_impl->library, ttf.c_str(), 0, &_impl->face) != 0) {
        // The destructor does not run when a constructor throws, so what was acquired is released
        // here.
        if (_impl->library) FT_Done_FreeType(_impl->library);
        delete _impl;
        throw std::runtime_error("cannot open font " + ttf);
    }
}

TextPainter::~TextPainter() {
    // The face goes first, because closing the library also destroys the faces opened from it.
    FT_Done_Face(_impl->face);
    FT_Done_FreeType(_impl->library);
    delete _impl;
}

float TextPainter::measure(const std::string& text, int pixels) {
    FT_Set_Pixel_Sizes(_impl->face, 0, static_cast<FT_UInt>(pixels));
    float w = 0;
    for (const FT_ULong ch : codePoints(text)) {
        if (FT_Load_Char(_impl->face, ch, FT_LOAD_DEFAULT) != 0) continue;
        // Advances are in 1/64 pixel, so 640 means 10 pixels. Characters that fail to load add
        // nothing, and draw skips them in the same way.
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
    // Baseline row in the buffer. At 40 pixels with outline 2.5, pad is 5, the baseline 65 and the
    // height 90, leaving 25 rows for descenders and outline.
    const int base = pad + pixels * 3 / 2;
    for (const FT_ULong ch : codePoints(text)) {
        if (FT_Load_Char(_impl->face, ch, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = _impl->face->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; ++row) {
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                const int px = static_cast<int>(pen) + g->bitmap_left + static_cast<int>(col);
                const int py = base - g->bitmap_top + static_cast<int>(row);
                if (px < 0 || py < 0 || px >= w || py >= h) continue;
                float& v = cover[static_cast<std::size_t>(py) * w + px];
                // The larger value wins, so neighbouring glyphs whose boxes overlap do not erase
                // each other.
                v = std::max(v, static_cast<float>(g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col]) / 255.0f);
            }
        }
        pen += static_cast<float>(g->advance.x) / 64.0f;
    }
    // cx is the middle of the line and y its baseline.
    const float ox = cx - static_cast<float>(w) / 2, oy = y - static_cast<float>(base);
    const auto at = [&](int x, int yy) {
        if (x < 0 || yy < 0 || x >= w || yy >= h) return 0.0f;
        return cover[static_cast<std::size_t>(yy) * w + x];
    };
    // Distance from every pixel to the nearest inked one (two-pass chamfer), for the outline.
    std::vector<float> dist(cover.size(), 1e9f);
    if (outline > 0) {
        for (std::size_t i = 0; i < cover.size(); ++i) {
            // Pixels at least half covered count as ink. With no ink at all the distances stay
            // huge and no outline appears.
            if (cover[i] >= 0.5f) dist[i] = 0;
        }
        // Costs of a straight and a diagonal step. Two across and one down gives 2.414 where the
        // true distance is 2.236.
        const float d1 = 1.0f, d2 = 1.4142f;
        for (int yy = 0; yy < h; ++yy) {
            for (int x = 0; x < w; ++x) {
                float& v = dist[static_cast<std::size_t>(yy) * w + x];
                if (x > 0) v = std::min(v, dist[static_cast<std::size_t>(yy) * w + x - 1] + d1);
                if (yy > 0) {
                    v = std::min(v, dist[static_cast<std::size_t>(yy - 1) * w + x] + d1);
                    if (x > 0) v = std::min(v, dist[static_cast<std::size_t>(yy - 1) * w + x - 1] + d2);
                    if (x + 1 < w) v = std::min(v, dist[static_cast<std::size_t>(yy - 1) * w + x + 1] + d2);
                }
            }
        }
        // The first pass carries distances right and down only; this one brings them back left and
        // up.
        for (int yy = h - 1; yy >= 0; --yy) {
            for (int x = w - 1; x >= 0; --x) {
                float& v = dist[static_cast<std::size_t>(yy) * w + x];
                if (x + 1 < w) v = std::min(v, dist[static_cast<std::size_t>(yy) * w + x + 1] + d1);
                if (yy + 1 < h) {
                    v = std::min(v, dist[static_cast<std::size_t>(yy + 1) * w + x] + d1);
                    if (x + 1 < w) v = std::min(v, dist[static_cast<std::size_t>(yy + 1) * w + x + 1] + d2);
                    if (x > 0) v = std::min(v, dist[static_cast<std::size_t>(yy + 1) * w + x - 1] + d2);
                }
            }
        }
    }
    // Inside everywhere, so the alpha from the callbacks alone shapes the result, and the clip
    // limits the fill to the buffer's rectangle.
    const Canvas::Distance area = [](float, float) { return -1.0f; };
    c.clip(static_cast<int>(std::floor(ox)), static_cast<int>(std::floor(oy)), static_cast<int>(std::ceil(ox)) + w,
           static_cast<int>(std::ceil(oy)) + h);
    if (outline > 0) {
        c.fill(area, [&](float px, float py, float) {
            const int x = static_cast<int>(std::floor(px - ox)), yy = static_cast<int>(std::floor(py - oy));
            if (x < 0 || yy < 0 || x >= w || yy >= h) return withAlpha(outlineColour, 0);
            const float d = dist[static_cast<std::size_t>(yy) * w + x];
            // Fades over one pixel: with outline 2.5 a distance of 2 gives 1, 2.414 about 0.59 and
            // 3 gives 0.
            const float m = std::max(at(x, yy), std::clamp(outline + 0.5f - d, 0.0f, 1.0f));
            return withAlpha(outlineColour, outlineColour.a * m);
        });
    }
    // The ramp runs from 0.75 of the size above the baseline to 0.05 below it: at 40 pixels, from
    // y - 30 to y + 2.
    const float top0 = y - static_cast<float>(pixels) * 0.75f;
    c.fill(area, [&](float px, float py, float) {
        const float m = at(static_cast<int>(std::floor(px - ox)), static_cast<int>(std::floor(py - oy)));
        Rgba col = mix(top, bottom, std::clamp((py - top0) / (static_cast<float>(pixels) * 0.8f), 0.0f, 1.0f));
        return withAlpha(col, col.a * m);
    });
    c.clearClip();
}

Canvas TextPainter::label(const std::string& text, int pixels, Rgba fill, Rgba outlineColour) {
    const float w = measure(text, pixels);
    // The extra 10 equals draw's padding of 5 on each side for outline 2.5, so its buffer is
    // exactly as wide as the canvas.
    Canvas c(static_cast<int>(std::ceil(w)) + 10, pixels + 12);
    draw(c, text, static_cast<float>(c.width()) / 2, static_cast<float>(pixels) * 0.86f + 6, pixels, fill, shade(fill, -0.15f),
         outlineColour, 2.5f);
    return c;
}

} // namespace wsp::art
