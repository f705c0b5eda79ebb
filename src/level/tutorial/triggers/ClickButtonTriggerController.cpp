/*
 * Reports to the step whenever the stage dispatches the configured event type, without looking at
 * the event's data.
 */
#include "level/tutorial/triggers/ClickButtonTriggerController.h"

#include "level/tutorial/TutorialController.h"
#include "level/tutorial/steps/TutorialStepController.h"

namespace wsp {

void ClickButtonTriggerController::addListener() {
    listen(step().context().stageEvents(), _eventType, [this](const Event&) {
        triggerActivate();
    });
}

} // namespace wsp
