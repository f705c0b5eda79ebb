#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/components/BaseViewer.h"
#include "platform/anim/SchedulerId.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class DisplayObjectContainer;
class EventData;
class IEventsController;
class QuavlePlayer;
class RewardPrototype;
class RulerControl;
class UiBuilder;
struct ApplicationServices;

// The ruler event's part of a won level's finale: the event's ruler at the bottom right fills by
// the level just won; when that reaches a stage, the stage's reward trembles and, after the tap,
// its reward box ("MagicTime_box3", "2", "1" by stage, "MagicTime_box" beyond) flies from the mark
// to the middle of the screen and opens. It sends "ready" once the ruler has filled and
// "box_fly_complete" with the stage's rewards 0.5 s + 0.1 s per further reward after the box
// arrived. What it scheduled is cancelled when it is disposed.
class RulerEventMagicTimeAnimator : public BaseViewer {
public:
    static constexpr const char* READY = "ready";
    static constexpr const char* BOX_FLY_COMPLETE = "box_fly_complete";
    static constexpr double RULER_SCALE = 0.8;
    // The gauge stands at the bottom right, across the stage from the fairy: the tube's left edge
    // this far from the right edge leaves room for the counts and the table at the gauge's scale.
    static constexpr double RULER_RIGHT = 104;
    // The stage counts over the level's dark background: light, ringed in dark brown.
    static constexpr std::uint32_t COUNT_COLOR = 0xFFF2D0;
    static constexpr std::uint32_t COUNT_RIM = 0x2A1408;

    RulerEventMagicTimeAnimator(IAssetLoader* loader, LibraryAssetManager* guiLibrary, std::shared_ptr<LibraryAssetManager> eventLibrary,
                                UiBuilder* builder, ApplicationServices* services);
    ~RulerEventMagicTimeAnimator() override;

    void playStartAnimation(std::int32_t currentLevel, std::shared_ptr<EventData> rulerEventData,
                            std::shared_ptr<DisplayObjectContainer> rulerViewContainer, IEventsController* eventsController);
    // The box's flight time in seconds; 0 without a reward.
    double playEndAnimation();
    const std::shared_ptr<RulerControl>& getRulerControl() const { return _ruler; }
    // Also takes the ruler off its container.
    void removeFromParent(bool dispose = false);
    void dispose() override;

    // The reward box movie of a stage index.
    static std::string boxMovie(std::int32_t stageIndex);

    bool haveReward = false;
    std::int32_t stageIndex() const { return _stageIndex; }
    std::int32_t eventLevel() const { return _eventLevel; }
    const std::vector<std::shared_ptr<RewardPrototype>>& rewards() const { return _rewards; }
    const std::shared_ptr<QuavlePlayer>& box() const { return _box; }

private:
    void onFilled();
    void cancelCalls();

    std::shared_ptr<LibraryAssetManager> _eventLibrary;
    UiBuilder* _builder;
    ApplicationServices* _services;
    std::shared_ptr<RulerControl> _ruler;
    std::shared_ptr<EventData> _eventData;
    std::shared_ptr<DisplayObjectContainer> _container;
    std::vector<std::shared_ptr<RewardPrototype>> _rewards;
    std::shared_ptr<QuavlePlayer> _box;
    std::int32_t _stageIndex = -1;
    std::int32_t _eventLevel = 0;
    ListenerId _fillListener = 0;
    std::vector<SchedulerId> _calls;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace wsp
