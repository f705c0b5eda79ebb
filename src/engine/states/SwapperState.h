#pragma once

#include "engine/states/AbstractState.h"

namespace wsp {

// Swaps the two chips of the player's move.
// Not built yet: it passes straight on to the next state without touching the board.
class SwapperState : public AbstractState {
public:
    using AbstractState::AbstractState;
    void run(int32_t) override { next(); }
    std::string getName() const override { return "SwapperState"; }
};

} // namespace wsp
