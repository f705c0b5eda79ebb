#pragma once

#include "engine/states/AbstractState.h"

namespace wsp {

// End-of-turn logic: dragons, frogs, nuts, snakes, countdown bombs and chocolate.
// Not built yet: it passes straight on to the next state without touching the board.
class SpecialLogicState : public AbstractState {
public:
    using AbstractState::AbstractState;
    void run(int32_t) override { next(); }
    std::string getName() const override { return "SpecialLogicState"; }

    // The turn at which the end-of-turn logic last ran; the destroy pass wakes frogs silently
    // after it. Never set until that logic exists.
    int32_t currentMove = -1;
};

} // namespace wsp
