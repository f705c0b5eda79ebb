// Whole headless games as wispendale-sim plays them with --auto: level 001 read and checked once,
// then game after game with seeds 1, 2, ... through the runner, records read as the runner reads
// them. Aim: 10,000 games of 001 in under a second on 8 threads, that is 1,250 games a second on
// each thread (the per-thread figure is items_per_second divided by the thread count).

#include "engine/CheckedLevel.h"
#include "engine/LevelValidator.h"
#include "sim/LevelRunner.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

std::shared_ptr<const wsp::CheckedLevel> levelOne()
{
    static const std::shared_ptr<const wsp::CheckedLevel> level = [] {
        std::ifstream file(std::string(WISPENDALE_SOURCE_DIR) + "/data/levels/001.json");
        std::stringstream text;
        text << file.rdbuf();
        return wsp::CheckedLevel::check(wsp::LevelValidator::parse(text.str()));
    }();
    return level;
}

std::atomic<uint64_t> nextSeed{1};

void BM_AutoGames(benchmark::State& state)
{
    const std::shared_ptr<const wsp::CheckedLevel> level = levelOne();
    wsp::LevelRunner::Settings settings;
    settings.autoMoves = true;
    int64_t moves = 0;
    for (auto _ : state) {
        const wsp::LevelRunner::Result result = wsp::LevelRunner::play(level, nextSeed++, settings);
        moves += result.movesMade;
        benchmark::DoNotOptimize(result.records);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["moves/game"] = benchmark::Counter(static_cast<double>(moves) / static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kAvgThreads);
}
BENCHMARK(BM_AutoGames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoGames)->Threads(8)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
