// A map layer of 2,000 sprites in a quadtree-culled container: moving the visible rectangle
// (a camera pan) and drawing the frame through the painter, against the same layer without
// culling. Reports the children drawn and the allocations per frame once warm (0 is the aim).
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/culling/NonCullingSprite.h"
#include "platform/culling/QuadtreeSprite.h"
#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "support/AllocationCounter.h"
#include "support/NullRenderBackend.h"

namespace {

using namespace wsp;

constexpr int kSprites = 2000;
constexpr double kWorld = 8000;

template <typename Layer>
void frames(benchmark::State& state, std::shared_ptr<Layer> layer) {
    auto stage = std::make_shared<Stage>(1024, 650);
    for (int i = 0; i < kSprites; ++i) {
        auto q = std::make_shared<Quad>(64, 64);
        q->setPosition(std::fmod(i * 397.0, kWorld), std::fmod(i * 211.0, kWorld));
        layer->addCulledChild(q);
    }
    layer->refresh();
    stage->addChild(layer);
    bench::NullRenderBackend backend;
    Painter painter(backend);
    double t = 0;
    // One frame first: the painter's and the layer's first frame size their buffers; the frames
    // measured after that must allocate nothing.
    layer->setVisibleRect({0, 0, 1024, 650});
    painter.drawFrame(*stage);
    {
        bench::AllocationCounter allocs(state);
        for (auto _ : state) {
            t += 1;
            layer->setVisibleRect({std::fmod(t * 7, kWorld - 1024), std::fmod(t * 3, kWorld - 650), 1024, 650});
            painter.drawFrame(*stage);
        }
    }
    state.counters["drawn"] = layer->numChildren();
}

void BM_CulledLayer2000(benchmark::State& state) {
    frames(state, std::make_shared<QuadtreeSprite>(Rectangle{-20, -20, kWorld + 20, kWorld + 20}));
}
BENCHMARK(BM_CulledLayer2000);

void BM_CulledLayer2000KeepOrder(benchmark::State& state) {
    frames(state, std::make_shared<QuadtreeSprite>(Rectangle{-20, -20, kWorld + 20, kWorld + 20}, true));
}
BENCHMARK(BM_CulledLayer2000KeepOrder);

void BM_UnculledLayer2000(benchmark::State& state) { frames(state, std::make_shared<NonCullingSprite>()); }
BENCHMARK(BM_UnculledLayer2000);

} // namespace

BENCHMARK_MAIN();
