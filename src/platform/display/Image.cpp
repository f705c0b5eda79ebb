/*
 * Keeps a quad's four corners matched to a requested size and to the trimming of its texture. The
 * stored width and height describe the full frame while the vertices cover just the drawn region,
 * so bounds and hit tests read the stored size. Changes of texture or size end in setSize, which
 * recomputes the corners.
 */
#include "platform/display/Image.h"

#include <algorithm>
#include <cmath>

namespace wsp {

Image::Image(TexturePtr texture) : Quad(0, 0) {
    Mesh::setTexture(std::move(texture));
    readjustSize();
}

void Image::setTexture(TexturePtr texture) {
    Mesh::setTexture(std::move(texture));
    // The new texture may be trimmed differently, so the corners are recomputed although the size
    // stays.
    setSize(_width, _height);
}

void Image::readjustSize() {
    const TexturePtr& t = texture();
    setSize(t ? t->width() : 0, t ? t->height() : 0);
}

void Image::setSize(double width, double height) {
    _width = width;
    _height = height;
    const TexturePtr& t = texture();
    if (!t || !t->frame() || t->frame()->width <= 0 || t->frame()->height <= 0) {
        Quad::setSize(width, height);
        return;
    }
    // The drawn region sits inside the frame at minus the frame offset.
    const Rectangle& f = *t->frame();
    const double sx = width / f.width, sy = height / f.height;
    // With f.x = -10, a frame 100 wide, a region 50 wide and a width of 200, sx is 2, l is 20 and
    // r is 120.
    const auto l = static_cast<float>(-f.x * sx), top = static_cast<float>(-f.y * sy);
    const auto r = static_cast<float>((-f.x + t->region().width) * sx);
    const auto b = static_cast<float>((-f.y + t->region().height) * sy);
    setVertexPosition(0, l, top);
    setVertexPosition(1, r, top);
    setVertexPosition(2, l, b);
    setVertexPosition(3, r, b);
}

Rectangle Image::getBounds(const DisplayObject* targetSpace) const {
    const Matrix m = getTransformationMatrix(targetSpace);
    BoundsBuilder bounds;
    for (const Point corner : {Point{0, 0}, Point{_width, 0}, Point{0, _height}, Point{_width, _height}}) {
        bounds.add(m.transform(corner));
    }
    return bounds.result();
}

bool Image::hitTestLocal(Point p) const {
    // A negative size mirrors the geometry, so a width of -40 covers x from -40 to 0.
    return Rectangle{std::min(0.0, _width), std::min(0.0, _height), std::abs(_width), std::abs(_height)}.contains(p);
}

} // namespace wsp
