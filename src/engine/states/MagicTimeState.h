#pragma once

#include "engine/states/AbstractState.h"

namespace wsp {

// Turns the moves left at a win into explosions and cash, wave by wave.
// Not built yet: it reports magic time as complete at once, so a won level ends with its win.
class MagicTimeState : public AbstractState {
public:
    using AbstractState::AbstractState;
    void run(int32_t) override;
    std::string getName() const override { return "MagicTimeState"; }
};

} // namespace wsp
