#pragma once

#include "level/tutorial/triggers/BaseTriggerController.h"

namespace wsp {

// Trigger kind 5. Kinds 5 and 11: fires when the key whose character code, in decimal, is the value goes down
// (so "032" never matches).
class KeyDownTriggerController : public BaseTriggerController {
public:
    using BaseTriggerController::BaseTriggerController;

protected:
    void addListener() override;
    void removeListener() override { stopListening(); }
};

} // namespace wsp
