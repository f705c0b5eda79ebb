/*
 * Keeps one trigger listener on the viewer from show to hide, and turns each tap into a sound and
 * a request for the map placement. The listener captures this, so the destructor removes it as
 * well.
 */
#include "service_windows/VideoAdBtnComponentController.h"

#include "core/ApplicationServices.h"
#include "core/sound/SoundManager.h"
#include "platform/ui/Button.h"
#include "service_windows/VideoAdType.h"

namespace wsp {

VideoAdBtnComponentController::~VideoAdBtnComponentController() { stopListening(); }

void VideoAdBtnComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // Showing twice without a hide would otherwise leave two listeners, and one tap would request
    // two videos.
    stopListening();
    _listener = _viewer.addEventListener(Button::TRIGGERED, [this](const Event&) {
        if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
        if (_request) _request(VideoAdType::MAP);
    });
}

void VideoAdBtnComponentController::stopListening() {
    if (_listener != 0) _viewer.removeEventListener(Button::TRIGGERED, _listener);
    _listener = 0;
}

void VideoAdBtnComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
