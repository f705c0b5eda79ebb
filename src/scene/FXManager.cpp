/*
 * Shows the level's passing effects: bursts on a cell, objects flying to a point, background
 * hints, trails and cash. getFunction() turns a numeric id into a closure that unpacks its
 * arguments and calls a show method, which in most cases hands its drawing to later(), to run at
 * once or as a scheduler call keyed to this manager. A drawing checks its layer and cells, takes a
 * view, chip or image, places it and leaves its removal to a sequence, tween or timer. init() has
 * to supply the container first, as effects meant for it draw nothing without one.
 */
#include "scene/FXManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "board/GamePrototypeConfig.h"
#include "core/Logger.h"
#include "core/animation/Movie.h"
#include "core/animation/QuavlePlayer.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "scene/ChipView.h"
#include "scene/GameSceneLayers.h"
#include "scene/LinearAnimator.h"
#include "scene/Pools.h"
#include "scene/RecordArguments.h"
#include "scene/TrailParticleEffect.h"
#include "scene/VirtualQuavlePlayer.h"

namespace wsp {

using namespace record;

namespace {

constexpr const char* LOG_NAME = "FXManager";
constexpr double kPi = 3.141592653589793;
// Seconds of the rune's closing flight to its target; the rest of its total time goes to the way
// to the stage centre.
constexpr double kRuneLastLeg = 0.618;
constexpr double kLinearFlyTime = 0.5;

// Rotation of a direction fly: 0 up, 1 right, 2 down, 3 left.
double directionRotation(std::int32_t direction) {
    // The angles suit art that faces right at rotation 0. With y pointing down, a negative quarter
    // turn faces up; an unknown direction is treated as right.
    switch (direction) {
    case 0: return -kPi / 2;
    case 2: return kPi / 2;
    case 3: return kPi;
    default: return 0;
    }
}

} // namespace

FXManager::FXManager(Pools& pools, GamePrototypeConfig& config, GameSceneLayers& layers, Stage* stage,
                     TrailParticleEffect* trails)
    : _pools(pools), _scheduler(pools.scheduler()), _config(config), _layers(layers), _stage(stage), _trails(trails) {
    FX_POOL.reserve(POOL_SIZE);
}

// Waiting draws capture this manager, so they are dropped by its key. The flights are cancelled as
// well, since their random source calls back into it.
FXManager::~FXManager() {
    _scheduler.removeDelayedCalls(Scheduler::CallKey(this));
    for (const auto& flight : _flights) flight->cancel();
}

// Stores the container and fills the pools ahead of play. The loops top up to a fixed size, so a
// second call adds no views or flights while those are still there.
void FXManager::init(std::shared_ptr<DisplayObjectContainer> container) {
    _container = std::move(container);
    // Effects come and go on the level's container and trails on the stage, each up to its pool
    // at once (and the finale's layer joins the stage): room for them before the first turn.
    if (_container) _container->reserveChildren(static_cast<std::size_t>(_container->numChildren()) + POOL_SIZE);
    if (_stage != nullptr && _trails != nullptr) {
        _stage->reserveChildren(static_cast<std::size_t>(_stage->numChildren()) + TrailParticleEffect::POOL_SIZE + 1);
    }
    while (FX_POOL.size() < POOL_SIZE) FX_POOL.push_back(VirtualQuavlePlayer::create(_scheduler, nullptr, &FX_POOL));
    _pools.prepareImages("diamond", CASH_FLIGHTS);
    // A goal chip's mark flies on every collect of a goal level.
    _pools.prepareStills("label_png", GOAL_MARKS);
    _flights.reserve(FLIGHTS);
    // These flights start without an object; linearAnimator() gives them one through restart().
    while (_flights.size() < FLIGHTS) {
        _flights.push_back(std::make_shared<LinearAnimator>(_scheduler, nullptr, 0, 0, 0, LinearAnimator::Random{}));
    }
}

// The closures capture this manager and must not be called after it is gone. Cell indexes fall
// back to -1, which onBoard() turns down, so a call without its cell logs and draws nothing.
// FXCommandTarget::checkFunction() repeats the upper limit of 18, so a new id has to be added in
// both places.
FXManager::Function FXManager::getFunction(std::uint32_t functionId) {
    switch (functionId) {
    case 0: return [this](Arguments a) { showEffect(textOr(a, 0), textOr(a, 1), integer(a, 2, -1), number(a, 3)); };
    case 1:
        return [this](Arguments a) {
            showDirectionFlyEffect(textOr(a, 0), textOr(a, 1), integer(a, 2, -1), integer(a, 3), number(a, 4),
                                   number(a, 5));
        };
    case 2:
        return [this](Arguments a) {
            showIndexToIndexFlyAnimation(textOr(a, 0), textOr(a, 1), integer(a, 2, -1), integer(a, 3, -1),
                                         number(a, 4), number(a, 5));
        };
    case 3:
        return [this](Arguments a) { showChipEffect(integer(a, 0, -1), integer(a, 1, -1), word(a, 2), number(a, 3)); };
    case 4:
        return [this](Arguments a) { showChipBeeEffect(integer(a, 0, -1), integer(a, 1, -1), word(a, 2), number(a, 3)); };
    case 5:
        return [this](Arguments a) {
            showCollectEffect(integer(a, 0, -1), textOr(a, 1), number(a, 2), number(a, 3), number(a, 4), number(a, 5),
                              textOr(a, 6, "collect"));
        };
    case 6:
        return [this](Arguments a) {
            showRuneCollectEffect(integer(a, 0, -1), textOr(a, 1), number(a, 2), number(a, 3), number(a, 4));
        };
    case 7:
        return [this](Arguments a) {
            showFakeChipEffect(integer(a, 0, -1), word(a, 1), textOr(a, 2), number(a, 3), number(a, 4));
        };
    case 8: return [this](Arguments a) { showMagicEffect(integer(a, 0, -1), number(a, 1)); };
    case 9: return [this](Arguments a) { showLinearBombEffect(integer(a, 0, -1), integer(a, 1, -1), number(a, 2)); };
    case 10: return [this](Arguments a) { showBGEffect(textOr(a, 0), textOr(a, 1), integer(a, 2, -1), number(a, 3)); };
    // The list is borrowed from the arguments. showFigureHint() and showGoalsHint() read it before
    // they return, and delayed draws keep just the cell number.
    case 11: return [this](Arguments a) { showFigureHint(intsRef(a, 0), integer(a, 1)); };
    case 12: return [this](Arguments) { clearBGEffect(); };
    case 13: return [this](Arguments a) { showGoalsHint(intsRef(a, 0)); };
    case 14:
        return [this](Arguments a) { showParticleEffect(textOr(a, 0), integer(a, 1, -1), integer(a, 2), number(a, 3)); };
    case 15:
        return [this](Arguments a) {
            showTrailParticleEffect(number(a, 0), number(a, 1), number(a, 2), number(a, 3), number(a, 4), number(a, 5));
        };
    case 16: return [this](Arguments a) { showCashFlight(integer(a, 0, -1), number(a, 1)); };
    case 17:
        return [this](Arguments a) {
            showIndexToIndexAnimation(textOr(a, 0), textOr(a, 1), integer(a, 2, -1), integer(a, 3, -1), number(a, 4),
                                      number(a, 5));
        };
    case 18: return [this](Arguments a) { showStartBoosterAnimation(integer(a, 0, -1)); };
    default: break;
    }
    throw std::runtime_error("FXManager::getFunction() functionId " + std::to_string(functionId) + " not founded!");
}

// Gives callers a function that flies an object to a point. It reuses the first flight that has
// arrived and adds one when all are busy, so _flights grows to the largest number in the air at
// once. The function captures this manager and must not outlive it.
FXManager::Animator FXManager::linearAnimator() {
    return [this](std::shared_ptr<DisplayObject> object, std::int32_t x, std::int32_t y, double time) {
        const LinearAnimator::Random random = [this] { return _pools.random(); };
        for (const auto& flight : _flights) {
            if (flight->arrived()) {
                flight->restart(std::move(object), x, y, time, random);
                return;
            }
        }
        // Kept too: a busy level's flights are flown again later, and all end with this manager.
        _flights.push_back(LinearAnimator::start(_scheduler, std::move(object), x, y, time, random));
    };
}

// Accepts 0 up to FIELD_AREA - 1. Draws call it before corner() or center(), whose remainder and
// division are not floored for negative indexes.
bool FXManager::onBoard(std::int32_t index) const {
    if (index >= 0 && index < _config.FIELD_AREA) return true;
    log(LOG_NAME, "effect outside the board", index);
    return false;
}

// Top left of a cell in board pixels: on a 9-wide board index 20 is column 2, row 2, so with
// 60-pixel cells it gives (120, 120). The lower limit of 1 on the width avoids a division by zero.
Point FXManager::corner(std::int32_t index) const {
    const std::int32_t width = std::max(1, _config.FIELD_WIDTH_CELLS);
    return {static_cast<double>(index % width * _config.CELL_WIDTH),
            static_cast<double>(index / width * _config.CELL_HEIGHT)};
}

// Dividing by 2.0 keeps the half pixel of an odd cell size: a 75-pixel cell has its middle at
// 37.5.
Point FXManager::center(std::int32_t index) const {
    const Point c = corner(index);
    return {c.x + _config.CELL_WIDTH / 2.0, c.y + _config.CELL_HEIGHT / 2.0};
}

// Draws ask for the layer when they run, so a delayed effect gets the one in place at that time.
// The result is null while neither the effects layer nor the container is set.
DisplayObjectContainer* FXManager::layer() const {
    return _layers.effectsLayer ? _layers.effectsLayer.get() : _container.get();
}

template <class F>
void FXManager::later(double delay, F&& draw) {
    // A delay of zero or less draws inside the call itself, so its effect is on the layer when the
    // show method returns, and anything it throws reaches the caller.
    if (delay <= 0) {
        draw();
        return;
    }
    _scheduler.delayCall(Scheduler::CallKey(this), delay, std::forward<F>(draw));
}

// The player is fetched before a view is taken, so a name that makes the fetch throw costs the
// pool no view.
std::shared_ptr<VirtualQuavlePlayer> FXManager::take(const std::string& movieName) {
    return takeView(_pools.animationFromPOOL(movieName));
}

// Takes views from the front, so the one returned longest ago is used first, and makes a new one
// when none is free. A new view is given FX_POOL as well, so the pool can grow past its starting
// size.
std::shared_ptr<VirtualQuavlePlayer> FXManager::takeView(std::shared_ptr<QuavlePlayer> animation) {
    std::shared_ptr<VirtualQuavlePlayer> view;
    while (!FX_POOL.empty() && !view) {
        view = std::move(FX_POOL.front());
        FX_POOL.erase(FX_POOL.begin());
        // A view disposed twice stands in the pool twice; the copy still in use is skipped.
        if (view->parent() != nullptr) view.reset();
    }
    if (!view) view = VirtualQuavlePlayer::create(_scheduler, nullptr, &FX_POOL);
    view->setAnimation(std::move(animation));
    // A view comes back as its last effect left it, turned, scaled or faded, so these are set
    // anew. Position is left to the caller.
    view->setRotation(0);
    view->setScale(1);
    view->setAlpha(1);
    return view;
}

// Needs a view that already has its player. An empty sequence name is the normal way to ask for
// the whole timeline and is not logged; an unknown one is logged and plays the same way. Flying
// effects pass false for removeOnEnd, because their tween removes the view.
void FXManager::playOnce(VirtualQuavlePlayer& view, const std::string& animationName, bool removeOnEnd) {
    const auto& labels = view.animation()->movie()->frameByAnimation();
    if (animationName.empty() || !labels.contains(animationName)) {
        if (!animationName.empty()) log(LOG_NAME, "no sequence, the whole timeline plays", animationName);
        view.play(false, removeOnEnd);
    } else {
        view.playAnimation(animationName, false, false, removeOnEnd);
    }
}

void FXManager::burst(DisplayObjectContainer* into, const std::string& movieName, const std::string& animationName,
                      std::int32_t index, double rotation) {
    // Checked before take(), so a refused effect does not draw a view from the pool.
    if (into == nullptr || !onBoard(index)) return;
    auto view = take(movieName);
    const Point c = center(index);
    view->setPosition(c.x, c.y);
    view->setRotation(rotation);
    // The view joins its parent before it plays, and the sequence removes it again at its end.
    into->addChild(view);
    playOnce(*view, animationName, true);
}

// Tweens x and y together, in the coordinates of the object's parent, and then removes the object
// with disposal, which is how a pooled view gets back to FX_POOL. The callback holds a plain
// pointer, so the object must still be alive when the tween completes.
void FXManager::flyAndDispose(const std::shared_ptr<DisplayObject>& object, double x, double y, double time,
                              const char* transition) {
    DisplayObject* raw = object.get();
    _scheduler.tween(object, time, transition).animate("x", x).animate("y", y).onComplete([raw] {
        raw->removeFromParent(true);
    });
}

// Returns one lasting copy per distinct name, so a delayed draw can carry a pointer instead of a
// string. Those pointers are held across later calls, so _names must be a container whose elements
// stay put as it grows, and names must not be erased while draws wait.
const std::string* FXManager::keptName(const std::string& text) {
    for (const std::string& name : _names) {
        if (name == text) return &name;
    }
    return &_names.emplace_back(text);
}

void FXManager::showEffect(const std::string& movieName, const std::string& animationName, std::int32_t index,
                           double delay) {
    const std::string* movie = keptName(movieName);
    const std::string* animation = keptName(animationName);
    later(delay, [this, movie, animation, index] { burst(_container.get(), *movie, *animation, index, 0); });
}

// The view stays on its cell and is merely turned; any movement has to come from the movie itself.
// The unnamed time parameter has no effect.
void FXManager::showDirectionFlyEffect(const std::string& movieName, const std::string& animationName,
                                       std::int32_t index, std::int32_t direction, double, double delay) {
    const std::string* movie = keptName(movieName);
    const std::string* animation = keptName(animationName);
    later(delay, [this, movie, animation, index, direction] {
        burst(_container.get(), *movie, *animation, index, directionRotation(direction));
    });
}

void FXManager::showIndexToIndexFlyAnimation(const std::string& movieName, const std::string& animationName,
                                             std::int32_t fromIndex, std::int32_t toIndex, double time, double delay) {
    const std::string* movie = keptName(movieName);
    const std::string* animation = keptName(animationName);
    later(delay, [this, movie, animation, fromIndex, toIndex, time] {
        // These names hide the parameters of the method, which are references that may be gone by
        // the time a delayed draw runs.
        const std::string& movieName = *movie;
        const std::string& animationName = *animation;
        if (!_container || !onBoard(fromIndex) || !onBoard(toIndex)) return;
        auto view = take(movieName);
        const Point from = center(fromIndex), to = center(toIndex);
        view->setPosition(from.x, from.y);
        // Taking the angle from target to start and subtracting half a turn gives the heading. For
        // a target straight to the right atan2(0, negative) is pi, so the rotation is 0; for one
        // straight below it is -3pi/2, the same as a quarter turn clockwise.
        view->setRotation(std::atan2(from.y - to.y, from.x - to.x) - kPi);
        _container->addChild(view);
        // The sequence may end before the flight does, so it must not remove the view;
        // flyAndDispose() does that on arrival.
        playOnce(*view, animationName, false);
        flyAndDispose(view, to.x, to.y, time);
    });
}

// Flies like showIndexToIndexFlyAnimation(), but the view keeps rotation 0 and gets a newly
// created player.
void FXManager::showIndexToIndexAnimation(const std::string& movieName, const std::string& animationName,
                                          std::int32_t fromIndex, std::int32_t toIndex, double time, double delay) {
    const std::string* movie = keptName(movieName);
    const std::string* animation = keptName(animationName);
    later(delay, [this, movie, animation, fromIndex, toIndex, time] {
        const std::string& movieName = *movie;
        const std::string& animationName = *animation;
        if (!_container || !onBoard(fromIndex) || !onBoard(toIndex)) return;
        auto view = take(movieName);
        // Replaces the player that take() fetched from the pool with one made for this flight.
        view->setAnimation(_pools.createAnimation(movieName));
        const Point from = center(fromIndex), to = center(toIndex);
        view->setPosition(from.x, from.y);
        _container->addChild(view);
        playOnce(*view, animationName, false);
        flyAndDispose(view, to.x, to.y, time);
    });
}

// The caller must have checked the container and the index. The chip goes to the cell's corner,
// not its centre, because ChipView's pivot of minus half a cell already centres the look. With
// needIdle false it starts no sequence of its own.
std::shared_ptr<ChipView> FXManager::chipAt(std::int32_t index, std::uint32_t data) {
    auto chip = _pools.chipFromPOOL();
    chip->setData(data, 0, false, false);
    const Point at = corner(index);
    chip->setPosition(at.x, at.y);
    _container->addChild(chip);
    return chip;
}

void FXManager::showChipEffect(std::int32_t fromIndex, std::int32_t toIndex, std::uint32_t data, double delay) {
    later(delay, [=, this] {
        if (!_container || !onBoard(fromIndex) || !onBoard(toIndex)) return;
        auto chip = chipAt(fromIndex, data);
        const Point to = corner(toIndex);
        DisplayObject* raw = chip.get();
        _scheduler.tween(chip, _config.CHIP_ANIMATION_SPEED).animate("x", to.x).animate("y", to.y).onComplete([raw] {
            // Removal without disposal is enough for a chip: its own stage-exit listener returns
            // it to the chip pool.
            raw->removeFromParent();
        });
    });
}

void FXManager::showChipBeeEffect(std::int32_t fromIndex, std::int32_t toIndex, std::uint32_t data, double delay) {
    later(delay, [=, this] {
        if (!_container || !onBoard(fromIndex) || !onBoard(toIndex)) return;
        auto chip = chipAt(fromIndex, data);
        const Point to = corner(toIndex);
        // This is just the looping sequence, without ChipView::shiftTo(), so the chip's own
        // fly-out motion stays off and the linear flight alone moves it.
        chip->playAnimation("FlyOut", true);
        linearAnimator()(chip, static_cast<std::int32_t>(to.x), static_cast<std::int32_t>(to.y),
                         _config.OWL_ANIMATION_TIME);
    });
}

// Flies a movie, or a still image where the library has no such movie, from a cell to a point in
// the layer's coordinates. A movie loops for the whole flight, over the named sequence if it has
// one and over the full timeline otherwise.
void FXManager::showCollectEffect(std::int32_t index, const std::string& movieName, double targetX, double targetY,
                                  double time, double delay, const std::string& animationName, Animator animator) {
    later(delay, [=, this] {
        DisplayObjectContainer* into = layer();
        if (into == nullptr || !onBoard(index)) return;
        std::shared_ptr<DisplayObject> item;
        if (_pools.isMovie(movieName)) {
            auto view = take(movieName);
            if (animationName.empty() || !view->animation()->movie()->frameByAnimation().contains(animationName)) {
                view->play(true);
            } else {
                view->playAnimation(animationName, true);
            }
            item = view;
        } else {
            // Not a movie of the field library: a still image of that name flies.
            item = _pools.stillImage(movieName);
        }
        const Point c = center(index);
        item->setPosition(c.x, c.y);
        into->addChild(item);
        if (animator) {
            // Longer ways take longer, and sideways distance weighs more than height: with time
            // 0.5, 450 pixels across and 850 down, the flight lasts 0.5 + 0.5 + 0.5 = 1.5 seconds.
            // Without an animator, time is not used and the config's fixed collect time applies.
            const double flight = time + std::abs(c.y - targetY) / 1700 + std::abs(c.x - targetX) / 900;
            animator(item, static_cast<std::int32_t>(targetX), static_cast<std::int32_t>(targetY), flight);
        } else {
            flyAndDispose(item, targetX, targetY, _config.COLLECT_ANIMATION_TIME, "easeIn");
        }
    });
}

// Flies the rune in two legs, first growing toward the middle of the stage, then shrinking into
// its target. A single view carries several tweens at once, and the last of them removes it.
void FXManager::showRuneCollectEffect(std::int32_t index, const std::string& rune, double targetX, double targetY,
                                      double delay) {
    later(delay, [=, this] {
        DisplayObjectContainer* into = layer();
        if (into == nullptr || !onBoard(index)) return;
        auto view = takeView(_pools.runeFromPOOL(rune));
        view->playAnimation("collect", false);
        const Point at = corner(index);
        view->setPosition(at.x, at.y);
        into->addChild(view);
        const double total = _config.COLLECT_ANIMATION_TIME + _config.COLLECT_RUNE_ADDITIONAL_ANIMATION_TIME;
        // A total of 1.618 seconds leaves 1.0 for the first leg. The two config times must add up
        // to more than the last leg, or nothing is left for this one.
        const double first = total - kRuneLastLeg;
        const double stageW = _stage != nullptr ? _stage->stageWidth() : 0;
        const double stageH = _stage != nullptr ? _stage->stageHeight() : 0;
        // Subtracting the layer's offset turns the stage centre into a layer position: a 1000-wide
        // stage and a layer at x 200 give 300. The layer's scale is not part of this sum.
        _scheduler.tween(view, first, "easeOut").animate("x", stageW / 2 - into->x());
        // Growth is done after 65 percent of the leg, so the rune holds its full size for the rest
        // of it. Opposite easings for x and y bend the path into a curve.
        _scheduler.tween(view, first * 0.65, "easeIn").animate("scaleX", 2.5).animate("scaleY", 2.5);
        _scheduler.tween(view, first, "easeIn").animate("y", stageH / 2 - into->y());
        DisplayObject* raw = view.get();
        // Delayed by the length of the first leg, because both legs animate x, y and scale and
        // would otherwise pull against each other.
        _scheduler.tween(view, kRuneLastLeg, "easeIn")
            .animate("x", targetX)
            .animate("y", targetY)
            .animate("scaleX", 1)
            .animate("scaleY", 1)
            .setDelay(first)
            .onComplete([raw] { raw->removeFromParent(true); });
    });
}

void FXManager::showFakeChipEffect(std::int32_t index, std::uint32_t data, const std::string& animationName,
                                   double time, double delay) {
    later(delay, [=, this] {
        if (!_container || !onBoard(index)) return;
        auto chip = chipAt(index, data);
        chip->playAnimation(animationName, true);
        std::weak_ptr<ChipView> weak = chip;
        // The time counts from the drawing, not from the call: delay 1 and time 2 remove the chip
        // 3 seconds after the call. The weak pointer keeps this timer from prolonging the chip's
        // life.
        _scheduler.delayCall(Scheduler::CallKey(this), time, [weak] {
            if (auto c = weak.lock()) c->removeFromParent();
        });
    });
}

// Draws at once, without a delay. The flying part lives in the layer and the trail on the stage,
// so each end point is converted into the other's space, and both get the same time so that they
// travel together.
void FXManager::showMagicEffect(std::int32_t index, double time) {
    DisplayObjectContainer* into = layer();
    if (into == nullptr || !onBoard(index)) return;
    auto view = take("efflypart");
    // The point is the stage's; the layer may be moved and scaled with the board.
    const Point from = into->globalToLocal(Point{_config.magicFromPoint.x, _config.magicFromPoint.y});
    const Point to = center(index);
    view->setPosition(from.x, from.y);
    view->setRotation(std::atan2(from.y - to.y, from.x - to.x) - kPi);
    into->addChild(view);
    view->play(true);
    flyAndDispose(view, to.x, to.y, time);
    const Point stageTo = into->localToGlobal(to);
    showTrailParticleEffect(_config.magicFromPoint.x, _config.magicFromPoint.y, stageTo.x, stageTo.y, time, 0);
}

void FXManager::showLinearBombEffect(std::int32_t index, std::int32_t orientation, double delay) {
    // Orientation 0 is a vertical strip with arms up and down, 1 a horizontal one with arms right
    // and left; other values draw nothing. All three parts get the same delay, so they appear
    // together.
    if (orientation == 0) {
        showEffect("efver", "", index, delay);
        showDirectionFlyEffect("effly1", "", index, 0, kLinearFlyTime, delay);
        showDirectionFlyEffect("effly1", "", index, 2, kLinearFlyTime, delay);
    } else if (orientation == 1) {
        showEffect("efhor", "", index, delay);
        showDirectionFlyEffect("effly1", "", index, 1, kLinearFlyTime, delay);
        showDirectionFlyEffect("effly1", "", index, 3, kLinearFlyTime, delay);
    }
}

void FXManager::showBGEffect(const std::string& movieName, const std::string& animationName, std::int32_t index,
                             double delay) {
    const std::string* movie = keptName(movieName);
    const std::string* animation = keptName(animationName);
    // The background layer is looked up when the draw runs; burst() draws nothing if it is not
    // there.
    later(delay, [this, movie, animation, index] { burst(_layers.backgroundFXLayer.get(), *movie, *animation, index, 0); });
}

// Picks the border image from which of the four neighbours belong to the same figure, read from
// startIndex up to the first negative entry. In a figure {10, 11} on a 9-wide board, cell 10 has a
// neighbour just to the right and gets 11, while cell 11 has one to the left and gets 14. Cells
// with all four neighbours need no border and return an empty string.
std::string FXManager::borderPiece(const std::vector<std::int32_t>& indexes, std::int32_t startIndex,
                                   std::int32_t cell, std::int32_t width) {
    auto inFigure = [&](std::int32_t other) {
        for (std::size_t p = static_cast<std::size_t>(std::max(0, startIndex)); p < indexes.size(); ++p) {
            if (indexes[p] < 0) break;
            if (indexes[p] == other) return true;
        }
        return false;
    };
    const bool L = inFigure(cell - 1), R = inFigure(cell + 1), U = inFigure(cell - width), D = inFigure(cell + width);
    if (L && R && U && D) return {};
    // The tests ask what is present, not what is absent, so their order matters: a cell with
    // neighbours above, right and below would match the two-sided test for 3 if that came before
    // this one.
    if (U && R && D) return "1";
    if (L && D && R) return "8";
    if (L && U && R) return "2";
    if (U && L && D) return "4";
    if (U && R) return "3";
    if (R && D) return "9";
    if (L && D) return "12";
    if (L && U) return "6";
    if (U && D) return "5";
    if (L && R) return "10";
    if (R) return "11";
    if (D) return "13";
    if (L) return "14";
    if (U) return "7";
    return "15";
}

void FXManager::showFigureHint(const std::vector<std::int32_t>& indexes, std::int32_t startIndex) {
    const std::int32_t width = std::max(1, _config.FIELD_WIDTH_CELLS);
    for (std::size_t p = static_cast<std::size_t>(std::max(0, startIndex)); p < indexes.size(); ++p) {
        const std::int32_t cell = indexes[p];
        // A negative entry ends the figure, so one list can hold several figures, each reached
        // through its own startIndex. Entries past the board are skipped without ending it.
        if (cell < 0) break;
        if (cell >= _config.FIELD_AREA) continue;
        const std::string piece = borderPiece(indexes, startIndex, cell, width);
        if (!piece.empty()) showBGEffect("hint_border_" + piece, "", cell, 0);
    }
}

// Empties the layer from the end, so no remaining child changes its place. Effects still waiting
// in later() are not on the layer yet and are left alone.
void FXManager::clearBGEffect() {
    const auto& background = _layers.backgroundFXLayer;
    if (!background) return;
    while (background->numChildren() > 0) {
        // The shared pointer keeps the child alive after its removal, so it can still be disposed
        // below.
        std::shared_ptr<DisplayObject> child = background->removeChildAt(background->numChildren() - 1);
        // The effect ends here: a view of the pool goes back to it.
        if (auto view = std::dynamic_pointer_cast<VirtualQuavlePlayer>(child)) view->dispose();
    }
}

// Lets the cells beat one after another in list order. With a step of 0.1 the first draws at once
// and the third after 0.2; skipped entries still use up their turn, and unlike in showFigureHint()
// a negative entry does not end the list.
void FXManager::showGoalsHint(const std::vector<std::int32_t>& indexes) {
    for (std::size_t n = 0; n < indexes.size(); ++n) {
        const std::int32_t cell = indexes[n];
        if (cell < 0 || cell >= _config.FIELD_AREA) continue;
        showBGEffect("cell_beat", "", cell, static_cast<double>(n) * _config.FALL_DELAY_BETWEEN_CHIPS);
    }
}

// Maps effect names to movies; a name not listed here draws nothing. The direction counts for
// linearBombEffect alone, where 0 sends the two arms up and down and other values send them right
// and left.
void FXManager::showParticleEffect(const std::string& effectName, std::int32_t index, std::int32_t direction,
                                   double delay) {
    if (effectName == "bombEffect") {
        showEffect("efbomb", "", index, delay);
    } else if (effectName == "bigBombEffect") {
        showEffect("efbomb11", "", index, delay);
    } else if (effectName == "linearBombEffect") {
        const bool vertical = direction == 0;
        showDirectionFlyEffect("effly1", "", index, vertical ? 0 : 1, 0, delay);
        showDirectionFlyEffect("effly1", "", index, vertical ? 2 : 3, 0, delay);
    } else if (effectName == "simplePuff") {
        showEffect("efcross", "", index, delay);
    } else if (effectName == "beeEffect") {
        showEffect("effowl", "", index, delay);
    }
}

// Points are in stage coordinates, since the trail is created on the stage, and their fractions
// are cut off. Without a stage or a trail effect it does nothing.
void FXManager::showTrailParticleEffect(double fromX, double fromY, double toX, double toY, double duration,
                                        double delay) {
    later(delay, [=, this] {
        if (_trails == nullptr || _stage == nullptr) return;
        _trails->create(*_stage, static_cast<std::int32_t>(fromX), static_cast<std::int32_t>(fromY),
                        static_cast<std::int32_t>(toX), static_cast<std::int32_t>(toY), duration);
    });
}

void FXManager::showAttachedTrailParticleEffect(std::shared_ptr<DisplayObject> target, double duration, double delay) {
    // The copied shared pointer keeps the target alive until the delayed draw has run.
    later(delay, [=, this] {
        if (_trails != nullptr && _stage != nullptr) _trails->createAndAttachToObject(*_stage, target, duration);
    });
}

void FXManager::showCashFlight(std::int32_t index, double time) {
    DisplayObjectContainer* into = layer();
    if (into == nullptr || !onBoard(index)) return;
    std::shared_ptr<Image> diamond = _pools.imageFromPool("diamond");
    if (!diamond) return;
    // Bounds taken in the image's own space are not affected by its scale, so an image that comes
    // back from the pool at half size still gets its pivot in the true middle.
    const Rectangle own = diamond->getBounds(diamond.get());
    diamond->setPivotX(own.width / 2);
    diamond->setPivotY(own.height / 2);
    diamond->setScale(0.5);
    const Point c = center(index);
    diamond->setPosition(c.x, c.y);
    into->addChild(diamond);
    // The cash point is given on the stage; converting it lets the flight end there even when the
    // layer is moved or scaled.
    const Point to = into->globalToLocal(Point{_config.cashPoint.x, _config.cashPoint.y});
    // Back to the pool when it lands: a cascade of cash sends dozens of them.
    // The tween may outlive this manager, not the pools it checks for.
    _scheduler.tween(diamond, time)
        .animate("x", to.x)
        .animate("y", to.y)
        .onComplete([pools = &_pools, alive = _pools.lifetime(), diamond] {
            // One whose layer went meanwhile was disposed with it and is not taken back.
            if (diamond->parent() == nullptr) return;
            // Removed without disposal, because the same image is flown again.
            diamond->removeFromParent();
            if (!alive.expired()) pools->imageToPool("diamond", diamond);
        });
}

void FXManager::showStartBoosterAnimation(std::int32_t index) { showEffect("effowl", "", index, 0); }

void FXManager::showRunBoosterEffect(std::int32_t index, const std::string& animationName, const std::string&,
                                     double delay) {
    // The sequence name serves as the movie name here, and the unnamed text is ignored. The view
    // gets its own new player, plays the whole timeline once and then removes itself.
    later(delay, [=, this] {
        if (!_container || !onBoard(index)) return;
        auto view = take(animationName);
        view->setAnimation(_pools.createAnimation(animationName));
        const Point c = center(index);
        view->setPosition(c.x, c.y);
        _container->addChild(view);
        view->play(false, true);
    });
}

} // namespace wsp
