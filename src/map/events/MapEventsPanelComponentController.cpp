/*
 * Gathers the event groups worth a button when the panel is shown, then keeps their timers current
 * on a chain of delayed calls. Each refresh updates the controls the viewer holds, drops those no
 * longer to be displayed and schedules the next one. A click brings back an event ident, which
 * open turns into entering the event map or showing a window. Hiding the panel stops the chain but
 * keeps the click listener for the next show.
 */
#include "map/events/MapEventsPanelComponentController.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "map/CustomComponentNames.h"
#include "map/CustomEventName.h"
#include "map/IEventsController.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventButtonControl.h"
#include "map/events/EventData.h"
#include "map/events/EventsGroupData.h"
#include "map/events/MapEventsPanelComponentViewer.h"
#include "platform/anim/Scheduler.h"

namespace wsp {

MapEventsPanelComponentController::MapEventsPanelComponentController(MapEventsPanelComponentViewer& viewer, IBaseController* parent,
                                                                     EventWindowContext context)
    : BaseComponentController(viewer, parent), _viewer(viewer), _context(std::move(context)) {}

// Both the pending call and the click listener capture this, so neither may outlive the
// controller.
MapEventsPanelComponentController::~MapEventsPanelComponentController() {
    cancelRefresh();
    if (_clickListener != 0) _viewer.removeEventListener(CustomEventName::EVENT_BTN_CLICK, _clickListener);
}

void MapEventsPanelComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    _groups.clear();
    if (_context.user != nullptr && _context.events != nullptr) {
        for (const auto& group : _context.user->m_eventsGroups()) {
            // The order of the checks matters: the group, its event and the prototype must exist
            // before the event is passed on by reference.
            if (group && group->eventExists() && group->m_eventData()->m_proto() &&
                _context.events->needDisplayEventButton(*group->m_eventData())) {
                _groups.push_back(group);
            }
        }
    }
    // Runs with an empty list as well, so the viewer is told when there is nothing to display.
    _viewer.init(_groups);
    if (_clickListener == 0) {
        _clickListener = _viewer.addEventListener(CustomEventName::EVENT_BTN_CLICK, [this](const Event& e) { open(e.data().asString()); });
    }
    refresh();
}

// Cancelling first keeps a single chain, even when a second show calls this while a refresh is
// still pending. Only existing controls are visited, so an event that becomes displayable later
// waits for the next show.
void MapEventsPanelComponentController::refresh() {
    cancelRefresh();
    for (const auto& control : _viewer._eventButtons) {
        if (!control->event) continue;
        // A copy, not a reference: clearing control->event below would otherwise possibly free the
        // group while its event is still in use.
        const std::shared_ptr<EventsGroupData> group = control->event;
        EventData& event = *group->m_eventData();
        if (_context.events == nullptr || !_context.events->needDisplayEventButton(event)) {
            control->removeFromParent();
            // The null marks the control as retired, and later refreshes skip it.
            control->event = nullptr;
            continue;
        }
        // A completed event counts down its cooldown, a running one its remaining time. The events
        // controller is known to be non-null here, since the branch above has already handled
        // null.
        const double time = event.m_completed() ? _context.events->updateEventAndGetCooldownLeft(*group)
                                                : _context.events->updateEventAndGetTimeLeft(event);
        control->setTimeLeft(time);
    }
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (scheduler == nullptr) return;
    // The call repeats itself through refresh until cancelRefresh breaks the chain. Without a
    // scheduler the times are set once and then stand still.
    _pending.schedule(*scheduler, REFRESH_DELAY, [this] { refresh(); });
}

void MapEventsPanelComponentController::cancelRefresh() {
    _pending.cancel(_services != nullptr ? _services->scheduler : nullptr);
}

// Looks the event up at the click, so one the player has lost since the panel was filled is
// ignored. An unknown type does nothing.
void MapEventsPanelComponentController::open(const std::string& ident) {
    std::shared_ptr<EventData> event = _context.user != nullptr ? _context.user->getEvenByIdent(ident) : nullptr;
    if (!event || !event->m_proto()) return;
    const std::string type = event->m_proto()->m_type().value_or("");
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (type == EventPrototype::TYPE_MAP) {
        // Handled ahead of the manager check because entering a map needs only the events
        // controller, while the other types need the manager to show their window.
        if (_context.events != nullptr) _context.events->enterEvent(event);
    } else if (manager == nullptr) {
        return;
    } else if (type == EventPrototype::TYPE_RULER) {
        manager->show(CustomComponentNames::COMPONENT_EVENT_RULER_WINDOW);
    } else if (type == EventPrototype::TYPE_SAFE) {
        manager->show(CustomComponentNames::COMPONENT_EVENT_SAFE_WINDOW);
    } else if (type == EventPrototype::TYPE_LEVELCAP) {
        manager->show(CustomComponentNames::COMPONENT_EVENT_LEVELCAP_WINDOW);
    }
}

void MapEventsPanelComponentController::component_hide() {
    cancelRefresh();
    BaseComponentController::component_hide();
}

} // namespace wsp
