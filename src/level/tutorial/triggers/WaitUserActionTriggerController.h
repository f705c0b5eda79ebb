#pragma once

#include "level/tutorial/triggers/BaseTriggerController.h"

namespace wsp {

// Trigger kind 1. Fires when the board waits for the player's move with exactly the trigger's value of moves left
// (a value that is no number counts as 0).
class WaitUserActionTriggerController : public BaseTriggerController {
public:
    using BaseTriggerController::BaseTriggerController;

protected:
    void addListener() override;
    void removeListener() override { stopListening(); }
};

} // namespace wsp
