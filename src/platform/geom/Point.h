/*
 * A pair of doubles used as position or vector, with component-wise arithmetic, exact comparison
 * and a hypot-based length.
 */
#pragma once

#include <cmath>

namespace wsp {

struct Point {
    double x = 0;
    double y = 0;

    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    Point operator*(double s) const { return {x * s, y * s}; }
    bool operator==(const Point&) const = default;
    double length() const { return std::hypot(x, y); }
};

} // namespace wsp
