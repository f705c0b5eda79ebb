#pragma once

#include "level/tutorial/triggers/BaseTriggerController.h"

namespace wsp {

// Trigger kind 6. Listens to nothing: the map screen fires it from outside when its queued scenarios have run.
class ScenarioCompleteTriggerController : public BaseTriggerController {
public:
    using BaseTriggerController::BaseTriggerController;
};

} // namespace wsp
