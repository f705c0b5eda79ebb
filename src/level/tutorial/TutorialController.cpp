/*
 * Builds one controller per usable tutorial step and passes each through test, opening and
 * closing. checkConditionsForShow() lets a step open now, refuses it, or parks it in
 * _waitingStepController until onComponentHide() sees the last blocking window close.
 * showStepTutorial() and close() bracket the life of _currentStepController, and between them
 * watchRestriction() listens for a swap the board gives up. Every way of closing ends in close(),
 * which alone decides between done and skipped by its flag.
 */
#include "level/tutorial/TutorialController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/IStatisticController.h"
#include "core/ISystemController.h"
#include "core/Logger.h"
#include "core/SystemData.h"
#include "core/components/BaseComponentController.h"
#include "core/components/ComponentManager.h"
#include "core/events/ComponentManagerEvent.h"
#include "core/events/CurrentGameDataEvent.h"
#include "core/model/FieldConversion.h"
#include "data/CurrentGameData.h"
#include "data/UserBoosterCollectionData.h"
#include "data/UserBoosterData.h"
#include "data/UserData.h"
#include "data/UserLevelCollectionData.h"
#include "level/tutorial/ITutorialComponentController.h"
#include "level/tutorial/TutorialConditionData.h"
#include "level/tutorial/TutorialData.h"
#include "level/tutorial/TutorialStepData.h"
#include "level/tutorial/masks/TutorialStepDataMasks.h"
#include "level/tutorial/steps/TutorialStepController.h"
#include "platform/anim/Scheduler.h"

namespace wsp {

TutorialController::TutorialController(IBaseController* parent, Services services)
    : BaseController(parent), _services(std::move(services)) {
    // The services are already stored here, so a step controller built now can reach them through
    // the reference it gets.
    build();
    if (_services.componentManager != nullptr) {
        // This listener lives as long as the controller and serves the open step; _hideListener
        // hears the same event but only while a step waits.
        _levelClosedListener = _services.componentManager->addEventListener(
            ComponentManagerEvent::COMPONENT_HIDE, [this](const Event& e) { onLevelClosed(e.data()); });
    }
}

// destruct() may have run before. The listener ids are 0 by then, so no listener is removed twice,
// but the steps and the base class get a second destruct() call.
TutorialController::~TutorialController() { destruct(); }

// Flags and completed keys are read only here, so a step completed later stays in _stepsVector and
// keeps its controller.
void TutorialController::build() {
    SystemData* root = systemData();
    const auto* tutorial = root != nullptr ? dynamic_cast<const TutorialData*>(&root->tutorial()) : nullptr;
    if (tutorial == nullptr) return;
    const UserData* profile = user();
    for (const auto& step : tutorial->steps()) {
        if (!step) continue;
        const std::uint32_t flags = step->getFlags();
        if (TutorialStepDataMasks::getDisable(flags) != 0) continue;
        // Without a profile or a step id there is nothing to look up, so an unrepeatable step is
        // kept.
        if (TutorialStepDataMasks::getUnrepeatable(flags) != 0 && profile != nullptr && step->id()) {
            auto& keys = const_cast<UserData*>(profile)->getCompleteUnrepeatableTutorialKeys();
            if (std::find(keys.begin(), keys.end(), *step->id()) != keys.end()) continue;
        }
        _stepsVector.push_back(std::make_unique<TutorialStepController>(*this, step));
    }
}

// Looked up on each call, not cached; null when there is no system data or the profile model is of
// another class, so callers test it.
UserData* TutorialController::user() {
    SystemData* root = systemData();
    return root != nullptr ? dynamic_cast<UserData*>(&root->god()) : nullptr;
}

CurrentGameData* TutorialController::currentGame() {
    UserData* profile = user();
    return profile != nullptr ? &profile->m_currentGame() : nullptr;
}

EventDispatcher* TutorialController::componentManagerEvents() const { return _services.componentManager; }

bool TutorialController::isOpened(std::string_view component) const {
    return _services.componentManager != nullptr && _services.componentManager->isOpened(component);
}

// None when the manager is missing, or when the overlay has no controller or one of another class.
std::optional<Rectangle> TutorialController::illuminationRectangle() const {
    if (_services.componentManager == nullptr) return std::nullopt;
    const auto controller = _services.componentManager->takeController(COMPONENT_TUTORIAL);
    const auto* overlay = dynamic_cast<const ITutorialComponentController*>(controller.get());
    return overlay != nullptr ? overlay->illuminationRectangle() : std::nullopt;
}

// A cast to a reference throws std::bad_cast for any other implementation of the interface; it
// cannot yield null.
TutorialStepController& TutorialController::concrete(ITutorialStepController& step) {
    return dynamic_cast<TutorialStepController&>(step);
}

bool TutorialController::anyBlockingOpen() const {
    return std::any_of(BLOCKING_COMPONENTS.begin(), BLOCKING_COMPONENTS.end(),
                       [this](std::string_view name) { return isOpened(name); });
}

// Reduces the condition to one whole count, then compares it. With a booster value of 2.7 the
// count is 2, so value "3" with ">" fails and with "<" passes.
bool TutorialController::conditionPasses(const TutorialConditionData& condition) {
    std::int64_t count = 0;
    UserData* profile = user();
    switch (condition.type()) {
    case TutorialConditionData::BOOSTER_TYPE: {
        if (!condition.data() || condition.data()->empty() || profile == nullptr) return false;
        const auto booster = profile->getBoostersCollection().getUseBoosterBySubtype(*condition.data());
        if (!booster) return false;
        const double value = booster->getValue();
        // Casting NaN or infinity to an integer is undefined, so those count as 0.
        count = std::isfinite(value) ? static_cast<std::int64_t>(value) : 0;
        break;
    }
    case TutorialConditionData::PASSED_LEVEL_TYPE: {
        if (profile == nullptr) return false;
        // On the map after a level the last level's ident still stands; a non-number ident (an
        // event level) fails the test.
        const auto& ident = profile->m_currentGame().levelIdent();
        // A number of 0 fails as well, while a missing ident skips this test and goes on to the
        // count.
        if (ident) {
            const double number = fieldconversion::parseNumber(*ident);
            if (!std::isfinite(number) || number == 0) return false;
        }
        count = profile->getLevelsCollection().completedLevelCount();
        break;
    }
    default:
        log(*this, "warning: tutorial condition of unknown type", condition.type(), "passes");
        return true;
    }
    const std::int64_t value = TutorialConditionData::wholeNumber(condition.value());
    const std::string relation = condition.relationValue().value_or("");
    // ">" and "<" also pass on equality.
    if (relation == "==") return count == value;
    if (relation == ">") return count >= value;
    if (relation == "<") return count <= value;
    // A missing or unknown relation passes whatever the count is.
    return true;
}

// Not a pure test: a step that meets its conditions while a blocking window is open is parked
// here, and until that wait ends every other step is refused. An open step is not looked at;
// showStepTutorial() refuses in that case.
bool TutorialController::checkConditionsForShow(ITutorialStepController& step) {
    if (_waitingStepController != nullptr) return false;
    if (!_activity) return false;
    const auto& data = step.stepData();
    if (!data) return false;
    for (const auto& condition : data->conditions()) {
        // Every condition must hold; empty entries are passed over, and a step without conditions
        // passes.
        if (condition && !conditionPasses(*condition)) return false;
    }
    if (anyBlockingOpen()) {
        // Remembered at parking time, so that leaving the level cancels the wait, while a step
        // parked on the map is not tied to a level.
        _isGameComponentOpened = isOpened(COMPONENT_GAME);
        _waitingStepController = &concrete(step);
        if (_services.componentManager != nullptr && _hideListener == 0) {
            _hideListener = _services.componentManager->addEventListener(
                ComponentManagerEvent::COMPONENT_HIDE, [this](const Event& e) { onComponentHide(e.data()); });
        }
        return false;
    }
    return true;
}

// Runs only while a step waits. If two blocking windows are open, closing the first leaves the
// wait in place and closing the second shows the step. The conditions and the activity switch are
// not tested again.
void TutorialController::onComponentHide(const Value& data) {
    if (data.isNull() || _waitingStepController == nullptr) return;
    const std::string& name = data["name"].asString();
    if (_isGameComponentOpened && name == COMPONENT_GAME) {
        stopWaiting();
        return;
    }
    const bool blocking = std::find(BLOCKING_COMPONENTS.begin(), BLOCKING_COMPONENTS.end(), name) != BLOCKING_COMPONENTS.end();
    // Relies on the window just hidden no longer being reported as open when its event arrives.
    if (!blocking || anyBlockingOpen()) return;
    // Copied first, because stopWaiting() clears the member. The wait must end before the step
    // opens.
    TutorialStepController* step = _waitingStepController;
    stopWaiting();
    showStepTutorial(*step);
}

void TutorialController::onLevelClosed(const Value& data) {
    if (data.isNull() || data["name"].asString() != COMPONENT_GAME || _currentStepController == nullptr) return;
    TutorialStepController* step = _currentStepController;
    log(*this, "tutorial step", step->stepData() ? step->stepData()->id().value_or("") : "",
        "skipped: its level closed");
    close(*step, true);
}

// Can be called with nothing waiting: a listener id of 0 means none is registered.
void TutorialController::stopWaiting() {
    _waitingStepController = nullptr;
    if (_hideListener != 0 && _services.componentManager != nullptr) {
        _services.componentManager->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _hideListener);
    }
    _hideListener = 0;
}

// A request made while a step is open is dropped, not queued.
void TutorialController::showStepTutorial(ITutorialStepController& step) {
    if (_currentStepController != nullptr) return;
    TutorialStepController& opened = concrete(step);
    const std::string id = opened.stepData() ? opened.stepData()->id().value_or("") : "";
    // Set before the overlay opens, because onRestrictionLifted() ignores the news when no step is
    // current.
    _currentStepController = &opened;
    // Before the overlay opens: it sets the restriction, and the board may refuse it at once.
    if (opened.stepData() && opened.stepData()->showsSwap()) watchRestriction(true);
    if (_services.componentManager != nullptr) _services.componentManager->show(COMPONENT_TUTORIAL, Value(id));
    sendRecord(0, opened);
    opened.isShown();
    dispatchEventWith(STEP_SHOW_EVENT, false, Value(id));
}

// The argument is ignored: whichever step is open gets closed, and it ends through isHide(), not
// isSkipped().
void TutorialController::requestOnHide(ITutorialStepController&) {
    if (_currentStepController != nullptr) close(*_currentStepController, false);
}

// The order matters. The watch goes first, so hiding the overlay cannot schedule a skip. The
// current step is cleared only after isSkipped() or isHide(), so a show requested from inside them
// is dropped, but before STEP_HIDE_EVENT, so its listeners can open the next step.
void TutorialController::close(TutorialStepController& closing, bool skipped) {
    watchRestriction(false);
    const std::string id = closing.stepData() ? closing.stepData()->id().value_or("") : "";
    if (_services.componentManager != nullptr) _services.componentManager->hide(COMPONENT_TUTORIAL);
    sendRecord(1, closing);
    skipped ? closing.isSkipped() : closing.isHide();
    _currentStepController = nullptr;
    dispatchEventWith(STEP_HIDE_EVENT, false, Value(id));
}

// Drops the old watch and any pending skip before it adds a new one, so repeated calls never leave
// two listeners.
void TutorialController::watchRestriction(bool on) {
    if (_skipCall != 0 && _services.scheduler != nullptr) _services.scheduler->cancel(_skipCall);
    _skipCall = 0;
    // The source is remembered because currentGame() may give another object by now; the listener
    // must come off the one it was added to, which has to be still alive.
    if (_restrictionSource != nullptr) {
        _restrictionSource->removeEventListener(CurrentGameDataEvent::SWAP_RESTRICTION_LIFTED, _restrictionListener);
    }
    _restrictionSource = on ? currentGame() : nullptr;
    _restrictionListener = 0;
    if (_restrictionSource == nullptr) return;
    _restrictionListener = _restrictionSource->addEventListener(CurrentGameDataEvent::SWAP_RESTRICTION_LIFTED,
                                                                [this](const Event&) { onRestrictionLifted(); });
}

void TutorialController::onRestrictionLifted() {
    // A second notice while a skip is already scheduled changes nothing.
    if (_currentStepController == nullptr || _skipCall != 0) return;
    // The news may come from inside the overlay's own opening: the step is closed a frame later.
    TutorialStepController* step = _currentStepController;
    auto skip = [this, step] {
        // Cleared first, so that close(), through watchRestriction(), does not cancel the call
        // that is running.
        _skipCall = 0;
        // The step may have ended in the meantime, and another one must not be closed in its
        // place.
        if (_currentStepController != step) return;
        log(*this, "tutorial step", step->stepData() ? step->stepData()->id().value_or("") : "",
            "skipped: the board cannot make its swap");
        close(*step, true);
    };
    // Without a scheduler the skip cannot be put off, so it happens at once.
    if (_services.scheduler == nullptr) {
        skip();
        return;
    }
    _skipCall = _services.scheduler->delayCall(Scheduler::CallKey(this), 0.0, skip);
}

void TutorialController::requestProcessTutorialStepByTriggerId(std::uint32_t kind) {
    // Steps are asked in list order, so while an earlier one stays open, later ones cannot open in
    // the same pass.
    for (const auto& step : _stepsVector) step->requestProcessTutorialStepByTriggerId(kind);
}

// The action is 0 on opening and 1 on closing, and a skipped step sends the same 1 as a finished
// one.
void TutorialController::sendRecord(int action, const TutorialStepController& step) {
    ISystemController* system = systemController();
    IStatisticController* statistics = system != nullptr ? system->statisticController() : nullptr;
    if (statistics == nullptr) return;
    std::string level;
    // The ident outlasts the level, so it is sent only while the game screen is open; otherwise
    // the level stays empty.
    if (isOpened(COMPONENT_GAME)) {
        if (const CurrentGameData* game = currentGame()) level = game->levelIdent().value_or("");
    }
    statistics->sendExtraEvent(Value::object({{"event_type", "tutorial"},
                                              {"int1", action},
                                              {"str1", step.stepData() ? step.stepData()->name().value_or("") : ""},
                                              {"str2", level}}));
}

// Listeners and the pending skip go before the steps, so no event reaches a step already taken
// down. An open step is dropped without a closing record or STEP_HIDE_EVENT.
void TutorialController::destruct() {
    stopWaiting();
    if (_levelClosedListener != 0 && _services.componentManager != nullptr) {
        _services.componentManager->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _levelClosedListener);
    }
    _levelClosedListener = 0;
    watchRestriction(false);
    for (const auto& step : _stepsVector) step->destruct();
    _currentStepController = nullptr;
    BaseController::destruct();
}

} // namespace wsp
