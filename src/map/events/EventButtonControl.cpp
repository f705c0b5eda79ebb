/*
 * Fills the button in two steps: init links an event group and draws its picture, then setTimeLeft
 * picks the text from the prototype's type and the record's state. The order of the tests in
 * setTimeLeft matters: the safe and the infinite level cap are settled first, so neither reaches
 * the general completed text or the hiding at zero. After such a hiding, init makes the control
 * visible again.
 */
#include "map/events/EventButtonControl.h"

#include <string>

#include "core/ApplicationServices.h"
#include "core/utils/TimeUtil.h"
#include "map/events/EventData.h"
#include "map/events/EventWindowParts.h"
#include "map/events/EventsGroupData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

EventButtonControl::EventButtonControl(const ControlArgs& args)
    : BaseControl(args), _localization(args.services != nullptr ? args.services->localization() : nullptr) {}

void EventButtonControl::bindParts(LayoutBindings& bindings) {
    BaseControl::bindParts(bindings);
    bindings.bind("_textField", _textField);
    bindings.bind("_imgPlaceholder", _imgPlaceholder);
    bindings.bind("_salesBtn", _salesBtn);
    bindings.bind("_cashImg", _cashImg);
}

void EventButtonControl::init(const std::shared_ptr<EventsGroupData>& group) {
    event = group;
    // A control that last showed a safe would otherwise keep the cash sign for its next event.
    if (_cashImg) _cashImg->setVisible(false);
    const EventData* record = group ? group->m_eventData().get() : nullptr;
    const std::string s = EventWindowParts::sharedIdent(record != nullptr ? record->m_proto().get() : nullptr);
    EventWindowParts::setPicture(_picture, _imgPlaceholder.get(), _services, s + "_icon");
    // Has to follow setPicture, since the position is worked out from the height the new texture
    // gives.
    EventWindowParts::standOnBottom(_picture, _imgPlaceholder.get());
    setVisible(true);
}

std::string EventButtonControl::timeText(double milliseconds) const {
    // The fraction is cut, not rounded: 61999 ms gives 61 seconds. Without a localization the bare
    // number is shown.
    const auto seconds = static_cast<std::int32_t>(milliseconds / 1000);
    if (_localization == nullptr) return std::to_string(seconds);
    return TimeUtil::formatDaysOrHourMinSecTimer(seconds, *_localization);
}

void EventButtonControl::setTimeLeft(double timeLeft) {
    const EventData* record = event ? event->m_eventData().get() : nullptr;
    const EventPrototype* proto = record != nullptr ? record->m_proto().get() : nullptr;
    if (proto == nullptr || !_textField) return;
    const std::string type = proto->m_type().value_or("");
    auto text = [this](const char* key) { return EventWindowParts::text(_services, key); };
    if (type == EventPrototype::TYPE_SAFE) {
        // With a maximum of 500, 499 collected shows "499" and the cash sign, while 500 or more
        // shows the full text without the sign.
        const bool full = record->m_cashCollected() >= proto->m_cashMax();
        _textField->setText(full ? text("general_text_lives_full") : std::to_string(record->m_cashCollected()));
        if (_cashImg) _cashImg->setVisible(!full);
        return;
    }
    if (type == EventPrototype::TYPE_LEVELCAP && record->infiniteMode) {
        // While running, stage 3 of 10 reads "3/10" and timeLeft is ignored; once completed,
        // timeLeft is the cooldown.
        if (record->m_completed()) {
            _textField->setText(timeText(timeLeft));
        } else {
            _textField->setText(std::to_string(record->m_currentStage()) + "/" + std::to_string(proto->stagesCount()));
        }
        return;
    }
    // Tested before the time, so a completed event stays visible even with no time left.
    if (record->m_completed()) {
        _textField->setText(text("event_completed_text"));
        return;
    }
    if (timeLeft <= 0) {
        setVisible(false);
        return;
    }
    _textField->setText(timeText(timeLeft));
}

} // namespace wsp
