#pragma once

#include "engine/states/AbstractState.h"

namespace wsp {

// Swaps back a move that matched nothing.
// Not built yet: it passes straight on to the next state without touching the board.
class ReturnerState : public AbstractState {
public:
    using AbstractState::AbstractState;
    void run(int32_t) override { next(); }
    std::string getName() const override { return "ReturnerState"; }
};

} // namespace wsp
