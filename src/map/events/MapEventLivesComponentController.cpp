/*
 * Keeps the lives window's counter in step with the entered map event. Changes to the lives or to
 * their unlimited timer trigger a refresh, and while lives are below the maximum each refresh
 * books the next one. A tap opens the GET_LIVES component and blocks the viewer until that
 * component hides. Listeners and the pending refresh are both dropped on hide, on destruct and in
 * the destructor.
 */
#include "map/events/MapEventLivesComponentController.h"

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "core/events/ComponentManagerEvent.h"
#include "data/LiveData.h"
#include "map/IEventsController.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventData.h"
#include "map/events/EventWindowParts.h"
#include "map/events/MapEventLivesComponentViewer.h"
#include "platform/anim/Scheduler.h"
#include "platform/ui/Button.h"

namespace wsp {

MapEventLivesComponentController::MapEventLivesComponentController(MapEventLivesComponentViewer& viewer, IBaseController* parent,
                                                                   EventWindowContext context)
    : BaseComponentController(viewer, parent), _viewer(viewer), _context(std::move(context)) {}

MapEventLivesComponentController::~MapEventLivesComponentController() {
    cancelRefresh();
    stopListening();
}

void MapEventLivesComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // Has to come before _event is reassigned: the lives listeners are removed through _event, so
    // with the new event already in place the old event would keep them.
    stopListening();
    cancelRefresh();
    _event = _context.user != nullptr ? _context.user->enteredMapEvent : nullptr;
    if (!_event || !_event->m_proto()) {
        log(*this, "shown without an entered map event; closed");
        _event = nullptr;
        doDelay(
            [this] {
                if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->hide(COMPONENT_NAME);
            },
            0);
        return;
    }
    // Callbacks captured with this weak pointer check it first, so one that fires after _alive is
    // gone returns without touching the controller.
    std::weak_ptr<int> alive = _alive;
    auto changed = [this, alive](const Event&) {
        if (!alive.expired()) refresh();
    };
    _livesListener = _event->m_lives().addEventListener(LiveData::CHANGE, changed);
    _unlimListener = _event->m_lives().unlimLifeTimer().addEventListener(LiveData::CHANGE, changed);
    // The lives listeners are already in place here, so a life granted during this first pass is
    // noticed too.
    refresh();
    _viewer.init(*_event);
    _tapListener = _viewer.addEventListener(Button::TRIGGERED, [this](const Event&) {
        // Touch goes off before GET_LIVES is shown, so further taps cannot request it again; the
        // hide listener below turns it back on.
        _viewer.setTouchable(false);
        _viewer.blocked = true;
        EventWindowParts::playTap(_services);
        if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->show(GET_LIVES);
    });
    if (ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr) {
        _hideListener = manager->addEventListener(ComponentManagerEvent::COMPONENT_HIDE, [this, alive](const Event& e) {
            if (alive.expired() || e.data()["name"].asString() != GET_LIVES || !_event) return;
            _viewer.blocked = false;
            // Touch returns only if a life is still missing: with a maximum of 5, 4 lives enable
            // it and 5 leave it off.
            _viewer.setTouchable(_event->m_lives().getValue() < _event->m_proto()->m_livesMax());
        });
    }
}

void MapEventLivesComponentController::refresh() {
    _refresh.run([this] { refreshStep(); });
}

void MapEventLivesComponentController::refreshStep() {
    if (!_event) return;
    LiveData& lives = _event->m_lives();
    const std::int32_t max = _event->m_proto()->m_livesMax();
    // Full lives need no countdown, so the timer is drawn as 0 and nothing new is booked. Ticking
    // resumes when a CHANGE event calls refresh.
    if (lives.getValue() >= max) {
        _viewer.setLivesTimer(lives.getValue(), 0);
        cancelRefresh();
        return;
    }
    // This call can grant a life, which raises CHANGE and re-enters refresh while this step is
    // still running. The count is therefore read afresh below and not kept from the check above.
    const double time = _context.events != nullptr ? _context.events->updateLiveAndGetTimeForNext(*_event) : 0;
    // A life granted just now refreshed again: that pass draws the counter.
    if (_refresh.again()) return;
    _viewer.setLivesTimer(lives.getValue(), time);
    // A CHANGE event can bring a pass forward while another is still pending. Cancelling first
    // keeps one booked pass at a time; without a scheduler the counter is drawn but does not tick.
    cancelRefresh();
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (scheduler == nullptr) return;
    _pending.schedule(*scheduler, REFRESH_DELAY, [this] { refresh(); });
}

void MapEventLivesComponentController::cancelRefresh() {
    _pending.cancel(_services != nullptr ? _services->scheduler : nullptr);
}

void MapEventLivesComponentController::stopListening() {
    if (_event) {
        if (_livesListener != 0) _event->m_lives().removeEventListener(LiveData::CHANGE, _livesListener);
        if (_unlimListener != 0) _event->m_lives().unlimLifeTimer().removeEventListener(LiveData::CHANGE, _unlimListener);
    }
    if (_tapListener != 0) _viewer.removeEventListener(Button::TRIGGERED, _tapListener);
    if (_hideListener != 0 && _services != nullptr && _services->componentManager != nullptr) {
        _services->componentManager->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _hideListener);
    }
    // Zeroed ids make a repeated call do nothing, which matters because hide, destruct and the
    // destructor may follow one another.
    _livesListener = _unlimListener = _tapListener = _hideListener = 0;
}

void MapEventLivesComponentController::component_hide() {
    stopListening();
    cancelRefresh();
    BaseComponentController::component_hide();
}

void MapEventLivesComponentController::destruct() {
    // Repeats the cleanup of component_hide, so a teardown without a hide before it leaves no
    // listener or timer behind.
    stopListening();
    cancelRefresh();
    BaseComponentController::destruct();
}

} // namespace wsp
