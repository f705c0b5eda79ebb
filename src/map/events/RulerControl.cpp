/*
 * Draws the gauge by turning counts into heights and clipping the fill at the height of the
 * displayed count. `init` fixes the full count first, since `heightOf` and everything placed
 * through it depend on that number, then lays out stage marks, fill and plain marks. The shape at
 * any height is blended from hidden example images collected once by `prepareFiller`.
 * `setDisplayingLevel` is the single place that moves the fill, both at opening and on each step
 * of the gain tween. The rewards bubble is filled by `showRewards` and closed by a stage listener
 * whose delay and id `stopBubbleListening` clears.
 */
#include "map/events/RulerControl.h"

#include <algorithm>
#include <charconv>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/UiBuilder.h"
#include "core/utils/FormatStringUtils.h"
#include "data/RewardPrototype.h"
#include "data/reward/RewardView.h"
#include "map/IEventsController.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/events/EventsStagePrototype.h"
#include "map/events/RulerHatchMarkControl.h"
#include "platform/anim/Scheduler.h"
#include "platform/anim/Tween.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchEvent.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

namespace {

constexpr std::string_view LOG_NAME = "RulerControl";
constexpr char HINT_KEY[] = "event_hint_levels_left";
constexpr double PLAIN_MARK_WIDTH = 20;
constexpr double PLAIN_MARK_SCALE_Y = 1.45;
constexpr std::uint32_t BUBBLE_TEXT_COLOR = 0x5A2A10;

struct Named {
    std::string_view logName() const { return LOG_NAME; }
};

double property(const Image& e, const char* name) {
    const std::string_view p = name;
    if (p == "x") return e.x();
    if (p == "width") return e.width();
    if (p == "scaleX") return e.scaleX();
    // Any name other than the three tested above reads as `scaleY`.
    return e.scaleY();
}

} // namespace

RulerControl::~RulerControl() {
    // The delayed call, the stage listener and the tween setters all capture `this`, so they have
    // to be gone before the object is.
    stopBubbleListening();
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (scheduler != nullptr) scheduler->removeTweens(this);
}

void RulerControl::bindParts(LayoutBindings& bindings) {
    BaseControl::bindParts(bindings);
    bindings.bind("_filler", _filler);
    bindings.bind("_fillerTopImg", _fillerTopImg);
    bindings.bind("_topExamplesContainer", _topExamplesContainer);
    bindings.bind("_minimumFillPos", _minimumFillPos);
    bindings.bind("_maximumFillPos", _maximumFillPos);
    bindings.bind("_marksContainer", _marksContainer);
    bindings.bind("_rewardsBubble", _rewardsBubble);
    bindings.bind("_rewardsBg", _rewardsBg);
    bindings.bind("_rewardsContainer", _rewardsContainer);
    bindings.bind("_hintTF", _hintTF);
    bindings.bind("_ruler_table", _ruler_table);
    bindings.bind("_ruler_table2", _ruler_table2);
    bindings.bind("_ruler_flower", _ruler_flower);
}

std::int32_t RulerControl::stageThreshold(const EventsStagePrototype& stage) {
    const std::string& text = stage.m_levelToCompleteStage().value_or("");
    // Signs, spaces and letters are refused before parsing, so "007" gives 7 while "-5" and "12a"
    // give 0. Digits alone can still overflow: "99999999999" makes `from_chars` report an error,
    // and the result is 0 as well.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : 0;
}

bool RulerControl::supports(const EventData& eventData) {
    const auto& proto = eventData.m_proto();
    // The count is tested before the last stage is fetched, because with no stages there is no
    // index of count minus one. Only the last stage needs a positive count; an unreadable earlier
    // one reads as 0 and its mark lands at the empty height.
    if (!proto || proto->stagesCount() == 0 || proto->stagesCount() > MAX_STAGES) return false;
    const auto last = proto->getStage(proto->stagesCount() - 1);
    return last && stageThreshold(*last) > 0;
}

double RulerControl::heightOf(double level) const {
    const double yMin = _minimumFillPos ? _minimumFillPos->y() : 0;
    const double yMax = _maximumFillPos ? _maximumFillPos->y() : 0;
    // A full count of 0 stands for a gauge that cannot be drawn. Returning the top height avoids
    // the division and is what makes such a gauge look full.
    if (_fullCount <= 0) return yMax;
    // Heights are y coordinates that shrink as the level grows. With the empty height at 400, the
    // full one at 100 and a full count of 10, level 4 gives 400 - 300 * 4 / 10 = 280. The level
    // isn't clamped here; callers limit it where they need to.
    return yMin - (yMin - yMax) * level / _fullCount;
}

// Relies on the examples running from the bottom up, that is with falling y, in the order of their
// container's children. The first pair whose upper example is at or above `y` is blended. Above
// the last example its own value is used; below the first one the blend extrapolates, since `t`
// turns negative. Without examples the result is 0.
double RulerControl::interpolate(double y, const char* name) const {
    for (std::size_t k = 0; k < _examples.size(); ++k) {
        const Image& e = *_examples[k];
        if (k + 1 == _examples.size()) return property(e, name);
        const Image& next = *_examples[k + 1];
        if (y >= next.y()) {
            const double span = e.y() - next.y();
            if (span == 0) return property(e, name);
            // With examples at y 400 (x 10) and y 200 (x 30), a height of 350 gives t = 50 / 200 =
            // 0.25 and x = 10 * 0.75 + 30 * 0.25 = 15.
            const double t = (e.y() - y) / span;
            return property(e, name) * (1 - t) + property(next, name) * t;
        }
    }
    return 0;
}

void RulerControl::prepareFiller() {
    // A second pass would append the same examples again and break their order, so later openings
    // keep the first result.
    if (_fillerPrepared) return;
    _fillerPrepared = true;
    if (_filler) {
        const double sy = _filler->scaleY() != 0 ? _filler->scaleY() : 1;
        const double sx = _filler->scaleX() != 0 ? _filler->scaleX() : 1;
        // The mask is sized in the filler's own units, so the scale is divided out: a width of 120
        // drawn at scale 2 gives a mask 60 wide. A zero scale counts as 1 to avoid dividing by it.
        _mask = std::make_shared<ClipMask>(Rectangle{0, 0, _filler->width() / sx, _filler->height() / sy});
        _filler->setMask(_mask);
    }
    if (_topExamplesContainer) {
        for (const DisplayObjectPtr& child : _topExamplesContainer->children()) {
            if (auto example = std::dynamic_pointer_cast<Image>(child)) {
                // The examples serve as measurements of the gauge's outline and are not drawn
                // themselves.
                example->setVisible(false);
                _examples.push_back(example);
            }
        }
        _topExamplesContainer->setVisible(false);
    }
}

void RulerControl::init(std::shared_ptr<EventData> eventData, std::int32_t userLevel,
                        std::shared_ptr<DisplayObjectContainer> rulerRewardContainer, bool needShowTable,
                        IEventsController* eventsController) {
    _eventData = std::move(eventData);
    _rewardContainer = std::move(rulerRewardContainer);
    _eventsController = eventsController;
    for (const auto& part : {_ruler_table, _ruler_table2, _ruler_flower}) {
        if (part) part->setVisible(needShowTable);
    }
    prepareFiller();
    hideBubble();
    // Pooled marks all start hidden and deaf. Those this event needs are shown again below, and a
    // mark left over from an event with more stages can neither be seen nor touched.
    for (const auto& mark : _marks) {
        mark->setVisible(false);
        listenToMark(*mark, false);
    }
    _openStages.clear();
    // Plain marks aren't pooled: the number needed changes with the full count, so the old ones
    // are dropped and new ones made.
    for (const auto& plain : _plainMarks) plain->removeFromParent(true);
    _plainMarks.clear();

    _supported = _eventData && supports(*_eventData);
    if (!_supported) {
        if (_eventData) log(Named{}, "a ruler it cannot draw, shown full", _eventData->m_protoIdent().value_or(""));
        // The zero has to be stored before `setDisplayingLevel`, which takes the line from
        // `heightOf(0)` and so gets the full height. Missing event data takes this path too, but
        // without a log entry.
        _fullCount = 0;
        _currentLevel = 0;
        setDisplayingLevel(0);
        return;
    }
    const EventPrototype& proto = *_eventData->m_proto();
    const std::uint32_t stages = proto.stagesCount();
    _fullCount = stageThreshold(*proto.getStage(stages - 1));
    std::vector<std::int32_t> thresholds;
    for (std::uint32_t i = 0; i < stages; ++i) {
        const auto stage = proto.getStage(i);
        const std::int32_t threshold = stage ? stageThreshold(*stage) : 0;
        // Recorded before the mark is obtained, so a stage whose mark could not be made still
        // keeps a plain mark off its count.
        thresholds.push_back(threshold);
        std::shared_ptr<RulerHatchMarkControl> mark;
        if (i < _marks.size()) {
            mark = _marks[i];
            mark->setVisible(true);
        } else if (_uiBuilder != nullptr) {
            mark = std::dynamic_pointer_cast<RulerHatchMarkControl>(
                _uiBuilder->create(ControlArgs{RulerHatchMarkControl::CONTROL_NAME, _services, _assetManager, _animations}));
            if (!mark) {
                log(Named{}, "no stage mark", RulerHatchMarkControl::CONTROL_NAME);
                continue;
            }
            _marks.push_back(mark);
        } else {
            continue;
        }
        // Stage indexes start at 0 and everything up to the highest shown one is completed: a
        // value of 0 completes the first stage alone, and -1 none.
        const bool completed = _eventData->m_maxShowedStage() >= static_cast<std::int32_t>(i);
        mark->init(completed, static_cast<int>(i) + 1, FormatStringUtils::removeZerosAtLeft(stage ? stage->m_levelToCompleteStage().value_or("") : ""),
                   static_cast<std::int32_t>(i));
        const double y = heightOf(threshold);
        mark->setPosition(interpolate(y, "x"), y);
        if (_marksContainer) _marksContainer->addChild(mark);
        if (!completed) {
            // Only marks still to be reached get an entry and a listener; `showRewards` ignores a
            // mark without an entry.
            _openStages[mark.get()] = stage;
            listenToMark(*mark, true);
        }
    }
    // Levels are counted from the event's start and capped at the last count. Started at level 20
    // with a last count of 10, a player at level 27 stands at 7 and one at level 35 at 10.
    _currentLevel = std::min(userLevel - _eventData->m_startLevel(), _fullCount);
    setDisplayingLevel(_currentLevel);

    TexturePtr texture = _assetManager != nullptr ? _assetManager->getTexture(HATCHMARK) : nullptr;
    if (!texture || !_marksContainer) return;
    if (_fullCount - 1 > MAX_PLAIN_MARKS) log(Named{}, "too many counts for hatch marks", _fullCount);
    // Counts that already have a stage mark are skipped, and so is the full count itself. With
    // stages at 3, 6 and 10, plain marks go to 1, 2, 4, 5, 7, 8 and 9.
    for (std::int32_t v = 1; v < _fullCount && v <= MAX_PLAIN_MARKS; ++v) {
        if (std::find(thresholds.begin(), thresholds.end(), v) != thresholds.end()) continue;
        auto plain = std::make_shared<Image>(texture);
        plain->setPivotY(texture->height() / 2);
        plain->setSize(PLAIN_MARK_WIDTH, texture->height());
        plain->setScaleY(PLAIN_MARK_SCALE_Y);
        const double y = heightOf(v);
        // Both the blended x and half the blended width follow the gauge's outline at this height.
        // With x 15 and width 100 the mark is put at 15 + 50 - 20 = 45.
        plain->setPosition(interpolate(y, "x") + interpolate(y, "width") / 2 - PLAIN_MARK_WIDTH, y);
        plain->setTouchable(false);
        _marksContainer->addChild(plain);
        _plainMarks.push_back(plain);
    }
}

void RulerControl::setDisplayingLevel(double value) {
    _displayingLevel = value;
    if (!_filler) return;
    const double bottom = _filler->y();
    // A line below the filler's foot would give the mask a negative height, so it is held at the
    // foot. This also covers a player whose level is under the event's start.
    const double line = _supported ? std::min(heightOf(value), bottom) : heightOf(0);
    if (_fillerTopImg) {
        _fillerTopImg->setScaleX(interpolate(line, "scaleX"));
        _fillerTopImg->setScaleY(interpolate(line, "scaleY"));
        _fillerTopImg->setX(interpolate(line, "x"));
        _fillerTopImg->setY(line);
        _fillerTopImg->setAlpha(1);
    }
    if (_mask) {
        const double sy = _filler->scaleY() != 0 ? _filler->scaleY() : 1;
        // The visible part reaches from the filler's pivot upwards, in its own units. With the
        // foot at 400, the line at 280, a vertical scale of 2 and a pivot at 150, the height is 60
        // and the mask runs from 90 to 150.
        const double height = (bottom - line) / sy;
        _mask->setY(_filler->pivotY() - height);
        _mask->setHeight(height);
    }
}

void RulerControl::showGainLevelAnimation() {
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    // `init` must have been given the level before the gain, as the fill rises one count above it.
    // `_currentLevel` itself stays unchanged.
    const double target = _currentLevel + 1;
    if (scheduler == nullptr) {
        setDisplayingLevel(target);
        // Without a scheduler the completion event is sent inside this call, so a listener has to
        // be attached beforehand.
        dispatchEventWith(EVENT_FILL_ANIMATION_COMPLETE);
        return;
    }
    // Ends a tween still running from an earlier call, which would otherwise move the same fill
    // and report completion as well.
    scheduler->removeTweens(this);
    scheduler->tween(std::static_pointer_cast<ITweenTarget>(shared_from_this()), GAIN_TIME)
        .animate([this] { return _displayingLevel; }, [this](double v) { setDisplayingLevel(v); }, target)
        .setDelay(GAIN_DELAY)
        .onComplete([this] { dispatchEventWith(EVENT_FILL_ANIMATION_COMPLETE); });
}

RulerHatchMarkControl* RulerControl::markOf(std::int32_t stageIndex) const {
    // A hidden mark is a pooled one the current event doesn't use, so it counts as absent even
    // though its index exists.
    if (stageIndex < 0 || static_cast<std::size_t>(stageIndex) >= _marks.size() || !_marks[stageIndex]->visible()) return nullptr;
    return _marks[stageIndex].get();
}

void RulerControl::showRewardReadyAnimation(std::int32_t stageIndex) {
    if (RulerHatchMarkControl* mark = markOf(stageIndex)) mark->showTremble();
}

Point RulerControl::getRewardStartPos(std::int32_t stageIndex) const {
    if (RulerHatchMarkControl* mark = markOf(stageIndex)) return mark->getRewardGlobalPos();
    // Without a mark the ruler's own origin stands in, in global coordinates like the normal
    // result.
    return localToGlobal(Point{0, 0});
}

void RulerControl::setRewardCompleted(std::int32_t stageIndex) {
    if (RulerHatchMarkControl* mark = markOf(stageIndex)) mark->setCompleted();
}

void RulerControl::listenToMark(RulerHatchMarkControl& mark, bool listen) {
    const auto found = _markListeners.find(&mark);
    // The previous listener goes first in either case, so a mark has at most one however often
    // `init` runs.
    if (found != _markListeners.end()) {
        mark.removeEventListener(TouchEvent::TOUCH, found->second);
        _markListeners.erase(found);
    }
    if (!listen) return;
    RulerHatchMarkControl* target = &mark;
    _markListeners[&mark] = mark.addEventListener(TouchEvent::TOUCH, [this, target](const Event& e) {
        const TouchEvent* touch = TouchEvent::from(e);
        if (touch != nullptr && touch->getTouch(*target, TouchPhase::Ended) != nullptr) showRewards(*target);
    });
}

void RulerControl::showRewards(RulerHatchMarkControl& mark) {
    const auto stage = _openStages.find(&mark);
    if (stage == _openStages.end() || !_rewardsBubble || !_eventData) return;
    if (_rewardsContainer) _rewardsContainer->removeChildren();
    // The bubble moves into the container given to `init`, if there is one. This has to happen
    // before the placing below, which converts to the coordinates of the bubble's parent.
    if (_rewardContainer && _rewardsBubble->parent() != _rewardContainer.get()) _rewardContainer->addChild(_rewardsBubble);

    std::vector<std::shared_ptr<RewardPrototype>> rewards;
    if (_eventsController != nullptr) rewards = _eventsController->getEventStageRewards(*_eventData, mark.eventStageNumber());
    const std::int32_t threshold = stage->second ? stageThreshold(*stage->second) : 0;
    if (_hintTF) {
        ILocalization* texts = _services != nullptr ? _services->localization() : nullptr;
        // A stage at 10 with the player at 7 shows 3 levels left; the lower bound keeps the number
        // from going negative.
        const Value left(std::max(0, threshold - _currentLevel));
        _hintTF->setText(texts != nullptr ? texts->getLocalizedText(HINT_KEY, Value::Array{left}) : HINT_KEY);
    }

    RewardView::Services views;
    views.assets = _assetManager;
    IAssetLoader* loader = _assetManager;
    views.fonts = [loader](const std::string& name) { return loader != nullptr ? loader->core().getFont(name) : nullptr; };
    const ILocalization* texts = _services != nullptr ? _services->localization() : nullptr;
    double position = -50;
    double offset = 0;
    bool measured = false;
    std::vector<std::shared_ptr<RewardView>> used;
    for (const auto& reward : rewards) {
        if (!reward) continue;
        std::shared_ptr<RewardView> view;
        for (const auto& kept : _rewardViews) {
            // A view already placed in this row can't serve twice, so two rewards of the same type
            // and subtype get two views. Views are kept between bubbles and only their amount is
            // set anew.
            if (std::find(used.begin(), used.end(), kept) != used.end()) continue;
            if (kept->rewardPrototype().getType() == reward->getType() && kept->rewardPrototype().getSubtype() == reward->getSubtype()) {
                view = kept;
                break;
            }
        }
        if (!view) {
            view = std::make_shared<RewardView>(views, *reward, texts, BUBBLE_TEXT_COLOR, false);
            _rewardViews.push_back(view);
        }
        used.push_back(view);
        if (!measured) {
            // The first view is measured with amount 0, and the offset taken from it applies to
            // the whole row.
            view->setAmount(0);
            offset = view->layoutWidth() / 2 - 5;
            measured = true;
        }
        view->setX(position + offset);
        view->setAmount(reward->getValue());
        if (_rewardsContainer) _rewardsContainer->addChild(view);
        view->playAppear();
        // Advances by the width with the real amount set. Views 60 and 80 wide take the position
        // from -50 to 20 and then to 110, the last step including a gap of 10 after the final
        // view.
        position += 10 + view->layoutWidth();
    }
    // The row may be drawn smaller than its views: the bubble measures it in its own units.
    const double rowScale = _rewardsContainer && _rewardsContainer->scaleX() > 0 ? _rewardsContainer->scaleX() : 1;
    const double w = position * rowScale;
    const double hintWidth = _hintTF ? _hintTF->width() : 0;
    // The wider of row and hint decides the size. At position 110, row scale 0.5 and a hint 200
    // wide, `w` is 55 and `b` is 150, so the background starts at -210 and is 250 wide. Its right
    // edge stays at 40 whatever `b` is: the bubble grows to the left.
    const double b = std::max(w, hintWidth - 50);
    const double bgX = -b - 60, bgW = b + 100;
    if (_rewardsBg) {
        _rewardsBg->setX(bgX);
        _rewardsBg->setSize(bgW, _rewardsBg->height() / (_rewardsBg->scaleY() != 0 ? _rewardsBg->scaleY() : 1));
    }
    const double centre = bgX + bgW / 2;
    // The row spans -50 to `position` - 10 in its own units, and the middle of that span is moved
    // onto the background's centre. In the example above the centre is -85 and the row goes to -85
    // - 50 * 0.5 / 2 = -97.5.
    if (_rewardsContainer) _rewardsContainer->setX(centre - (-50 + position - 10) * rowScale / 2);
    if (_hintTF) _hintTF->setX(centre - hintWidth / 2);

    // Beside the mark's reward picture, in whichever container holds the bubble.
    const Point local = mark.getRewardLocalPos();
    const Point rewardLeft = mark.localToGlobal(Point{local.x - (mark.currentReward() ? mark.currentReward()->pivotX() : 0), local.y});
    const Point at = rewardLeft - Point{15, 0};
    DisplayObjectContainer* holder = _rewardsBubble->parent();
    const Point placed = holder != nullptr ? holder->globalToLocal(at) : at;
    _rewardsBubble->setPosition(placed.x, placed.y);
    _rewardsBubble->setVisible(true);

    // Opening another mark's bubble drops the earlier delay or listener, since only one id of each
    // is remembered.
    stopBubbleListening();
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    Stage* stageRoot = _services != nullptr ? _services->stage : nullptr;
    // Without a scheduler or a stage no closing touch is awaited, and the bubble stays until the
    // next `init` hides it.
    if (scheduler == nullptr || stageRoot == nullptr) return;
    // Listening starts a moment later so that the touch that opened the bubble doesn't count as
    // the one that closes it.
    _bubbleDelay = scheduler->delayCall(BUBBLE_LISTEN_DELAY, [this, stageRoot] {
        _bubbleDelay = 0;
        _stageListener = stageRoot->addEventListener(TouchEvent::TOUCH, [this, stageRoot](const Event& e) {
            const TouchEvent* touch = TouchEvent::from(e);
            if (touch == nullptr || touch->getTouch(*stageRoot, TouchPhase::Ended) == nullptr) return;
            hideBubble();
        });
    });
}

void RulerControl::hideBubble() {
    stopBubbleListening();
    if (_rewardsBubble) _rewardsBubble->setVisible(false);
}

void RulerControl::stopBubbleListening() {
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    // The bubble may be still in its delay or already listening. Both cases are handled, and the
    // ids return to 0 so that calling this again does nothing.
    if (scheduler != nullptr && _bubbleDelay != 0) scheduler->cancel(_bubbleDelay);
    _bubbleDelay = 0;
    if (_stageListener != 0 && _services != nullptr && _services->stage != nullptr) {
        _services->stage->removeEventListener(TouchEvent::TOUCH, _stageListener);
    }
    _stageListener = 0;
}

bool RulerControl::tableShown() const { return _ruler_table && _ruler_table->visible(); }

void RulerControl::dispose() {
    stopBubbleListening();
    for (const auto& view : _rewardViews) view->removeFromParent(true);
    _rewardViews.clear();
    BaseControl::dispose();
}

} // namespace wsp
