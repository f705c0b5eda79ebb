#pragma once

#include <cstdint>
#include <memory>

#include "core/components/BaseComponentViewer.h"
#include "platform/geom/Point.h"

namespace wsp {

class DisplayObject;
class DisplayObjectContainer;
class EventData;
class Image;
class TextField;

// The event lives counter's display ("component_event_lives"): the event's heart "lives_" S, the
// number of event lives, the time to the next life (or "lives full") and the buy sign, shown and
// tappable only while a life is on its way. While `blocked` (the get-lives window is open) it
// takes no touches whatever the lives do.
class MapEventLivesComponentViewer : public BaseComponentViewer {
public:
    static constexpr const char* FULL_TEXT = "general_text_lives_full";

    explicit MapEventLivesComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    void init(const EventData& event);
    // time: milliseconds to the next life, 0 or less when full.
    void setLivesTimer(std::int32_t lives, double time);
    // Does nothing while blocked.
    void setTouchable(bool value);
    // The global point of the heart's centre, where bought hearts land.
    Point heartGlobalPosition() const;

    bool blocked = false;

    const std::shared_ptr<DisplayObject>& buySign() const { return _mapLifeBtn; }
    const std::shared_ptr<TextField>& livesText() const { return _LifeAmountTf; }
    const std::shared_ptr<TextField>& timerText() const { return _TimerTf; }
    const std::shared_ptr<Image>& heart() const { return _heart; }

    std::string_view logName() const override { return "MapEventLivesComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<DisplayObject> _mapLifeBtn;
    std::shared_ptr<TextField> _LifeAmountTf;
    std::shared_ptr<TextField> _TimerTf;
    std::shared_ptr<DisplayObjectContainer> _liveImg;
    std::shared_ptr<Image> _heart;
};

} // namespace wsp
