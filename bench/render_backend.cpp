// Cost of one frame of 1,000 alpha-blended, rotated 64 px textured quads sent as a single batch,
// on each headless backend. "AndRead" adds the readback, which also waits for the GPU to finish.
// "FewMoved" frames move five of the quads a little each frame, as the idle map's flitterwings
// do, drawn whole or through the window's redraw filter, which draws only where they moved.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/render/RedrawSkippingBackend.h"
#include "platform/render/RenderBackendFactory.h"

namespace {

using namespace wsp;

constexpr int kQuads = 1000;
constexpr int kWidth = 1024;
constexpr int kHeight = 650;

PixelImage softDisc() {
    PixelImage image{64, 64, {}};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double d = std::hypot(x - 31.5, y - 31.5) / 32.0;
            const auto a = static_cast<std::uint8_t>(d >= 1 ? 0 : 255 * (1 - d * d));
            for (std::uint8_t v : {std::uint8_t(255), std::uint8_t(x * 4), std::uint8_t(y * 4), a})
                image.rgba.push_back(v);
        }
    return image;
}

void buildQuads(std::vector<Vertex>& vertices, std::vector<int>& indices) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> px(0, kWidth), py(0, kHeight), angle(-3.14159f, 3.14159f);
    const float corners[4][2] = {{-32, -32}, {32, -32}, {-32, 32}, {32, 32}};
    for (int q = 0; q < kQuads; ++q) {
        const float cx = px(random), cy = py(random), a = angle(random);
        const float c = std::cos(a), s = std::sin(a);
        const int base = static_cast<int>(vertices.size());
        for (auto [x, y] : corners)
            vertices.push_back({cx + x * c - y * s, cy + x * s + y * c, 255, 255, 255, 200, x < 0 ? 0.f : 1.f,
                                y < 0 ? 0.f : 1.f});
        for (int i : {0, 1, 2, 2, 1, 3}) indices.push_back(base + i);
    }
}

void frames(benchmark::State& state, RenderBackendKind kind, bool read, int quads = kQuads) {
    std::string error;
    auto backend = createRenderBackend(kind, kWidth, kHeight, "bench", &error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    const TextureId texture = backend->createTexture(softDisc());
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    buildQuads(vertices, indices);
    for (auto _ : state) {
        backend->beginFrame(0x102030ff);
        if (quads > 0) backend->drawTriangles(texture, BlendMode::Normal, vertices, indices);
        backend->endFrame();
        if (read) benchmark::DoNotOptimize(backend->readPixels());
    }
    state.counters["drawCalls"] = backend->lastFrameStats().drawCalls;
    state.counters["triangles"] = backend->lastFrameStats().triangles;
    state.SetLabel(backend->name());
}

void fewMoved(benchmark::State& state, bool inParts) {
    std::string error;
    auto backend = createRenderBackend(RenderBackendKind::Offscreen, kWidth, kHeight, "bench", &error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    RedrawSkippingBackend filter(*backend);
    IRenderBackend& target = inParts ? static_cast<IRenderBackend&>(filter) : *backend;
    const TextureId texture = target.createTexture(softDisc());
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    buildQuads(vertices, indices);
    float step = 1;
    for (auto _ : state) {
        for (int q = 0; q < 5; ++q)
            for (int c = 0; c < 4; ++c) vertices[static_cast<std::size_t>(q * 200 * 4 + c)].x += step;
        step = -step;
        target.beginFrame(0x102030ff);
        target.drawTriangles(texture, BlendMode::Normal, vertices, indices);
        target.endFrame();
        benchmark::DoNotOptimize(target.readPixels());
    }
    state.counters["inParts"] = static_cast<double>(filter.partFrames());
    state.SetLabel(backend->name());
}

void BM_OffscreenFrame(benchmark::State& state) { frames(state, RenderBackendKind::Offscreen, false); }
void BM_OffscreenFewMovedWholeAndRead(benchmark::State& state) { fewMoved(state, false); }
void BM_OffscreenFewMovedInPartsAndRead(benchmark::State& state) { fewMoved(state, true); }
void BM_OffscreenFrameAndRead(benchmark::State& state) { frames(state, RenderBackendKind::Offscreen, true); }
// The readback of an empty frame alone, to tell drawing from reading in the line above.
void BM_OffscreenReadOnly(benchmark::State& state) { frames(state, RenderBackendKind::Offscreen, true, 0); }
void BM_SoftwareFrame(benchmark::State& state) { frames(state, RenderBackendKind::Software, false); }

BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffscreenFrameAndRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffscreenReadOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffscreenFewMovedWholeAndRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OffscreenFewMovedInPartsAndRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
