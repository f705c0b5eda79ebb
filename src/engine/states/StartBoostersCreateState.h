#pragma once

#include "engine/states/AbstractState.h"

namespace wsp {

// The first state of a level: places the start boosters the player chose.
// Not built yet: it passes straight on to the next state without touching the board.
class StartBoostersCreateState : public AbstractState {
public:
    using AbstractState::AbstractState;
    void run(int32_t) override { next(); }
    std::string getName() const override { return "StartBoostersCreateState"; }
};

} // namespace wsp
