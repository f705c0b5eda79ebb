#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace wsp {

// One vertex of batched geometry, in target pixels. Same layout as SDL_Vertex so a batch goes
// to SDL_RenderGeometry without copying. Colour is straight (not premultiplied) alpha.
struct Vertex {
    float x = 0, y = 0;
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

enum class BlendMode : std::uint8_t { Normal, Add, Multiply, None };

// 0 means "no texture": the triangles are filled with their vertex colours.
using TextureId = std::uint32_t;

struct ClipRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// RGBA8 pixels, rows top to bottom, straight alpha.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool empty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

struct FrameStats {
    std::uint32_t drawCalls = 0;
    std::uint32_t triangles = 0;
};

// Where frames are drawn: a window, an offscreen GL context or a software surface. The display
// tree never talks to SDL; it hands finished batches to this interface.
class IRenderBackend {
public:
    virtual ~IRenderBackend() = default;

    virtual std::string name() const = 0;
    // Size of the render target in pixels.
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;

    // Uploads RGBA8 pixels (straight alpha). Returns 0 on failure.
    virtual TextureId createTexture(const PixelImage& image) = 0;
    // Replaces every pixel of a texture with an image of the same size (a video's next frame).
    // False when refused; a backend that cannot update textures refuses every update.
    virtual bool updateTexture(TextureId id, const PixelImage& image) {
        (void)id;
        (void)image;
        return false;
    }
    virtual void destroyTexture(TextureId id) = 0;

    virtual void beginFrame(std::uint32_t clearRgba) = 0;
    // Starts a frame drawn over the last finished one that changes only `areas`: each is cleared
    // first and the caller clips what it draws to them. False, with nothing started, when the
    // backend keeps no such frame (none yet, or the target's size changed since).
    virtual bool beginFrameOver(std::uint32_t clearRgba, std::span<const ClipRect> areas) {
        (void)clearRgba;
        (void)areas;
        return false;
    }
    // The underlay: a second picture of the frame's size beside it, holding what the frame's
    // lower batches drew, so a change above them is drawn over a copy of it rather than over
    // every batch below again. Inside a frame, draws go to the underlay until endUnderlay;
    // `areas` are cleared first, all of it when empty. False, with the target unchanged, when
    // the backend keeps none, or none for `areas` to be drawn over (none yet, or a new size).
    virtual bool beginUnderlay(std::uint32_t clearRgba, std::span<const ClipRect> areas) {
        (void)clearRgba;
        (void)areas;
        return false;
    }
    virtual void endUnderlay() {}
    // Copies the underlay's pixels in `areas` into the frame, over what is there.
    virtual void copyUnderlay(std::span<const ClipRect> areas) { (void)areas; }
    // Clip in target pixels; nullopt removes it.
    virtual void setClip(std::optional<ClipRect> clip) = 0;
    virtual void drawTriangles(TextureId texture, BlendMode blend, std::span<const Vertex> vertices,
                               std::span<const int> indices) = 0;
    // Finishes the frame (presents it in a window) and keeps it readable by readPixels.
    virtual void endFrame() = 0;
    // The last finished frame.
    virtual PixelImage readPixels() = 0;
    // Counters of the last finished frame.
    virtual FrameStats lastFrameStats() const = 0;
    // Why the last refused call (a texture upload, a batch, a readback) was refused; empty if none.
    virtual std::string lastError() const { return {}; }
};

} // namespace wsp
