/*
 * Evaluates a quadratic curve and its arc length, and inverts that length to find the parameter at
 * a given distance. The inverse search calls the length function repeatedly, which uses a closed
 * form where that is stable and numeric integration of the speed elsewhere. Both routes must
 * measure the same speed, or the search would aim at the wrong distance.
 */
#include "core/utils/BezierCurve.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace wsp {

namespace {

double dot(Point a, Point b) { return a.x * b.x + a.y * b.y; }

// Five-point Gauss-Legendre rule over [lo, hi].
template <class F>
double gauss5(F f, double lo, double hi) {
    static constexpr double x[5] = {0.0, 0.5384693101056831, -0.5384693101056831, 0.9061798459386640, -0.9061798459386640};
    static constexpr double w[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                                    0.2369268850561891};
    const double mid = (lo + hi) / 2, half = (hi - lo) / 2;
    double sum = 0;
    for (int i = 0; i < 5; ++i) sum += w[i] * f(mid + half * x[i]);
    return sum * half;
}

} // namespace

Point BezierCurve::getPoint(double t) const {
    const double u = 1 - t;
    return start * (u * u) + control * (2 * t * u) + end * (t * t);
}

double BezierCurve::speed(double t) const {
    return ((control - start) * (2 * (1 - t)) + (end - control) * (2 * t)).length();
}

// Recomputed on every call, so cachedLength is stale after a point is changed until this or
// getPercentByDistance runs.
double BezierCurve::length() {
    cachedLength = getSegmentLength(1);
    return cachedLength;
}

double BezierCurve::getSegmentLength(double t) const {
    const Point a = control - start;
    const Point b = end - control - a;
    // The derivative is 2(a + bt), so the squared speed is A*t*t + B*t + C, and the length is the
    // integral of its square root.
    const double A = 4 * dot(b, b);
    const double B = 8 * dot(a, b);
    const double C = 4 * dot(a, a);
    const double scale = A + std::fabs(B) + C;
    if (scale == 0) return 0; // all three points coincide
    // The test is relative to scale, so it works alike for tiny and huge curves. Points 0, 5 and
    // 10 on a line give A = 0 and C = 100, hence length 10 at t = 1.
    if (A <= 1e-12 * scale) return t * std::sqrt(C); // an even straight line

    const double s0 = std::sqrt(C);
    // Rounding can push the squared speed just below 0 near a cusp, and the root would then be
    // NaN.
    const double st = std::sqrt(std::max(0.0, A * t * t + B * t + C));
    const double sa = std::sqrt(A);
    const double low = B + 2 * sa * s0;
    const double high = B + 2 * A * t + 2 * sa * st;
    // Near a turn-back the log arguments vanish and cancel: integrate instead.
    if (low <= 1e-9 * scale || high <= 1e-9 * scale) return numericLength(t);
    const double result =
        (2 * sa * ((2 * A * t) * st + B * (st - s0)) + (B * B - 4 * A * C) * (std::log(low) - std::log(high))) /
        (8 * std::pow(A, 1.5));
    return std::isfinite(result) ? result : numericLength(t);
}

double BezierCurve::numericLength(double t) const {
    const Point a = control - start;
    const Point b = end - control - a;
    const double A = 4 * dot(b, b);
    const double B = 8 * dot(a, b);
    auto f = [this](double u) { return speed(u); };
    // The speed has a kink where it is least (0 at a cusp); integrate each side on its own.
    std::vector<double> cuts = {0.0};
    if (A > 0) {
        // The vertex of the squared speed. Points 0, 10 and 0 on a line give A = 1600 and B =
        // -1600, so the cut falls at 0.5, where the curve turns back.
        const double least = -B / (2 * A);
        if (least > 0 && least < t) cuts.push_back(least);
    }
    cuts.push_back(t);
    double total = 0;
    constexpr int pieces = 16;
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double step = (cuts[i + 1] - cuts[i]) / pieces;
        for (int k = 0; k < pieces; ++k) total += gauss5(f, cuts[i] + k * step, cuts[i] + (k + 1) * step);
    }
    return total;
}

double BezierCurve::getPercentByDistance(double distance) {
    const double total = length();
    if (distance <= 0) return 0;
    // Also catches a curve of length 0, so the division below never has a zero divisor.
    if (distance >= total) return 1;
    double lo = 0, hi = 1;
    double t = distance / total;
    double next = t;
    for (int step = 0; step < 101; ++step) {
        const double error = getSegmentLength(t) - distance;
        // Length never falls as t grows, so the sign of the error tells which end of the bracket
        // to move.
        if (error > 0) {
            hi = std::min(hi, t);
        } else {
            lo = std::max(lo, t);
        }
        const double v = speed(t);
        next = v > 1e-12 ? t - error / v : (lo + hi) / 2;
        // A step out of the bracket (near a cusp) falls back to halving it.
        if (!std::isfinite(next) || next <= lo || next >= hi) next = (lo + hi) / 2;
        if (std::fabs(next - t) < PRECISION) return next;
        t = next;
    }
    return next;
}

} // namespace wsp
