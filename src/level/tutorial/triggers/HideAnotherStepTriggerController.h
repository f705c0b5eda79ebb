#pragma once

#include "level/tutorial/triggers/BaseTriggerController.h"

namespace wsp {

// Trigger kind 4. Fires when the step whose id is the value closes; chains one step after another.
class HideAnotherStepTriggerController : public BaseTriggerController {
public:
    using BaseTriggerController::BaseTriggerController;

protected:
    void addListener() override;
    void removeListener() override { stopListening(); }
};

} // namespace wsp
