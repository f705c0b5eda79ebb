// The end of a busy turn on a 9 x 9 board: three dragons in a line, two woken frogs, two nuts on
// their exits, two counting bombs and chocolate with a generator, run from the settled board
// through the falls and cascades that follow to the next wait for input, with the heap
// allocations it makes. Aim: well under 2 ms, and no working list made per run.

#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"
#include "engine/states/InputState.h"
#include "engine/states/SpecialLogicState.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/EngineTurns.h"

namespace {

constexpr uint32_t chipWord(uint32_t colour, uint32_t special, uint32_t orientation = 0, uint32_t counter = 0)
{
    return colour | (special << 5) | (orientation << 10) | (counter << 15);
}

void BM_EndOfBusyTurn(benchmark::State& state)
{
    const nlohmann::json level = wsp::bench::refillingLevel(100000, {{{"type", 1}, {"val1", 100000}, {"val2", 2}}});
    uint64_t seed = 21;
    std::unique_ptr<wsp::ThreadedGameFieldController> host;
    std::vector<uint32_t> cells;
    std::vector<uint32_t> chips;
    // A fresh game with the creatures placed; the settled words are kept to restore every turn.
    const auto restart = [&] {
        host = std::make_unique<wsp::ThreadedGameFieldController>(wsp::RandomSource(++seed));
        host->init(level, 1, false, {}, nullptr);
        host->updateState();
        wsp::ThreadedGameFieldLogicController& c = *host->controller();
        c.chips()[19] = chipWord(1, 29, 1);
        c.chips()[20] = chipWord(2, 29, 1);
        c.chips()[21] = chipWord(3, 29, 1);
        c.chips()[58] = chipWord(0, 23);
        c.chips()[60] = chipWord(0, 24);
        for (int32_t nut : {73, 75}) {
            c.chips()[static_cast<std::size_t>(nut)] = chipWord(0, 27);
            c.cells()[static_cast<std::size_t>(nut)] = 1u | (27u << 12);
        }
        c.chips()[30] = chipWord(4, 26, 0, 5);
        c.chips()[34] = chipWord(5, 26, 0, 5);
        for (int32_t chocolate : {40, 41}) {
            c.cells()[static_cast<std::size_t>(chocolate)] = 4;
            c.chips()[static_cast<std::size_t>(chocolate)] = 0;
        }
        c.cells()[80] = 5;
        c.chips()[80] = 0;
        cells = c.cells();
        chips = c.chips();
    };
    const auto place = [&] {
        wsp::ThreadedGameFieldLogicController* c = host ? host->controller() : nullptr;
        if (!c || c->state() != static_cast<wsp::IState*>(c->inputState())) {
            restart();
            c = host->controller();
        }
        c->cells().assign(cells.begin(), cells.end());
        c->chips().assign(chips.begin(), chips.end());
        c->statesResult().activatedFrogs.assign({58, 60});
    };
    const auto turn = [&] {
        wsp::ThreadedGameFieldLogicController& c = *host->controller();
        c.updateState(c.specialLogicState());
        wsp::bench::settle(*host);
    };
    wsp::bench::timePlacedTurns(state, place, turn);
}
BENCHMARK(BM_EndOfBusyTurn)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
