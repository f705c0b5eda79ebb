#pragma once

#include <memory>

#include "core/components/BaseControl.h"

namespace wsp {

class Button;
class DisplayObject;
class DisplayObjectContainer;
class EventsGroupData;
class ILocalization;
class Image;
class TextField;

// One event's button on the events panel ("control_event_button"): the event's picture S "_icon"
// standing on the bottom of its place, and a short text by type and state: the time left, the
// safe's cash with the cash sign, the level cap's stage or cooldown, or "completed". A running
// event whose time is up hides the control. `event` is null while the control is free.
class EventButtonControl : public BaseControl {
public:
    static constexpr const char* CONTROL_NAME = "control_event_button";

    explicit EventButtonControl(const ControlArgs& args);

    void bindParts(LayoutBindings& bindings) override;
    void init(const std::shared_ptr<EventsGroupData>& group);
    // Milliseconds: the time left of a running event, the cooldown left of a completed one.
    void setTimeLeft(double timeLeft);

    std::shared_ptr<EventsGroupData> event;

    const std::shared_ptr<TextField>& textField() const { return _textField; }
    const std::shared_ptr<Button>& salesBtn() const { return _salesBtn; }
    const std::shared_ptr<DisplayObject>& cashImg() const { return _cashImg; }
    const std::shared_ptr<Image>& picture() const { return _picture; }

private:
    std::string timeText(double milliseconds) const;

    std::shared_ptr<TextField> _textField;
    std::shared_ptr<DisplayObjectContainer> _imgPlaceholder;
    std::shared_ptr<Button> _salesBtn;
    std::shared_ptr<DisplayObject> _cashImg;
    std::shared_ptr<Image> _picture;
    ILocalization* _localization = nullptr;
};

} // namespace wsp
