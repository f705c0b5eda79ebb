#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/utils/BezierCurve.h"

namespace wsp {

class ITweenTarget;
class Scheduler;

// Moves one object along one curve, or along two in turn (each taking half the duration), at
// constant speed along each, with a sideways swing that grows to a random value by the middle of
// the flight and shrinks back to 0 by its end. Fire and forget: it keeps itself alive until its
// tweens end and holds the target weakly, so a target removed early simply stops being moved.
class BezierFlightAnimator : public std::enable_shared_from_this<BezierFlightAnimator> {
public:
    using Random = std::function<double()>; // uniform in [0, 1)

    static std::shared_ptr<BezierFlightAnimator> start(Scheduler& scheduler, std::weak_ptr<ITweenTarget> target,
                                                       double duration, BezierCurve bezier1,
                                                       std::optional<BezierCurve> bezier2, std::int32_t xOffset,
                                                       const Random& random);
    BezierFlightAnimator(Scheduler& scheduler, std::weak_ptr<ITweenTarget> target, double duration, BezierCurve bezier1,
                         std::optional<BezierCurve> bezier2);
    ~BezierFlightAnimator();

    double percent() const { return _percent; }
    void setPercent(double p);

    double displacementX = 0;

private:
    void run(std::int32_t xOffset, const Random& random);
    void finish();

    Scheduler& _scheduler;
    std::weak_ptr<ITweenTarget> _target;
    double _duration;
    BezierCurve _bezier1;
    std::optional<BezierCurve> _bezier2;
    double _percent = 0;
};

} // namespace wsp
