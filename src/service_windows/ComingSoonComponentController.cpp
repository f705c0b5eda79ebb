/*
 * Turns the viewer's two button events into a hide of the window. The listeners are added once the
 * show is done and dropped at the hide or in the destructor, so the viewer must outlive this
 * controller.
 */
#include "service_windows/ComingSoonComponentController.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "service_windows/ComingSoonComponentViewer.h"

namespace wsp {

ComingSoonComponentController::~ComingSoonComponentController() { stopListening(); }

void ComingSoonComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // A second show with no hide between would otherwise overwrite the ids of the first pair,
    // which would stay attached and handle each tap a second time.
    stopListening();
    _closeListener = _viewer.addEventListener(ComingSoonComponentViewer::CLOSE, [this](const Event&) { handler_closeClick(); });
    _playListener = _viewer.addEventListener(ComingSoonComponentViewer::PLAY_TRIGGER, [this](const Event&) { handler_playClick(); });
}

void ComingSoonComponentController::handler_closeClick() {
    if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->hide(COMPONENT_NAME);
}

void ComingSoonComponentController::handler_playClick() {
    if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->hide(COMPONENT_NAME);
}

void ComingSoonComponentController::stopListening() {
    if (_closeListener != 0) _viewer.removeEventListener(ComingSoonComponentViewer::CLOSE, _closeListener);
    if (_playListener != 0) _viewer.removeEventListener(ComingSoonComponentViewer::PLAY_TRIGGER, _playListener);
    // Zero means not listening, so a repeated call does nothing.
    _closeListener = _playListener = 0;
}

void ComingSoonComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
