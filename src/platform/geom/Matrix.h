#pragma once

#include <cmath>

#include "platform/geom/Point.h"

namespace wsp {

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
// `a.concat(b)` means "first a, then b", the order in which transforms are applied to points.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix identity() { return {}; }
    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    Point transform(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Point transformVector(Point p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }

    Matrix concat(const Matrix& m) const {
        return {a * m.a + b * m.c,         a * m.b + b * m.d,         c * m.a + d * m.c,
                c * m.b + d * m.d,         tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty};
    }

    double determinant() const { return a * d - b * c; }

    // A degenerate matrix (zero scale) inverts to all zeros, so points collapse instead of becoming NaN.
    Matrix inverted() const {
        const double det = determinant();
        if (det == 0 || !std::isfinite(det)) return {0, 0, 0, 0, 0, 0};
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    bool operator==(const Matrix&) const = default;
};

} // namespace wsp
