/*
 * Activates the trigger when the current game raises WAIT_USER_ACTION and its moves count equals
 * the trigger's value.
 */
#include "level/tutorial/triggers/WaitUserActionTriggerController.h"

#include "core/events/CurrentGameDataEvent.h"
#include "data/CurrentGameData.h"
#include "level/tutorial/TutorialConditionData.h"
#include "level/tutorial/TutorialController.h"
#include "level/tutorial/TutorialTriggerData.h"
#include "level/tutorial/steps/TutorialStepController.h"

namespace wsp {

void WaitUserActionTriggerController::addListener() {
    listen(step().context().currentGame(), CurrentGameDataEvent::WAIT_USER_ACTION, [this](const Event&) {
        // The game is asked for again at each event, not captured at subscription, and checked for
        // null before its moves are read.
        const CurrentGameData* game = step().context().currentGame();
        if (game != nullptr && game->movies() == TutorialConditionData::wholeNumber(triggerData()->value())) triggerActivate();
    });
}

} // namespace wsp
