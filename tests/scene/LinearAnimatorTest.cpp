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
    double random = 0;
    Flight(double x, double y) {
        layer->addChild(object);
        object->setPosition(x, y);
    }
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
    EXPECT_NEAR(farthest, 70, 1e-9);
    f.tick();
    EXPECT_EQ(f.object->parent(), nullptr);
    EXPECT_DOUBLE_EQ(f.object->x(), 35);
}

TEST(LinearAnimator, AFlightTimeOfZeroOrLessLandsAtTheFirstTick) {
    for (double time : {0.0, -1.0}) {
        Flight f(0, 0);
        auto animator = LinearAnimator::start(f.scheduler, f.object, 140, 70, time, [&] { return f.random; });
        EXPECT_TRUE(std::isfinite(f.object->x()));
        f.tick();
        EXPECT_DOUBLE_EQ(f.object->x(), 140);
        EXPECT_DOUBLE_EQ(f.object->y(), 70);
        EXPECT_EQ(f.object->parent(), nullptr);
        EXPECT_TRUE(animator->arrived());
    }
}

} // namespace
} // namespace wsp
