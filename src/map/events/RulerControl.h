#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/components/BaseControl.h"
#include "platform/anim/SchedulerId.h"
#include "platform/display/ClipMask.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geom/Point.h"

namespace wsp {

class DisplayObjectContainer;
class EventData;
class EventsStagePrototype;
class IEventsController;
class Image;
class LayoutGroup;
class RewardView;
class RulerHatchMarkControl;
class Sprite;
class TextField;
class UiBuilder;

// The ruler gauge of a ruler event ("control_event_ruler"): a fill that rises from the empty
// height to the full one as the levels won since the event's start reach the last stage's count
// M, one stage mark per stage at the height of its count and a plain hatch mark at every other
// whole count; touching a mark not yet reached opens a bubble with its rewards and the levels
// still missing, which the next touch anywhere closes.
//
// The ruler is made once per window (or finale) and initialised again at every opening: marks
// come from a pool reused by index, the plain hatch marks of the last opening are replaced, and
// the fill is clipped by a mask made at the first opening. Data the gauge cannot draw (no stage,
// more than three, or a last count of 0) leaves it full and unmarked, logged; a count that is not
// a number reads as 0. Plain hatch marks stop at MAX_PLAIN_MARKS, so a damaged count cannot
// flood the display tree.
class RulerControl : public BaseControl {
public:
    static constexpr const char* CONTROL_NAME = "control_event_ruler";
    static constexpr const char* EVENT_FILL_ANIMATION_COMPLETE = "event_fill_animation_complete";
    static constexpr const char* HATCHMARK = "hatchmark";
    static constexpr int MAX_STAGES = 3;
    static constexpr int MAX_PLAIN_MARKS = 300;
    static constexpr double GAIN_DELAY = 1.5;
    static constexpr double GAIN_TIME = 1.618;
    static constexpr double BUBBLE_LISTEN_DELAY = 0.1;

    explicit RulerControl(const ControlArgs& args) : BaseControl(args) {}
    ~RulerControl() override;

    void bindParts(LayoutBindings& bindings) override;

    // Stage marks are made through the layout builder, which the maker hands over.
    void setUiBuilder(UiBuilder* builder) { _uiBuilder = builder; }

    void init(std::shared_ptr<EventData> eventData, std::int32_t userLevel, std::shared_ptr<DisplayObjectContainer> rulerRewardContainer = nullptr,
              bool needShowTable = false, IEventsController* eventsController = nullptr);
    double displayingLevel() const { return _displayingLevel; }
    void setDisplayingLevel(double value);
    void showGainLevelAnimation();
    void showRewardReadyAnimation(std::int32_t stageIndex);
    Point getRewardStartPos(std::int32_t stageIndex) const;
    void setRewardCompleted(std::int32_t stageIndex);
    void dispose() override;

    // A stage's count as the gauge reads it: decimal digits (leading zeros allowed), else 0.
    static std::int32_t stageThreshold(const EventsStagePrototype& stage);
    // Whether the gauge can draw the event: one to three stages and a last count above 0.
    static bool supports(const EventData& eventData);

    std::int32_t currentLevel() const { return _currentLevel; }
    double heightOf(double level) const;
    const std::vector<std::shared_ptr<RulerHatchMarkControl>>& marks() const { return _marks; }
    const std::vector<std::shared_ptr<Image>>& plainMarks() const { return _plainMarks; }
    const std::shared_ptr<LayoutGroup>& rewardsBubble() const { return _rewardsBubble; }
    const std::shared_ptr<LayoutGroup>& rewardsContainer() const { return _rewardsContainer; }
    const std::shared_ptr<TextField>& hintTF() const { return _hintTF; }
    const std::shared_ptr<Image>& fillerTopImg() const { return _fillerTopImg; }
    const ClipMaskPtr& fillerMask() const { return _mask; }
    bool tableShown() const;
    // Opens the bubble of a mark as its touch does.
    void showRewards(RulerHatchMarkControl& mark);

private:
    double interpolate(double y, const char* property) const;
    void prepareFiller();
    void listenToMark(RulerHatchMarkControl& mark, bool listen);
    void hideBubble();
    void stopBubbleListening();
    RulerHatchMarkControl* markOf(std::int32_t stageIndex) const;

    std::shared_ptr<Image> _filler;
    std::shared_ptr<Image> _fillerTopImg;
    std::shared_ptr<Sprite> _topExamplesContainer;
    std::shared_ptr<Sprite> _minimumFillPos;
    std::shared_ptr<Sprite> _maximumFillPos;
    std::shared_ptr<Sprite> _marksContainer;
    std::shared_ptr<LayoutGroup> _rewardsBubble;
    std::shared_ptr<Image> _rewardsBg;
    std::shared_ptr<LayoutGroup> _rewardsContainer;
    std::shared_ptr<TextField> _hintTF;
    std::shared_ptr<Image> _ruler_table;
    std::shared_ptr<Image> _ruler_table2;
    std::shared_ptr<Image> _ruler_flower;

    UiBuilder* _uiBuilder = nullptr;
    std::shared_ptr<EventData> _eventData;
    std::shared_ptr<DisplayObjectContainer> _rewardContainer;
    IEventsController* _eventsController = nullptr;
    bool _fillerPrepared = false;
    bool _supported = false;
    double _displayingLevel = 0;
    std::int32_t _currentLevel = 0;
    std::int32_t _fullCount = 0;
    ClipMaskPtr _mask;
    std::vector<std::shared_ptr<Image>> _examples;
    std::vector<std::shared_ptr<RulerHatchMarkControl>> _marks;
    std::map<const RulerHatchMarkControl*, std::shared_ptr<EventsStagePrototype>> _openStages;
    std::map<const RulerHatchMarkControl*, ListenerId> _markListeners;
    std::vector<std::shared_ptr<RewardView>> _rewardViews;
    std::vector<std::shared_ptr<Image>> _plainMarks;
    SchedulerId _bubbleDelay = 0;
    ListenerId _stageListener = 0;
};

} // namespace wsp
