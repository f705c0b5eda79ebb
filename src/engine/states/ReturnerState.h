#pragma once

#include "engine/states/AbstractState.h"

namespace wsp {

// Swaps back a move whose first pass matched nothing; at the end of a cascade (no swap recorded
// any more) it only passes on.
class ReturnerState : public AbstractState {
public:
    using AbstractState::AbstractState;
    void run(int32_t) override;
    std::string getName() const override { return "ReturnerState"; }
};

} // namespace wsp
