/*
 * Gives the trigger kinds their shared watching state and a single listener slot. watch() calls
 * the kind's addListener(), which normally goes through listen(); the event then leads to
 * triggerActivate() and on to the step. unwatch() takes the same path back.
 */
#include "level/tutorial/triggers/BaseTriggerController.h"

#include "level/tutorial/TutorialTriggerData.h"
#include "level/tutorial/masks/TutorialTriggerDataMasks.h"
#include "level/tutorial/steps/TutorialStepController.h"

namespace wsp {

BaseTriggerController::BaseTriggerController(TutorialStepController& step, std::shared_ptr<TutorialTriggerData> triggerData)
    : BaseController(&step), _step(step), _triggerData(std::move(triggerData)) {}

bool BaseTriggerController::isStartTrigger() const {
    return _triggerData && _triggerData->type() == TutorialTriggerDataMasks::START_TYPE;
}

std::uint32_t BaseTriggerController::getTriggerId() const { return _triggerData ? _triggerData->kind() : 0; }

void BaseTriggerController::triggerActivate() { _step.triggerActivate(*this); }

void BaseTriggerController::watch() {
    if (_watching) return;
    _watching = true;
    addListener();
}

void BaseTriggerController::unwatch() {
    if (!_watching) return;
    _watching = false;
    removeListener();
}

void BaseTriggerController::listen(EventDispatcher* source, std::string type, EventDispatcher::Listener listener) {
    // Drops the former listener first, as there is room to remember only one.
    stopListening();
    // With no source the trigger still counts as watching, so another watch() does not retry until
    // unwatch() has been called.
    if (source == nullptr) return;
    _source = source;
    _type = std::move(type);
    _listener = source->addEventListener(_type, std::move(listener));
}

void BaseTriggerController::stopListening() {
    if (_source != nullptr) _source->removeEventListener(_type, _listener);
    _source = nullptr;
    _listener = 0;
}

void BaseTriggerController::destruct() {
    // The destructor does not unwatch, so destruct() must run while the derived removeListener()
    // can still be reached.
    unwatch();
    BaseController::destruct();
}

} // namespace wsp
