// One frame of a display tree of 1,000 rotated, alpha-blended images from one atlas (four
// regions), as a board or a map layer draws: the painter's walk and batching alone (a null
// backend), then whole frames on each headless backend. Reports draw calls per frame.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/texture/TextureAtlas.h"
#include "support/NullRenderBackend.h"

namespace {

using namespace wsp;

constexpr int kImages = 1000;


PixelImage atlasPixels() {
    PixelImage image{128, 128, std::vector<std::uint8_t>(128 * 128 * 4)};
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * 128 + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 2);
            p[1] = static_cast<std::uint8_t>(y * 2);
            p[2] = 160;
            p[3] = static_cast<std::uint8_t>(((x % 64) < 4 || (y % 64) < 4) ? 0 : 230);
        }
    return image;
}

std::shared_ptr<Stage> buildStage(IRenderBackend& backend, std::shared_ptr<TextureAtlas>& keep) {
    auto stage = std::make_shared<Stage>();
    keep = std::make_shared<TextureAtlas>(Texture::fromImage(backend, atlasPixels()));
    const char* names[4] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) keep->addRegion(names[i], {double(i % 2) * 64, double(i / 2) * 64, 64, 64});
    std::mt19937 random(11);
    std::uniform_real_distribution<double> px(0, 1024), py(0, 650), angle(-3.14, 3.14);
    // Rows of cells in containers, like a board's layers.
    for (int row = 0; row < 10; ++row) {
        auto layer = std::make_shared<Sprite>();
        stage->addChild(layer);
        for (int i = 0; i < kImages / 10; ++i) {
            auto image = std::make_shared<Image>(keep->getTexture(names[(row + i) % 4]));
            image->setPivotX(32);
            image->setPivotY(32);
            image->setPosition(px(random), py(random));
            image->setRotation(angle(random));
            image->setAlpha(0.8);
            layer->addChild(image);
        }
    }
    return stage;
}

void BM_TreeFrame_PainterOnly(benchmark::State& state) {
    bench::NullRenderBackend backend;
    std::shared_ptr<TextureAtlas> atlas;
    auto stage = buildStage(backend, atlas);
    Painter painter(backend);
    for (auto _ : state) painter.drawFrame(*stage);
    state.counters["draw_calls"] = backend.lastFrameStats().drawCalls;
    state.counters["images"] = kImages;
}

void treeFrames(benchmark::State& state, RenderBackendKind kind, bool read) {
    std::string error;
    auto backend = createRenderBackend(kind, 1024, 650, "bench", &error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    {
        std::shared_ptr<TextureAtlas> atlas;
        auto stage = buildStage(*backend, atlas);
        Painter painter(*backend);
        for (auto _ : state) {
            painter.drawFrame(*stage);
            if (read) benchmark::DoNotOptimize(backend->readPixels());
        }
        state.counters["draw_calls"] = backend->lastFrameStats().drawCalls;
        state.counters["images"] = kImages;
    }
}

void BM_TreeFrame_Offscreen(benchmark::State& s) { treeFrames(s, RenderBackendKind::Offscreen, false); }
void BM_TreeFrame_OffscreenAndRead(benchmark::State& s) { treeFrames(s, RenderBackendKind::Offscreen, true); }
void BM_TreeFrame_Software(benchmark::State& s) { treeFrames(s, RenderBackendKind::Software, false); }

BENCHMARK(BM_TreeFrame_PainterOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeFrame_Offscreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeFrame_OffscreenAndRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeFrame_Software)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
