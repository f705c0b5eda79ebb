// Booster turns of the turn engine with their whole cascade and refill, per turn, with the heap
// allocations each makes: the whole-board booster "5" on a plain board and on a board strewn with
// special chips that all go off in its chain, and booster "4" on a colour bomb. Aim: no turn
// above 2 ms.

#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"
#include "engine/states/InputState.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/EngineTurns.h"

namespace {

constexpr uint32_t chipWord(uint32_t colour, uint32_t special, uint32_t orientation = 0)
{
    return colour | (special << 5) | (orientation << 10);
}

// Before each turn (outside the timing) prepare gets the board at rest; the turn is the booster
// with everything it sets off, up to the next wait for input.
template <typename Prepare>
void boosterTurns(benchmark::State& state, const char* ident, int32_t x, int32_t y, Prepare prepare)
{
    const nlohmann::json level = wsp::bench::endlessRefillingLevel();
    uint64_t seed = 21;
    std::unique_ptr<wsp::ThreadedGameFieldController> host;
    const auto restart = [&] {
        host = std::make_unique<wsp::ThreadedGameFieldController>(wsp::RandomSource(++seed));
        host->init(level, 1, false, {}, nullptr);
        host->updateState();
    };
    restart();
    const auto place = [&] {
        wsp::ThreadedGameFieldLogicController* c = host->controller();
        if (!c || c->state() != static_cast<wsp::IState*>(c->inputState())) {
            restart();
            c = host->controller();
        }
        prepare(*c);
    };
    const auto turn = [&] {
        host->runBooster(ident, x, y);
        wsp::bench::settle(*host);
    };
    wsp::bench::timePlacedTurns(state, place, turn);
}

void BM_Booster5(benchmark::State& state)
{
    boosterTurns(state, "5", 4, 4, [](wsp::ThreadedGameFieldLogicController&) {});
}
BENCHMARK(BM_Booster5)->Unit(benchmark::kMicrosecond);

// A bomb, a line of each orientation and an owl in every other cell of every third row: the
// chain of the whole-board hit fires them all.
void BM_Booster5WithSpecials(benchmark::State& state)
{
    boosterTurns(state, "5", 4, 4, [](wsp::ThreadedGameFieldLogicController& c) {
        const uint32_t specials[] = {chipWord(2, 2), chipWord(3, 6, 0), chipWord(4, 6, 1), chipWord(5, 5)};
        std::size_t k = 0;
        for (std::size_t cell = 0; cell < 81; cell += 2) {
            if ((cell / 9) % 3 == 1) {
                c.chips()[cell] = specials[k++ % 4];
            }
        }
    });
}
BENCHMARK(BM_Booster5WithSpecials)->Unit(benchmark::kMicrosecond);

void BM_Booster4OnColourBomb(benchmark::State& state)
{
    boosterTurns(state, "4", 4, 4,
                 [](wsp::ThreadedGameFieldLogicController& c) { c.chips()[40] = chipWord(31, 31); });
}
BENCHMARK(BM_Booster4OnColourBomb)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
