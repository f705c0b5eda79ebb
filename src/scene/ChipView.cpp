/*
 * Draws and moves one pooled board chip from a packed data word. setData() wipes the previous use
 * through reset(), picks a look name, takes its player from the pools, starts the idle sequence if
 * wanted and joins the scheduler last. From then on advanceTime() drives either the fall along
 * _moveTargets or the fly-out, while idle, replay, hint and completion steps run as scheduler
 * calls whose ids are kept so they can be cancelled. Each playAnimation() drops the pending idle
 * and hint timers, so sequences replace one another. Leaving the stage hands the view back to the
 * chip pool.
 */
#include "scene/ChipView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/BitwiseMasks.h"
#include "core/animation/QuavlePlayer.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "scene/ChipViewEvent.h"
#include "scene/Pools.h"

namespace wsp {

namespace {

// Rows and columns of an index, floored so that a cell above the board stays above it.
std::int32_t columnOf(std::int32_t index, std::int32_t width) {
    // In C++ the remainder takes the sign of the dividend, so index -3 on a 9-wide board gives -3
    // and is lifted to column 6.
    const std::int32_t c = index % width;
    return c < 0 ? c + width : c;
}

std::int32_t rowOf(std::int32_t index, std::int32_t width) {
    // Taking the column off first makes the division exact: index -3 at width 9 is (-3 - 6) / 9 =
    // -1, where -3 / 9 would give row 0.
    return (index - columnOf(index, width)) / width;
}

constexpr double kFlyOutStage = 1024;

} // namespace

// The stage-exit handler calls shared_from_this(), so the view must be owned by a shared_ptr. A
// chip built by the constructor alone also lacks its own two listeners.
std::shared_ptr<ChipView> ChipView::create(Pools& pools, Library* library) {
    auto chip = std::make_shared<ChipView>(pools, library);
    chip->listenForStageExit();
    return chip;
}

ChipView::ChipView(Pools& pools, Library* library)
    : VirtualQuavlePlayer(pools.scheduler(), nullptr, nullptr), _pools(pools), _poolsLifetime(pools.lifetime()),
      _library(library) {
    _animationName.reserve(24);
    // Clearing a vector keeps its capacity, so later paths of up to 32 cells need no allocation.
    _moveTargets.reserve(32);
    // The board listens for every move and leaves again when it ends: the listener table is
    // made now, while the pools fill, and kept (a dispatcher keeps a type's table once made).
    removeEventListener(ChipViewEvent::MOVE_COMPLETE, addEventListener(ChipViewEvent::MOVE_COMPLETE, [](const Event&) {}));
    // The two shared images exist before the first chip draws.
    _pools.hintImage();
    _pools.markImage();
}

// The call behind _hintIdle captures this view, so it must not outlive it.
ChipView::~ChipView() {
    // The outline's fade is a tween of the shared image, not keyed by this view.
    scheduler().cancel(_hintIdle);
}

void ChipView::listenForStageExit() {
    addEventListener(REMOVED_FROM_STAGE, [this](const Event& event) {
        if (event.target() != this || _poolsLifetime.expired()) return;
        _pools.chipToPOOL(std::static_pointer_cast<ChipView>(shared_from_this()));
    });
    // This handler sees whatever sequence ends; _landingListener, used as a plain 0 or 1 flag,
    // lets through the end that startLanding() waits for.
    addEventListener(PLAY_COMPLETE, [this](const Event&) {
        if (_landingListener != 0) onLandingComplete();
    });
}

void ChipView::removeForeignListeners() {
    removeEventListeners();
    listenForStageExit();
}

// This also ends the hint: _hintIdle holds either its display timer or its fade tween, and the
// outline stops being drawn at once.
void ChipView::cancelTimers() {
    Scheduler& s = scheduler();
    s.cancel(_idleDelay);
    s.cancel(_animationDelay);
    s.cancel(_hintIdle);
    _idleDelay = _animationDelay = _hintIdle = 0;
    _showHint = false;
}

void ChipView::reset(bool completeTweens) {
    VirtualQuavlePlayer::reset(completeTweens);
    setFilter(nullptr);
    setScaleX(1);
    setScaleY(1);
    DisplayObject::setAlpha(1);
    DisplayObject::setRotation(0);
    _targetX = _targetY = -1;
    _speed = 0;
    _data = 0;
    _inMatch = false;
    _needIdle = false;
    _firstAdded = true;
    _fallPhase = 1;
    _inMoved = false;
    _showMark = false;
    _animationName.clear();
    _flyMode = false;
    _landingListener = 0;
    cancelTimers();
    scheduler().cancel(_moveCompleteCall);
    _moveCompleteCall = 0;
    _moveTargets.clear();
    _moveHead = 0;
    // Finishing has to come before removing, since a removed tween can no longer be brought to its
    // end values.
    if (completeTweens) scheduler().finishTweens(this);
    scheduler().removeTweens(this);
    leaveScheduler();
}

// Types 5, 28 and 29 return first, so an additional value of 1 cannot turn them into candy as it
// does the others: type 26 with colour 3 is bomb3, but candy3 when additional is 1. Types without
// a case share the plain look, such as color4.
std::string ChipView::chooseLook() const {
    const std::uint32_t special = BitwiseMasks::getChipSpecialType(_data);
    const std::string colour = std::to_string(BitwiseMasks::getChipColor(_data));
    const bool coloured = BitwiseMasks::getChipColor(_data) > 0;
    const std::uint32_t additional = BitwiseMasks::getAdditionalData(_data);
    switch (special) {
        case 5: return "owl" + colour;
        case 28: return "snake";
        case 29: return "drag" + colour;
        default: break;
    }
    if (special == 30 || additional == 1) return additional == 1 ? "candy" + colour : "candy";
    switch (special) {
        case 27: return "drop_it";
        case 26: return coloured ? "bomb" + colour : "bomb";
        case 25: return coloured ? "cultivation_" + colour : "cultivation_1";
        case 24: return "light frog";
        case 23: return "heavy frog";
        case 22: return "box_" + colour;
        case 31: return "color31";
        case 21: return "bouquet_" + colour;
        case 20: return "2stages";
        case 19: return "in_box_" + colour;
        default: return "color" + colour;
    }
}

void ChipView::setData(std::uint32_t data, std::int32_t, bool inMatch, bool needIdle,
                       const std::optional<std::string>& firstAnimation, bool justCreated, bool completeTweens) {
    // The reset has to come first, as it clears the members set below. An unknown look throws
    // before joinScheduler(), so such a chip stays out of the scheduler.
    reset(completeTweens);
    _inMatch = inMatch;
    _needIdle = needIdle;
    _data = data;
    _animationName = chooseLook();
    // An unknown look throws here; the view is left without a player and draws nothing.
    setAnimation(_pools.animationFromPOOL(_animationName));
    const GamePrototypeConfig& config = _pools.boardConfig();
    // With a pivot of minus half a cell, x and y name the cell's top left corner while the look's
    // origin falls in its middle; the fall model computes its targets as such corners.
    setPivotX(-config.CELL_WIDTH / 2);
    setPivotY(-config.CELL_HEIGHT / 2);
    _showMark = BitwiseMasks::isChipGoal(data);
    // While _firstAdded is true, updateIdle() picks entry sequences such as Transform, in and
    // Grow; it is cleared below so that later idles use the steady ones.
    _firstAdded = true;
    if (_needIdle) {
        if (firstAnimation) {
            playAnimation(*firstAnimation, false, false);
        } else {
            updateIdle(justCreated);
        }
    }
    _firstAdded = false;
    joinScheduler();
}

// Swaps the word without a reset, so look and motion stay and just the sequence is chosen again: a
// coloured bomb going from 4 to 3 plays Stop_3.
void ChipView::updateCounter(std::uint32_t data) {
    _data = data;
    updateIdle(false);
}

bool ChipView::hasAnimation(const std::string& name) const { return animation() && animation()->hasAnimation(name); }

// A type without a case, such as 22, starts nothing and, with the timers already cancelled, gets
// no new idle timer.
void ChipView::updateIdle(bool justCreated) {
    cancelTimers();
    const std::uint32_t special = BitwiseMasks::getChipSpecialType(_data);
    const std::uint32_t colour = BitwiseMasks::getChipColor(_data);
    const std::uint32_t counter = BitwiseMasks::getChipCounter(_data);
    const std::uint32_t additional = BitwiseMasks::getAdditionalData(_data);
    const char* name = nullptr;
    std::string numbered;
    bool loop = false;
    switch (special) {
        case 0:
        case 19:
            // Ropes win over the additional value: a block counter of 2 gives Rope_Idle_2 even
            // when additional is 1.
            if (const std::uint32_t ropes = BitwiseMasks::getChipBlockCounter(_data); ropes > 0) {
                numbered = "Rope_Idle_" + std::to_string(ropes);
            } else if (additional == 1) {
                name = _firstAdded ? "Transform" : "Idle_1";
            } else {
                name = "Idle_1";
            }
            break;
        case 1:
            name = _inMatch ? "Out_Idle_Cross" : "Cross";
            loop = true;
            break;
        case 2:
        case 3:
        case 4:
            name = "Bomb";
            loop = true;
            break;
        case 5:
            name = "Sleep";
            loop = true;
            break;
        case 6:
            name = _pools.boardConfig().deprecateChipRotation && BitwiseMasks::getChipOrientation(_data) == 1 ? "Horizon"
                                                                                                            : "Vertical";
            loop = true;
            break;
        case 31: name = "Idle"; break;
        case 29: name = _firstAdded ? "in" : "Idle"; break;
        case 28: name = "Wake_Idle2"; break;
        case 30: name = "Idle_1"; break;
        case 26:
            if (colour == 0) {
                name = "Stop_6";
            } else if (counter > 0) {
                numbered = "Stop_" + std::to_string(counter);
            } else {
                name = "Out";
            }
            break;
        case 25: name = additional == 3 ? (_firstAdded ? "Grow" : "Idle_2") : "Idle_1"; break;
        case 27:
        case 21: name = "Idle"; break;
        case 24:
        case 23:
            if (_inMatch) {
                name = "Turtle_charge";
                loop = true;
                // Cleared so that the next choice falls back to Idle. The charge loops, and a
                // looping call sets no idle timer.
                _inMatch = false;
            } else {
                name = "Idle";
            }
            break;
        case 20: numbered = "Idle_" + std::to_string(counter); break;
        default: break;
    }
    if (name != nullptr) {
        playAnimation(name, loop, justCreated);
    } else if (!numbered.empty()) {
        playAnimation(numbered, loop, justCreated);
    }
}

void ChipView::playAnimation(const std::string& name, bool loop, bool justCreated, bool removeOnEnd) {
    // Type 31 loops even when one pass is asked for, except in the first call for a just-made
    // chip; the replay on the next tick then loops.
    const bool colourBomb = BitwiseMasks::getChipSpecialType(_data) == 31;
    VirtualQuavlePlayer::playAnimation(name, loop || (colourBomb && !justCreated), false, removeOnEnd);
    cancelTimers();
    if (justCreated) {
        // Starts again from its first frame on the next tick, with the steps below.
        _replayName = name;
        _animationDelay = scheduler().delayCall(Scheduler::CallKey(callKey()), 0.0, [this, loop, removeOnEnd] {
            _animationDelay = 0;
            playAnimation(_replayName, loop, false, removeOnEnd);
        });
        return;
    }
    // The test reads the argument, not the forced loop, so an idling type 31 chip gets a timer
    // too.
    if (_needIdle && !loop) scheduleIdle();
}

void ChipView::scheduleIdle() {
    const GamePrototypeConfig& config = _pools.boardConfig();
    // With a minimum of 10, a random part of 20 and a draw of 0.25, the wait is 15.
    const double delay = config.CHIP_IDLE_MINIMAL_DELAY + _pools.random() * config.CHIP_IDLE_RANDOM_DELAY;
    _idleDelay = scheduler().delayCall(Scheduler::CallKey(callKey()), delay, [this] {
        _idleDelay = 0;
        updateIdle(false);
    });
}

void ChipView::startLanding() {
    const char* name = nullptr;
    switch (BitwiseMasks::getChipSpecialType(_data)) {
        case 0: name = "Land"; break;
        case 2: name = "Land_Bomb"; break;
        case 6: name = BitwiseMasks::getChipOrientation(_data) == 1 ? "Land_Horizon" : "Land_Vertical"; break;
        default: return;
    }
    // A look without that sequence plays nothing and waits for nothing.
    if (!hasAnimation(name)) return;
    playAnimation(name, false);
    _landingListener = 1;
}

// The idle starts on the next tick, outside the player's completion event, and replaces the random
// idle timer that playAnimation() may have set during the landing.
void ChipView::onLandingComplete() {
    _landingListener = 0;
    cancelTimers();
    _idleDelay = scheduler().delayCall(Scheduler::CallKey(callKey()), 0.0, [this] {
        _idleDelay = 0;
        updateIdle(false);
    });
}

// A chip already moving just gets a longer list, which fallStep() reads on reaching its current
// cell.
void ChipView::moveTo(const std::vector<std::int32_t>& path) {
    // All listed cells are taken, so the list can start over: with {5, 14} and _moveHead 2, a new
    // {23} becomes entry 0 and follows once 14 is reached.
    if (_moveHead > 0 && _moveHead == _moveTargets.size()) {
        _moveTargets.clear();
        _moveHead = 0;
    }
    _moveTargets.insert(_moveTargets.end(), path.begin(), path.end());
    if (_inMoved) return;
    const std::int32_t width = std::max(1, _pools.boardConfig().FIELD_WIDTH_CELLS);
    const double cellHeight = _pools.boardConfig().CELL_HEIGHT;
    // Just the row of the last cell is compared with y. If it matches, or the path is empty, the
    // path is dropped and completion is still reported to whoever waits for it.
    if (!path.empty() && rowOf(path.back(), width) * cellHeight != y()) {
        _fallPhase = 1;
        nextTarget();
        return;
    }
    _moveTargets.clear();
    _moveHead = 0;
    dispatchMoveComplete();
}

// Needs at least one cell not yet taken. _fallPhase scales the speed change per tick: positive
// values speed the chip up, negative ones brake it.
void ChipView::nextTarget() {
    const GamePrototypeConfig& config = _pools.boardConfig();
    const std::int32_t width = std::max(1, config.FIELD_WIDTH_CELLS);
    const std::int32_t last = _moveTargets.back();
    const double lastX = columnOf(last, width) * config.CELL_WIDTH;
    const double lastY = rowOf(last, width) * config.CELL_HEIGHT;
    // The phase changes only in the last cell's column. With 60-pixel cells, a chip 180 above its
    // end gets phase 2 and full speed; one cell on, 120 remain, so the landing starts and it
    // brakes at -1.2. A whole drop of 60 takes the short branch instead.
    if (x() == lastX) {
        const double down = lastY - y();
        if (_fallPhase == 1 && lastY != y()) {
            if (down > 100) {
                _fallPhase = 2;
                _speed = config.FALL_MAXIMAL_SPEED;
            } else {
                startLanding();
                _fallPhase = -0.4;
                _speed = config.FALL_MAXIMAL_SPEED * 0.4;
            }
        } else if (_fallPhase == 2 && down < 160) {
            startLanding();
            _fallPhase = -1.2;
        }
    }
    const std::int32_t next = _moveTargets[_moveHead++];
    _targetX = columnOf(next, width) * config.CELL_WIDTH;
    _targetY = rowOf(next, width) * config.CELL_HEIGHT;
    _inMoved = true;
}

// Moves by the speed left from the previous tick and then updates it, so a chip starting at speed
// 0 stands still for one tick.
void ChipView::fallStep() {
    const GamePrototypeConfig& config = _pools.boardConfig();
    double px = x(), py = y();
    const double tx = _targetX, ty = _targetY;
    if (px < tx) {
        // The clamp stops exactly on the target, which the equality test below depends on.
        px = std::min(px + _speed, tx);
    } else if (px > tx) {
        px = std::max(px - _speed, tx);
    }
    if (py < ty) {
        py = std::min(py + _speed, ty);
    } else if (py > ty) {
        py = std::max(py - _speed, ty);
    }
    setPosition(px, py);
    // With limits 2 and 20, a step of 0.5 and phase -1.2, speed 10 becomes 9.4.
    _speed = std::min(config.FALL_MAXIMAL_SPEED,
                      std::max(config.FALL_MINIMAL_SPEED, _speed + config.FALL_ANIMATION_TIME * _fallPhase));
    if (px != tx || py != ty) return;
    _inMoved = false;
    if (_moveHead < _moveTargets.size()) {
        nextTarget();
        return;
    }
    _moveTargets.clear();
    _moveHead = 0;
    _speed = 0;
    _fallPhase = 1;
    dispatchMoveComplete();
}

void ChipView::dispatchMoveComplete() {
    // Leaves one pending report when a second move ends before the first was reported.
    scheduler().cancel(_moveCompleteCall);
    _moveCompleteCall = scheduler().delayCall(Scheduler::CallKey(callKey()), 0.0, [this] {
        _moveCompleteCall = 0;
        // Keeps the view alive through the dispatch, as a listener may drop the last other
        // reference.
        auto keep = shared_from_this();
        ChipViewEvent event(ChipViewEvent::MOVE_COMPLETE, false, this);
        dispatchEvent(event);
    });
}

void ChipView::shiftTo() {
    cancelTimers();
    const GamePrototypeConfig& config = _pools.boardConfig();
    const double halfW = config.CELL_WIDTH / 2, halfH = config.CELL_HEIGHT / 2;
    setPivotX(halfW);
    setPivotY(halfH);
    setPosition(x() + halfW, y() + halfH);
    _flyMode = true;
    const double angle = _pools.random() * 2 * std::numbers::pi;
    _flyDirectionX = std::cos(angle);
    _flyDirectionY = std::sin(angle);
    playAnimation("FlyOut", true);
    _speed = config.FLYOUT_ANIMATION_START_SPEED;
    // Makes moveTo() merely queue its cells; advanceTime() tests _flyMode first, so the fall model
    // does not run.
    _inMoved = true;
    // A draw between 0 and 1 turns the course by at most 0.01 radians a tick either way.
    const double turn = (_pools.random() - 0.5) * 0.02;
    _flyTurnCos = std::cos(turn);
    _flyTurnSin = std::sin(turn);
}

void ChipView::flyStep() {
    setPosition(x() + _flyDirectionX * _speed, y() + _flyDirectionY * _speed);
    // The added quarter turn gives rotation 0 for a chip flying up: direction (0, -1) has the
    // angle -pi/2.
    DisplayObject::setRotation(std::atan2(_flyDirectionY, _flyDirectionX) + std::numbers::pi / 2);
    const double dx = _flyDirectionX * _flyTurnCos - _flyDirectionY * _flyTurnSin;
    const double dy = _flyDirectionX * _flyTurnSin + _flyDirectionY * _flyTurnCos;
    _flyDirectionX = dx;
    _flyDirectionY = dy;
    // A start speed of 10 gives steps of 10, 13, 16 and so on.
    _speed += _pools.boardConfig().FLYOUT_ANIMATION_START_SPEED * 0.3;
    // The chip flies on unseen; reset() brings its alpha back to 1.
    if (x() < 0 || x() > kFlyOutStage || y() < 0 || y() > kFlyOutStage) DisplayObject::setAlpha(0);
}

void ChipView::showHint() {
    scheduler().cancel(_hintIdle);
    _hintIdle = 0;
    _showHint = true;
    const GamePrototypeConfig& config = _pools.boardConfig();
    if (const std::shared_ptr<Image>& hint = _pools.hintImage()) {
        scheduler().tween(hint, config.FALL_ANIMATION_TIME).animate("alpha", 1);
        scheduler().tween(hint, 5 * config.FALL_ANIMATION_TIME).animate("rotation", hint->rotation() + std::numbers::pi);
    }
    _hintIdle = scheduler().delayCall(Scheduler::CallKey(callKey()), 3 * config.HINT_ANIMATION_TIME, [this] {
        _hintIdle = 0;
        hideHint(false);
    });
}

// Works in two calls: false starts the fade, and true, sent when the fade completes, stops the
// drawing. _hintIdle takes over the tween's id so that cancelTimers() can stop it.
void ChipView::hideHint(bool done) {
    if (done) {
        _showHint = false;
        return;
    }
    scheduler().cancel(_hintIdle);
    _hintIdle = 0;
    const std::shared_ptr<Image>& hint = _pools.hintImage();
    if (!hint) {
        _showHint = false;
        return;
    }
    Tween& fade = scheduler().tween(hint, 2 * _pools.boardConfig().FALL_ANIMATION_TIME).animate("alpha", 0);
    fade.onComplete([this] {
        _hintIdle = 0;
        hideHint(true);
    });
    _hintIdle = fade.id();
}

void ChipView::advanceTime(double time) {
    // The motion steps read the board config through _pools, so none may run once the pools'
    // lifetime has expired.
    if (_poolsLifetime.expired()) return;
    VirtualQuavlePlayer::advanceTime(time);
    if (_flyMode) {
        flyStep();
    } else if (_inMoved) {
        fallStep();
    }
}

void ChipView::render(Painter& painter) {
    if (_poolsLifetime.expired()) return;
    if (_showHint) {
        if (const std::shared_ptr<Image>& hint = _pools.hintImage()) renderShared(painter, *hint);
    }
    renderAnimation(painter);
    if (_showMark) {
        if (const std::shared_ptr<Image>& mark = _pools.markImage()) renderShared(painter, *mark);
    }
}

} // namespace wsp
