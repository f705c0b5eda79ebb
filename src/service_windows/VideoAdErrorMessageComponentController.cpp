/*
 * Listens to the viewer's close request between show and hide, and answers it by asking the
 * component manager to hide this component. Hiding and destruction both drop the listener, which
 * captures this.
 */
#include "service_windows/VideoAdErrorMessageComponentController.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "service_windows/VideoAdEvent.h"

namespace wsp {

VideoAdErrorMessageComponentController::~VideoAdErrorMessageComponentController() { stopListening(); }

void VideoAdErrorMessageComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    stopListening();
    _listener = _viewer.addEventListener(VideoAdEvent::CLOSE_ERROR_MESSAGE, [this](const Event&) {
        // Stops listening before the hide, so a second close request cannot ask for it again. The
        // later call from component_hide then finds the id at 0 and does nothing.
        stopListening();
        if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->hide(COMPONENT_NAME);
    });
}

void VideoAdErrorMessageComponentController::stopListening() {
    if (_listener != 0) _viewer.removeEventListener(VideoAdEvent::CLOSE_ERROR_MESSAGE, _listener);
    _listener = 0;
}

void VideoAdErrorMessageComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
