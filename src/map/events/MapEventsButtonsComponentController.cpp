/*
 * Answers the event map's three buttons for the event found at show time. The listeners are
 * attached even when no event is entered, so that the player can still get out. Play checks the
 * event's state at the tap itself and either starts a level or falls back to leave. Starting and
 * leaving are both handed to the events controller; this class hides nothing itself.
 */
#include "map/events/MapEventsButtonsComponentController.h"

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "map/CustomComponentNames.h"
#include "map/IEventsController.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventData.h"
#include "map/events/MapEventsButtonsComponentViewer.h"

namespace wsp {

MapEventsButtonsComponentController::MapEventsButtonsComponentController(MapEventsButtonsComponentViewer& viewer, IBaseController* parent,
                                                                         EventWindowContext context)
    : BaseComponentController(viewer, parent), _viewer(viewer), _context(std::move(context)) {}

MapEventsButtonsComponentController::~MapEventsButtonsComponentController() { stopListening(); }

void MapEventsButtonsComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    stopListening();
    _event = _context.user != nullptr ? _context.user->enteredMapEvent : nullptr;
    if (_event && _event->m_proto()) {
        _viewer.init(*_event);
    } else {
        log(*this, "shown without an entered map event");
    }
    // The slot order, play, help, return, must match the event names listed in stopListening, or
    // removal would pair an id with the wrong event.
    _listeners[0] = _viewer.addEventListener(MapEventsButtonsComponentViewer::PLAY, [this](const Event&) { play(); });
    _listeners[1] = _viewer.addEventListener(MapEventsButtonsComponentViewer::HELP, [this](const Event&) { help(); });
    _listeners[2] = _viewer.addEventListener(MapEventsButtonsComponentViewer::RETURN, [this](const Event&) { leave(); });
}

void MapEventsButtonsComponentController::play() {
    // Stages count from 0: with 5 stages, a current stage of 4 starts the last one and 5 leaves.
    // The state may have changed since the label was set, so it is read again here. The null
    // checks come first because the later conditions dereference both pointers.
    if (!_event || !_event->m_proto() || _event->m_completed() ||
        _event->m_currentStage() >= static_cast<std::int32_t>(_event->m_proto()->stagesCount())) {
        leave();
        return;
    }
    if (_context.events != nullptr) _context.events->startLevelForEnteredEventMap();
}

void MapEventsButtonsComponentController::help() {
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager == nullptr || !_event) return;
    // The help window receives the event's ident as a string under "eventData", not the event
    // object.
    manager->show(CustomComponentNames::COMPONENT_EVENT_HELP, Value::object({{"eventData", _event->m_protoIdent().value_or("")}}));
}

void MapEventsButtonsComponentController::leave() {
    if (_context.events != nullptr) _context.events->leaveEnteredEvent();
}

// Called before attaching, on hide and on destruction. Zeroed slots are skipped, so these calls
// may follow one another in any order.
void MapEventsButtonsComponentController::stopListening() {
    const char* events[] = {MapEventsButtonsComponentViewer::PLAY, MapEventsButtonsComponentViewer::HELP,
                            MapEventsButtonsComponentViewer::RETURN};
    for (int i = 0; i < 3; ++i) {
        if (_listeners[i] != 0) _viewer.removeEventListener(events[i], _listeners[i]);
        _listeners[i] = 0;
    }
}

void MapEventsButtonsComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
