#pragma once

#include "platform/geom/Point.h"

namespace wsp {

// A quadratic Bezier curve that can be walked at constant speed: the arc length from the start in
// closed form, and the parameter for a distance by Newton steps on it.
//
// The closed form fails on three kinds of curve, which get exact or numeric answers instead of
// NaN: a straight curve walked evenly (control point at the midpoint: the closed form divides by
// zero) takes the line's length; a straight curve that turns back on itself (a log of 0) and
// nearly such curves are integrated numerically, split where the speed is least; and where the
// speed is 0 (a cusp, where Newton would divide by it) the search bisects instead.
class BezierCurve {
public:
    static constexpr double PRECISION = 0.00001;

    BezierCurve() = default;
    BezierCurve(Point startPos, Point controlPos, Point endPos) : start(startPos), control(controlPos), end(endPos) {}

    // The whole length; stored in cachedLength.
    double length();
    double getSegmentLength(double percent) const;
    double getPercentByDistance(double distance);
    Point getPoint(double percent) const;
    // Length of the derivative at the parameter.
    double speed(double percent) const;

    Point start, control, end;
    double cachedLength = 0;

private:
    double numericLength(double t) const;
};

} // namespace wsp
