#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class EventData;
class IEventsController;
class Image;
class LayoutGroup;
class RulerControl;
class Sprite;
class TextField;

// The ruler event's window ("component_event_ruler_window"): the welcome title and description
// of the event's family, its picture, the ruler with the reward bubble in the window's own
// container, the time left (or that the event is completed) and the play and close buttons.
// The ruler and the picture are made at the first opening and initialised again at every one.
class RulerEventWindowComponentViewer : public BaseComponentViewer {
public:
    static constexpr std::string_view LOG_NAME = "RulerEventWindowComponentViewer";
    static constexpr const char* COMPLETED_KEY = "event_completed_text";

    using BaseComponentViewer::BaseComponentViewer;

    void init(std::shared_ptr<EventData> eventData, std::int32_t userLevel, IEventsController* eventsController);
    void show() override;
    // Milliseconds left; exactly 0 hides the window until the next reading closes it.
    void setTimeLeft(double milliseconds);

    const std::shared_ptr<Button>& playBtn() const { return _playBtn; }
    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<RulerControl>& rulerControl() const { return _rulerControl; }
    const std::shared_ptr<TextField>& titleTf() const { return _titleTf; }
    const std::shared_ptr<TextField>& descriptionTf() const { return _descriptionTf; }
    const std::shared_ptr<TextField>& timerTf() const { return _timerTf; }
    const std::shared_ptr<Image>& picture() const { return _picture; }
    std::string_view logName() const override { return LOG_NAME; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<TextField> _titleTf;
    std::shared_ptr<TextField> _descriptionTf;
    std::shared_ptr<LayoutGroup> _descriptionPlaceholder;
    std::shared_ptr<Sprite> _rulerContainer;
    std::shared_ptr<Sprite> _rulerRewardContainer;
    std::shared_ptr<TextField> _timerTf;
    std::shared_ptr<Button> _playBtn;
    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<RulerControl> _rulerControl;
    std::shared_ptr<Image> _picture;

    std::shared_ptr<EventData> _eventData;
    std::int32_t _userLevel = 0;
    IEventsController* _eventsController = nullptr;
};

} // namespace wsp
