#pragma once

#include <string>

#include "platform/render/IRenderBackend.h"

namespace wsp::bench {

// Takes the batches, counts them and draws nothing: what the tree walk and batching cost alone.
class NullRenderBackend : public IRenderBackend {
public:
    std::string name() const override { return "null"; }
    int pixelWidth() const override { return 1024; }
    int pixelHeight() const override { return 650; }
    TextureId createTexture(const PixelImage&) override { return 1; }
    void destroyTexture(TextureId) override {}
    void beginFrame(std::uint32_t) override { _pending = {}; }
    void setClip(std::optional<ClipRect>) override {}
    void drawTriangles(TextureId, BlendMode, std::span<const Vertex>, std::span<const int> i) override {
        ++_pending.drawCalls;
        _pending.triangles += static_cast<std::uint32_t>(i.size() / 3);
    }
    void endFrame() override { _last = _pending; }
    PixelImage readPixels() override { return {}; }
    FrameStats lastFrameStats() const override { return _last; }

private:
    FrameStats _pending, _last;
};

} // namespace wsp::bench
