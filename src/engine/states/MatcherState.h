#pragma once

#include "engine/states/AbstractState.h"

namespace wsp {

// Resolves special pairs and finds the matches and shapes of the board; finding nothing sends the turn to the returner.
// Not built yet: it passes straight on to the next state without touching the board.
class MatcherState : public AbstractState {
public:
    using AbstractState::AbstractState;
    void run(int32_t) override { next(); }
    std::string getName() const override { return "MatcherState"; }
};

} // namespace wsp
