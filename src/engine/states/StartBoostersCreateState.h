#pragma once

#include "engine/states/AbstractState.h"

#include <cstdint>
#include <map>
#include <vector>

namespace wsp {

// The first state of a level: places the start boosters the player chose on random cells the
// level allows for their type, after the start splash, and announces "startBoostersComplete".
class StartBoostersCreateState : public AbstractState {
public:
    using AbstractState::AbstractState;
    void run(int32_t) override;
    std::string getName() const override { return "StartBoostersCreateState"; }

private:
    std::map<uint32_t, std::vector<int32_t>> m_cellsByType;
};

} // namespace wsp
