/*
 * Checks the arithmetic of a Bezier curve and two animators that run on a Scheduler: one moves a
 * target along one or two curves, the other sends five coins to a cash counter. The curve tests
 * compare lengths with a numeric integration and then turn distances back into curve positions. In
 * the animator tests time passes through advanceTime alone, so a flight can be stopped at a chosen
 * moment. Several of them watch lifetimes through weak pointers, since a running animator has to
 * live without its caller's pointer and still go when the scheduler does.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/utils/BezierCurve.h"
#include "core/utils/BezierFlightAnimator.h"
#include "core/utils/CashFlyAnimator.h"
#include "core/utils/ICashCounterViewer.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace wsp {
namespace {

// Arc length by composite Simpson over many steps: slow but independent of the closed form.
double simpsonLength(const BezierCurve& curve, double t, int steps = 20000) {
    // Simpson's rule weights the samples 1, 4, 2, 4 and so on to 4, 1 and multiplies the sum by h
    // / 3. It needs an even number of steps, which 20000 is. For t = 0 the step is 0, and so is
    // the length.
    const double h = t / steps;
    double sum = curve.speed(0) + curve.speed(t);
    for (int i = 1; i < steps; ++i) sum += curve.speed(i * h) * (i % 2 == 1 ? 4 : 2);
    return sum * h / 3;
}

struct CurveCase {
    const char* what;
    BezierCurve curve;
};

// Mostly shapes where a closed formula for the length is prone to dividing by zero or taking the
// logarithm of zero. With the control point at the midpoint the speed is constant. In the curve
// that turns back, x is 20t - 15t², so the speed 20 - 30t drops to 0 at t = 2/3. The one that ends
// at its start turns at 0.5, and the single point has no length at all.
const CurveCase kCurves[] = {
    {"bent", BezierCurve({0, 0}, {-340, -120}, {200, 50})},
    {"control at the midpoint", BezierCurve({0, 0}, {50, 25}, {100, 50})},
    {"straight, turning back", BezierCurve({0, 0}, {10, 0}, {5, 0})},
    {"straight, control beyond the end", BezierCurve({0, 0}, {20, 0}, {10, 0})},
    {"nearly turning back", BezierCurve({0, 0}, {10, 1e-7}, {5, 0})},
    {"end back at the start", BezierCurve({0, 0}, {30, 40}, {0, 0})},
    {"one point", BezierCurve({3, 3}, {3, 3}, {3, 3})},
};

TEST(BezierCurve, LengthMatchesNumericIntegrationWithoutNaN) {
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(c.what);
        // Works on a copy, because the table is const while length() goes with the cachedLength
        // field compared below.
        BezierCurve curve = c.curve;
        // Includes 2/3 and a value just before it, where two of the straight curves turn round,
        // and 0.5, where the curve back to its start does.
        for (double t : {0.0, 0.1, 0.5, 0.66, 2.0 / 3, 0.9, 1.0}) {
            const double closed = curve.getSegmentLength(t);
            ASSERT_TRUE(std::isfinite(closed)) << t;
            // The tolerance grows with the length but never falls below 1e-6, so it also works for
            // the curve of length 0.
            EXPECT_NEAR(closed, simpsonLength(curve, t), 1e-6 * (1 + closed)) << t;
        }
        EXPECT_EQ(curve.length(), curve.cachedLength);
    }
}

TEST(BezierCurve, DistancesGiveEvenSteps) {
    for (const CurveCase& c : kCurves) {
        SCOPED_TRACE(c.what);
        BezierCurve curve = c.curve;
        const double total = curve.length();
        // Distances outside the curve are clamped to its ends: below 0 gives 0, beyond the length
        // gives 1.
        EXPECT_EQ(curve.getPercentByDistance(-5), 0);
        EXPECT_EQ(curve.getPercentByDistance(total + 1), 1);
        // The single point has no distances in between to ask for; the two clamped calls above
        // still hold for it.
        if (total == 0) continue;
        EXPECT_EQ(curve.getPercentByDistance(total), 1);
        constexpr int steps = 40;
        // Leaves out both ends, which are checked exactly above. The inverse is allowed to miss by
        // a thousandth of the whole length.
        for (int k = 1; k < steps; ++k) {
            const double d = total * k / steps;
            const double t = curve.getPercentByDistance(d);
            ASSERT_TRUE(std::isfinite(t)) << k;
            ASSERT_GE(t, 0);
            ASSERT_LE(t, 1);
            // Constant speed: the arc length reached is the distance asked for.
            EXPECT_NEAR(curve.getSegmentLength(t), d, 1e-3 * total) << k;
        }
    }
}

TEST(BezierCurve, PointsFollowTheFormula) {
    const BezierCurve curve({0, 0}, {10, 20}, {30, 0});
    EXPECT_EQ(curve.getPoint(0), (Point{0, 0}));
    EXPECT_EQ(curve.getPoint(1), (Point{30, 0}));
    // At one half the weights are 0.25, 0.5 and 0.25: x is 0.5 * 10 + 0.25 * 30 = 12.5 and y is
    // 0.5 * 20 = 10.
    EXPECT_EQ(curve.getPoint(0.5), (Point{12.5, 10}));
}

TEST(BezierFlightAnimator, EachCurveTakesHalfTheTimeAndTheFlightEndsOnTheEndPoint) {
    struct Case {
        int xOffset;
        double random;
    };
    // The swing is -xOffset + random * 2 * xOffset. With an offset of 50, a random 0.9 gives 40
    // and 0 gives -50, while an offset of 0 gives no swing whatever the random value.
    for (const Case& c : {Case{0, 0.9}, Case{50, 0.9}, Case{50, 0.0}}) {
        SCOPED_TRACE(c.xOffset);
        Scheduler scheduler;
        auto target = std::make_shared<Sprite>();
        const BezierCurve shortCurve({0, 0}, {5, -5}, {10, 0});
        // Begins where the short curve ends, at (10, 0), so the target does not jump when one
        // curve hands over to the other.
        const BezierCurve longCurve({10, 0}, {400, -300}, {900, 40});
        BezierFlightAnimator::start(scheduler, target, 1.0, shortCurve, longCurve, c.xOffset, [&] { return c.random; });
        double maxSwing = 0;
        // 30 steps of 1/60 make 0.5, half the flight time of 1.0.
        for (int i = 0; i < 30; ++i) scheduler.advanceTime(1.0 / 60);
        // At half time the target stands at the end of the first curve, shifted by the swing only.
        EXPECT_NEAR(target->y(), 0, 1e-6);
        maxSwing = std::fabs(target->x() - 10);
        // 40 more steps take the time to about 1.17, past the end, so the last position has to be
        // the end point exactly, with no swing left.
        for (int i = 0; i < 40; ++i) scheduler.advanceTime(1.0 / 60);
        EXPECT_EQ(target->x(), 900);
        EXPECT_EQ(target->y(), 40);
        if (c.xOffset == 0) {
            EXPECT_NEAR(maxSwing, 0, 1e-6);
        } else {
            EXPECT_NEAR(maxSwing, std::fabs(-c.xOffset + c.random * 2 * c.xOffset), 1e-6);
        }
    }
}

TEST(BezierFlightAnimator, ATargetGoneEarlyIsNoLongerMoved) {
    Scheduler scheduler;
    auto target = std::make_shared<Sprite>();
    // The shared pointer returned by start is dropped at once, so whatever keeps the flight alive
    // from here on is not the test. Without a second curve the flight has just this one.
    std::weak_ptr<BezierFlightAnimator> flight = BezierFlightAnimator::start(
        scheduler, target, 0.5, BezierCurve({0, 0}, {10, 10}, {20, 0}), std::nullopt, 10, [] { return 0.5; });
    scheduler.advanceTime(0.1);
    ASSERT_GT(target->x(), 0) << "it was moving";
    std::weak_ptr<Sprite> watched = target;
    target.reset();
    EXPECT_TRUE(watched.expired()) << "the flight does not keep its target alive";
    ASSERT_FALSE(flight.expired()) << "the flight runs on without it";
    // A full second, well past the flight time of 0.5, so the tweens have ended even though their
    // target is gone.
    for (int i = 0; i < 60; ++i) scheduler.advanceTime(1.0 / 60);
    EXPECT_TRUE(flight.expired()) << "and lets itself go when its tweens end";
}

// The game closed mid-flight (a SIGTERM as the won level's diamonds fly): whether the scheduler is
// cleared or destroyed, the flight goes with it instead of holding itself for ever.
TEST(BezierFlightAnimator, GoesWithTheSchedulerWhenTheRunEndsMidFlight) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "scheduler destroyed" : "scheduler cleared");
        // Held by a pointer so that one of the two rounds can destroy it in the middle of the
        // flight.
        auto scheduler = std::make_unique<Scheduler>();
        auto target = std::make_shared<Sprite>();
        std::weak_ptr<BezierFlightAnimator> flight = BezierFlightAnimator::start(
            *scheduler, target, 0.5, BezierCurve({0, 0}, {10, 10}, {20, 0}), std::nullopt, 10, [] { return 0.5; });
        scheduler->advanceTime(0.1);
        ASSERT_FALSE(flight.expired()) << "alive while it flies";
        if (destroyed) {
            scheduler.reset();
        } else {
            scheduler->clear();
        }
        EXPECT_TRUE(flight.expired());
    }
}

// Notes what the counter is told and when. The clock is kept by reference, so the variable has to
// outlive the viewer; the tests declare it first.
class RecordingCashViewer : public ICashCounterViewer {
public:
    explicit RecordingCashViewer(const double& clock) : _clock(clock) {}
    void incrementValueFake(std::int32_t amount) override {
        shown += amount;
        increments.push_back({_clock, amount});
    }
    void setBlockUpdateText(bool block) override { blocked.push_back(block); }
    Point getTweenTargetPosition() const override { return {500, 20}; }
    void addAnimation() override { ++glows; }
    void removeAnimation() override { glowRemovedAt = _clock; }
    void updateRealValue() override { realShownAt = _clock; }

    struct Increment {
        double at;
        std::int32_t amount;
    };
    std::vector<Increment> increments;
    std::vector<bool> blocked;
    // The sum of all increments, including the negative one a decrease starts with.
    std::int32_t shown = 0;
    int glows = 0;
    // -1 stands for a call that never came, as the clock starts at 0.
    double glowRemovedAt = -1;
    double realShownAt = -1;

private:
    const double& _clock;
};

// The game closed while coins fly: letting the scheduler's calls go frees the animator and its
// coins, which otherwise held themselves (and the atlas's textures) past the end of the run.
TEST(CashFlyAnimator, GoesWithTheSchedulersCallsWhenTheRunEndsMidFlight) {
    Scheduler scheduler;
    double clock = 0;
    RecordingCashViewer viewer(clock);
    auto stage = std::make_shared<Stage>();
    std::weak_ptr<CashFlyAnimator> animator =
        CashFlyAnimator::start(scheduler, *stage, nullptr, {100, 300}, viewer, {}, Texture::withSize(80, 80), 10);
    scheduler.advanceTime(0.5);
    ASSERT_FALSE(animator.expired()) << "alive while it flies";
    // The stage gives up the coins first; clearing the scheduler then drops the calls that still
    // held the animator.
    stage->dispose();
    scheduler.clear();
    EXPECT_TRUE(animator.expired());
}

// The coins are only a picture: a tap while they fly (some still invisible at the start point)
// reaches the window under them.
TEST(CashFlyAnimator, TheFlyingCoinsLetTapsThrough) {
    Scheduler scheduler;
    double clock = 0;
    RecordingCashViewer viewer(clock);
    auto stage = std::make_shared<Stage>();
    auto under = std::make_shared<Image>(Texture::withSize(400, 400));
    // Added before the coins, so it lies beneath them. It covers (100, 300), the point where the
    // coins start and the tap lands.
    stage->addChild(under);
    auto animator = CashFlyAnimator::start(scheduler, *stage, nullptr, {100, 300}, viewer, {}, Texture::withSize(80, 80), 10);
    // The time adds up to 0.3: first the coins wait unseen at the start point, then the first one
    // has just set off.
    for (double t : {0.0, 0.3}) {
        scheduler.advanceTime(t);
        EXPECT_EQ(stage->hitTest({100, 300}), under.get()) << t;
    }
}

TEST(CashFlyAnimator, FiveCoinsAddTheWholeAmountAndCleanUp) {
    struct Case {
        std::int32_t value;
        bool decrease;
        std::vector<std::int32_t> parts;
    };
    // The value is split by whole division and the last coin takes the rest: 7 gives four times 1
    // and then 3, 3 gives four times 0 and then 3, and 100 gives 20 for each coin.
    const Case cases[] = {{7, true, {1, 1, 1, 1, 3}}, {3, true, {0, 0, 0, 0, 3}}, {100, false, {20, 20, 20, 20, 20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Scheduler scheduler;
        double clock = 0;
        RecordingCashViewer viewer(clock);
        auto stage = std::make_shared<Stage>();
        int callbacks = 0;
        const TexturePtr diamond = Texture::withSize(80, 80);
        auto animator = CashFlyAnimator::start(scheduler, *stage, nullptr, {100, 300}, viewer, [&] { ++callbacks; }, diamond,
                                               c.value, c.decrease);
        EXPECT_EQ(stage->numChildren(), 5);
        EXPECT_EQ(stage->getChildAt(0)->alpha(), 0);
        // Keeps one coin to look at after the flight, then lets the animator go, so the rest of
        // the run depends on the scheduler alone.
        const auto coin = animator->cashImages()[0];
        animator.reset();
        double coinXAt1 = 0;
        const double dt = 1.0 / 200;
        // 400 steps of 0.005 make 2 seconds, enough to pass the last event at 1.45.
        for (int i = 0; i < 400; ++i) {
            clock += dt;
            scheduler.advanceTime(dt);
            // The added steps carry rounding errors, so the moment is matched to within half a
            // step instead of by equality.
            if (std::fabs(clock - 1.0) < dt / 2) coinXAt1 = coin->x();
        }
        EXPECT_EQ(coinXAt1, 500); // the first coin flies from 0.27 to 0.95 into the counter
        std::vector<std::int32_t> parts;
        // A decrease first takes the whole value off the shown amount, before any time has passed,
        // and the coins then put it back: -7 + 1 + 1 + 1 + 1 + 3 = 0. That first entry is skipped
        // when the parts are collected.
        std::size_t first = c.decrease ? 1 : 0;
        if (c.decrease) {
            ASSERT_FALSE(viewer.increments.empty());
            EXPECT_EQ(viewer.increments[0].amount, -c.value);
            EXPECT_EQ(viewer.increments[0].at, 0);
        }
        ASSERT_EQ(viewer.increments.size(), first + 5);
        for (std::size_t i = first; i < viewer.increments.size(); ++i) {
            parts.push_back(viewer.increments[i].amount);
            // The coins pay in at 0.96, 1.01 and so on up to 1.16. An event can happen only on a
            // step, hence the tolerance of one and a half steps.
            EXPECT_NEAR(viewer.increments[i].at, 0.96 + 0.05 * static_cast<double>(i - first), dt * 1.5);
        }
        EXPECT_EQ(parts, c.parts);
        EXPECT_EQ(viewer.shown, c.decrease ? 0 : c.value);
        EXPECT_EQ(viewer.glows, 5);
        EXPECT_NEAR(viewer.glowRemovedAt, 1.25, dt * 1.5);
        EXPECT_NEAR(viewer.realShownAt, 1.45, dt * 1.5);
        // The counter's text is blocked once and released once; a missing release would leave the
        // text blocked after the flight.
        EXPECT_EQ(viewer.blocked, std::vector<bool>({true, false}));
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(stage->numChildren(), 0);
        EXPECT_EQ(coin->parent(), nullptr);
        EXPECT_EQ(diamond.use_count(), 2); // the caller's and the one disposed coin's; the animator let go
    }
}

} // namespace
} // namespace wsp
