/*
 * Listens to stage touches and reports to the step when one ends while the overlay is open,
 * wherever it lands.
 */
#include "level/tutorial/triggers/ClickAllTriggerController.h"

#include "level/tutorial/TutorialController.h"
#include "level/tutorial/steps/TutorialStepController.h"
#include "platform/input/TouchEvent.h"

namespace wsp {

void ClickAllTriggerController::addListener() {
    listen(step().context().stageEvents(), TouchEvent::TOUCH, [this](const Event& e) {
        const auto* touch = dynamic_cast<const TouchEvent*>(&e);
        if (touch == nullptr || !step().context().overlayOpen()) return;
        for (const Touch& t : touch->touches()) {
            if (t.phase == TouchPhase::Ended) {
                // One report is enough for an event, even if several touches end in it.
                triggerActivate();
                return;
            }
        }
    });
}

} // namespace wsp
