/*
 * Listens to the component manager and reports to the step when the component named by the
 * trigger's value hides.
 */
#include "level/tutorial/triggers/HideComponentTriggerController.h"

#include "core/events/ComponentManagerEvent.h"
#include "level/tutorial/TutorialController.h"
#include "level/tutorial/TutorialTriggerData.h"
#include "level/tutorial/steps/TutorialStepController.h"

namespace wsp {

void HideComponentTriggerController::addListener() {
    listen(step().context().componentManagerEvents(), ComponentManagerEvent::COMPONENT_HIDE, [this](const Event& e) {
        // An event without a name is ignored before the comparison.
        if (e.data().contains("name") && triggerData()->value() == e.data()["name"].asString()) triggerActivate();
    });
}

} // namespace wsp
