#pragma once

#include "level/tutorial/triggers/BaseTriggerController.h"

namespace wsp {

// Trigger kind 7. Fires on a touch that ends anywhere on the stage while the overlay is open.
class ClickAllTriggerController : public BaseTriggerController {
public:
    using BaseTriggerController::BaseTriggerController;

protected:
    void addListener() override;
    void removeListener() override { stopListening(); }
};

} // namespace wsp
