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
// boxes instead of the whole screen. Changes over most of the frame draw it whole. A frame that
// gained or lost batches in one run (a sparkle of another texture born) counts as changed where
// that run's batches were and are, the batches before and after it compared one to one.
// Where the backend keeps an underlay, the batches below those that keep changing (a tutorial
// hand moving over a still board) are kept drawn in it: a part is then a copy of the underlay
// and the batches above it, not every batch below again. The depth it holds settles on the
// lowest batch that changed in the largest part over UNDERLAY_SETTLE frames, when the batches
// below it cover that part UNDERLAY_MIN_COVER times over; a part where a lower batch changed is drawn
// again into the underlay first. A frame drawn whole drops it.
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
    static constexpr int UNDERLAY_SETTLE = 8;
    // Runs of UNDERLAY_SETTLE frames that must ask for a higher depth before it is raised.
    static constexpr int UNDERLAY_RAISE = 4;
    // The fewest layers of pixels (the batches' boxes over the part, each over the part's area)
    // below the largest part that the underlay is made to hold.
    static constexpr double UNDERLAY_MIN_COVER = 2.0;
    // How many batches of the frame on screen the underlay holds (0: none).
    std::size_t underlayDepth() const { return _underDepth; }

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
    // The same batches in the same order (their vertices may differ), but for one run of
    // drawing batches (no clips) between the `head` first and `tail` last ones.
    static bool alike(const Frame& a, const Frame& b, std::size_t& head, std::size_t& tail);
    static bool uses(const Frame& frame, TextureId id);
    // The boxes where `now` differs from `before`, whose batches are alike; false when they
    // cover too much of the frame to be worth drawing in parts.
    bool changedAreas(const Frame& now, const Frame& before, std::size_t head, std::size_t tail);
    void replay(const Frame& frame);
    // False when the inner backend keeps no frame to draw over.
    bool replayParts(const Frame& frame);
    // Draws commands [from, to) of a frame clipped to `area`, from the clip in force at `from`.
    void drawRange(const Frame& frame, std::size_t from, std::size_t to, const ClipRect& area);
    // Where the underlay's depth must move after a frame whose batches changed in one run.
    void shiftUnderlay(const Frame& now, const Frame& before, std::size_t head, std::size_t tail);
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
    // Per area: the first batch (by index in the frame) that changed in it.
    std::vector<std::size_t> _areaDepth;
    std::size_t _underDepth = 0;
    std::size_t _wantDepth = 0;
    int _wantFrames = 0;
    int _raiseRuns = 0;
    std::vector<ClipRect> _deep;
    std::vector<Vertex> _run; // the changed triangles of a batch that grew or shrank
};

} // namespace wsp
