/*
 * Builds shapes as functions from a point to a signed distance, which a canvas can later sample.
 * The makers (circle, box, polygon and the like) return such a function, and the operators wrap
 * one or two of them in a new one, so a call tree such as intersect(ring(circle(...)), fan) is
 * evaluated afresh at each sampled point. Captures are by value, so a result outlives the
 * arguments it was made from. The corner lists from regular and star become shapes only once
 * passed to polygon.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Canvas.h"

// Signed distances (pixels, negative inside) of the shapes the art is built from, and the few
// operations on them. Each returns a Canvas::Distance so shapes combine freely.
namespace wsp::art::sdf {

using D = Canvas::Distance;
constexpr float PI = std::numbers::pi_v<float>;

struct P {
    float x, y;
};

inline D circle(float cx, float cy, float r) {
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

// The zero line is exact, but away from it the distance is scaled by the smaller radius, so a ring
// or grow on a long ellipse comes out uneven. Both radii must be non-zero.
inline D ellipse(float cx, float cy, float rx, float ry) {
    // Scaled circle distance: exact enough for the soft shapes it is used for.
    return [=](float x, float y) {
        const float k = std::hypot((x - cx) / rx, (y - cy) / ry);
        return (k - 1.0f) * std::min(rx, ry);
    };
}

// hw and hh are half sizes that already include the rounding: box(270, 28, 262, 20, 20) spans x 8
// to 532 and y 8 to 48, with fully round ends.
inline D box(float cx, float cy, float hw, float hh, float radius = 0) {
    return [=](float x, float y) {
        const float qx = std::fabs(x - cx) - hw + radius;
        const float qy = std::fabs(y - cy) - hh + radius;
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

inline D polygon(std::vector<P> v) {
    return [v = std::move(v)](float x, float y) {
        // Holds the squared distance until the root on return.
        float d = 1e9f;
        float s = 1.0f;
        const std::size_t n = v.size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
            const float wx = x - v[i].x, wy = y - v[i].y;
            // Position of the nearest point along the edge, held between its two corners.
            // Neighbouring corners must differ, since the edge's squared length is the divisor.
            const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
            const float bx = wx - ex * t, by = wy - ey * t;
            d = std::min(d, bx * bx + by * by);
            // Flips the sign for each edge crossed by a horizontal line through the point. One end
            // counts and the other does not, so a shared corner is not counted twice, and the
            // corners may run in either direction.
            const bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}

// Regular polygon with n corners on radius r, the first corner at angle `start` (radians).
inline std::vector<P> regular(float cx, float cy, float r, int n, float start) {
    std::vector<P> v;
    for (int i = 0; i < n; ++i) {
        const float a = start + 2 * PI * static_cast<float>(i) / static_cast<float>(n);
        v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return v;
}

inline std::vector<P> star(float cx, float cy, float outer, float inner, int points, float start) {
    std::vector<P> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = start + PI * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return v;
}

inline D segment(float ax, float ay, float bx, float by, float r) {
    return [=](float x, float y) {
        const float px = x - ax, py = y - ay, ex = bx - ax, ey = by - ay;
        const float t = std::clamp((px * ex + py * ey) / std::max(ex * ex + ey * ey, 1e-6f), 0.0f, 1.0f);
        return std::hypot(px - ex * t, py - ey * t) - r;
    };
}

// Keeps a band on both sides of the edge: ring(circle(0, 0, 40), 10) covers radii 30 to 50.
inline D ring(D shape, float halfWidth) {
    return [=](float x, float y) { return std::fabs(shape(x, y)) - halfWidth; };
}
inline D grow(D shape, float by) {
    return [=](float x, float y) { return shape(x, y) - by; };
}
inline D unite(D a, D b) {
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
inline D intersect(D a, D b) {
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
inline D subtract(D a, D b) {
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
inline D shift(D a, float dx, float dy) {
    return [=](float x, float y) { return a(x - dx, y - dy); };
}
// Rotates the shape by `angle` about (cx, cy).
inline D rotate(D a, float cx, float cy, float angle) {
    // The sample point is turned back by the angle, which turns the shape forward.
    const float c = std::cos(-angle), s = std::sin(-angle);
    return [=](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        return a(cx + dx * c - dy * s, cy + dx * s + dy * c);
    };
}
// Rounds corners by shrinking first and growing back.
inline D rounded(D a, float r) {
    return [=](float x, float y) { return a(x, y) - r; };
}

} // namespace wsp::art::sdf
