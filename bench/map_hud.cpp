// The map as the running game shows it, its real HUD on top (stars, settings, cash, lives, the
// play button): the whole start-up over the generated pack, headless, with a returning player's
// saved state, until the map has stood two seconds with nothing opening.
// - BM_MapHudFrame: one frame's logic (the main-thread queue and the scheduler's pass of 1/60 s)
//   while the map idles. Aim: under 2 ms, no allocation per frame once warm.
// - BM_MapHudDraw: one frame drawn by a backend that counts draw calls, each texture its own id
//   as on a real backend, so a change of atlas breaks a batch. Aim: at most 30 draw calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>

#include "app/StartupRunner.h"
#include "core/components/ComponentManager.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "support/AllocationCounter.h"
#include "support/GameStart.h"
#include "support/NullRenderBackend.h"

namespace {

using namespace wsp;
// Counts batches and the textures they use.
class CountingBackend final : public bench::NullRenderBackend {
public:
    CountingBackend() : NullRenderBackend(TextureIds::OwnEach, 1024, 650) {}
    void beginFrame(std::uint32_t clear) override {
        NullRenderBackend::beginFrame(clear);
        _textures.clear();
    }
    void drawTriangles(TextureId texture, BlendMode blend, std::span<const Vertex> vertices,
                       std::span<const int> indices) override {
        NullRenderBackend::drawTriangles(texture, blend, vertices, indices);
        _textures.insert(texture);
    }
    std::size_t textures() const { return _textures.size(); }

private:
    std::set<TextureId> _textures;
};

// A returning player's start over the shipped saved state.
struct Run {
    CountingBackend backend;
    bench::GameStart start{backend, 1024, 650, "map_hud", bench::GameStart::shippedState()};
    StartupRunner* runner = start.runner.get();
    std::shared_ptr<Stage> stage = start.stage;

    void tick() { start.tick(); }
    // False when the start-up failed or the map never came.
    bool startToTheMap() { return start.startToTheMap(120); }
};

Run* theMap(benchmark::State& state) {
    static Run* run = nullptr;
    if (run == nullptr) {
        run = new Run();
        if (!run->startToTheMap()) {
            state.SkipWithError(run->runner->failed() ? run->runner->failure().c_str() : "the map never settled");
            return nullptr;
        }
    }
    return run;
}

void BM_MapHudFrame(benchmark::State& state) {
    Run* run = theMap(state);
    if (run == nullptr) return;
    bench::AllocationCounter allocs(state, "allocs/frame");
    for (auto _ : state) {
        run->tick();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MapHudFrame)->Unit(benchmark::kMicrosecond);

void BM_MapHudDraw(benchmark::State& state) {
    Run* run = theMap(state);
    if (run == nullptr) return;
    Painter painter(run->backend);
    for (auto _ : state) {
        run->tick();
        painter.drawFrame(*run->stage);
    }
    state.counters["draw calls"] = run->backend.lastFrameStats().drawCalls;
    state.counters["textures"] = static_cast<double>(run->backend.textures());
}
BENCHMARK(BM_MapHudDraw)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
