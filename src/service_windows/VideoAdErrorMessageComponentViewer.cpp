/*
 * Turns a tap on the bound OK button into the close event. The button is listened to only between
 * show and hide, and the viewer does not hide itself; it only announces the wish.
 */
#include "service_windows/VideoAdErrorMessageComponentViewer.h"

#include "platform/ui/Button.h"
#include "service_windows/VideoAdEvent.h"

namespace wsp {

VideoAdErrorMessageComponentViewer::~VideoAdErrorMessageComponentViewer() { stopListening(); }

void VideoAdErrorMessageComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_okButton", _okButton);
}

void VideoAdErrorMessageComponentViewer::show() {
    BaseComponentViewer::show();
    stopListening();
    // A layout without this button leaves the pointer empty; the window still shows but then sends
    // no close event.
    if (_okButton) {
        _listener = _okButton->addEventListener(Button::TRIGGERED, [this](const Event&) {
            dispatchEventWith(VideoAdEvent::CLOSE_ERROR_MESSAGE);
        });
    }
}

void VideoAdErrorMessageComponentViewer::hide() {
    stopListening();
    BaseComponentViewer::hide();
}

void VideoAdErrorMessageComponentViewer::stopListening() {
    if (_okButton && _listener != 0) _okButton->removeEventListener(Button::TRIGGERED, _listener);
    // Zero marks no listener, so repeated calls are harmless.
    _listener = 0;
}

} // namespace wsp
