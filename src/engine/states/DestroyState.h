#pragma once

#include "engine/states/AbstractState.h"

namespace wsp {

// Destroys the matched cells and shapes and creates the special chips they make.
// Not built yet: it passes straight on to the next state without touching the board.
class DestroyState : public AbstractState {
public:
    using AbstractState::AbstractState;
    void run(int32_t) override { next(); }
    std::string getName() const override { return "DestroyState"; }
};

} // namespace wsp
