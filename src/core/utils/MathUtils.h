#pragma once

#include <cmath>
#include <cstdint>
#include <functional>

#include "platform/geom/Point.h"

namespace wsp {

// Small numeric helpers. Chance comes from the caller: random() gives a uniform number in [0, 1).
class MathUtils {
public:
    static std::int32_t sign(double value) { return value == 0 ? 0 : (value < 0 ? -1 : 1); }
    static double randomRange(double min, double max, const std::function<double()>& random) {
        return min + random() * (max - min);
    }
    static double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
    static double diffX(Point a, Point b) { return std::fabs(a.x - b.x); }
    static double diffY(Point a, Point b) { return std::fabs(a.y - b.y); }
};

} // namespace wsp
