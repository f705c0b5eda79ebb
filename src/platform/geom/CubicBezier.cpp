/*
 * Evaluates a cubic curve by parameter and by distance. The constructor fills a table of running
 * lengths; the distance methods read it to pick one piece, then integrate or refine inside that
 * piece alone. pointAtFraction chains the steps: fraction to distance, distance to parameter,
 * parameter to point.
 */
#include "platform/geom/CubicBezier.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace wsp {

namespace {
// Five-point Gauss-Legendre nodes and weights on -1..1.
constexpr std::array<double, 5> kNodes{0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                       0.9061798459386640};
constexpr std::array<double, 5> kWeights{0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                         0.2369268850561891, 0.2369268850561891};
} // namespace

CubicBezier::CubicBezier(Point p0, Point p1, Point p2, Point p3, int segments)
    : _p0(p0), _p1(p1), _p2(p2), _p3(p3) {
    // At least one piece keeps the divisions by n defined and gives the table two entries.
    const int n = std::clamp(segments, 1, 4096);
    _cumulative.resize(static_cast<std::size_t>(n) + 1, 0.0);
    for (int i = 0; i < n; ++i) {
        _cumulative[i + 1] = _cumulative[i] + segmentLength(double(i) / n, double(i + 1) / n);
    }
}

Point CubicBezier::pointAt(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * _p0.x + b * _p1.x + c * _p2.x + d * _p3.x, a * _p0.y + b * _p1.y + c * _p2.y + d * _p3.y};
}

Point CubicBezier::derivativeAt(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    const double u = 1 - t;
    const Point d0 = (_p1 - _p0) * (3 * u * u);
    const Point d1 = (_p2 - _p1) * (6 * u * t);
    const Point d2 = (_p3 - _p2) * (3 * t * t);
    return d0 + d1 + d2;
}

double CubicBezier::segmentLength(double t0, double t1) const {
    const double half = (t1 - t0) / 2, mid = (t0 + t1) / 2;
    double sum = 0;
    // Maps each node from -1..1 into t0..t1: for 0.5..0.75, mid is 0.625 and half is 0.125. The
    // final factor half rescales the sum to that width.
    for (std::size_t i = 0; i < kNodes.size(); ++i) sum += kWeights[i] * derivativeAt(mid + half * kNodes[i]).length();
    return sum * half;
}

double CubicBezier::lengthAt(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    const int n = static_cast<int>(_cumulative.size()) - 1;
    // At t = 1 the product equals n, one past the last piece; with 64 pieces the index is held at
    // 63.
    const int i = std::min(static_cast<int>(t * n), n - 1);
    return _cumulative[i] + segmentLength(double(i) / n, t);
}

double CubicBezier::parameterAtLength(double distance) const {
    const double total = length();
    // The negated test also sends NaN to 0.
    if (!(distance > 0) || total <= 0) return 0;
    if (distance >= total) return 1;
    const int n = static_cast<int>(_cumulative.size()) - 1;
    const auto it = std::upper_bound(_cumulative.begin(), _cumulative.end(), distance);
    // upper_bound gives the first entry beyond the distance, so the piece starts one entry
    // earlier.
    const int i = std::clamp(static_cast<int>(it - _cumulative.begin()) - 1, 0, n - 1);
    const double t0 = double(i) / n, t1 = double(i + 1) / n;
    const double span = _cumulative[i + 1] - _cumulative[i];
    double t = span > 0 ? t0 + (t1 - t0) * (distance - _cumulative[i]) / span : t0;
    // Speed is the derivative of length by t, so each step divides the length error by it. The
    // clamp keeps t in the piece, and the speed test avoids dividing by nearly zero where the
    // curve stalls.
    for (int step = 0; step < 4; ++step) {
        const double speed = derivativeAt(t).length();
        if (speed < 1e-12) break;
        t = std::clamp(t - (lengthAt(t) - distance) / speed, t0, t1);
    }
    return t;
}

Point CubicBezier::pointAtFraction(double fraction) const {
    return pointAt(parameterAtLength(std::clamp(fraction, 0.0, 1.0) * length()));
}

} // namespace wsp
