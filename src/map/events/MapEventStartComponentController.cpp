/*
 * Resolves the announced event before the show, fills the window after it and answers its two
 * buttons. pre_component_show must run first, because post_component_show decides by _proto
 * whether to open or close. Each outcome is reported to statistics through sendConversionEvent.
 * Both buttons end in close, which asks the component manager to hide the window; component_hide
 * then drops the listeners.
 */
#include "map/events/MapEventStartComponentController.h"

#include "core/ApplicationServices.h"
#include "core/IStatisticController.h"
#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "map/IEventsController.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventData.h"
#include "map/events/EventWindowParts.h"
#include "map/events/EventsPrototypeCollection.h"
#include "map/events/MapEventStartComponentViewer.h"

namespace wsp {

MapEventStartComponentController::MapEventStartComponentController(MapEventStartComponentViewer& viewer, IBaseController* parent,
                                                                   EventWindowContext context)
    : BaseComponentController(viewer, parent), _viewer(viewer), _context(std::move(context)) {}

// The listeners capture this, so they must go before the controller does; the viewer has to be
// alive still at this point.
MapEventStartComponentController::~MapEventStartComponentController() { stopListening(); }

void MapEventStartComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    const std::string ident = params["eventIdent"].asString();
    _event = _context.user != nullptr ? _context.user->getEvenByIdent(ident) : nullptr;
    _proto = _event ? _event->m_proto() : nullptr;
    // An event the player does not hold can still be announced from its prototype alone; _event
    // then stays null.
    if (!_proto && _context.prototypes != nullptr) _proto = _context.prototypes->getEvent(ident);
}

void MapEventStartComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    if (!_proto) {
        log(*this, "no event", additionalControllerParams["eventIdent"].asString(), "to announce; closed");
        // Not from inside the show itself: the manager finishes opening first.
        doDelay([this] { close(); }, 0);
        return;
    }
    sendConversionEvent("show");
    _viewer.init(*_proto);
    // Drops listeners left from an earlier show, so that one tap is never answered twice.
    stopListening();
    _closeListener = _viewer.addEventListener(MapEventStartComponentViewer::CLOSE, [this](const Event&) {
        sendConversionEvent("close");
        close();
    });
    _playListener = _viewer.addEventListener(MapEventStartComponentViewer::PLAY, [this](const Event&) { play(); });
}

// Needs _proto, which post_component_show checks before it adds the listener that leads here. The
// tap is recorded first, then a map event is entered, and the window closes whichever branch was
// taken. Events of other types are only recorded and closed.
void MapEventStartComponentController::play() {
    sendConversionEvent("play");
    if (_proto->m_type() == EventPrototype::TYPE_MAP && _context.user != nullptr) {
        // Asks the user data afresh instead of using _event, which dates from before the show and
        // may be outdated by now.
        std::shared_ptr<EventData> held = _context.user->getEvenByIdent(_proto->m_ident().value_or(""));
        if (held && _context.events != nullptr) {
            _context.events->enterEvent(held);
        } else if (!held) {
            log(*this, "event", _proto->m_ident().value_or(""), "is no longer held; not entered");
        }
    }
    close();
}

void MapEventStartComponentController::close() {
    if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->hide(COMPONENT_NAME);
}

// Sends nothing without a prototype, so a window that closes for want of an event leaves no
// record. A missing user or a prototype-only event counts as 0 in the number fields.
void MapEventStartComponentController::sendConversionEvent(const std::string& action) const {
    if (_context.statistics == nullptr || !_proto) return;
    Value record = EventWindowParts::record(COMPONENT_NAME, action, _context.user);
    record.set("str4", _proto->m_ident().value_or(""));
    record.set("int1", _context.user != nullptr ? _context.user->statistics_map_e_counter : 0);
    record.set("int2", _event ? _event->issuesCounter : 0);
    _context.statistics->sendExtraEvent(std::move(record));
}

// An id of 0 means not listening. Resetting both ids makes repeated calls harmless, as happens
// when a hide is followed by the destructor.
void MapEventStartComponentController::stopListening() {
    if (_closeListener != 0) _viewer.removeEventListener(MapEventStartComponentViewer::CLOSE, _closeListener);
    if (_playListener != 0) _viewer.removeEventListener(MapEventStartComponentViewer::PLAY, _playListener);
    _closeListener = _playListener = 0;
}

void MapEventStartComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
