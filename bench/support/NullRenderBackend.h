#pragma once

#include <string>

#include "platform/render/IRenderBackend.h"

namespace wsp::bench {

// Takes the batches, counts them and draws nothing: what the tree walk and batching cost alone.
// By default every texture shares one id, which understates batches; with `TextureIds::OwnEach`
// a change of atlas breaks a batch as it does on a real backend, for benchmarks that count draw calls.
class NullRenderBackend : public IRenderBackend {
public:
    enum class TextureIds { Shared, OwnEach };

    explicit NullRenderBackend(TextureIds ids = TextureIds::Shared, int width = 1024, int height = 650)
        : _ids(ids), _width(width), _height(height) {}

    std::string name() const override { return "null"; }
    int pixelWidth() const override { return _width; }
    int pixelHeight() const override { return _height; }
    TextureId createTexture(const PixelImage&) override { return _ids == TextureIds::Shared ? 1 : ++_lastId; }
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
    TextureIds _ids;
    int _width, _height;
    TextureId _lastId = 0;
    FrameStats _pending, _last;
};

} // namespace wsp::bench
