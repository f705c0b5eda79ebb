/*
 * Provides rectangle tests and combinations on doubles, plus a builder that gathers bounds from
 * points. The builder keeps four edges while it grows and turns them into position and size in
 * result().
 */
#pragma once

#include <algorithm>
#include <limits>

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
    // The left and top edges belong to the rectangle, the right and bottom do not, so a point on
    // the border of two adjoining rectangles falls in one of them.
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < right() && p.y < bottom(); }
    // Strict comparisons: rectangles that merely share an edge do not intersect.
    bool intersects(const Rectangle& o) const {
        return o.x < right() && o.right() > x && o.y < bottom() && o.bottom() > y;
    }
    // A zero-size rectangle still counts as a point here: uniting one at 0,0 with {10, 10, 5, 5}
    // gives {0, 0, 15, 15}.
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

// Grows a rectangle around points (or rectangles) as they come; empty until the first one.
class BoundsBuilder {
public:
    void add(Point p) {
        _left = std::min(_left, p.x);
        _top = std::min(_top, p.y);
        _right = std::max(_right, p.x);
        _bottom = std::max(_bottom, p.y);
    }
    void add(const Rectangle& r) {
        add(Point{r.left(), r.top()});
        add(Point{r.right(), r.bottom()});
    }
    // The starting edges are inverted, left at the largest double and right at the lowest, so the
    // first point replaces all four and this test turns false.
    bool empty() const { return _left > _right; }
    // With nothing added: a zero-size rectangle at `fallback`.
    Rectangle result(Point fallback = {}) const {
        if (empty()) return {fallback.x, fallback.y, 0, 0};
        return {_left, _top, _right - _left, _bottom - _top};
    }

private:
    double _left = std::numeric_limits<double>::max();
    double _top = std::numeric_limits<double>::max();
    double _right = std::numeric_limits<double>::lowest();
    double _bottom = std::numeric_limits<double>::lowest();
};

} // namespace wsp
