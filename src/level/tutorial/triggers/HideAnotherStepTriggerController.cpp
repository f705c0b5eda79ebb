/*
 * Listens on the tutorial controller for closing steps and reports when the id sent matches the
 * trigger's value.
 */
#include "level/tutorial/triggers/HideAnotherStepTriggerController.h"

#include "level/tutorial/TutorialController.h"
#include "level/tutorial/TutorialTriggerData.h"
#include "level/tutorial/steps/TutorialStepController.h"

namespace wsp {

void HideAnotherStepTriggerController::addListener() {
    listen(&step().context(), TutorialController::STEP_HIDE_EVENT, [this](const Event& e) {
        // Data that is not a string is ignored.
        if (e.data().isString() && triggerData()->value() == e.data().asString()) triggerActivate();
    });
}

} // namespace wsp
