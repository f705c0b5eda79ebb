#pragma once

#include "platform/geom/Point.h"

namespace wsp {

// The easing curve of camera scrolls and zooms that scenario steps shape with two control points.
// The value is the curve's x at the parameter itself, divided by the line length: no arc-length
// walk (that is platform/geom/CubicBezier), and the control points' y never change the value.
class CubicBezierTweener {
public:
    static constexpr double DEFAULT_LINE_LENGTH = 300;

    void setupCurve(int x1, int y1, int x2, int y2);

    double timePercent = 0;
    double valuePercent() const;

    double userStartNumber = 0;
    double userEndNumber = 0;
    Point userStartPoint;
    Point userEndPoint;
    Point userDiffPoint;

private:
    Point _control1;
    Point _control2;
};

} // namespace wsp
