#pragma once

#include "data/reward/TakeRewardComponentController.h"

namespace wsp {

// The take-reward window on the map: after the tap the pictures fly to the map's counters;
// boosters go to the cash counter while the play button is closed, lives while the lives counter
// is.
class TakeRewardComponentControllerMap : public TakeRewardComponentController {
public:
    using TakeRewardComponentController::TakeRewardComponentController;

    std::string_view logName() const { return "TakeRewardComponentControllerMap"; }

protected:
    void component_takeRewardHandler() override;
};

} // namespace wsp
