/*
 * Runs one tutorial step from its first trigger to its close. Trigger controllers report to
 * triggerActivate(), which checks the state and either opens the step through the tutorial
 * controller, starts a wait, or asks for the close. The tutorial controller answers through
 * isShown(), isHide() or isSkipped(), and these switch which group of triggers is watched. The
 * shown, done and pending states decide which reports count, so they must be up to date before
 * triggers are watched again.
 */
#include "level/tutorial/steps/TutorialStepController.h"

#include <algorithm>
#include <string>

#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "core/events/ComponentManagerEvent.h"
#include "data/CurrentGameData.h"
#include "data/StartUserBoosterCollectionData.h"
#include "data/UserData.h"
#include "level/tutorial/TutorialController.h"
#include "level/tutorial/TutorialStepData.h"
#include "level/tutorial/masks/TutorialStepDataMasks.h"
#include "level/tutorial/masks/TutorialTriggerDataMasks.h"
#include "level/tutorial/triggers/ClickAllTriggerController.h"
#include "level/tutorial/triggers/ClickAreaTriggerController.h"
#include "level/tutorial/triggers/ClickButtonTriggerController.h"
#include "level/tutorial/triggers/HideAnotherStepTriggerController.h"
#include "level/tutorial/triggers/HideComponentTriggerController.h"
#include "level/tutorial/triggers/KeyDownTriggerController.h"
#include "level/tutorial/triggers/MoviesChangeTriggerController.h"
#include "level/tutorial/triggers/ScenarioCompleteTriggerController.h"
#include "level/tutorial/triggers/ShowComponentTriggerController.h"
#include "level/tutorial/triggers/WaitUserActionTriggerController.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/DisplayObject.h"

namespace wsp {

using M = TutorialTriggerDataMasks;

TutorialStepController::TutorialStepController(TutorialController& controller, std::shared_ptr<TutorialStepData> stepData)
    : BaseController(&controller), _controller(controller), _stepData(std::move(stepData)) {
    makeTriggers();
    watchStart(true);
}

TutorialStepController::~TutorialStepController() { destruct(); }

void TutorialStepController::makeTriggers() {
    if (!_stepData) return;
    for (const auto& trigger : _stepData->triggers()) {
        // Empty entries are passed over, so the controllers need not line up with the data's list.
        if (!trigger) continue;
        std::unique_ptr<BaseTriggerController> made;
        switch (trigger->kind()) {
        case M::WAIT_USER_ACTION: made = std::make_unique<WaitUserActionTriggerController>(*this, trigger); break;
        case M::SHOW_COMPONENT: made = std::make_unique<ShowComponentTriggerController>(*this, trigger); break;
        case M::HIDE_COMPONENT: made = std::make_unique<HideComponentTriggerController>(*this, trigger); break;
        case M::HIDE_STEP: made = std::make_unique<HideAnotherStepTriggerController>(*this, trigger); break;
        // Both key kinds share one class; the trigger's type, not its kind, puts it among the
        // start or finish triggers below.
        case M::KEY_DOWN_START:
        case M::KEY_DOWN_FINISH: made = std::make_unique<KeyDownTriggerController>(*this, trigger); break;
        case M::SCENARIO_COMPLETE: made = std::make_unique<ScenarioCompleteTriggerController>(*this, trigger); break;
        case M::CLICK_ALL: made = std::make_unique<ClickAllTriggerController>(*this, trigger); break;
        case M::CLICK_AREA: made = std::make_unique<ClickAreaTriggerController>(*this, trigger, _stepData); break;
        case M::MOVIES_CHANGE: made = std::make_unique<MoviesChangeTriggerController>(*this, trigger); break;
        case M::CLICK_BUTTON:
            made = std::make_unique<ClickButtonTriggerController>(*this, trigger, trigger->value().value_or(""));
            break;
        default:
            log(_controller, "warning: tutorial trigger of unknown kind", trigger->kind(), "skipped in step",
                _stepData->id().value_or(""));
            // Goes on to the next trigger, because nothing was made and the code after the switch
            // dereferences it.
            continue;
        }
        (made->isStartTrigger() ? _startTriggerControllers : _finishTriggerControllers).push_back(std::move(made));
    }
}

ITutorialController* TutorialStepController::tutorialController() const { return &_controller; }

void TutorialStepController::watchStart(bool on) {
    for (const auto& t : _startTriggerControllers) on ? t->watch() : t->unwatch();
}

void TutorialStepController::watchFinish(bool on) {
    for (const auto& t : _finishTriggerControllers) on ? t->watch() : t->unwatch();
}

// Looks at start and finish triggers alike for the splash component's name. Without a user there
// is no selection to wait for, so the answer is false.
bool TutorialStepController::waitsForStartBoosters() const {
    const bool splash = std::any_of(_stepData->triggers().begin(), _stepData->triggers().end(), [](const auto& t) {
        return t && t->value() == COMPONENT_SPLASH_START;
    });
    if (!splash) return false;
    const UserData* user = _controller.user();
    return user != nullptr && user->getStartBoostersCollection().checkSelectedBooster();
}

void TutorialStepController::triggerActivate(BaseTriggerController& trigger) {
    if (_done || !_stepData) return;
    // A finish trigger only asks for the close; the shown flag changes later, in isHide() or
    // isSkipped().
    if (!trigger.isStartTrigger()) {
        if (_isShown) _controller.requestOnHide(*this);
        return;
    }
    // A second start trigger must not begin another wait, which would overwrite the ids that
    // endPending() needs to undo the first.
    if (_isShown || pending()) return;
    if (!_controller.checkConditionsForShow(*this)) return;

    // The booster wait takes precedence over the delay: when it applies, the step opens on the
    // event and its delay is not used. Without a current game there is nothing to listen to, so
    // the delay is tried instead.
    if (waitsForStartBoosters() && _controller.currentGame() != nullptr) {
        beginPending();
        _boostersListener = _controller.currentGame()->addEventListener(START_BOOSTERS_COMPLETE, [this](const Event&) {
            // The wait is cleared before opening, so pending() is already false when the tutorial
            // controller is called.
            endPending();
            open();
        });
        return;
    }
    const std::uint32_t delay = TutorialStepDataMasks::getDelay(_stepData->getFlags());
    Scheduler* scheduler = _controller.services().scheduler;
    // Without a scheduler a delayed step opens at once.
    if (delay > 0 && scheduler != nullptr) {
        beginPending();
        if (DisplayObject* root = _controller.services().displayRoot) {
            root->setTouchable(false);
            // Records that this step turned touches off, so that endPending() turns them on only
            // in that case.
            _inputBlocked = true;
        }
        _delayCall = scheduler->delayCall(Scheduler::CallKey(this), static_cast<double>(delay), [this] {
            // The call is already running, so its id is cleared first and endPending() does not
            // try to cancel it.
            _delayCall = 0;
            endPending();
            open();
        });
        return;
    }
    open();
}

// Arranges for the wait to be abandoned; the caller then starts the delay or the booster listener
// itself. The hide listener does not count towards pending().
void TutorialStepController::beginPending() {
    // Only a level's own opening is dropped with the level.
    if (!_controller.isOpened(TutorialController::COMPONENT_GAME)) return;
    if (EventDispatcher* manager = _controller.componentManagerEvents()) {
        _gameHideListener = manager->addEventListener(ComponentManagerEvent::COMPONENT_HIDE, [this](const Event& e) {
            // Other components may hide during the wait without ending it.
            if (e.data()["name"].asString() != TutorialController::COMPONENT_GAME) return;
            log(_controller, "tutorial step", _stepData->id().value_or(""), "dropped: its level closed before it opened");
            endPending();
        });
    }
}

// Undoes whatever the wait set up, whether it finished, was dropped or is being torn down. Each
// part is checked and then reset, so a call with nothing pending changes nothing.
void TutorialStepController::endPending() {
    if (_delayCall != 0) {
        if (Scheduler* scheduler = _controller.services().scheduler) scheduler->cancel(_delayCall);
        _delayCall = 0;
    }
    if (_inputBlocked) {
        _inputBlocked = false;
        if (DisplayObject* root = _controller.services().displayRoot) root->setTouchable(true);
    }
    if (_boostersListener != 0) {
        // The listener can only be removed while a current game exists; otherwise just the id is
        // forgotten.
        if (CurrentGameData* game = _controller.currentGame()) {
            game->removeEventListener(START_BOOSTERS_COMPLETE, _boostersListener);
        }
        _boostersListener = 0;
    }
    if (_gameHideListener != 0) {
        if (EventDispatcher* manager = _controller.componentManagerEvents()) {
            manager->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _gameHideListener);
        }
        _gameHideListener = 0;
    }
}

void TutorialStepController::open() { _controller.showStepTutorial(*this); }

void TutorialStepController::isShown() {
    // Set before the finish triggers are watched, because triggerActivate() ignores their reports
    // while the step is not shown.
    _isShown = true;
    watchStart(false);
    watchFinish(true);
}

void TutorialStepController::isHide() {
    _isShown = false;
    watchFinish(false);
    // A repeatable step goes back to waiting for its start triggers. For the others these stay
    // unwatched, as isShown() left them.
    if (TutorialStepDataMasks::getUnrepeatable(_stepData->getFlags()) == 0) {
        watchStart(true);
        return;
    }
    _done = true;
    UserData* user = _controller.user();
    // Without a user or an id the step is still done for this object's lifetime, but nothing is
    // stored.
    if (user == nullptr || !_stepData->id()) return;
    std::vector<std::string>& keys = user->getCompleteUnrepeatableTutorialKeys();
    // An id already in the list is neither added twice nor saved again.
    if (std::find(keys.begin(), keys.end(), *_stepData->id()) != keys.end()) return;
    keys.push_back(*_stepData->id());
    if (_controller.services().saveUser) _controller.services().saveUser();
}

// Unlike isHide(), this leaves the done flag and the user's list alone, so even an unrepeatable
// step can start again.
void TutorialStepController::isSkipped() {
    _isShown = false;
    watchFinish(false);
    watchStart(true);
}

// Fires start triggers of one kind directly, without their event and whether or not they are
// watched. The usual tests in triggerActivate() still apply.
void TutorialStepController::requestProcessTutorialStepByTriggerId(std::uint32_t kind) {
    if (_isShown || _done) return;
    for (const auto& t : _startTriggerControllers) {
        // The state is tested again for each trigger, since an earlier one in this loop may have
        // opened the step.
        if (t->getTriggerId() == kind && !_isShown && !_done) t->triggerActivate();
    }
}

void TutorialStepController::destruct() {
    // Waits end first, because their callbacks hold this object's address and must not run after
    // it is gone. The destructor comes here too, so a second pass has to be harmless.
    endPending();
    for (auto* list : {&_startTriggerControllers, &_finishTriggerControllers}) {
        for (const auto& t : *list) t->destruct();
    }
    BaseController::destruct();
}

} // namespace wsp
