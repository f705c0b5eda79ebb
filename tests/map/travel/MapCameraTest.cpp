#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "MapViewerFixture.h"
#include "map/travel/VirtualMapScroll.h"
#include "platform/app/Runtime.h"
#include "platform/culling/ICullingContainer.h"

namespace wsp {
namespace {

using test::MapViewerFixture;

TEST(VirtualMapScrollTest, TheCentreStaysInsideTheMapByItsInsets) {
    struct Case {
        const char* name;
        int mapW, mapH;
        double scale, value;
        bool vertical;
        double expected;
    };
    // A view of 1024 x 650.
    const Case cases[] = {
        {"left edge, one pixel inside", 1536, 1536, 1, 0, false, 513},
        {"right edge, one pixel inside", 1536, 1536, 1, 5000, false, 1536 - 513},
        {"inside, unchanged", 1536, 1536, 1, 700, false, 700},
        {"top edge", 1536, 1536, 1, -50, true, 326},
        {"view wider than the map: aligned left", 800, 1536, 1, 400, false, 512},
        {"view exactly as wide: no inset", 1024, 1536, 1, 0, false, 512},
        {"vertical inset needs one pixel more", 1536, 651, 1, 0, true, 325},
        {"vertical with room", 1536, 652, 1, 0, true, 326},
        {"zoomed out: half size grows", 1536, 1536, 1 / 0.7, 0, false, 1024 / 0.7 / 2 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualMapScroll scroll;
        scroll.init(c.mapW, c.mapH, 1024, 650);
        scroll.setCameraScale(c.scale);
        if (c.vertical) {
            scroll.setCameraY(c.value);
            EXPECT_DOUBLE_EQ(scroll.cameraY(), c.expected);
        } else {
            scroll.setCameraX(c.value);
            EXPECT_DOUBLE_EQ(scroll.cameraX(), c.expected);
        }
    }
}

class MapCameraTest : public ::testing::Test, public MapViewerFixture {
protected:
    void SetUp() override {
        addSegments(36, 256);
        viewer = makeViewer();
        init(*viewer, maps(part("map_intro", 36, 6, 256)), mapData("map_intro"));
        // The camera in the middle of the 1536 x 1536 map.
        viewer->scrollMapToPoint({768, 768}, 0);
    }
    void wheel(double delta) {
        stage->dispatchEventWith(Runtime::MOUSE_WHEEL, false, Value::object({{"deltaX", 0}, {"deltaY", delta}}));
    }
    // A drag from (x, y) by steps of (dx, dy), held (not released).
    void drag(double x, double y, double dx, double dy, int steps) {
        pointer(TouchPhase::Began, x, y);
        for (int i = 1; i <= steps; ++i) {
            pointer(TouchPhase::Moved, x + dx * i, y + dy * i);
            tick();
        }
    }
    std::shared_ptr<test::RecordingMapViewer> viewer;
};

TEST_F(MapCameraTest, WheelAndPinchStopAtTheRangeAndAScenarioZoomGoesBeyond) {
    for (int i = 0; i < 10; ++i) wheel(1);
    EXPECT_DOUBLE_EQ(viewer->mapScale(), 1.2);
    for (int i = 0; i < 20; ++i) wheel(-1);
    EXPECT_DOUBLE_EQ(viewer->mapScale(), 0.7);
    wheel(0);
    EXPECT_DOUBLE_EQ(viewer->mapScale(), 0.7);

    // Fingers from 100 apart to 300 apart: a factor of 9, held at 1.2; then close together.
    pointer(TouchPhase::Began, 400, 300, 1);
    pointer(TouchPhase::Began, 500, 300, 2);
    pointer(TouchPhase::Moved, 700, 300, 2);
    EXPECT_DOUBLE_EQ(viewer->mapScale(), 1.2);
    EXPECT_FALSE(viewer->inDrag());
    pointer(TouchPhase::Moved, 410, 300, 2);
    EXPECT_DOUBLE_EQ(viewer->mapScale(), 0.7);
    pointer(TouchPhase::Ended, 410, 300, 2);
    pointer(TouchPhase::Ended, 400, 300, 1);

    // A scenario zoom is not held by the player's range.
    viewer->tweenZoom(1.5, 1);
    tick(61);
    EXPECT_DOUBLE_EQ(viewer->mapScale(), 1.5);
    // Eased by the default curve: about half way at half time.
    const std::vector<double> curve{3, -51, 294, 50};
    viewer->tweenZoom(1, 1, &curve);
    tick(31);
    EXPECT_NEAR(viewer->mapScale(), 1.5 - 0.5 * 0.496, 0.02);
    tick(40);
    EXPECT_DOUBLE_EQ(viewer->mapScale(), 1);
    // At once, and bad numbers ignored.
    viewer->tweenZoom(0.9, 0);
    EXPECT_DOUBLE_EQ(viewer->mapScale(), 0.9);
    viewer->tweenZoom(std::numeric_limits<double>::quiet_NaN(), 1);
    viewer->setMapScale(std::numeric_limits<double>::infinity());
    tick(70);
    EXPECT_DOUBLE_EQ(viewer->mapScale(), 0.9);
}

TEST_F(MapCameraTest, AMapThatCoversLittleCannotBeZoomedBelowItsCoverMinimum) {
    // 1022 x 1022 in a view of 1024 x 650.
    addSegments(4, 511);
    init(*viewer, maps(part("map_small", 4, 2, 511)), mapData("map_small"));
    for (int i = 0; i < 10; ++i) wheel(-1);
    EXPECT_DOUBLE_EQ(viewer->mapScale(), 1024.0 / 1022.0);
    viewer->tweenZoom(0.5, 0);
    EXPECT_DOUBLE_EQ(viewer->mapScale(), 1024.0 / 1022.0);
    // The view is never wider than the map: the centre stays in the middle.
    EXPECT_NEAR(-viewer->scrollX(), 511, 1.0);
}

TEST_F(MapCameraTest, ADragAtAnEdgeKeepsTheCentreOnePixelInside) {
    viewer->scrollMapToPoint({0, 0}, 0);
    EXPECT_DOUBLE_EQ(viewer->scrollX(), -513);
    EXPECT_DOUBLE_EQ(viewer->scrollY(), -326);
    // Finger to the right and down: the map would move past its top-left corner.
    drag(500, 300, 30, 20, 10);
    EXPECT_DOUBLE_EQ(viewer->scrollX(), -513);
    EXPECT_DOUBLE_EQ(viewer->scrollY(), -326);
    pointer(TouchPhase::Ended, 800, 500);
    // The other way round the map moves 1:1 with the finger.
    drag(800, 500, -30, -20, 10);
    EXPECT_DOUBLE_EQ(viewer->scrollX(), -513 - 300);
    EXPECT_DOUBLE_EQ(viewer->scrollY(), -326 - 200);
    pointer(TouchPhase::Ended, 500, 300);
    // The culling rectangle follows the camera centre.
    const Rectangle& cull = viewer->cullingRectangle();
    EXPECT_DOUBLE_EQ(cull.x + cull.width / 2, 813);
    EXPECT_DOUBLE_EQ(cull.y + cull.height / 2, 526);
}

TEST_F(MapCameraTest, AFlingDecaysAndStopsAndAStillTouchPausesIt) {
    drag(600, 300, -20, 0, 5);
    pointer(TouchPhase::Ended, 500, 300);
    EXPECT_DOUBLE_EQ(viewer->cameraSpeed().x, -20);
    const double released = viewer->scrollX();
    tick();
    EXPECT_DOUBLE_EQ(viewer->scrollX(), released - 20);
    EXPECT_DOUBLE_EQ(viewer->cameraSpeed().x, -18);

    // A touch without a move: the coasting waits while the finger is down.
    pointer(TouchPhase::Began, 300, 300);
    const double held = viewer->scrollX();
    tick(5);
    EXPECT_DOUBLE_EQ(viewer->scrollX(), held);
    pointer(TouchPhase::Ended, 300, 300);
    EXPECT_DOUBLE_EQ(viewer->cameraSpeed().x, -18);
    tick();
    EXPECT_DOUBLE_EQ(viewer->scrollX(), held - 18);

    // 18 x 0.9^n falls below 0.05 on the 56th frame after the release; then nothing moves.
    int frames = 1;
    while (viewer->cameraSpeed().x != 0 && frames < 200) {
        tick();
        ++frames;
    }
    EXPECT_EQ(frames, 56);
    const double stopped = viewer->scrollX();
    tick(10);
    EXPECT_DOUBLE_EQ(viewer->scrollX(), stopped);
}

TEST_F(MapCameraTest, InputOffIgnoresThePlayerButNotTheScenario) {
    drag(600, 300, -20, 0, 3);
    pointer(TouchPhase::Ended, 540, 300);
    viewer->disable();
    const double x = viewer->scrollX(), y = viewer->scrollY();
    tick(5);
    wheel(1);
    drag(500, 300, 40, 40, 3);
    pointer(TouchPhase::Ended, 620, 420);
    EXPECT_DOUBLE_EQ(viewer->scrollX(), x);
    EXPECT_DOUBLE_EQ(viewer->scrollY(), y);
    EXPECT_DOUBLE_EQ(viewer->mapScale(), 1);

    viewer->scrollMapToPoint({700, 900}, 0.5);
    viewer->tweenZoom(1.1, 0.5);
    tick(40);
    EXPECT_DOUBLE_EQ(viewer->scrollX(), -700);
    EXPECT_DOUBLE_EQ(viewer->scrollY(), -900);
    EXPECT_DOUBLE_EQ(viewer->mapScale(), 1.1);

    std::vector<std::string> events;
    viewer->addEventListener(MapTravelComponentViewer::EVENT_ENABLED, [&](const Event& e) { events.push_back(e.type()); });
    viewer->enable();
    EXPECT_EQ(events, std::vector<std::string>{"enabbled"});
    // The coasting goes on with the speed it had when input went off.
    tick();
    EXPECT_DOUBLE_EQ(viewer->scrollX(), -700 - 20);
}

TEST_F(MapCameraTest, ScrollsToPointsEasedPlainOrAtOnce) {
    // At once: the point at 0.6 of the view's height, bounds flag cleared at once.
    viewer->scrollMapToPoint({700.7, 700.9}, 0, nullptr, 0.6, true);
    EXPECT_DOUBLE_EQ(viewer->scrollX(), -700);
    EXPECT_DOUBLE_EQ(viewer->scrollY(), -635);
    EXPECT_FALSE(viewer->ignoreScrollBounds());

    // A long eased scroll replaced by a short one: the second cancels the first curve's tween.
    const std::vector<double> curve{3, -51, 294, 50};
    viewer->scrollMapToPoint({400, 400}, 3, nullptr, 0.5, true, &curve);
    EXPECT_TRUE(viewer->ignoreScrollBounds());
    tick(10);
    viewer->scrollMapToPoint({1000, 1000}, 0.5, nullptr, 0.5, false, &curve);
    tick(50);
    EXPECT_DOUBLE_EQ(viewer->scrollX(), -1000);
    EXPECT_DOUBLE_EQ(viewer->scrollY(), -1000);
    tick(100);
    EXPECT_DOUBLE_EQ(viewer->scrollX(), -1000);
    EXPECT_FALSE(viewer->ignoreScrollBounds());

    // A point outside the map ends at the clamp; points that are not numbers change nothing.
    viewer->scrollMapToPoint({5000, 5000}, 0.2);
    tick(20);
    EXPECT_DOUBLE_EQ(viewer->scrollX(), -(1536 - 513));
    viewer->scrollMapToPoint({std::numeric_limits<double>::quiet_NaN(), 3}, 0);
    viewer->scrollMapToPoint({3, 3}, std::numeric_limits<double>::infinity());
    tick(5);
    EXPECT_DOUBLE_EQ(viewer->scrollX(), -(1536 - 513));
}

TEST_F(MapCameraTest, TheCullingRectangleKeepsItsSizeAboveAScaleOfOne) {
    viewer->setMapScale(0.8);
    EXPECT_DOUBLE_EQ(viewer->cullingRectangle().width, 1024 / 0.8);
    EXPECT_DOUBLE_EQ(viewer->cullingRectangle().height, 650 / 0.8);
    viewer->setMapScale(1.2);
    EXPECT_DOUBLE_EQ(viewer->cullingRectangle().width, 1024 / 0.8);
    viewer->setMapScale(1);
    EXPECT_DOUBLE_EQ(viewer->cullingRectangle().width, 1024);
    // Only the segments that meet the view are drawn: 6 x 4 of the 36 at most (edges touch).
    ICullingContainer* background = viewer->culledLayer(1);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->numCulledChildren(), 36);
    EXPECT_LE(viewer->layer(1)->numChildren(), 24);
    EXPECT_GT(viewer->layer(1)->numChildren(), 0);
}

} // namespace
} // namespace wsp
