#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/anim/IAnimatable.h"
#include "platform/geom/Point.h"

namespace wsp {

class DisplayObject;
class Scheduler;

// Flies an object in a straight line to a target in a given time, circling around the line with
// a radius that grows from 0 to one cell at mid-flight and back to 0 on arrival; on arrival the
// object stands exactly on the target and is removed from its parent with disposal.
//
// Positions are computed from the time flown before the tick is counted, so the first tick
// leaves the object on its start. A flight time of 0 or less puts the object on the target at
// the first tick (no speed is computed from it). Fire and forget: start() keeps the animator
// alive until it arrives.
class LinearAnimator : public IAnimatable, public std::enable_shared_from_this<LinearAnimator> {
public:
    using Random = std::function<double()>; // uniform in [0, 1)

    static std::shared_ptr<LinearAnimator> start(Scheduler& scheduler, std::shared_ptr<DisplayObject> target,
                                                 std::int32_t targetX, std::int32_t targetY, double time,
                                                 const Random& random);
    LinearAnimator(Scheduler& scheduler, std::shared_ptr<DisplayObject> target, std::int32_t targetX,
                   std::int32_t targetY, double time, const Random& random);

    // Sends an animator that has arrived on a new flight, exactly as start() sends a new one:
    // the effects keep a few and fly them again rather than making one per flight.
    void restart(std::shared_ptr<DisplayObject> target, std::int32_t targetX, std::int32_t targetY, double time,
                 const Random& random);

    void advanceTime(double time) override;
    bool arrived() const { return _target == nullptr; }
    // Ends a flight in the air where it is (its object stays on its parent), so a level closed
    // mid-flight does not keep the animator alive through its own reference.
    void cancel();

private:
    void aim(const Random& random);
    void arrive();

    Scheduler& _scheduler;
    std::shared_ptr<DisplayObject> _target;
    double _startX = 0;
    double _startY = 0;
    std::int32_t _targetX;
    std::int32_t _targetY;
    double _time;
    double _pathTime = 0;
    double _animatorTime = 0;
    Point _direction;
    double _random = 0;
    std::shared_ptr<LinearAnimator> _self;
};

} // namespace wsp
