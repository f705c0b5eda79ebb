#pragma once

#include "engine/states/AbstractState.h"

namespace wsp {

// Lets chips fall and the generators fill the board.
// Not built yet: it passes straight on to the next state without touching the board.
class FallState : public AbstractState {
public:
    using AbstractState::AbstractState;
    void run(int32_t) override { next(); }
    std::string getName() const override { return "FallState"; }
};

} // namespace wsp
