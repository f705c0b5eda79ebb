#pragma once

#include "engine/states/AbstractState.h"

namespace wsp {

// Makes the player's swap in the model. The presentation has already shown it when the player
// made it, so no swap record is written.
class SwapperState : public AbstractState {
public:
    using AbstractState::AbstractState;
    void run(int32_t) override;
    std::string getName() const override { return "SwapperState"; }
};

} // namespace wsp
