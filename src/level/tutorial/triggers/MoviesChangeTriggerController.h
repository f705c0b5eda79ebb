#pragma once

#include "level/tutorial/triggers/BaseTriggerController.h"

namespace wsp {

// Trigger kind 9. Fires on every change of the moves counter, whatever its cause.
class MoviesChangeTriggerController : public BaseTriggerController {
public:
    using BaseTriggerController::BaseTriggerController;

protected:
    void addListener() override;
    void removeListener() override { stopListening(); }
};

} // namespace wsp
