/*
 * Resolves the ended event's prototype, hands it to the viewer and closes the window on request.
 * The pre-show step does the lookup and the post-show step depends on its result, so the two must
 * run in that order. Closing goes through the component manager, and component_hide then removes
 * the listener.
 */
#include "map/events/MapEventEndComponentController.h"

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventData.h"
#include "map/events/EventsPrototypeCollection.h"
#include "map/events/MapEventEndComponentViewer.h"

namespace wsp {

MapEventEndComponentController::MapEventEndComponentController(MapEventEndComponentViewer& viewer, IBaseController* parent,
                                                               EventWindowContext context)
    : BaseComponentController(viewer, parent), _viewer(viewer), _context(std::move(context)) {}

MapEventEndComponentController::~MapEventEndComponentController() { stopListening(); }

void MapEventEndComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    const std::string ident = params["eventIdent"].asString();
    // The player's record is consulted only when the collection is absent or gives null. If both
    // fail, _proto ends up null, which post_component_show takes as its signal to close.
    _proto = _context.prototypes != nullptr ? _context.prototypes->getEvent(ident) : nullptr;
    if (!_proto && _context.user != nullptr) {
        if (auto event = _context.user->getEvenByIdent(ident)) _proto = event->m_proto();
    }
}

void MapEventEndComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    if (!_proto) {
        log(*this, "no event", additionalControllerParams["eventIdent"].asString(), "to end; closed");
        doDelay([this] { close(); }, 0);
        return;
    }
    _viewer.init(*_proto);
    // A second show without a hide between them would otherwise overwrite the id of a listener
    // still registered, and it could no longer be removed.
    stopListening();
    _closeListener = _viewer.addEventListener(MapEventEndComponentViewer::CLOSE, [this](const Event&) { close(); });
}

void MapEventEndComponentController::close() {
    if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->hide(COMPONENT_NAME);
}

void MapEventEndComponentController::stopListening() {
    // Id 0 stands for "not registered", so the destructor can call this again after a hide.
    if (_closeListener != 0) _viewer.removeEventListener(MapEventEndComponentViewer::CLOSE, _closeListener);
    _closeListener = 0;
}

void MapEventEndComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
