/*
 * Moves a display object along a line with a wobble added, one scheduler tick at a time. start()
 * and restart() aim the flight, store the animator's own reference in _self and join the
 * scheduler; advanceTime() then places the object until arrive() or cancel() leaves the scheduler
 * and drops that reference. A null _target marks the flight as over.
 */
#include "scene/LinearAnimator.h"

#include <cmath>
#include <numbers>

#include "platform/anim/Scheduler.h"
#include "platform/display/DisplayObject.h"

namespace wsp {

namespace {
constexpr double kWobbleRadius = 70; // one cell
constexpr double kWobbleStep = 0.05; // radians per tick, whatever the tick's length
} // namespace

std::shared_ptr<LinearAnimator> LinearAnimator::start(Scheduler& scheduler, std::shared_ptr<DisplayObject> target,
                                                      std::int32_t targetX, std::int32_t targetY, double time,
                                                      const Random& random) {
    auto animator = std::make_shared<LinearAnimator>(scheduler, std::move(target), targetX, targetY, time, random);
    animator->_self = animator;
    scheduler.add(animator);
    return animator;
}

LinearAnimator::LinearAnimator(Scheduler& scheduler, std::shared_ptr<DisplayObject> target, std::int32_t targetX,
                               std::int32_t targetY, double time, const Random& random)
    : _scheduler(scheduler), _target(std::move(target)), _targetX(targetX), _targetY(targetY), _time(time) {
    aim(random);
}

// The animator must already be owned by a shared_ptr, or shared_from_this() throws. Both clocks
// return to 0 before the new flight is aimed.
void LinearAnimator::restart(std::shared_ptr<DisplayObject> target, std::int32_t targetX, std::int32_t targetY,
                             double time, const Random& random) {
    _target = std::move(target);
    _targetX = targetX;
    _targetY = targetY;
    _time = time;
    _startX = _startY = 0;
    _pathTime = 0;
    _animatorTime = 0;
    _direction = Point{};
    aim(random);
    _self = shared_from_this();
    _scheduler.add(_self);
}

void LinearAnimator::aim(const Random& random) {
    // A random starting angle on the circle, so flights between the same points differ; without a
    // generator it is 0.
    _random = (random ? random() : 0.0) * 2 * std::numbers::pi;
    if (!_target) return;
    _startX = std::trunc(_target->x());
    _startY = std::trunc(_target->y());
    if (_time > 0) {
        _direction = Point{(_targetX - _target->x()) / _time, (_targetY - _target->y()) / _time};
    }
}

void LinearAnimator::advanceTime(double time) {
    if (!_target) return;
    if (_time <= 0) {
        arrive();
        return;
    }
    // Rises to 1 at mid-flight and falls again: in a flight of 2 seconds, 0.5 and 1.5 both give f
    // = 0.5, a radius of 35.
    double f = _pathTime / _time;
    if (f > 0.5) f = 1 - f;
    f = std::max(0.0, f * 2);
    _target->setPosition(_startX + _direction.x * _pathTime + std::cos(_animatorTime + _random) * kWobbleRadius * f,
                         _startY + _direction.y * _pathTime + std::sin(_animatorTime + _random) * kWobbleRadius * f);
    _pathTime += time;
    _animatorTime += kWobbleStep;
    // Stays the last step, as arrive() may destroy this object.
    if (_pathTime >= _time) arrive();
}

void LinearAnimator::cancel() {
    if (!_target) return;
    _target = nullptr;
    _scheduler.remove(this);
    _self.reset();
}

void LinearAnimator::arrive() {
    // Cleared before the removal, so code run by it already sees arrived() as true.
    std::shared_ptr<DisplayObject> target = std::move(_target);
    _target = nullptr;
    target->setPosition(_targetX, _targetY);
    target->removeFromParent(true);
    _scheduler.remove(this);
    // Last: this may be the only reference to the animator.
    _self.reset();
}

} // namespace wsp
