/*
 * Checks three calculations behind map motion: an easing curve, the zoom factor of a two-finger
 * pinch and the time a character needs for a route. Curve and route use tables of inputs and
 * results, while the pinch tests feed one gesture a sequence of updates, because each factor
 * depends on the distance kept from the update before.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "map/MapCharacterStatePrototype.h"
#include "map/travel/CubicBezierTweener.h"
#include "map/travel/MapTravelUtils.h"
#include "map/travel/ZoomGesture.h"
#include "platform/input/TouchEvent.h"
#include "platform/core/Value.h"

namespace wsp {
namespace {

double valueAt(CubicBezierTweener& curve, double t) {
    curve.timePercent = t;
    return curve.valuePercent();
}

TEST(CubicBezierTweenerTest, ValueAtTheParameterItself) {
    // Control points count in units of 1/300, and only their x matters: value = 3(1-t)^2 t x1 +
    // 3(1-t) t^2 x2 + t^3. In the last row x1 = -1 and x2 = 1, so t = 0.1 gives -0.243 + 0.027 +
    // 0.001 = -0.215.
    struct Case {
        const char* name;
        bool setUp;
        int x1, y1, x2, y2;
        double t, expected;
    };
    const Case cases[] = {
        {"default curve, quarter", true, 3, -51, 294, 50, 0.25, 0.158},
        {"default curve, half", true, 3, -51, 294, 50, 0.5, 0.496},
        {"never set up: t cubed", false, 0, 0, 0, 0, 0.5, 0.125},
        {"never set up: t cubed", false, 0, 0, 0, 0, 0.8, 0.512},
        {"straight line", true, 100, 7, 200, -9, 0.3, 0.3},
        {"straight line", true, 100, 0, 200, 0, 0.75, 0.75},
        {"y never counts", true, 100, 900, 200, -900, 0.75, 0.75},
        {"overshoots below 0", true, -300, 0, 300, 0, 0.1, -0.215},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CubicBezierTweener curve;
        if (c.setUp) curve.setupCurve(c.x1, c.y1, c.x2, c.y2);
        EXPECT_NEAR(valueAt(curve, c.t), c.expected, 0.001);
        // Both ends are exact for any control points, since both control terms contain the factors
        // t and 1-t.
        EXPECT_DOUBLE_EQ(valueAt(curve, 0), 0);
        EXPECT_DOUBLE_EQ(valueAt(curve, 1), 1);
    }
}

Touch finger(int id, double x, double y, TouchPhase phase = TouchPhase::Moved) {
    Touch touch;
    touch.id = id;
    touch.globalX = x;
    touch.globalY = y;
    touch.phase = phase;
    return touch;
}

TEST(ZoomGestureTest, ReportsTheSquaredDistanceRatio) {
    ZoomGesture gesture;
    ASSERT_TRUE(gesture.update(TouchEvent({finger(1, 0, 0), finger(2, 100, 0)})));
    EXPECT_DOUBLE_EQ(gesture.scaleDelta, 1);
    ASSERT_TRUE(gesture.update(TouchEvent({finger(1, 0, 0), finger(2, 200, 0)})));
    EXPECT_DOUBLE_EQ(gesture.scaleDelta, 4);
    // The base is the previous update: 100^2 / 200^2 = 0.25. Measured from the first distance it
    // would be 1.
    ASSERT_TRUE(gesture.update(TouchEvent({finger(1, 0, 0), finger(2, 0, 100)})));
    EXPECT_DOUBLE_EQ(gesture.scaleDelta, 0.25);
}

TEST(ZoomGestureTest, ALiftedFingerStopsItAndTheNextPinchStartsAtOne) {
    ZoomGesture gesture;
    gesture.update(TouchEvent({finger(1, 0, 0), finger(2, 100, 0)}));
    EXPECT_FALSE(gesture.update(TouchEvent({finger(1, 0, 0), finger(2, 150, 0, TouchPhase::Ended)})));
    EXPECT_FALSE(gesture.update(TouchEvent({})));
    EXPECT_FALSE(gesture.update(TouchEvent({finger(1, 0, 0)})));
    // An ended touch is skipped: the pinch is made of the next two.
    ASSERT_TRUE(gesture.update(TouchEvent({finger(1, 0, 0, TouchPhase::Ended), finger(2, 0, 0), finger(3, 300, 0)})));
    // A base kept from the earlier pinch, 100 apart, would give 9 here.
    EXPECT_DOUBLE_EQ(gesture.scaleDelta, 1);
}

TEST(ZoomGestureTest, FingersStartingOnOnePointReportOne) {
    ZoomGesture gesture;
    ASSERT_TRUE(gesture.update(TouchEvent({finger(1, 50, 50), finger(2, 50, 50)})));
    EXPECT_DOUBLE_EQ(gesture.scaleDelta, 1);
    ASSERT_TRUE(gesture.update(TouchEvent({finger(1, 50, 50), finger(2, 60, 50)})));
    EXPECT_TRUE(std::isfinite(gesture.scaleDelta));
    // A distance of 0 cannot be divided by, so the factor is 1 and the 10 apart becomes the new
    // base; 20^2 / 10^2 then gives 4.
    EXPECT_DOUBLE_EQ(gesture.scaleDelta, 1);
    ASSERT_TRUE(gesture.update(TouchEvent({finger(1, 50, 50), finger(2, 70, 50)})));
    EXPECT_DOUBLE_EQ(gesture.scaleDelta, 4);
}

TEST(MapTravelUtilsTest, RouteTimes) {
    // A leg takes its length divided by 60 times the walk speed of the point it ends at; a missing
    // speed counts as 1 and a missing coordinate as 0. In the row with three idles the legs take
    // 120 / 120 and 60 / 60 seconds and the idles 4.5, so 6.5 in all.
    struct Case {
        const char* name;
        const char* json;
        double seconds;
    };
    const Case cases[] = {
        {"no points", R"({"name": "Dog"})", 0},
        {"one point idling", R"({"routePoints": [{"x": 5, "idleTime": 2}]})", 2},
        {"one straight leg", R"({"routePoints": [{"x": 0, "y": 0}, {"x": 300, "y": 400, "walkSpeed": 1}]})", 500.0 / 60},
        {"idles and the speed of the leg's end",
         R"({"routePoints": [{"idleTime": 1}, {"x": 120, "walkSpeed": 2, "idleTime": 0.5}, {"x": 120, "y": 60, "idleTime": 3}]})",
         1 + 0.5 + 1 + 3 + 1},
        {"speed 0 walks at once", R"({"routePoints": [{}, {"x": 300, "walkSpeed": 0, "idleTime": 1}]})", 1},
        {"a speed below 0 walks at once", R"({"routePoints": [{}, {"x": 300, "walkSpeed": -2}]})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapCharacterStatePrototype character;
        character.readExternal(Value::parseJson(c.json));
        EXPECT_NEAR(MapTravelUtils::calculateCharacterRouteTime(character), c.seconds, 1e-9);
    }
}

} // namespace
} // namespace wsp
