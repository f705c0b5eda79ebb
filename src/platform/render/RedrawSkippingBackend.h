#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/IRenderBackend.h"

namespace wsp {

// A window's backend that draws a frame only when it differs from the one on screen. The
// frame's batches are recorded as they come; at endFrame they are compared with the last drawn
// frame's, and only a changed frame is replayed into the real backend and presented. A static
// screen then costs the walk of the display tree and no rasterising, which on a software GL
// (llvmpipe under Xvfb) is nearly all of a frame's cost. Texture uploads, updates and removals,
// a new size and invalidate() (the window was exposed or resized) force the next frame out.
// Headless runs draw even less: with DrawWhen::Read a finished frame is only kept, and drawn when
// its pixels are read, since nobody looks at the others. On llvmpipe every drawn frame costs its
// rasterising and driver memory for the queued work; a frame kept still sees its textures as
// they were, because changing or removing a texture it uses draws it first.
// Counters and readback are the last drawn frame's (readPixels draws the kept frame first).
class RedrawSkippingBackend final : public IRenderBackend {
public:
    enum class DrawWhen { Changed, Read };

    explicit RedrawSkippingBackend(IRenderBackend& inner, DrawWhen when = DrawWhen::Changed)
        : _inner(inner), _when(when) {}

    std::string name() const override { return _inner.name(); }
    int pixelWidth() const override { return _inner.pixelWidth(); }
    int pixelHeight() const override { return _inner.pixelHeight(); }
    TextureId createTexture(const PixelImage& image) override;
    bool updateTexture(TextureId id, const PixelImage& image) override;
    void destroyTexture(TextureId id) override;
    void beginFrame(std::uint32_t clearRgba) override;
    void setClip(std::optional<ClipRect> clip) override;
    void drawTriangles(TextureId texture, BlendMode blend, std::span<const Vertex> vertices,
                       std::span<const int> indices) override;
    void endFrame() override;
    PixelImage readPixels() override;
    FrameStats lastFrameStats() const override { return _inner.lastFrameStats(); }
    std::string lastError() const override { return _inner.lastError(); }

    // The next frame is drawn whatever it holds.
    void invalidate() { _invalid = true; }
    // Draws the last finished frame if it has not been drawn yet (before the target changes).
    void drawPending();
    std::uint64_t drawnFrames() const { return _drawn; }
    std::uint64_t skippedFrames() const { return _skipped; }

private:
    struct Command {
        bool isClip = false;
        std::optional<ClipRect> clip;
        TextureId texture = 0;
        BlendMode blend = BlendMode::Normal;
        std::uint32_t firstVertex = 0, vertexCount = 0;
        std::uint32_t firstIndex = 0, indexCount = 0;
    };
    struct Frame {
        std::uint32_t clear = 0;
        int width = 0, height = 0;
        std::vector<Command> commands;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        void clearAll() {
            commands.clear();
            vertices.clear();
            indices.clear();
        }
    };
    static bool same(const Frame& a, const Frame& b);
    static bool uses(const Frame& frame, TextureId id);
    void replay(const Frame& frame);
    void beforeTextureChange(TextureId id);

    IRenderBackend& _inner;
    DrawWhen _when;
    Frame _recording;
    Frame _pending; // finished, not drawn yet
    Frame _shown;
    bool _hasPending = false;
    bool _inFrame = false;
    bool _invalid = true;
    std::uint64_t _drawn = 0;
    std::uint64_t _skipped = 0;
};

} // namespace wsp
