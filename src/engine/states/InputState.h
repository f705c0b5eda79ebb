#pragma once

#include "engine/states/AbstractState.h"

namespace wsp {

// The rest of the engine between turns: it waits for the player's swap. The two cells are kept
// here until the state is left, and only then handed to the per-turn record, so a swap that
// arrives is seen by the transition that leaves input and by nothing earlier.
class InputState : public AbstractState {
public:
    using AbstractState::AbstractState;
    void run(int32_t) override;
    void exit() override;
    std::string getName() const override { return "InputState"; }

    void playerMove(int32_t startCell, int32_t endCell);

private:
    int32_t _startCell = -1;
    int32_t _endCell = -1;
};

} // namespace wsp
