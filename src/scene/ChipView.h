#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/SchedulerId.h"
#include "platform/events/EventDispatcher.h"
#include "scene/VirtualQuavlePlayer.h"

namespace wsp {

class Library;
class Pools;

// One chip on the board: a shared-player view whose look is chosen from the chip word. It idles
// at random intervals, plays a landing sequence when it falls, shows the move-hint outline and
// the goal mark (two images shared by all chips), and flies out at the end of a won level.
//
// It moves itself along a path of board cells with its own fall model, integrated per tick in
// pixels (no tweens), and reports "moveComplete" one tick after it stands on its last cell: that
// is how the board knows no chip moves any more.
//
// Chip views are never destroyed: the pools make them, and a view gives itself back to the chip
// pool whenever it leaves the stage. dispose() therefore does nothing, so a caller that removes a
// chip with disposal leaves it intact.
class ChipView : public VirtualQuavlePlayer {
public:
    static std::shared_ptr<ChipView> create(Pools& pools, Library* library);
    ChipView(Pools& pools, Library* library);
    ~ChipView() override;

    std::uint32_t data() const { return _data; }
    const std::string& animationName() const { return _animationName; }
    void reset(bool completeTweens) override;
    void setData(std::uint32_t data, std::int32_t queueLength, bool inMatch = false, bool needIdle = false,
                 const std::optional<std::string>& firstAnimation = std::nullopt, bool justCreated = false,
                 bool completeTweens = false);
    void updateCounter(std::uint32_t data);
    bool hasAnimation(const std::string& name) const;
    void activate(const std::string&) {}
    void playAnimation(const std::string& name, bool loop, bool justCreated = false, bool removeOnEnd = false) override;
    void moveTo(const std::vector<std::int32_t>& path);
    void shiftTo();
    void showHint();
    void hideHint(bool done = false);

    void advanceTime(double time) override;
    void render(Painter& painter) override;
    void dispose() override {}
    // Drops every listener that others added; the view's own return to the pool stays.
    void removeForeignListeners();

    bool isMoving() const { return _inMoved; }
    bool isFlying() const { return _flyMode; }
    bool hintShown() const { return _showHint; }
    bool markShown() const { return _showMark; }
    double speed() const { return _speed; }
    double fallPhase() const { return _fallPhase; }
    bool needIdle() const { return _needIdle; }
    std::size_t pendingTargets() const { return _moveTargets.size(); }

private:
    void listenForStageExit();
    void updateIdle(bool justCreated);
    void cancelTimers();
    void scheduleIdle();
    void nextTarget();
    void fallStep();
    void flyStep();
    void startLanding();
    void onLandingComplete();
    void dispatchMoveComplete();
    std::string chooseLook() const;

    Pools& _pools;
    std::weak_ptr<const void> _poolsLifetime;
    Library* _library;
    SchedulerId _idleDelay = 0;
    SchedulerId _animationDelay = 0;
    // The sequence a just-made chip starts again on the next tick; kept here, as a captured copy
    // would not fit the scheduler's inline room.
    std::string _replayName;
    bool _inMatch = false;
    double _fallPhase = 1;
    std::int32_t _targetX = -1;
    std::int32_t _targetY = -1;
    double _speed = 0;
    bool _inMoved = false;
    bool _needIdle = false;
    bool _firstAdded = true;
    bool _showHint = false;
    SchedulerId _hintIdle = 0;
    bool _showMark = false;
    bool _flyMode = false;
    double _flyDirectionX = 0;
    double _flyDirectionY = 0;
    double _flyTurnCos = 1;
    double _flyTurnSin = 0;
    std::uint32_t _data = 0;
    std::string _animationName;
    std::vector<std::int32_t> _moveTargets;
    std::size_t _moveHead = 0;
    ListenerId _landingListener = 0;
    SchedulerId _moveCompleteCall = 0;
};

} // namespace wsp
