#pragma once

#include "engine/ThreadedGameFieldController.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "support/AllocationCounter.h"

namespace wsp::bench {

// 9 x 9 plain cells with generators along the top, so every turn refills; five colours.
inline nlohmann::json refillingLevel(int moves, nlohmann::json goals)
{
    const std::size_t area = 81;
    std::vector<uint32_t> cells(area, 1);
    for (std::size_t i = 0; i < 9; ++i) {
        cells[i] = 1u | (1u << 5);
    }
    return {{"width", 9},
            {"height", 9},
            {"cells", cells},
            {"chips", std::vector<uint32_t>(area, 0)},
            {"exitsType", std::vector<uint32_t>(area, 0)},
            {"runes", std::vector<std::string>(area, "")},
            {"goals", std::move(goals)},
            {"moves", moves},
            {"colors_weights", {{"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}, {"5", 1}}}};
}

// Two colour goals and moves that never run out.
inline nlohmann::json endlessRefillingLevel()
{
    return refillingLevel(100000, {{{"type", 1}, {"val1", 100000}, {"val2", 2}}, {{"type", 1}, {"val1", 100000}, {"val2", 3}}});
}

// The presentation's answer to a turn: its chips have settled; then frames run until the host
// has delivered everything.
inline void settle(ThreadedGameFieldController& host)
{
    host.no_chips_in_move();
    while (host.isSubscribedToFrames()) {
        host.onEnterFrame();
    }
}

// Four untimed turns first, so the engine's buffers have grown; then each iteration sets the
// board up outside the timing and times one turn with its allocations.
template <typename Place, typename Turn>
void timePlacedTurns(benchmark::State& state, Place&& place, Turn&& turn)
{
    for (int i = 0; i < 4; ++i) {
        place();
        turn();
    }
    AllocationCounter allocations(state);
    for (auto _ : state) {
        state.PauseTiming();
        place();
        state.ResumeTiming();
        turn();
    }
}

} // namespace wsp::bench
