// Level 017 played through the level scene as the game plays it: the real engine host, the
// bridge, the board view and the effects over the generated pack, swaps as pointer drags. Per
// frame it measures the logic (the pointer step and the scheduler's step, which carries the
// engine's turns, the log replay and every animation), the draw calls of drawing the stage, and
// the allocations of the logic after the first turn.
//
// Aims: logic under 2 ms per frame (median and worst), at most 30 draw calls, no allocations after
// the first turn.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/display/Painter.h"
#include "platform/render/IRenderBackend.h"
#include "scene/LevelSceneHarness.h"
#include "support/AllocationCounter.h"
#include "support/NullRenderBackend.h"

namespace {

double percentile(std::vector<double> values, double at) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(at * static_cast<double>(values.size() - 1))];
}

void BM_LevelSceneFrames(benchmark::State& state) {
    wsp::bench::NullRenderBackend backend(wsp::bench::NullRenderBackend::TextureIds::OwnEach,
                                          wsp::test::LevelSceneHarness::W, wsp::test::LevelSceneHarness::H);
    wsp::test::LevelSceneHarness harness(WISPENDALE_ASSET_DIR, &backend);
    wsp::Painter painter(backend);
    if (!harness.start("017", 1)) {
        state.SkipWithError("level 017 refused");
        return;
    }
    // The first turn: the build, the start, one swap and its cascade, until the board waits again.
    for (int frames = 0; frames < 60 * 120; ++frames) {
        if (!harness.moves.empty() && harness.dragStep == 0 && harness.scene->gameSceneController()->touchActive()) break;
        harness.frame();
        painter.drawFrame(*harness.stage);
    }
    std::vector<double> logic;
    std::vector<double> drawCalls;
    logic.reserve(60 * 600);
    drawCalls.reserve(60 * 600);
    const std::size_t firstTurns = harness.moves.size();
    {
        // Made before the loop so that it reads the finished iteration count when it reports.
        wsp::bench::AllocationCounter allocations(state, "allocs_after_first_turn");
        for (auto _ : state) {
            int endedFrames = 0;
            while (endedFrames < 4 * 60 && logic.size() < 60 * 600) {
                const auto start = std::chrono::steady_clock::now();
                harness.frame();
                const auto end = std::chrono::steady_clock::now();
                logic.push_back(std::chrono::duration<double, std::milli>(end - start).count());
                allocations.pause();
                painter.drawFrame(*harness.stage);
                drawCalls.push_back(backend.lastFrameStats().drawCalls);
                allocations.resume();
                if (harness.user.m_currentGame().endGameReason()) ++endedFrames;
            }
        }
    }
    state.counters["frames"] = static_cast<double>(logic.size());
    state.counters["turns"] = static_cast<double>(harness.moves.size() - firstTurns);
    state.counters["logic_median_ms"] = percentile(logic, 0.5);
    state.counters["logic_p99_ms"] = percentile(logic, 0.99);
    state.counters["logic_worst_ms"] = percentile(logic, 1.0);
    state.counters["draw_calls_median"] = percentile(drawCalls, 0.5);
    state.counters["draw_calls_max"] = percentile(drawCalls, 1.0);
    const auto& reason = harness.user.m_currentGame().endGameReason();
    state.SetLabel(reason ? *reason : "not ended");
}
BENCHMARK(BM_LevelSceneFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
