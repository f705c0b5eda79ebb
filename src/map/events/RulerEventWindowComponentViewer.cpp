/*
 * Fills the ruler event window from the event that init stores. The work happens in show(), so
 * init has to run first; the event's shared ident yields the text keys and the picture's name, and
 * the event itself goes on to the ruler control. The timer is separate: setTimeLeft may be called
 * repeatedly while the window is open and can also hide it.
 */
#include "map/events/RulerEventWindowComponentViewer.h"

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/utils/TimeUtil.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/events/RulerControl.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

void RulerEventWindowComponentViewer::bindParts(LayoutBindings& bindings) {
    // Each name here must match the part's name in the layout. The methods below check the parts
    // for null before using them.
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_titleTf", _titleTf);
    bindings.bind("_descriptionTf", _descriptionTf);
    bindings.bind("_descriptionPlaceholder", _descriptionPlaceholder);
    bindings.bind("_rulerContainer", _rulerContainer);
    bindings.bind("_rulerRewardContainer", _rulerRewardContainer);
    bindings.bind("_timerTf", _timerTf);
    bindings.bind("_playBtn", _playBtn);
    bindings.bind("_closeButton", _closeButton);
}

void RulerEventWindowComponentViewer::init(std::shared_ptr<EventData> eventData, std::int32_t userLevel,
                                           IEventsController* eventsController) {
    _eventData = std::move(eventData);
    _userLevel = userLevel;
    _eventsController = eventsController;
}

void RulerEventWindowComponentViewer::show() {
    BaseComponentViewer::show();
    // setTimeLeft(0) may have hidden the window during an earlier opening, so it is made visible
    // again.
    setVisible(true);
    if (!_eventData || !_eventData->m_proto()) return;
    // With a shared ident of "abc" the keys become "event_abc_welcome_title" and
    // "event_abc_welcome_description", and the picture "start_abc".
    const std::string shared = _eventData->m_proto()->m_sharedIdent().value_or("");
    ILocalization* texts = _services != nullptr ? _services->localization() : nullptr;
    // Without a localization the key itself is displayed.
    auto localized = [texts](const std::string& key) { return texts != nullptr ? texts->getLocalizedText(key) : key; };
    if (_titleTf) _titleTf->setText(localized("event_" + shared + "_welcome_title"));
    if (_descriptionTf) _descriptionTf->setText(localized("event_" + shared + "_welcome_description"));
    if (!_rulerControl) {
        // If the control can't be made or has another type, the field stays null and the next
        // show() tries again.
        _rulerControl = std::dynamic_pointer_cast<RulerControl>(createControl(RulerControl::CONTROL_NAME));
        if (_rulerControl) {
            _rulerControl->setUiBuilder(_uiBuilder);
            if (_rulerContainer) _rulerContainer->addChild(_rulerControl);
        } else {
            log(*this, "no ruler", RulerControl::CONTROL_NAME);
        }
    }
    // Runs on each showing with an event, not just after creation, because the event and the
    // completed level count may have changed since.
    if (_rulerControl) _rulerControl->init(_eventData, _userLevel, _rulerRewardContainer, false, _eventsController);
    TexturePtr texture = _assetManager != nullptr ? _assetManager->getTexture("start_" + shared) : nullptr;
    if (!texture) {
        log(*this, "no picture", "start_" + shared);
        // Hides the picture of an earlier opening, which would otherwise stand beside the texts of
        // another event.
        if (_picture) _picture->setVisible(false);
        return;
    }
    if (!_picture) {
        _picture = std::make_shared<Image>(texture);
        _picture->setTouchable(false);
        if (_descriptionPlaceholder) _descriptionPlaceholder->addChild(_picture);
    }
    // The image is reused between openings, so after the texture is swapped its size is taken
    // anew; pictures of different events may differ in size.
    _picture->setTexture(texture);
    _picture->readjustSize();
    _picture->setVisible(true);
}

void RulerEventWindowComponentViewer::setTimeLeft(double milliseconds) {
    if (!_timerTf) return;
    ILocalization* texts = _services != nullptr ? _services->localization() : nullptr;
    // An event the ruler does not support is shown as completed too, and the completed text takes
    // precedence over the time left.
    const bool completed = _eventData && (_eventData->m_completed() || !RulerControl::supports(*_eventData));
    if (completed) {
        _timerTf->setText(texts != nullptr ? texts->getLocalizedText(COMPLETED_KEY) : COMPLETED_KEY);
    } else if (texts != nullptr) {
        // The cast drops the fraction: 61999 ms is shown as 61 s.
        _timerTf->setText(TimeUtil::formatDaysOrHourMinSecTimer(static_cast<std::int32_t>(milliseconds / 1000), *texts));
    }
    // An exact comparison, made for a completed event too: at 400 ms the timer is given 0 s but
    // the window stays visible.
    if (milliseconds == 0) setVisible(false);
}

} // namespace wsp
