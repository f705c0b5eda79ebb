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
// A changed frame whose batches are those of the frame on screen, only some of their triangles
// moved or recoloured, is drawn in parts: the pixel boxes of the changed triangles (where they
// were and where they are) are redrawn over the kept picture, each box with only the batches
// that reach into it, clipped to it. A batch that gained or lost triangles counts as changed
// over the run of triangles between those it starts and ends with as before, where the run was
// and where it is. An idle map whose flitterwings flutter then costs their
// boxes instead of the whole screen. Changes over most of the frame draw it whole.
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
    // Of the drawn frames, those drawn in parts over the kept one.
    std::uint64_t partFrames() const { return _parts; }
    // Above this share of the frame's area the parts are drawn as one whole frame.
    static constexpr double MAX_PART_SHARE = 0.5;
    static constexpr std::size_t MAX_PARTS = 8;

private:
    struct Command {
        bool isClip = false;
        std::optional<ClipRect> clip;
        TextureId texture = 0;
        BlendMode blend = BlendMode::Normal;
        std::uint32_t firstVertex = 0, vertexCount = 0;
        std::uint32_t firstIndex = 0, indexCount = 0;
        // The pixel box of the batch's vertices.
        ClipRect box;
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
    // The same batches in the same order (their vertices may differ).
    static bool alike(const Frame& a, const Frame& b);
    static bool uses(const Frame& frame, TextureId id);
    // The boxes where `now` differs from `before`, whose batches are alike; false when they
    // cover too much of the frame to be worth drawing in parts.
    bool changedAreas(const Frame& now, const Frame& before);
    void replay(const Frame& frame);
    // False when the inner backend keeps no frame to draw over.
    bool replayParts(const Frame& frame);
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
    std::uint64_t _parts = 0;
    std::vector<ClipRect> _areas;
    std::vector<Vertex> _run; // the changed triangles of a batch that grew or shrank
};

} // namespace wsp
