/*
 * Runs the help window from the event lookup to the action behind its play button. The pre-show
 * step fetches the event, the post-show step checks it, fills the viewer and starts listening, and
 * play chooses what to do from the event's state and its type. The event is held from the lookup
 * until component_hide, which also uses it to decide whether a closing record is due.
 */
#include "map/events/MapEventHelpComponentController.h"

#include "core/ApplicationServices.h"
#include "core/IStatisticController.h"
#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "map/IEventsController.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventData.h"
#include "map/events/EventWindowParts.h"
#include "map/events/MapEventHelpComponentViewer.h"

namespace wsp {

MapEventHelpComponentController::MapEventHelpComponentController(MapEventHelpComponentViewer& viewer, IBaseController* parent,
                                                                 EventWindowContext context)
    : BaseComponentController(viewer, parent), _viewer(viewer), _context(std::move(context)) {}

MapEventHelpComponentController::~MapEventHelpComponentController() { stopListening(); }

void MapEventHelpComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    const std::string ident = params["eventData"].asString();
    // Assigned on each show, so a failed lookup also clears an event left from before, and
    // post_component_show closes the window instead of explaining the wrong one.
    _event = _context.user != nullptr ? _context.user->getEvenByIdent(ident) : nullptr;
}

void MapEventHelpComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    if (!_event || !_event->m_proto()) {
        log(*this, "no event", additionalControllerParams["eventData"].asString(), "to explain; closed");
        doDelay([this] { close(); }, 0);
        return;
    }
    // Comes after the guard, so a show that found no event or no prototype reports nothing here.
    sendConversionEvent("show");
    _viewer.init(*_event, additionalControllerParams["customText"].asString());
    stopListening();
    _closeListener = _viewer.addEventListener(MapEventHelpComponentViewer::CLOSE, [this](const Event&) { close(); });
    _playListener = _viewer.addEventListener(MapEventHelpComponentViewer::PLAY, [this](const Event&) { play(); });
}

void MapEventHelpComponentController::play() {
    // Held here: the hide below drops the window's own reference.
    const std::shared_ptr<EventData> event = _event;
    if (!event) return;
    // A reference of its own keeps the prototype alive through the calls below. It is dereferenced
    // without a check because the play listener is added only after post_component_show has found
    // a prototype.
    const std::shared_ptr<EventPrototype> held = event->m_proto();
    const EventPrototype& proto = *held;
    // The current stage counts from zero: with 3 stages, 0 to 2 can still be played, and 3 means
    // none is left.
    const bool noStageLeft = event->m_currentStage() >= static_cast<std::int32_t>(proto.stagesCount());
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    // Tested before the type, so a finished map event is left and not started again.
    if (event->m_completed() || noStageLeft) {
        if (_context.events != nullptr) _context.events->leaveEnteredEvent();
        close();
    } else if (proto.m_type() == EventPrototype::TYPE_MAP) {
        if (_context.events != nullptr) _context.events->startLevelForEnteredEventMap();
        close();
    } else if (proto.m_type() == EventPrototype::TYPE_SAFE) {
        // Both windows are told to hide before the level starts. The lines after close() still
        // read _services and _context, so they rely on this controller outliving the hide.
        if (manager != nullptr) manager->hide(SAFE_WINDOW);
        close();
        EventWindowParts::playTap(_services);
        if (_context.startNextMainLevel) _context.startNextMainLevel();
    }
}

void MapEventHelpComponentController::close() {
    if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->hide(COMPONENT_NAME);
}

void MapEventHelpComponentController::sendConversionEvent(const std::string& action) const {
    if (_context.statistics != nullptr) {
        _context.statistics->sendExtraEvent(EventWindowParts::record(COMPONENT_NAME, action, _context.user));
    }
}

void MapEventHelpComponentController::stopListening() {
    if (_closeListener != 0) _viewer.removeEventListener(MapEventHelpComponentViewer::CLOSE, _closeListener);
    if (_playListener != 0) _viewer.removeEventListener(MapEventHelpComponentViewer::PLAY, _playListener);
    _closeListener = _playListener = 0;
}

void MapEventHelpComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
    // The record must go out before _event is cleared, since a null event means there is nothing
    // to report. A repeated hide therefore sends no second record.
    if (_event) sendConversionEvent("hide");
    _event = nullptr;
}

} // namespace wsp
