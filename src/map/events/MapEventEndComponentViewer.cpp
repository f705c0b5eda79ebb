#include "map/events/MapEventEndComponentViewer.h"

#include "map/events/EventPrototype.h"
#include "map/events/EventWindowParts.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

void MapEventEndComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_eventImg", _eventImg);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind("_okBtn", _okBtn);
    bindings.bind("_messageTf", _messageTf);
}

void MapEventEndComponentViewer::show() {
    BaseComponentViewer::show();
    if (_closeButton && _closeListener == 0) {
        _closeListener = _closeButton->addEventListener(Button::TRIGGERED, [this](const Event&) { dispatchEventWith(CLOSE); });
    }
    if (_okBtn && _okListener == 0) {
        _okListener = _okBtn->addEventListener(Button::TRIGGERED, [this](const Event&) { dispatchEventWith(CLOSE); });
    }
}

void MapEventEndComponentViewer::hide() {
    if (_closeButton && _closeListener != 0) _closeButton->removeEventListener(Button::TRIGGERED, _closeListener);
    if (_okBtn && _okListener != 0) _okBtn->removeEventListener(Button::TRIGGERED, _okListener);
    _closeListener = _okListener = 0;
    BaseComponentViewer::hide();
}

void MapEventEndComponentViewer::init(const EventPrototype& proto) {
    if (_messageTf) {
        _messageTf->setAutoScale(true);
        _messageTf->setText(EventWindowParts::text(_services, MESSAGE));
    }
    EventWindowParts::setPicture(_picture, _eventImg.get(), _services, EventWindowParts::sharedIdent(&proto) + "_icon");
    EventWindowParts::standOnBottom(_picture, _eventImg.get());
}

} // namespace wsp
