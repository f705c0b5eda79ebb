/*
 * Listens for key presses on the stage and reports the one whose code matches the trigger's value.
 */
#include "level/tutorial/triggers/KeyDownTriggerController.h"

#include <string>

#include "level/tutorial/TutorialController.h"
#include "level/tutorial/TutorialTriggerData.h"
#include "level/tutorial/steps/TutorialStepController.h"
#include "platform/app/Runtime.h"

namespace wsp {

void KeyDownTriggerController::addListener() {
    listen(step().context().stageEvents(), Runtime::KEY_DOWN, [this](const Event& e) {
        // Codes are compared as decimal text: key code 13 matches "13" but not "013".
        if (e.data().contains("keyCode") && triggerData()->value() == std::to_string(e.data()["keyCode"].asInt(-1))) {
            triggerActivate();
        }
    });
}

} // namespace wsp
