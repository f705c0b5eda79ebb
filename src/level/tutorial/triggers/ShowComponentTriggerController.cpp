/*
 * Activates the trigger when the component manager reports a shown component whose name equals the
 * trigger's value.
 */
#include "level/tutorial/triggers/ShowComponentTriggerController.h"

#include "core/events/ComponentManagerEvent.h"
#include "level/tutorial/TutorialController.h"
#include "level/tutorial/TutorialTriggerData.h"
#include "level/tutorial/steps/TutorialStepController.h"

namespace wsp {

void ShowComponentTriggerController::addListener() {
    listen(step().context().componentManagerEvents(), ComponentManagerEvent::COMPONENT_SHOW, [this](const Event& e) {
        // The key is tested first, so an event without a name is passed over before its data is
        // read.
        if (e.data().contains("name") && triggerData()->value() == e.data()["name"].asString()) triggerActivate();
    });
}

} // namespace wsp
