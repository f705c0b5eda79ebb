/*
 * Flies a small quad through LinearAnimator on a scheduler stepped by hand and checks where it
 * stands after each tick. A flight starts on the whole pixel below its start point, circles around
 * the straight line with a radius that peaks at half time, then lands exactly on the target and
 * leaves its parent. The last test compares a reused animator with a fresh one, tick by tick.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Scheduler.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "scene/LinearAnimator.h"

namespace wsp {
namespace {

struct Flight {
    Scheduler scheduler;
    std::shared_ptr<Sprite> layer = std::make_shared<Sprite>();
    std::shared_ptr<Quad> object = std::make_shared<Quad>(4, 4);
    // The callbacks given to the animator read this at the time of the call, so a fixed value
    // makes the flight repeatable.
    double random = 0;
    Flight(double x, double y) {
        layer->addChild(object);
        object->setPosition(x, y);
    }
    // Steps of 0.125 add up exactly in binary, so a flight of 1.0 lands on tick 8 with no rounding
    // drift.
    void tick(double dt = 0.125) { scheduler.advanceTime(dt); }
};

TEST(LinearAnimator, FliesStraightWithAWobbleOfUpToOneCell) {
    Flight f(10.7, 20.2);
    LinearAnimator::start(f.scheduler, f.object, 110, 20, 1.0, [&] { return f.random; });
    f.tick();
    // The first tick leaves it on its (whole-pixel) start.
    EXPECT_DOUBLE_EQ(f.object->x(), 10);
    EXPECT_DOUBLE_EQ(f.object->y(), 20);
    for (int i = 0; i < 3; ++i) f.tick();
    // Before half time the radius grows with the time flown, along angle 0.05 per tick.
    const double vx = (110 - 10.7) / 1.0, vy = (20 - 20.2) / 1.0;
    // The speed comes from the unrounded start, 110 - 10.7 = 99.3 a second, but is laid from pixel
    // 10. Four ticks have flown three steps: 0.375 s, angle 3 * 0.05 = 0.15, radius 70 * 0.375 /
    // 0.5 = 52.5.
    EXPECT_NEAR(f.object->x(), 10 + vx * 0.375 + std::cos(0.15) * 70 * 0.75, 1e-9);
    f.tick();
    EXPECT_NEAR(f.object->x(), 10 + vx * 0.5 + std::cos(0.2) * 70, 1e-9);
    EXPECT_NEAR(f.object->y(), 20 + vy * 0.5 + std::sin(0.2) * 70, 1e-9);
    for (int i = 0; i < 2; ++i) f.tick();
    EXPECT_EQ(f.object->parent(), f.layer.get());
    f.tick();
    EXPECT_DOUBLE_EQ(f.object->x(), 110);
    EXPECT_DOUBLE_EQ(f.object->y(), 20);
    EXPECT_EQ(f.object->parent(), nullptr);
}

TEST(LinearAnimator, TargetOnTheStartOnlyCircles) {
    Flight f(35, 35);
    LinearAnimator::start(f.scheduler, f.object, 35, 35, 1.0, [&] { return f.random; });
    double farthest = 0;
    for (int i = 0; i < 7; ++i) {
        f.tick();
        farthest = std::max(farthest, std::hypot(f.object->x() - 35, f.object->y() - 35));
    }
    // With no way to cover, the distance from the start is the wobble's radius alone: 70 at half
    // time, on the fifth tick, and no more on the others.
    EXPECT_NEAR(farthest, 70, 1e-9);
    f.tick();
    EXPECT_EQ(f.object->parent(), nullptr);
    EXPECT_DOUBLE_EQ(f.object->x(), 35);
}

TEST(LinearAnimator, AFlightTimeOfZeroOrLessLandsAtTheFirstTick) {
    for (double time : {0.0, -1.0}) {
        Flight f(0, 0);
        auto animator = LinearAnimator::start(f.scheduler, f.object, 140, 70, time, [&] { return f.random; });
        // The distance divided by a time of zero is not finite, and such a speed must not reach
        // the coordinates.
        EXPECT_TRUE(std::isfinite(f.object->x()));
        f.tick();
        EXPECT_DOUBLE_EQ(f.object->x(), 140);
        EXPECT_DOUBLE_EQ(f.object->y(), 70);
        EXPECT_EQ(f.object->parent(), nullptr);
        EXPECT_TRUE(animator->arrived());
    }
}

TEST(LinearAnimator, ARestartedAnimatorFliesAsANewOne) {
    struct Case {
        double fromX, fromY;
        std::int32_t toX, toY;
        double time;
    };
    for (const Case c : {Case{10.7, 20.2, 110, 20, 1.0}, Case{35, 35, 35, 35, 0.5}, Case{0, 0, 140, 70, 0}}) {
        Flight fresh(c.fromX, c.fromY), again(c.fromX, c.fromY);
        fresh.random = again.random = 0.3;
        LinearAnimator::start(fresh.scheduler, fresh.object, c.toX, c.toY, c.time, [&] { return fresh.random; });
        // A first flight elsewhere, landed, then the same flight as the fresh one.
        auto reused = LinearAnimator::start(again.scheduler, std::make_shared<Quad>(4, 4), 500, 500, 0.25, {});
        // Three ticks outlast the first flight of 0.25, so the restart begins from an animator
        // that has landed.
        for (int i = 0; i < 3; ++i) again.tick();
        ASSERT_TRUE(reused->arrived());
        reused->restart(again.object, c.toX, c.toY, c.time, [&] { return again.random; });
        // The longest flight lands on tick 8; the last two ticks check that both objects then stay
        // put.
        for (int i = 0; i < 10; ++i) {
            fresh.tick();
            again.tick();
            EXPECT_DOUBLE_EQ(again.object->x(), fresh.object->x()) << c.time << " tick " << i;
            EXPECT_DOUBLE_EQ(again.object->y(), fresh.object->y()) << c.time << " tick " << i;
            EXPECT_EQ(again.object->parent() == again.layer.get(), fresh.object->parent() == fresh.layer.get())
                << c.time << " tick " << i;
        }
        EXPECT_TRUE(reused->arrived());
    }
}

} // namespace
} // namespace wsp
