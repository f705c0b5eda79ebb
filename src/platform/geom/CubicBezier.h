#pragma once
#include <vector>
#include "platform/geom/Point.h"

namespace wsp {

// A cubic Bezier curve from p0 to p3 with control points p1 and p2, walked either by its own
// parameter t or by distance along it. The arc length is tabulated once (the curve is fixed
// after construction) by Gauss-Legendre quadrature over equal parameter steps; distance-to-t
// inverts the table and refines with Newton steps, so constant-speed walks stay smooth.
class CubicBezier {
public:
    CubicBezier(Point p0, Point p1, Point p2, Point p3, int segments = 64);

    // Point at parameter t (clamped to 0..1).
    Point pointAt(double t) const;
    // First derivative at t.
    Point derivativeAt(double t) const;
    // Length of the whole curve.
    double length() const { return _cumulative.back(); }
    // Length from t = 0 to t.
    double lengthAt(double t) const;
    // Parameter at a distance along the curve (clamped to 0..length).
    double parameterAtLength(double distance) const;
    // Point at a fraction (0..1) of the length: the constant-speed position.
    Point pointAtFraction(double fraction) const;

private:
    double segmentLength(double t0, double t1) const;

    Point _p0, _p1, _p2, _p3;
    std::vector<double> _cumulative; // length at t = i / segments
};

} // namespace wsp
