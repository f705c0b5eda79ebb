/*
 * Passes the layout button's tap on as TRIGGERED and switches the exclamation mark; it listens to
 * the button only between show() and hide().
 */
#include "map/windows/wheel/WheelOfFortuneBtnComponentViewer.h"

#include "platform/display/Image.h"
#include "platform/ui/Button.h"

namespace wsp {

// The listener holds a bare this, so it may not outlast the viewer.
WheelOfFortuneBtnComponentViewer::~WheelOfFortuneBtnComponentViewer() { stopListening(); }

void WheelOfFortuneBtnComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_button", _button);
    bindings.bind("_exclamationMark", _exclamationMark);
}

void WheelOfFortuneBtnComponentViewer::show() {
    BaseComponentViewer::show();
    // Keeps a repeated show() from adding a second listener, which would report each tap twice.
    stopListening();
    if (_button) _tap = _button->addEventListener(Button::TRIGGERED, [this](const Event&) { dispatchEventWith(TRIGGERED); });
}

void WheelOfFortuneBtnComponentViewer::hide() {
    stopListening();
    BaseComponentViewer::hide();
}

void WheelOfFortuneBtnComponentViewer::setExclamation(bool visible) {
    if (_exclamationMark) _exclamationMark->setVisible(visible);
}

void WheelOfFortuneBtnComponentViewer::stopListening() {
    if (_tap != 0 && _button) _button->removeEventListener(Button::TRIGGERED, _tap);
    _tap = 0;
}

} // namespace wsp
