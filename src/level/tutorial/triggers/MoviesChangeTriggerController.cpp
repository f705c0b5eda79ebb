/*
 * Activates the trigger each time the current game raises MOVIES_CHANGE, looking neither at the
 * event's data nor at the trigger's value.
 */
#include "level/tutorial/triggers/MoviesChangeTriggerController.h"

#include "core/events/CurrentGameDataEvent.h"
#include "data/CurrentGameData.h"
#include "level/tutorial/TutorialController.h"
#include "level/tutorial/steps/TutorialStepController.h"

namespace wsp {

void MoviesChangeTriggerController::addListener() {
    listen(step().context().currentGame(), CurrentGameDataEvent::MOVIES_CHANGE, [this](const Event&) {
        triggerActivate();
    });
}

} // namespace wsp
