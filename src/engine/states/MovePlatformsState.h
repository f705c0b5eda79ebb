#pragma once

#include "engine/states/AbstractState.h"

namespace wsp {

// Moves the moving platforms once per turn.
// Not built yet: it passes straight on to the next state without touching the board.
class MovePlatformsState : public AbstractState {
public:
    using AbstractState::AbstractState;
    void run(int32_t) override { next(); }
    std::string getName() const override { return "MovePlatformsState"; }
};

} // namespace wsp
