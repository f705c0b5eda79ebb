/*
 * Connects the letter's display to the component manager: showing turns the parameters into a
 * replica record, hands it to the viewer and listens for its completion, which hides the window.
 * The listener lives from one show to the next hide, show or destruction.
 */
#include "map/windows/LetterComponentController.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "data/dialog/DialogReplicaProto.h"
#include "map/windows/LetterComponentViewer.h"

namespace wsp {

LetterComponentController::LetterComponentController(LetterComponentViewer& viewer, IBaseController* parent)
    : BaseComponentController(viewer, parent), _viewer(viewer) {}

LetterComponentController::~LetterComponentController() { stopListening(); }

void LetterComponentController::pre_component_show(const Value& params) {
    _replica = std::make_shared<DialogReplicaProto>();
    if (params.isObject()) _replica->readExternal(params);
    _viewer.setModel(_replica);
    // A second show without a hide between them would otherwise leave two listeners.
    stopListening();
    _complete = _viewer.addEventListener(LetterComponentViewer::COMPLETE, [this](const Event&) {
        if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->hide(COMPONENT_NAME);
    });
    BaseComponentController::pre_component_show(params);
}

void LetterComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
}

void LetterComponentController::stopListening() {
    // An id of 0 means not listening, so repeated calls do nothing.
    if (_complete != 0) _viewer.removeEventListener(LetterComponentViewer::COMPLETE, _complete);
    _complete = 0;
}

} // namespace wsp
