#pragma once

#include <algorithm>

#include "platform/geom/Point.h"

namespace wsp {

// Axis-aligned rectangle; width and height may be zero (an empty container's bounds are a point).
struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
    bool intersects(const Rectangle& o) const {
        return o.x < right() && o.right() > x && o.y < bottom() && o.bottom() > y;
    }
    Rectangle united(const Rectangle& o) const {
        const double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    Rectangle intersection(const Rectangle& o) const {
        const double l = std::max(x, o.x), t = std::max(y, o.y);
        const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {0, 0, 0, 0};
        return {l, t, r - l, b - t};
    }
    bool operator==(const Rectangle&) const = default;
};

} // namespace wsp
