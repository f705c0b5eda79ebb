/*
 * Checks the arc length of CubicBezier, and its inverse, against a brute-force sum of chords. The
 * parameterised tests run the same checks on four shapes, among them curves where the speed drops
 * to zero; the plain tests cover clamping, even steps and a curve shrunk to a point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/geom/CubicBezier.h"

namespace wsp {
namespace {

// Reference: a polyline of many small chords.
double polylineLength(const CubicBezier& c, double t1, int steps = 200000) {
    // A chord is never longer than its arc, so the sum approaches the true length from below as
    // steps grows.
    double sum = 0;
    Point prev = c.pointAt(0);
    for (int i = 1; i <= steps; ++i) {
        const Point p = c.pointAt(t1 * i / steps);
        sum += (p - prev).length();
        prev = p;
    }
    return sum;
}

struct CurveCase {
    const char* name;
    Point p0, p1, p2, p3;
};

class CubicBezierCurves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CubicBezierCurves, ArcLengthMatchesNumericIntegration) {
    const CurveCase& k = GetParam();
    const CubicBezier c(k.p0, k.p1, k.p2, k.p3);
    for (double t : {0.1, 0.37, 0.5, 0.81, 1.0}) {
        const double ref = polylineLength(c, t);
        // Relative for long curves, absolute below length 1, so short stretches do not demand
        // impossible precision.
        EXPECT_NEAR(c.lengthAt(t), ref, 1e-4 * std::max(1.0, ref)) << k.name << " t=" << t;
    }
    EXPECT_NEAR(c.length(), polylineLength(c, 1.0), 1e-4 * std::max(1.0, c.length()));
}

TEST_P(CubicBezierCurves, ParameterAtLengthInvertsLength) {
    const CurveCase& k = GetParam();
    const CubicBezier c(k.p0, k.p1, k.p2, k.p3);
    for (double f : {0.0, 0.05, 0.25, 0.5, 0.75, 0.99, 1.0}) {
        const double d = f * c.length();
        // Compares lengths, not parameters: where the curve barely moves, as at the start of
        // "bunched_controls", a tiny change in length means a large one in the parameter.
        EXPECT_NEAR(c.lengthAt(c.parameterAtLength(d)), d, 1e-6 * std::max(1.0, c.length())) << k.name;
    }
}

// "cusp" stands still at t = 0.5, where its derivative is zero. The names become part of the test
// names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CubicBezierCurves,
    ::testing::Values(CurveCase{"straight", {0, 0}, {10, 0}, {20, 0}, {30, 0}},
                      CurveCase{"s_curve", {0, 0}, {100, 300}, {200, -300}, {300, 0}},
                      CurveCase{"bunched_controls", {0, 0}, {0, 0}, {0, 0}, {50, 50}},
                      CurveCase{"cusp", {0, 0}, {100, 100}, {0, 100}, {100, 0}}),
    [](const auto& info) { return info.param.name; });

TEST(CubicBezier, EndsAndClamping) {
    const CubicBezier c({1, 2}, {5, 9}, {7, -3}, {10, 4});
    EXPECT_EQ(c.pointAt(0), (Point{1, 2}));
    EXPECT_EQ(c.pointAt(1), (Point{10, 4}));
    EXPECT_EQ(c.pointAt(-5), (Point{1, 2}));
    EXPECT_EQ(c.pointAtFraction(2.0), (Point{10, 4}));
    EXPECT_EQ(c.parameterAtLength(-1), 0.0);
    EXPECT_EQ(c.parameterAtLength(1e9), 1.0);
    // NaN fails every comparison, so it needs its own rule; it counts as the start.
    EXPECT_EQ(c.parameterAtLength(std::nan("")), 0.0);
}

TEST(CubicBezier, ConstantSpeedWalkTakesEqualSteps) {
    // Controls bunched at the start make the parameter run unevenly; fractions must not.
    const CubicBezier c({0, 0}, {1, 0}, {2, 0}, {100, 0});
    // Here x is 3t + 97t^3, so t = 0.5 gives only 13.6 of the 100 units. By fraction, 20 steps
    // must be 5 each.
    const int n = 20;
    for (int i = 0; i < n; ++i) {
        const double a = c.pointAtFraction(double(i) / n).x, b = c.pointAtFraction(double(i + 1) / n).x;
        EXPECT_NEAR(b - a, 5.0, 1e-6);
    }
}

TEST(CubicBezier, DegeneratePointCurve) {
    const CubicBezier c({3, 3}, {3, 3}, {3, 3}, {3, 3});
    EXPECT_EQ(c.length(), 0.0);
    // With length 0, dividing by it would give NaN; the result must be the exact point.
    EXPECT_EQ(c.pointAtFraction(0.5), (Point{3, 3}));
}

} // namespace
} // namespace wsp
