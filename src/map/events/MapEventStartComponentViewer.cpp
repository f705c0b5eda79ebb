#include "map/events/MapEventStartComponentViewer.h"

#include "map/events/EventPrototype.h"
#include "map/events/EventWindowParts.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

void MapEventStartComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_descriptionPlaceholder", _descriptionPlaceholder);
    bindings.bind("_rewardPlaceholder", _rewardPlaceholder);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind("_playBtn", _playBtn);
    bindings.bind("_titleTf", _titleTf);
    bindings.bind("_descriptionTf", _descriptionTf);
}

void MapEventStartComponentViewer::show() {
    BaseComponentViewer::show();
    if (_closeButton && _closeListener == 0) {
        _closeListener = _closeButton->addEventListener(Button::TRIGGERED, [this](const Event&) { dispatchEventWith(CLOSE); });
    }
    if (_playBtn && _playListener == 0) {
        _playListener = _playBtn->addEventListener(Button::TRIGGERED, [this](const Event&) { dispatchEventWith(PLAY); });
    }
}

void MapEventStartComponentViewer::hide() {
    if (_closeButton && _closeListener != 0) _closeButton->removeEventListener(Button::TRIGGERED, _closeListener);
    if (_playBtn && _playListener != 0) _playBtn->removeEventListener(Button::TRIGGERED, _playListener);
    _closeListener = _playListener = 0;
    BaseComponentViewer::hide();
}

void MapEventStartComponentViewer::init(const EventPrototype& proto) {
    const std::string s = EventWindowParts::sharedIdent(&proto);
    if (_titleTf) _titleTf->setText(EventWindowParts::text(_services, "event_" + s + "_welcome_title"));
    if (_descriptionTf) _descriptionTf->setText(EventWindowParts::text(_services, "event_" + s + "_welcome_description"));
    EventWindowParts::setPicture(_descriptionImg, _descriptionPlaceholder.get(), _services, "start_" + s);
    EventWindowParts::setPicture(_rewardImg, _rewardPlaceholder.get(), _services, REWARD_PICTURE);
}

} // namespace wsp
