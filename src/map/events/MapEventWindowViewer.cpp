/*
 * Turns button triggers into the window's own events between show and hide. A listener id of 0
 * marks a button as not listened to, which lets show run twice without doubling the reports. A
 * button missing from the layout is skipped.
 */
#include "map/events/MapEventWindowViewer.h"

#include "platform/ui/Button.h"

namespace wsp {

void MapEventWindowViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind(_buttonPart, _button);
}

void MapEventWindowViewer::show() {
    BaseComponentViewer::show();
    if (_closeButton && _closeListener == 0) {
        _closeListener = _closeButton->addEventListener(Button::TRIGGERED, [this](const Event&) { dispatchEventWith(CLOSE); });
    }
    if (_button && _buttonListener == 0) {
        _buttonListener = _button->addEventListener(Button::TRIGGERED, [this](const Event&) { dispatchEventWith(_buttonEvent); });
    }
}

// Ids are zeroed here because show only attaches where it finds 0; otherwise a reopened window
// would stay silent.
void MapEventWindowViewer::hide() {
    if (_closeButton && _closeListener != 0) _closeButton->removeEventListener(Button::TRIGGERED, _closeListener);
    if (_button && _buttonListener != 0) _button->removeEventListener(Button::TRIGGERED, _buttonListener);
    _closeListener = _buttonListener = 0;
    BaseComponentViewer::hide();
}

} // namespace wsp
