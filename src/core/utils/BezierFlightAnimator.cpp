#include "core/utils/BezierFlightAnimator.h"

#include "core/utils/MathUtils.h"
#include "platform/anim/Scheduler.h"

namespace wsp {

std::shared_ptr<BezierFlightAnimator> BezierFlightAnimator::start(Scheduler& scheduler, std::weak_ptr<ITweenTarget> target,
                                                                  double duration, BezierCurve bezier1,
                                                                  std::optional<BezierCurve> bezier2, std::int32_t xOffset,
                                                                  const Random& random) {
    auto animator = std::make_shared<BezierFlightAnimator>(scheduler, std::move(target), duration, std::move(bezier1),
                                                           std::move(bezier2));
    animator->run(xOffset, random);
    return animator;
}

BezierFlightAnimator::BezierFlightAnimator(Scheduler& scheduler, std::weak_ptr<ITweenTarget> target, double duration,
                                           BezierCurve bezier1, std::optional<BezierCurve> bezier2)
    : _scheduler(scheduler), _target(std::move(target)), _duration(duration), _bezier1(std::move(bezier1)),
      _bezier2(std::move(bezier2)) {
    if (_bezier1.cachedLength == 0) _bezier1.length();
    if (_bezier2 && _bezier2->cachedLength == 0) _bezier2->length();
}

BezierFlightAnimator::~BezierFlightAnimator() { _scheduler.removeTweens(this); }

void BezierFlightAnimator::run(std::int32_t xOffset, const Random& random) {
    const double swing = MathUtils::randomRange(-xOffset, xOffset, random);
    const double half = _duration / 2;
    _scheduler.tween(this, half).animate([this] { return displacementX; }, [this](double v) { displacementX = v; }, swing);
    _scheduler.tween(this, half)
        .setDelay(half)
        .animate([this] { return displacementX; }, [this](double v) { displacementX = v; }, 0);
    // Last, so on the final pass it runs after the swing has come back. This tween's callback owns
    // the flight: a scheduler cleared or gone mid-flight (the game closed) takes the flight with it,
    // and a finished flight goes when the scheduler sweeps its ended tweens.
    _scheduler.tween(this, _duration)
        .animate([this] { return _percent; }, [this](double v) { setPercent(v); }, 1)
        .onComplete([self = shared_from_this()] {
            // finish() ends this very tween: the flight must outlive the call.
            const auto flight = self;
            flight->finish();
        });
}

void BezierFlightAnimator::finish() {
    // The flight ends exactly on the end point, whatever the swing's rounding.
    _scheduler.removeTweens(this);
    displacementX = 0;
    setPercent(1);
}

void BezierFlightAnimator::setPercent(double p) {
    _percent = p;
    BezierCurve* curve = &_bezier1;
    double local = p;
    if (_bezier2) {
        if (p < 0.5) {
            local = 2 * p;
        } else {
            curve = &*_bezier2;
            local = 2 * (p - 0.5);
        }
    }
    const double u = curve->getPercentByDistance(curve->cachedLength * local);
    const Point point = curve->getPoint(u);
    if (auto target = _target.lock()) {
        target->setTweenProperty("x", point.x + displacementX);
        target->setTweenProperty("y", point.y);
    }
}

} // namespace wsp
