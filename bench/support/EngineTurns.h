#pragma once

#include "engine/ThreadedGameFieldController.h"

#include <benchmark/benchmark.h>

#include "support/AllocationCounter.h"

namespace wsp::bench {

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
