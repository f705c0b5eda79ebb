#pragma once

#include "engine/states/AbstractState.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace wsp {

class MovingPlatformData;

// Moves every moving platform one step of its script at the end of a player's turn. The end-of-
// turn logic may run several times in one turn, so the state remembers the turn it last moved
// them in; a booster's turn is not remembered, so the player's next turn still moves them.
//
// A platform that steps onto another platform's cell makes that one take its step at once, before
// the rest of the list, so a row of platforms moving the same way travels together whatever their
// order in the level. That chain is followed with a stack kept by the state, not by recursion, so
// a long row cannot deepen the call stack.
class MovePlatformsState : public AbstractState {
public:
    using AbstractState::AbstractState;
    void run(int32_t currentMove) override;
    void destroy() override;
    std::string getName() const override { return "MovePlatformsState"; }

private:
    // Takes platform i's next step and then those of the platforms it steps onto.
    void advance(std::size_t i);
    void step(MovingPlatformData& platform, std::size_t i);

    std::vector<uint8_t> _processed;
    std::size_t _platformsCount = 0;
    int32_t _lastMove = 0;
    // (platform, where the search for platforms under it goes on)
    std::vector<std::pair<std::size_t, std::size_t>> m_chain;
};

} // namespace wsp
