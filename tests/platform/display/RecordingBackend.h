#pragma once

#include <optional>
#include <vector>

#include "platform/render/IRenderBackend.h"

namespace wsp::test {

// Keeps every batch it is handed, so tests can check what the painter sends.
class RecordingBackend : public IRenderBackend {
public:
    struct Call {
        TextureId texture;
        BlendMode blend;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        std::optional<ClipRect> clip;
    };

    std::string name() const override { return "recording"; }
    int pixelWidth() const override { return width; }
    int pixelHeight() const override { return height; }
    TextureId createTexture(const PixelImage&) override { return ++lastTexture; }
    void destroyTexture(TextureId id) override { destroyed.push_back(id); }
    void beginFrame(std::uint32_t) override {
        calls.clear();
        areas.clear();
        clip.reset();
    }
    // With keepsFrames, a frame over the last one keeps nothing of it here: its calls and areas.
    bool beginFrameOver(std::uint32_t, std::span<const ClipRect> over) override {
        if (!keepsFrames || frames == 0) return false;
        calls.clear();
        areas.assign(over.begin(), over.end());
        clip.reset();
        return true;
    }
    void setClip(std::optional<ClipRect> c) override { clip = c; }
    void drawTriangles(TextureId texture, BlendMode blend, std::span<const Vertex> v, std::span<const int> i) override {
        calls.push_back({texture, blend, {v.begin(), v.end()}, {i.begin(), i.end()}, clip});
    }
    void endFrame() override { ++frames; }
    PixelImage readPixels() override { return {}; }
    FrameStats lastFrameStats() const override { return {static_cast<std::uint32_t>(calls.size()), 0}; }

    int width = 1024, height = 650;
    TextureId lastTexture = 0;
    int frames = 0;
    bool keepsFrames = false;
    std::vector<ClipRect> areas; // of the last frame drawn over the one before
    std::optional<ClipRect> clip;
    std::vector<Call> calls;
    std::vector<TextureId> destroyed;
};

} // namespace wsp::test
