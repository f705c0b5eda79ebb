/*
 * Builds textures as views on a shared source record: an upload creates the source, and cutting a
 * region only adds another view that holds it. Regions are kept in points of the whole image, so a
 * cut of a cut needs no link to its parent and texture coordinates come straight from the region
 * and the root size.
 */
#include "platform/texture/Texture.h"

#include <algorithm>
#include <cmath>

namespace wsp {

// A source made by withSize has no backend, so there is nothing to release.
Texture::Source::~Source() {
    if (backend != nullptr && id != 0) backend->destroyTexture(id);
}

TexturePtr Texture::fromImage(IRenderBackend& backend, const PixelImage& image, double scale) {
    // The negated test also turns away a NaN scale, which `scale <= 0` would let through.
    if (image.empty() || !(scale > 0)) return nullptr;
    const TextureId id = backend.createTexture(image);
    if (id == 0) return nullptr;
    auto source = std::make_shared<Source>();
    source->backend = &backend;
    source->id = id;
    source->pixelWidth = image.width;
    source->pixelHeight = image.height;
    source->scale = scale;
    const Rectangle region{0, 0, image.width / scale, image.height / scale};
    return TexturePtr(new Texture(std::move(source), region, std::nullopt));
}

TexturePtr Texture::withSize(double width, double height, double scale) {
    if (!(scale > 0)) scale = 1.0;
    auto source = std::make_shared<Source>();
    // Pixels are rounded but the region is not: width 10.4 at scale 2 gives 21 pixels, a root
    // width of 10.5 and a region of 10.4.
    source->pixelWidth = static_cast<int>(std::lround(std::max(0.0, width) * scale));
    source->pixelHeight = static_cast<int>(std::lround(std::max(0.0, height) * scale));
    source->scale = scale;
    const Rectangle region{0, 0, std::max(0.0, width), std::max(0.0, height)};
    return TexturePtr(new Texture(std::move(source), region, std::nullopt));
}

TexturePtr Texture::fromTexture(const TexturePtr& parent, Rectangle region, std::optional<Rectangle> frame) {
    if (!parent) return nullptr;
    // Regions are relative to the parent's region and never reach outside it.
    const Rectangle bounds{0, 0, parent->_region.width, parent->_region.height};
    Rectangle clipped = Rectangle{region.x, region.y, std::max(0.0, region.width), std::max(0.0, region.height)}
                            .intersection(bounds);
    // Shifts the clipped cut into image space: x 10 in a parent at x 100 is stored as 110.
    clipped.x += parent->_region.x;
    clipped.y += parent->_region.y;
    return TexturePtr(new Texture(parent->_source, clipped, frame));
}

Point Texture::texCoords(double u, double v) const {
    const double w = rootWidth(), h = rootHeight();
    if (w <= 0 || h <= 0) return {0, 0};
    // With a root 128 wide and a region at x 32, 64 wide, u = 0.5 gives (32 + 32) / 128 = 0.5.
    return {(_region.x + u * _region.width) / w, (_region.y + v * _region.height) / h};
}

} // namespace wsp
