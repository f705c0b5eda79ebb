/*
 * Relays the triggers of the two layout buttons as the alert's own events, with a tap sound first.
 * The button listeners live from show() to hide().
 */
#include "level/ExitLevelAlertComponentViewer.h"

#include "core/ApplicationServices.h"
#include "core/sound/SoundManager.h"
#include "platform/ui/ContainerButton.h"

namespace wsp {

void ExitLevelAlertComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_quitButton", _quitButton);
    bindings.bind("_cancelButton", _cancelButton);
}

void ExitLevelAlertComponentViewer::tap(const char* event) {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    dispatchEventWith(event);
}

void ExitLevelAlertComponentViewer::show() {
    BaseComponentViewer::show();
    // A button missing from the layout is skipped, and a repeated show() keeps the listener it
    // has, so one tap is not reported twice.
    if (_quitButton && _quitListener == 0) {
        _quitListener = _quitButton->addEventListener(Button::TRIGGERED, [this](const Event&) { tap(QUIT_TRIGGERED); });
    }
    if (_cancelButton && _cancelListener == 0) {
        _cancelListener = _cancelButton->addEventListener(Button::TRIGGERED, [this](const Event&) { tap(CANCEL_TRIGGERED); });
    }
}

void ExitLevelAlertComponentViewer::hide() {
    // Both ids return to 0 below, which is what lets the next show() subscribe again.
    if (_quitButton && _quitListener != 0) _quitButton->removeEventListener(Button::TRIGGERED, _quitListener);
    if (_cancelButton && _cancelListener != 0) _cancelButton->removeEventListener(Button::TRIGGERED, _cancelListener);
    _quitListener = _cancelListener = 0;
    BaseComponentViewer::hide();
}

} // namespace wsp
