#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/IRenderBackend.h"

namespace wsp::art {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

Rgba mix(Rgba a, Rgba b, float t);
Rgba shade(Rgba c, float amount); // amount > 0 lightens towards white, < 0 darkens towards black
Rgba withAlpha(Rgba c, float a);
Rgba hex(std::uint32_t rgb, float a = 1);

// A float picture with premultiplied alpha that shapes are painted into.
//
// Every shape is a signed distance in pixels (negative inside); its coverage is the distance
// clamped across one pixel, which gives clean anti-aliased edges at any size without
// supersampling. Painting visits only the box the caller names, so small shapes stay cheap.
class Canvas {
public:
    using Distance = std::function<float(float x, float y)>;
    using Paint = std::function<Rgba(float x, float y, float d)>;

    Canvas() = default;
    Canvas(int width, int height);

    int width() const { return _width; }
    int height() const { return _height; }

    // Paints `paint` where `shape` is inside, over what is there. `soft` widens the edge (shadows).
    void fill(const Distance& shape, const Paint& paint, float soft = 1.0f);
    void fill(const Distance& shape, Rgba colour, float soft = 1.0f);
    // Limits the next fills to a box (pixels); reset with clearClip().
    void clip(int x0, int y0, int x1, int y1);
    void clearClip();
    // Draws another canvas over this one at an offset, scaled and with an opacity.
    void draw(const Canvas& other, float x, float y, float scale = 1.0f, float alpha = 1.0f);
    // Alpha of the picture at a pixel (outside: 0).
    float alphaAt(int x, int y) const;
    // Repeats the edge pixels of a box one pixel outwards (corners included), so a sampler that
    // filters across the box's edge finds the edge's own colour there.
    void extrude(int x, int y, int w, int h);

    PixelImage toImage() const;

private:
    int _width = 0;
    int _height = 0;
    int _cx0 = 0, _cy0 = 0, _cx1 = 0, _cy1 = 0;
    std::vector<float> _px; // premultiplied RGBA
};

} // namespace wsp::art
