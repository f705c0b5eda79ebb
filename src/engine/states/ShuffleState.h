#pragma once

#include "engine/states/AbstractState.h"

namespace wsp {

// Rearranges the plain chips of a board without possible moves until a possible move appears.
// Not built yet: it gives up at once, exactly as a shuffle that has run out of tries, so the
// engine stops instead of going round between the possible-moves state and this one.
class ShuffleState : public AbstractState {
public:
    using AbstractState::AbstractState;
    void run(int32_t) override;
    std::string getName() const override { return "ShuffleState"; }

    // Above the shuffle limit once a shuffle has run out of tries; the state machine reads it.
    int32_t limit() const { return _limit; }

private:
    int32_t _limit = 0;
};

} // namespace wsp
