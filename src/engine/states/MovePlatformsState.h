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
// The order of the steps and what each moves are MovingPlatformRules'; the state keeps their
// scratch, so a turn allocates nothing once warm.
class MovePlatformsState : public AbstractState {
public:
    using AbstractState::AbstractState;
    void run(int32_t currentMove) override;
    void destroy() override;
    std::string getName() const override { return "MovePlatformsState"; }

private:
    void step(MovingPlatformData& platform);

    std::vector<uint8_t> _processed;
    std::size_t _platformsCount = 0;
    int32_t _lastMove = 0;
    // (platform, where the search for platforms under it goes on)
    std::vector<std::pair<std::size_t, std::size_t>> m_chain;
};

} // namespace wsp
