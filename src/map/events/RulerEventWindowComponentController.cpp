/*
 * Ties the ruler event window to the player's profile and the events controller. Before the window
 * is shown, the event is looked up and handed to the viewer; afterwards the button listeners are
 * attached and the first time reading is made, each reading booking the next. Both buttons end in
 * close(), which asks the component manager to hide the window by name, while component_hide
 * undoes the listeners and the pending reading.
 */
#include "map/events/RulerEventWindowComponentController.h"

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "core/sound/SoundManager.h"
#include "data/UserLevelCollectionData.h"
#include "map/IEventsController.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventData.h"
#include "map/events/EventsGroupData.h"
#include "map/events/RulerEventWindowComponentViewer.h"
#include "platform/anim/Scheduler.h"
#include "platform/ui/Button.h"

namespace wsp {

RulerEventWindowComponentController::RulerEventWindowComponentController(RulerEventWindowComponentViewer& viewer,
                                                                         IBaseController* parent, Services services)
    : BaseComponentController(viewer, parent), _s(std::move(services)) {}

// If listeners are still attached here, the viewer must still exist; after component_hide the ids
// are 0 and it is not touched.
RulerEventWindowComponentController::~RulerEventWindowComponentController() { stopListening(); }

RulerEventWindowComponentViewer& RulerEventWindowComponentController::viewer() const {
    return static_cast<RulerEventWindowComponentViewer&>(_component);
}

void RulerEventWindowComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    // Forgotten first, so an opening without a user or a ruler group does not keep the event of
    // the previous one.
    _eventData.reset();
    if (_s.user != nullptr) {
        if (const auto group = _s.user->getEventGroupByType("ruler")) _eventData = group->m_eventData();
    }
    const std::int32_t completed = _s.user != nullptr ? _s.user->getLevelsCollection().completedLevelCount() : 0;
    // The viewer's show() builds the ruler and texts from what init stores, so init has to come
    // before it.
    viewer().init(_eventData, completed, _s.events);
}

void RulerEventWindowComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    if (!_eventData) {
        log(*this, "no ruler event, closing");
        doDelay([this] { close(); }, 0);
        return;
    }
    // Removes listeners left from an earlier showing, otherwise one tap would run play() twice.
    stopListening();
    if (const auto& button = viewer().playBtn()) _playListener = button->addEventListener(Button::TRIGGERED, [this](const Event&) { play(); });
    if (const auto& button = viewer().closeButton()) {
        _closeListener = button->addEventListener(Button::TRIGGERED, [this](const Event&) { close(); });
    }
    readTime();
}

void RulerEventWindowComponentController::readTime() {
    // The delay that led here has fired, so its id is dropped and component_hide has nothing stale
    // to cancel.
    _reading = 0;
    if (!_eventData || _s.events == nullptr) return;
    const double left = _s.events->updateEventAndGetTimeLeft(*_eventData);
    // Only a negative value closes: a reading of exactly 0 still goes to the viewer and books
    // another one.
    if (left < 0) {
        close();
        return;
    }
    viewer().setTimeLeft(left);
    _reading = doDelay([this] { readTime(); }, READING_INTERVAL);
}

void RulerEventWindowComponentController::play() {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    // Calling an empty std::function throws, hence the check.
    if (_s.startNextMainLevel) _s.startNextMainLevel();
    close();
}

void RulerEventWindowComponentController::close() {
    if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->hide(COMPONENT_NAME);
}

void RulerEventWindowComponentController::stopListening() {
    if (_playListener != 0 && viewer().playBtn()) viewer().playBtn()->removeEventListener(Button::TRIGGERED, _playListener);
    if (_closeListener != 0 && viewer().closeButton()) viewer().closeButton()->removeEventListener(Button::TRIGGERED, _closeListener);
    _playListener = 0;
    _closeListener = 0;
}

void RulerEventWindowComponentController::component_hide() {
    stopListening();
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    // The pending reading captures this, so it must not outlive the showing.
    if (scheduler != nullptr && _reading != 0) scheduler->cancel(_reading);
    _reading = 0;
    BaseComponentController::component_hide();
}

} // namespace wsp
