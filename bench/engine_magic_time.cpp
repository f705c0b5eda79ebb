// A long magic time per engine call: a full 9 x 9 board refilled from the top with more moves left
// than it has chips, won by the forced win, so every chip becomes a bomb. The whole finale runs in
// that one call: one wave when the board holds no specials, two when it does (the specials' bombs,
// then the moves). Reports microseconds and heap allocations per call, and the waves, conversions
// and records of one call. Aim: no call above 2 ms.

#include "engine/CommandLogDecoder.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"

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

constexpr int kMoves = 100;

constexpr uint32_t chipWord(uint32_t colour, uint32_t special) { return colour | (special << 5); }

// Twelve specials of every kind magic time sets off, spread over the board.
const std::vector<std::pair<int, uint32_t>> kSpecials{
    {10, chipWord(1, 1)}, {14, chipWord(2, 2)},   {16, chipWord(3, 3)},   {28, chipWord(4, 4)},
    {30, chipWord(5, 5)}, {34, chipWord(1, 6)},   {40, chipWord(31, 31)}, {46, chipWord(2, 6)},
    {50, chipWord(3, 5)}, {64, chipWord(31, 31)}, {66, chipWord(4, 2)},   {70, chipWord(7, 1)}};

struct Finale {
    std::unique_ptr<wsp::ThreadedGameFieldController> host;
    std::size_t logBefore = 0;
};

// Prepares every engine before the timing, so that reading the levels is neither timed nor
// counted; the benchmarks run a fixed number of iterations for that reason.
void magicTime(benchmark::State& state, bool withSpecials)
{
    const nlohmann::json data = wsp::bench::refillingLevel(kMoves, {{{"type", 1}, {"val1", 20}, {"val2", 2}}});
    std::vector<Finale> finales(static_cast<std::size_t>(state.max_iterations));
    uint64_t seed = 1;
    for (Finale& f : finales) {
        f.host = std::make_unique<wsp::ThreadedGameFieldController>(wsp::RandomSource(seed++));
        f.host->init(data, 1, false, {}, nullptr);
        f.host->updateState();
        f.host->no_chips_in_move();
        if (withSpecials) {
            for (const auto& [cell, chip] : kSpecials) {
                f.host->controller()->chips()[static_cast<std::size_t>(cell)] = chip;
            }
        }
        while (f.host->isSubscribedToFrames()) {
            f.host->onEnterFrame();
        }
        f.logBefore = f.host->messagesByteArray().size();
    }
    std::size_t next = 0;
    {
        AllocationCounter allocations(state);
        for (auto _ : state) {
            finales[next++].host->forceEndGame(true);
        }
    }
    // What one call did, read from the last engine's log.
    wsp::ThreadedGameFieldController& last = *finales[next - 1].host;
    const auto records = wsp::CommandLogDecoder::decode(last.messagesByteArray(), finales[next - 1].logBefore,
                                                        last.messagesByteArray().size());
    double waves = 0;
    double moveConversions = 0;
    double explosions = 0;
    for (const auto& r : records) {
        waves += r.function == "WAITING_FOR_BOARD";
        moveConversions += r.function == "showMagicEffect";
        if (r.function == "DISPATCH_EVENT" && r.arguments.size() == 3 &&
            r.arguments[0] == wsp::CommandArgument("magicTimeCalculated")) {
            explosions = r.arguments[2].as<wsp::CommandArgument::Object>()["explosionsCount"].get<double>();
        }
    }
    state.counters["waves"] = waves;
    state.counters["explosions"] = explosions;
    state.counters["moveConversions"] = moveConversions;
    state.counters["records"] = static_cast<double>(records.size());
    const bool won = !records.empty() && records.back().arguments.size() == 3 &&
                     records.back().arguments[2] == wsp::CommandArgument("win");
    if (!won) {
        state.SkipWithError("magic time did not end with the win");
    }
}

void BM_MagicTimeMovesOnly(benchmark::State& state) { magicTime(state, false); }
BENCHMARK(BM_MagicTimeMovesOnly)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_MagicTimeSpecialsThenMoves(benchmark::State& state) { magicTime(state, true); }
BENCHMARK(BM_MagicTimeSpecialsThenMoves)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
