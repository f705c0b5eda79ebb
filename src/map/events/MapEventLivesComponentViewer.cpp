/*
 * Draws the event's lives counter from values handed in by the caller. init puts the event's heart
 * picture in place, and each setLivesTimer call then redraws the number, the timer and the buy
 * sign together. Touch goes through the setTouchable defined here, which `blocked` can overrule.
 */
#include "map/events/MapEventLivesComponentViewer.h"

#include <string>

#include "core/ApplicationServices.h"
#include "core/utils/TimeUtil.h"
#include "map/events/EventData.h"
#include "map/events/EventWindowParts.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"

namespace wsp {

void MapEventLivesComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_mapLifeBtn", _mapLifeBtn);
    bindings.bind("_LifeAmountTf", _LifeAmountTf);
    bindings.bind("_TimerTf", _TimerTf);
    bindings.bind("_liveImg", _liveImg);
}

void MapEventLivesComponentViewer::init(const EventData& event) {
    EventWindowParts::setPicture(_heart, _liveImg.get(), _services, "lives_" + EventWindowParts::sharedIdent(event.m_proto().get()));
}

void MapEventLivesComponentViewer::setLivesTimer(std::int32_t lives, double time) {
    const bool recharging = time > 0;
    if (_mapLifeBtn) _mapLifeBtn->setVisible(recharging);
    // Has no effect while `blocked` is set, so after clearing the flag touch must be set again to
    // follow the lives.
    setTouchable(recharging);
    if (_LifeAmountTf) _LifeAmountTf->setText(std::to_string(lives));
    if (!_TimerTf) return;
    const ILocalization* localization = _services != nullptr ? _services->localization() : nullptr;
    if (!recharging) {
        _TimerTf->setText(EventWindowParts::text(_services, FULL_TEXT));
    } else if (localization != nullptr) {
        // Milliseconds are cut down to whole seconds: 61500 becomes 61, and 999 becomes 0 although
        // a life is still due.
        _TimerTf->setText(TimeUtil::formatMinSecTimer(static_cast<std::int32_t>(time / 1000), *localization));
    }
}

void MapEventLivesComponentViewer::setTouchable(bool value) {
    if (blocked) return;
    BaseComponentViewer::setTouchable(value);
}

Point MapEventLivesComponentViewer::heartGlobalPosition() const {
    // Without a heart on display, the component's own origin stands in for its centre.
    if (!_heart || _heart->parent() == nullptr) return localToGlobal({0, 0});
    const Rectangle own = _heart->getBounds(_heart.get());
    return _heart->localToGlobal({own.x + own.width / 2, own.y + own.height / 2});
}

} // namespace wsp
