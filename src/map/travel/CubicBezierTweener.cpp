/*
 * Evaluates one coordinate of a cubic Bezier curve as an easing value.
 */
#include "map/travel/CubicBezierTweener.h"

namespace wsp {

void CubicBezierTweener::setupCurve(int x1, int y1, int x2, int y2) {
    _control1 = Point{double(x1), double(y1)};
    _control2 = Point{double(x2), double(y2)};
}

double CubicBezierTweener::valuePercent() const {
    const double t = timePercent;
    const double u = 1 - t;
    // Control x values 0 and 300 at t = 0.5 give 112.5 + 37.5 = 150, hence 0.5.
    const double x = 3 * u * u * t * _control1.x + 3 * u * t * t * _control2.x + DEFAULT_LINE_LENGTH * t * t * t;
    return x / DEFAULT_LINE_LENGTH;
}

} // namespace wsp
