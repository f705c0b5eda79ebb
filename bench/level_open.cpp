// A level's opening in the running game: from the show of "component_game" to the board's
// "complete", the first time the run opens that level, so its file is not loaded yet. Each
// iteration is a new run of the whole start-up over the generated pack (not timed), with the game's own loading budget of 10 ms a frame on the wall
// clock; then the map is up and the level is shown. Scheduler passes of 1/60 s run as fast as the
// load lets them, and the time is the wall clock.
// - load_ms: the show to the level scene's creation (files read, decoded and uploaded);
// - build_ms: the scene's creation to the board's "complete" (the engine's start board, the views);
// - frames: scheduler passes the whole opening took (a window at 60 Hz takes at least frames/60 s).
// The start-up queue brings the magic-time atlas and the board's art, so in the game only the level's
// file loads; the "with_magic_time_art" case drops the magic-time atlas and configuration first, so
// the screen loads them as well.
// Aim: under 300 ms in all.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/StartupRunner.h"
#include "core/components/ComponentManager.h"
#include "level/GameComponentController.h"
#include "level/IGameScene.h"
#include "scene/Board.h"
#include "scene/GameScene.h"
#include "support/GameStart.h"
#include "support/NullRenderBackend.h"

namespace {

using namespace wsp;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// One run of the game's start-up over the pack with the first two levels won, so that no level
// opens by itself once the map is up.
struct Run {
    bench::NullRenderBackend backend{bench::NullRenderBackend::TextureIds::OwnEach, 540, 960};
    bench::GameStart start;
    StartupRunner* runner;

    explicit Run(int index)
        : start(backend, 540, 960, "level_open_" + std::to_string(index), bench::GameStart::firstTwoLevelsWon()),
          runner(start.runner.get()) {}

    void tick() { start.tick(); }
    // The start-up until the map has stood a second with nothing opening; false when it failed.
    bool startToTheMap() { return start.startToTheMap(60); }
    GameComponentController* screen() {
        return dynamic_cast<GameComponentController*>(runner->componentManager().takeController("component_game").get());
    }
};

void BM_LevelOpen(benchmark::State& state, const char* level, bool magicTimeArtToo) {
    double load = 0, build = 0, frames = 0;
    int index = 0;
    for (auto _ : state) {
        Run run(index++);
        if (!run.startToTheMap()) {
            state.SkipWithError(run.runner->failed() ? run.runner->failure().c_str() : "the map never settled");
            return;
        }
        if (run.runner->loader().getObject(level) != nullptr) {
            state.SkipWithError("the level's file was loaded before its first opening");
            return;
        }
        if (magicTimeArtToo) {
            // As on a run whose start-up did not bring the magic-time art: the screen loads it too.
            run.runner->loader().removeObject("MagicTime1_config");
            run.runner->loader().removeTexture("MagicTime1");
        }
        const Clock::time_point shown = Clock::now();
        run.runner->componentManager().show("component_game", Value(level));
        Clock::time_point created{}, complete{};
        bool built = false;
        int passes = 0;
        for (; passes < 60 * 60 && !built; ++passes) {
            run.tick();
            GameComponentController* screen = run.screen();
            auto* scene = screen != nullptr ? dynamic_cast<GameScene*>(screen->gameScene().get()) : nullptr;
            if (scene == nullptr) continue;
            if (created == Clock::time_point{}) created = Clock::now();
            // The board builds in one call and says "complete" at its end: it stands once it shows
            // its first cell.
            Board* board = scene->board();
            for (std::int32_t i = 0; board != nullptr && i < 16 * 16 && !built; ++i) built = board->getCellByIndex(i) != nullptr;
            if (built) complete = Clock::now();
        }
        if (!built) {
            state.SkipWithError("the board never stood");
            return;
        }
        load += msSince(shown, created);
        build += msSince(created, complete);
        frames += passes;
        state.SetIterationTime(msSince(shown, complete) / 1000.0);
    }
    const auto avg = benchmark::Counter::kAvgIterations;
    state.counters["load_ms"] = benchmark::Counter(load, avg);
    state.counters["build_ms"] = benchmark::Counter(build, avg);
    state.counters["frames"] = benchmark::Counter(frames, avg);
}
BENCHMARK_CAPTURE(BM_LevelOpen, level_001, "001", false)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelOpen, level_017, "017", false)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelOpen, level_017_with_magic_time_art, "017", true)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
