/*
 * Plays the ruler's finale in two calls made by the owner. `playStartAnimation` shows the ruler
 * one level back, lets it fill by one count and works out whether that count completes a stage;
 * READY follows once the fill ends. `playEndAnimation` then uses the stage and rewards found there
 * to fly a box to the middle of the stage, open it and send BOX_FLY_COMPLETE with the rewards.
 * Delayed steps check the shared `_alive` flag, which `dispose` and the destructor turn off.
 */
#include "map/events/RulerEventMagicTimeAnimator.h"

#include <exception>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "core/components/UiBuilder.h"
#include "core/utils/RavariUtils.h"
#include "data/RewardPrototype.h"
#include "map/IEventsController.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/events/EventsStagePrototype.h"
#include "map/events/RulerControl.h"
#include "map/events/RulerHatchMarkControl.h"
#include "platform/anim/Scheduler.h"
#include "platform/anim/Tween.h"
#include "platform/display/Stage.h"
#include "platform/filters/GlowFilter.h"
#include "platform/text/TextField.h"

namespace wsp {

namespace {

struct Named {
    std::string_view logName() const { return "RulerEventMagicTimeAnimator"; }
};

// Seconds from the box starting to open until the rewards are reported, plus the extra for each
// reward after the first.
constexpr double REWARDS_AFTER_BOX = 0.5;
constexpr double PER_REWARD = 0.1;

} // namespace

RulerEventMagicTimeAnimator::RulerEventMagicTimeAnimator(IAssetLoader* loader, LibraryAssetManager* guiLibrary,
                                                         std::shared_ptr<LibraryAssetManager> eventLibrary, UiBuilder* builder,
                                                         ApplicationServices* services)
    : BaseViewer(loader, guiLibrary), _eventLibrary(std::move(eventLibrary)), _builder(builder), _services(services) {}

RulerEventMagicTimeAnimator::~RulerEventMagicTimeAnimator() {
    *_alive = false;
    cancelCalls();
}

std::string RulerEventMagicTimeAnimator::boxMovie(std::int32_t stageIndex) {
    switch (stageIndex) {
        // The numbering runs against the stage index: the first stage takes box3 and the third
        // box1.
        case 0: return "MagicTime_box3";
        case 1: return "MagicTime_box2";
        case 2: return "MagicTime_box1";
        default: return "MagicTime_box";
    }
}

void RulerEventMagicTimeAnimator::playStartAnimation(std::int32_t currentLevel, std::shared_ptr<EventData> rulerEventData,
                                                     std::shared_ptr<DisplayObjectContainer> rulerViewContainer,
                                                     IEventsController* eventsController) {
    _eventData = std::move(rulerEventData);
    _container = std::move(rulerViewContainer);
    // Counted from the event's start, as stage counts are: level 25 in an event started at 20
    // gives 5.
    _eventLevel = currentLevel - (_eventData ? _eventData->m_startLevel() : 0);
    if (!_ruler && _builder != nullptr) {
        _ruler = std::dynamic_pointer_cast<RulerControl>(
            _builder->create(ControlArgs{RulerControl::CONTROL_NAME, _services, _assetManager, _animations}));
        if (_ruler) _ruler->setUiBuilder(_builder);
    }
    // Cleared before the early return below, so a failed start can't leave the previous stage's
    // reward for `playEndAnimation`.
    haveReward = false;
    _stageIndex = -1;
    _rewards.clear();
    if (!_ruler || !_eventData) {
        log(Named{}, "no ruler to show");
        // READY is sent even without a ruler, so whoever waits for it can go on.
        onFilled();
        return;
    }
    _ruler->setTouchable(false);
    if (_container) _container->addChild(_ruler);
    // One level less than reached, because the gain animation adds it back: for level 25 started
    // at 20 the fill stands at 4 and rises to 5.
    _ruler->init(_eventData, currentLevel - 1, nullptr, true, eventsController);
    // The ruler is kept between starts; a listener left from the last one would send READY twice
    // for one fill.
    if (_fillListener != 0) _ruler->removeEventListener(RulerControl::EVENT_FILL_ANIMATION_COMPLETE, _fillListener);
    _fillListener = _ruler->addEventListener(RulerControl::EVENT_FILL_ANIMATION_COMPLETE, [this](const Event&) { onFilled(); });
    _ruler->showGainLevelAnimation();
    _ruler->setScale(RULER_SCALE);
    const double stageWidth = _services != nullptr && _services->stage != nullptr ? _services->stage->stageWidth() : 0;
    const double stageHeight = _services != nullptr && _services->stage != nullptr ? _services->stage->stageHeight() : 0;
    // Placed after the scale is set, since the height used here depends on it.
    _ruler->setPosition(stageWidth - RULER_RIGHT, stageHeight - _ruler->height());
    for (const auto& mark : _ruler->marks()) {
        if (!mark || !mark->levelTf()) continue;
        mark->levelTf()->setColor(COUNT_COLOR);
        GlowFilter::Settings rim;
        rim.color = COUNT_RIM;
        rim.blur = 4;
        rim.strength = 4;
        mark->levelTf()->setFilter(std::make_shared<GlowFilter>(rim));
    }
    if (const auto& proto = _eventData->m_proto()) {
        for (std::uint32_t i = 0; i < proto->stagesCount(); ++i) {
            const auto stage = proto->getStage(i);
            // An exact match is required: a stage at 5 pays out when the level reached is 5, not
            // at 6. On equal counts the first stage wins.
            if (stage && RulerControl::stageThreshold(*stage) == _eventLevel) {
                haveReward = true;
                _stageIndex = static_cast<std::int32_t>(i);
                break;
            }
        }
    }
    if (haveReward && eventsController != nullptr) _rewards = eventsController->getEventStageRewards(*_eventData, _stageIndex);
}

void RulerEventMagicTimeAnimator::onFilled() {
    if (haveReward && _ruler) _ruler->showRewardReadyAnimation(_stageIndex);
    dispatchEventWith(READY);
}

// Returns the seconds the box's flight takes, or 0 when there is none. Without a reward nothing is
// played and BOX_FLY_COMPLETE isn't sent; with one, it is also sent when the box can't be shown.
double RulerEventMagicTimeAnimator::playEndAnimation() {
    if (!haveReward) return 0;
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    Stage* stage = _services != nullptr ? _services->stage : nullptr;
    const std::string movie = boxMovie(_stageIndex);
    if (_eventLibrary && scheduler != nullptr) {
        try {
            _box = RavariUtils::createQuavleAnimation(movie, *_eventLibrary, *scheduler);
        } catch (const std::exception& error) {
            // A movie that fails to load is only logged; with no box made, the branch below
            // completes the mark and sends the rewards without a flight.
            log(Named{}, "no movie", movie, error.what());
        }
    }
    Value rewards = Value::array();
    for (const auto& reward : _rewards) {
        Value entry = Value::object();
        reward->writeExternal(entry);
        rewards.push(std::move(entry));
    }
    // Three rewards wait 0.5 + 2 * 0.1 = 0.7 seconds and a single one 0.5. An empty list waits 0
    // and is sent at once.
    const double wait = _rewards.empty() ? 0 : REWARDS_AFTER_BOX + (static_cast<double>(_rewards.size()) - 1) * PER_REWARD;
    std::weak_ptr<bool> alive = _alive;
    auto sendRewards = [this, alive, rewards, wait, scheduler] {
        auto send = [this, alive, rewards] {
            // The lock fails once the animator is destroyed, and the flag is false once it is
            // disposed; either way `this` isn't used.
            if (auto a = alive.lock(); a && *a) dispatchEventWith(BOX_FLY_COMPLETE, false, rewards);
        };
        if (wait <= 0 || scheduler == nullptr) send();
        else _calls.push_back(scheduler->delayCall(wait, send));
    };
    if (!_box || stage == nullptr || scheduler == nullptr) {
        if (_ruler) _ruler->setRewardCompleted(_stageIndex);
        sendRewards();
        return 0;
    }
    _box->setTouchable(false);
    _box->playAnimation("in", false);
    stage->addChild(_box);
    const double d = _box->hasAnimation("in") ? _box->getSequenceDuration("in") : 0;
    // The mark gives a global position, which suits the box because its parent is the stage. It is
    // read before the mark is set completed.
    const Point from = _ruler ? _ruler->getRewardStartPos(_stageIndex) : Point{0, 0};
    _box->setPosition(from.x, from.y);
    if (_ruler) _ruler->setRewardCompleted(_stageIndex);
    // The flight lasts as long as the "in" sequence, so the box reaches the centre as that
    // sequence ends and can open there.
    scheduler->tween(_box, d).animate("x", stage->stageWidth() / 2).animate("y", stage->stageHeight() / 2).onComplete(
        [this, alive, sendRewards, scheduler] {
            if (auto a = alive.lock(); !a || !*a) return;
            if (_box) {
                _box->playAnimation("open", false);
                const double frames = _box->hasAnimation("open") ? _box->getSequenceLength("open") : 0;
                std::weak_ptr<QuavlePlayer> box = _box;
                // Holds the box weakly and doesn't touch the animator, so the removal is skipped
                // if the box has gone by then.
                _calls.push_back(scheduler->delayCallByFrames(frames, [box] {
                    if (auto b = box.lock()) b->removeFromParent(true);
                }));
            }
            sendRewards();
        });
    return d;
}

void RulerEventMagicTimeAnimator::cancelCalls() {
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (scheduler != nullptr) {
        for (const SchedulerId id : _calls) scheduler->cancel(id);
        if (_box) scheduler->removeTweens(_box);
    }
    _calls.clear();
}

void RulerEventMagicTimeAnimator::removeFromParent(bool dispose) {
    // The ruler hangs in the container passed to `playStartAnimation`, not under this viewer, so
    // it has to be taken out separately.
    if (_ruler) _ruler->removeFromParent(dispose);
    BaseViewer::removeFromParent(dispose);
}

void RulerEventMagicTimeAnimator::dispose() {
    *_alive = false;
    // Runs while `_box` is still set, because the flight's tween is found through it.
    cancelCalls();
    if (_box) _box->removeFromParent(true);
    _box.reset();
    if (_ruler) {
        _ruler->removeFromParent(true);
        _ruler.reset();
    }
    BaseViewer::dispose();
}

} // namespace wsp
