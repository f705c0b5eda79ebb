// The turn engine per call: reading a 9 x 9 level (checks, board words, start-match repair, the
// build record and the run to the first wait for input), and one turn through the states that
// exist, a swap that matches nothing, with the heap allocations each makes.

#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "support/AllocationCounter.h"

namespace {

using wsp::bench::AllocationCounter;

nlohmann::json level9x9()
{
    const std::size_t area = 81;
    return {{"width", 9},
            {"height", 9},
            {"cells", std::vector<uint32_t>(area, 1)},
            {"chips", std::vector<uint32_t>(area, 0)},
            {"exitsType", std::vector<uint32_t>(area, 0)},
            {"runes", std::vector<std::string>(area, "")},
            {"goals", {{{"type", 1}, {"val1", 20}, {"val2", 2}}}},
            {"moves", 30},
            {"colors_weights", {{"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}, {"5", 1}}}};
}

void BM_LevelReading(benchmark::State& state)
{
    const nlohmann::json level = level9x9();
    AllocationCounter allocations(state);
    uint64_t seed = 1;
    for (auto _ : state) {
        wsp::ThreadedGameFieldController host{wsp::RandomSource(seed++)};
        host.init(level, 1, false, {}, nullptr);
        benchmark::DoNotOptimize(host.messagesByteArray().data());
    }
}
BENCHMARK(BM_LevelReading);

void BM_TurnWithoutMatch(benchmark::State& state)
{
    wsp::ThreadedGameFieldController host{wsp::RandomSource(7)};
    host.init(level9x9(), 1, false, {}, nullptr);
    host.updateState();
    // Warm the log and the scratch lists before counting.
    for (int i = 0; i < 4; ++i) {
        host.move(0, 1);
        host.no_chips_in_move();
    }
    AllocationCounter allocations(state);
    for (auto _ : state) {
        host.move(0, 1);
        host.no_chips_in_move();
        while (host.isSubscribedToFrames()) {
            host.onEnterFrame();
        }
    }
}
BENCHMARK(BM_TurnWithoutMatch);

} // namespace

BENCHMARK_MAIN();
