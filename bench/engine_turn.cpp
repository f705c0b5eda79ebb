// The turn engine per call: reading a 9 x 9 level (checks, board words, start-match repair, the
// build record and the run to the first wait for input), one turn of a swap that matches nothing,
// and the heaviest special-pair turns (two colour bombs, two owls, a colour bomb with a bomb) with
// their whole cascade, with the heap allocations each makes. Aim: no turn above 2 ms.

#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"
#include "engine/states/InputState.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/AllocationCounter.h"
#include "support/EngineTurns.h"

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

// Each turn puts the pair at 40 and 41 (outside the timing) and swaps it, running the cascade.
void pairTurns(benchmark::State& state, uint32_t a, uint32_t b)
{
    const nlohmann::json level = wsp::bench::endlessRefillingLevel();
    uint64_t seed = 11;
    auto host = std::make_unique<wsp::ThreadedGameFieldController>(wsp::RandomSource(seed));
    const auto restart = [&] {
        host = std::make_unique<wsp::ThreadedGameFieldController>(wsp::RandomSource(++seed));
        host->init(level, 1, false, {}, nullptr);
        host->updateState();
    };
    restart();
    const auto turn = [&] {
        host->move(40, 41);
        wsp::bench::settle(*host);
    };
    const auto place = [&] {
        wsp::ThreadedGameFieldLogicController* c = host->controller();
        if (!c || c->state() != static_cast<wsp::IState*>(c->inputState())) {
            restart();
            c = host->controller();
        }
        c->chips()[40] = a;
        c->chips()[41] = b;
    };
    wsp::bench::timePlacedTurns(state, place, turn);
}

constexpr uint32_t chipWord(uint32_t colour, uint32_t special, uint32_t orientation = 0)
{
    return colour | (special << 5) | (orientation << 10);
}

void BM_TurnTwoColourBombs(benchmark::State& state) { pairTurns(state, chipWord(31, 31), chipWord(31, 31)); }
BENCHMARK(BM_TurnTwoColourBombs)->Unit(benchmark::kMicrosecond);

void BM_TurnOwlPair(benchmark::State& state) { pairTurns(state, chipWord(2, 5), chipWord(3, 5)); }
BENCHMARK(BM_TurnOwlPair)->Unit(benchmark::kMicrosecond);

void BM_TurnColourBombAndBomb(benchmark::State& state) { pairTurns(state, chipWord(31, 31), chipWord(2, 2)); }
BENCHMARK(BM_TurnColourBombAndBomb)->Unit(benchmark::kMicrosecond);

void BM_TurnColourBombAndOwl(benchmark::State& state) { pairTurns(state, chipWord(31, 31), chipWord(2, 5)); }
BENCHMARK(BM_TurnColourBombAndOwl)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
