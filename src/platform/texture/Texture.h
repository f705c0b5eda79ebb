#pragma once

#include <memory>
#include <optional>

#include "platform/geom/Rectangle.h"
#include "platform/render/IRenderBackend.h"

namespace wsp {

class Texture;
using TexturePtr = std::shared_ptr<const Texture>;

// A drawable region of one uploaded image. Sub-textures (atlas entries, regions) share the
// uploaded image; the upload is released when the last texture using it goes. Sizes are in points:
// pixels divided by the content scale factor. A frame describes trimmed transparent margins
// (frame.x and frame.y are negative offsets of the region within the untrimmed size, as atlases
// store them). The backend that uploaded an image must outlive its textures.
class Texture {
public:
    // Uploads the pixels. Returns null when the backend refuses the upload or the image is empty.
    static TexturePtr fromImage(IRenderBackend& backend, const PixelImage& image, double scale = 1.0);
    // A texture with a size and no pixels: for layout and tests without a renderer.
    static TexturePtr withSize(double width, double height, double scale = 1.0);
    // A region of a texture, in its points; the region is clipped to the parent.
    static TexturePtr fromTexture(const TexturePtr& parent, Rectangle region,
                                  std::optional<Rectangle> frame = std::nullopt);

    // Size as drawn: the frame's size when trimmed, else the region's.
    double width() const { return _frame ? _frame->width : _region.width; }
    double height() const { return _frame ? _frame->height : _region.height; }
    const std::optional<Rectangle>& frame() const { return _frame; }
    // The region within the uploaded image, in points.
    const Rectangle& region() const { return _region; }
    double scale() const { return _source->scale; }
    TextureId backendId() const { return _source->id; }
    // Whole uploaded image in points.
    double rootWidth() const { return _source->pixelWidth / _source->scale; }
    double rootHeight() const { return _source->pixelHeight / _source->scale; }
    // Maps (0..1, 0..1) over this region to texture coordinates of the uploaded image.
    Point texCoords(double u, double v) const;

private:
    struct Source {
        IRenderBackend* backend = nullptr;
        TextureId id = 0;
        int pixelWidth = 0;
        int pixelHeight = 0;
        double scale = 1.0;
        ~Source();
    };
    Texture(std::shared_ptr<Source> source, Rectangle region, std::optional<Rectangle> frame)
        : _source(std::move(source)), _region(region), _frame(frame) {}

    std::shared_ptr<Source> _source;
    Rectangle _region;
    std::optional<Rectangle> _frame;
};

} // namespace wsp
