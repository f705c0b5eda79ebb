/*
 * Paints distance shapes into a float buffer of premultiplied RGBA and converts the result to
 * 8-bit pixels with straight alpha. Colours come in straight; fill multiplies them by their alpha
 * and toImage divides it out again, so everything in between has to stay premultiplied. Fills and
 * draws go over what is already there, which makes the order of calls the stacking order. The clip
 * box limits fill alone; draw and extrude check against the canvas itself.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

namespace wsp::art {

Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba shade(Rgba c, float amount) {
    // The target keeps c's alpha, so mixing changes the colour but not the opacity. With amount
    // -0.5 a red of 0.8 becomes 0.4.
    const Rgba target = amount > 0 ? Rgba{1, 1, 1, c.a} : Rgba{0, 0, 0, c.a};
    return mix(c, target, std::fabs(amount));
}

Rgba withAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

Rgba hex(std::uint32_t rgb, float a) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

Canvas::Canvas(int width, int height)
    : _width(width), _height(height), _px(static_cast<std::size_t>(width) * height * 4, 0.0f) {
    // Without this the clip box would stay 0 by 0 and fill would paint nothing.
    clearClip();
}

// The box is half-open: x1 and y1 are the first column and row left out. Clamping it to the canvas
// is what lets fill index the buffer without a bounds test.
void Canvas::clip(int x0, int y0, int x1, int y1) {
    _cx0 = std::clamp(x0, 0, _width);
    _cy0 = std::clamp(y0, 0, _height);
    _cx1 = std::clamp(x1, 0, _width);
    _cy1 = std::clamp(y1, 0, _height);
}

void Canvas::clearClip() {
    _cx0 = 0;
    _cy0 = 0;
    _cx1 = _width;
    _cy1 = _height;
}

void Canvas::fill(const Distance& shape, const Paint& paint, float soft) {
    const float half = 0.5f * soft;
    // Blocks whose centre lies well outside the shape are skipped whole. The shapes' distances
    // are exact or underestimates, except the hills' vertical distance, hence the 1.5 margin.
    constexpr int BLOCK = 8;
    // Half the diagonal of an 8-pixel block is about 5.7; times 1.5, plus soft and 1, a default
    // fill skips blocks whose centre is more than about 10.5 away.
    const float reach = 1.5f * (BLOCK * 0.7072f) + soft + 1;
    for (int by = _cy0; by < _cy1; by += BLOCK) {
        for (int bx = _cx0; bx < _cx1; bx += BLOCK) {
            const int ex = std::min(bx + BLOCK, _cx1), ey = std::min(by + BLOCK, _cy1);
            if (shape(static_cast<float>(bx + ex) / 2, static_cast<float>(by + ey) / 2) > reach) continue;
            for (int y = by; y < ey; ++y) {
                for (int x = bx; x < ex; ++x) {
                    const float fx = static_cast<float>(x) + 0.5f;
                    const float fy = static_cast<float>(y) + 0.5f;
                    const float d = shape(fx, fy);
                    // With soft 1, a distance of -0.5 gives full coverage, 0 gives half and 0.5
                    // gives none. soft divides here, so it must be above zero.
                    const float coverage = std::clamp((half - d) / soft, 0.0f, 1.0f);
                    if (coverage <= 0.0f) continue;
                    const Rgba c = paint(fx, fy, d);
                    const float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
                    float* p = &_px[(static_cast<std::size_t>(y) * _width + x) * 4];
                    // Source-over: the straight colour is multiplied by a here, and what lies
                    // below keeps 1 - a of itself.
                    p[0] = c.r * a + p[0] * (1 - a);
                    p[1] = c.g * a + p[1] * (1 - a);
                    p[2] = c.b * a + p[2] * (1 - a);
                    p[3] = a + p[3] * (1 - a);
                }
            }
        }
    }
}

void Canvas::fill(const Distance& shape, Rgba colour, float soft) {
    fill(shape, [colour](float, float, float) { return colour; }, soft);
}

void Canvas::draw(const Canvas& other, float ox, float oy, float scale, float alpha) {
    const int x0 = std::max(0, static_cast<int>(std::floor(ox)));
    const int y0 = std::max(0, static_cast<int>(std::floor(oy)));
    const int x1 = std::min(_width, static_cast<int>(std::ceil(ox + other._width * scale)));
    const int y1 = std::min(_height, static_cast<int>(std::ceil(oy + other._height * scale)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Box filter over the source pixels this one covers (cheap, and fine for shrinking).
            const float sx0 = (static_cast<float>(x) - ox) / scale, sx1 = (static_cast<float>(x + 1) - ox) / scale;
            const float sy0 = (static_cast<float>(y) - oy) / scale, sy1 = (static_cast<float>(y + 1) - oy) / scale;
            float acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int sy = static_cast<int>(std::floor(sy0)); sy < static_cast<int>(std::ceil(sy1)); ++sy) {
                for (int sx = static_cast<int>(std::floor(sx0)); sx < static_cast<int>(std::ceil(sx1)); ++sx) {
                    // Counted before the bounds test, so source pixels off the picture weigh in as
                    // transparent and its borders fade out. At scale 0.5 and offset 0, pixel 3
                    // averages source columns 6 and 7.
                    ++n;
                    if (sx < 0 || sy < 0 || sx >= other._width || sy >= other._height) continue;
                    const float* s = &other._px[(static_cast<std::size_t>(sy) * other._width + sx) * 4];
                    for (int k = 0; k < 4; ++k) acc[k] += s[k];
                }
            }
            if (n == 0) continue;
            float* p = &_px[(static_cast<std::size_t>(y) * _width + x) * 4];
            const float a = acc[3] / static_cast<float>(n) * alpha;
            // The source is premultiplied already, so its colour takes only the opacity and not a
            // second factor of a.
            for (int k = 0; k < 3; ++k) p[k] = acc[k] / static_cast<float>(n) * alpha + p[k] * (1 - a);
            p[3] = a + p[3] * (1 - a);
        }
    }
}

float Canvas::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    return _px[(static_cast<std::size_t>(y) * _width + x) * 4 + 3];
}

void Canvas::extrude(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    auto copy = [&](int fromX, int fromY, int toX, int toY) {
        if (toX < 0 || toY < 0 || toX >= _width || toY >= _height) return;
        if (fromX < 0 || fromY < 0 || fromX >= _width || fromY >= _height) return;
        const std::size_t from = (static_cast<std::size_t>(fromY) * _width + fromX) * 4;
        const std::size_t to = (static_cast<std::size_t>(toY) * _width + toX) * 4;
        for (int c = 0; c < 4; ++c) _px[to + c] = _px[from + c];
    };
    for (int i = 0; i < w; ++i) {
        copy(x + i, y, x + i, y - 1);
        copy(x + i, y + h - 1, x + i, y + h);
    }
    // Runs from -1 to h to take in the corners: at j = -1 the clamp reads row y and writes row y -
    // 1.
    for (int j = -1; j <= h; ++j) {
        const int fromY = std::clamp(y + j, y, y + h - 1);
        copy(x, fromY, x - 1, y + j);
        copy(x + w - 1, fromY, x + w, y + j);
    }
}

PixelImage Canvas::toImage() const {
    PixelImage image;
    image.width = _width;
    image.height = _height;
    image.rgba.resize(static_cast<std::size_t>(_width) * _height * 4);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        const float a = _px[i + 3];
        for (int k = 0; k < 3; ++k) {
            // Undoes the premultiplication; nearly transparent pixels become black instead of
            // dividing by almost zero.
            const float v = a > 1e-6f ? _px[i + k] / a : 0.0f;
            image.rgba[i + k] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        }
        image.rgba[i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255.0f));
    }
    return image;
}

} // namespace wsp::art
