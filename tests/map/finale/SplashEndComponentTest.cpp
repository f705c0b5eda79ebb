/*
 * Plays the end splash frame by frame and checks when its steps fall: the burn, the flying
 * diamonds, the cash units sent to the overlay and the close. The splash is shown with the base
 * cash as its parameter, and the viewer's ADD_FAKE_CASH event marks the moment from which units
 * and close are timed. The units show up as increment lines in the journal, written by a fake
 * overlay. Further tests cover an early hide and the curve of the out transition.
 */
#include "map/finale/SplashEndComponentController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "map/finale/FinaleFixture.h"
#include "map/finale/SplashEndComponentViewer.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/texture/Texture.h"

namespace wsp::test {
namespace {

// The splash over a stepped scheduler, with the overlay as a journalling stand-in (or none),
// frames counted from the show.
struct SplashWorld {
    explicit SplashWorld(bool withOverlay = true) {
        ui.loader.core().addTexture("diamond", Texture::withSize(32, 32));
        auto info = std::make_shared<ComponentRegistryInfo>(
            "component_splash_end",
            [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<SplashEndComponentController>(viewer, parent);
            },
            [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
                // The viewer gets a function that returns 0.5 on every call, so each run plays out
                // the same way.
                return std::make_shared<SplashEndComponentViewer>(args, [] { return 0.5; });
            },
            30030, 0, true, false);
        ui.registry.registeredComponents().insert_or_assign("component_splash_end", info);
        if (withOverlay) {
            ui.registry.registeredComponents().insert_or_assign(
                "component_magic_time",
                std::make_shared<ComponentRegistryInfo>(
                    "component_magic_time",
                    [this](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
                        return std::make_shared<FakeOverlay>(viewer, parent, ui.journal);
                    },
                    [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
                        return std::make_shared<TestViewer>(args);
                    },
                    30031, 0, false, false));
        }
        ui.initManager();
        if (withOverlay) ui.manager.show("component_magic_time");
        ui.tick();
        // Drops the events of the setup, so that a test sees only those of the splash.
        ui.events.clear();
    }
    SplashEndComponentViewer& view() {
        return *std::dynamic_pointer_cast<SplashEndComponentViewer>(ui.manager.takeComponent("component_splash_end"));
    }
    void show(Value cash) {
        // The view exists only after the show, so the listener is added afterwards. The tick made
        // here is the reason frame starts at 1.
        ui.manager.show("component_splash_end", std::move(cash));
        ui.tick();
        view().addEventListener(SplashEndComponentViewer::ADD_FAKE_CASH, [this](const Event&) { addFakeCashFrame = frame; });
    }
    // Steps until the splash has closed (or 10 s); the frame of each unit and of the close.
    void run() {
        // All 600 frames are played even when the splash closes earlier, so a unit sent after the
        // close would still be counted.
        for (; frame < 600; ++frame) {
            // The journal is compared by length around the tick, which ties each new increment
            // line to the frame that wrote it.
            const std::size_t before = ui.journal.size();
            ui.tick();
            for (std::size_t i = before; i < ui.journal.size(); ++i) {
                if (ui.journal[i].find("increment") != std::string::npos) unitFrames.push_back(frame);
            }
            if (closeFrame < 0 && !ui.manager.isOpened("component_splash_end")) closeFrame = frame;
            // Frame 200 is 3.33 s after the show, while the splash is still open and diamonds
            // would be in the air.
            if (frame == 200) diamondsMidFlight = view().diamonds().size();
        }
    }
    // Seconds from the ADD_FAKE_CASH event to frame f; it has a meaning only once that event has
    // come.
    double after(long f) const { return (f - addFakeCashFrame) / 60.0; }

    ComponentFixture ui;
    long frame = 1;
    long addFakeCashFrame = -1;
    long closeFrame = -1;
    std::size_t diamondsMidFlight = 0;
    std::vector<long> unitFrames;
};

TEST(SplashEnd, TimelinesAfterTheBurnByBaseCashAndOverlay) {
    struct Case {
        const char* name;
        bool overlay;
        Value cash;
        std::size_t units;
        // With 50 units the last one lands after 1.25 s, or 0.025 s per unit, and the close
        // follows 0.725 s later. With no cash the close comes at 0.725 s, and without an overlay
        // at 0.7 s. Rows with no units do not use lastUnit.
        double lastUnit;
        double close;
    } cases[] = {
        {"base cash 50", true, Value(50), 50, 1.25, 1.975},
        {"base cash 0", true, Value(0), 0, 0, 0.725},
        {"not a number counts as 0", true, Value(std::string("lots")), 0, 0, 0.725},
        {"no overlay", false, Value(50), 0, 0, 0.7},
    };
    for (const Case& c : cases) {
        SplashWorld w(c.overlay);
        w.show(c.cash);
        w.run();
        ASSERT_GE(w.addFakeCashFrame, 0) << c.name;
        // The event is due 2.5 + 0.7 + 0.7 / 15 = 3.247 s after the show, about frame 195, give or
        // take 2.5 frames.
        EXPECT_NEAR(w.addFakeCashFrame / 60.0, 2.5 + 0.7 + 0.7 / 15, 2.5 / 60) << c.name;
        EXPECT_EQ(w.unitFrames.size(), c.units) << c.name;
        if (!w.unitFrames.empty()) {
            EXPECT_NEAR(w.after(w.unitFrames.back()), c.lastUnit, 1.5 / 60) << c.name;
        }
        ASSERT_GE(w.closeFrame, 0) << c.name;
        EXPECT_NEAR(w.after(w.closeFrame), c.close, 1.5 / 60) << c.name;
    }
}

TEST(SplashEnd, DiamondsFlyOnlyWithCashAndLandAtTheBagOrTheOrigin) {
    for (bool bag : {false, true}) {
        SplashWorld w;
        w.show(Value(10));
        auto* splash = dynamic_cast<SplashEndComponentController*>(w.ui.manager.takeController("component_splash_end").get());
        if (bag) splash->setBagPoint(Point{100, 600});
        // The burn starts 2.5 s after the show; the first diamond 0.7 / 15 s later.
        for (int f = 0; f < 150 + 4; ++f) w.ui.tick();
        ASSERT_FALSE(w.view().diamonds().empty()) << bag;
        // A shared pointer of the test's own keeps the image alive after the view has let go of
        // it, so its parent can be checked at the end.
        const std::shared_ptr<Image> first = w.view().diamonds().front();
        // With the tick in show() this makes 195 frames, or 3.25 s. The first diamond set off at
        // about 2.547 s and flies for 0.7 s, so it is right at its target; the 40 units of
        // tolerance allow for the last frames of the flight.
        for (int f = 0; f < 40; ++f) w.ui.tick();
        const Point target = bag ? Point{100, 600} : Point{0, 0};
        EXPECT_NEAR(first->x(), target.x, 40) << bag;
        EXPECT_NEAR(first->y(), target.y, 40) << bag;
        for (int f = 0; f < 60; ++f) w.ui.tick();
        EXPECT_TRUE(w.view().diamonds().empty()) << bag << ": every diamond leaves the stage 0.7 s after it starts";
        EXPECT_EQ(first->parent(), nullptr) << bag;
    }
    SplashWorld none;
    none.show(Value(0));
    none.run();
    EXPECT_EQ(none.diamondsMidFlight, 0u) << "base cash 0 sends no diamond";
}

TEST(SplashEnd, AnEarlyHideLeavesNothingOnTheStageAndRunsNoLateStep) {
    SplashWorld w;
    w.show(Value(20));
    // About 2.7 s after the show: the burn has begun and the goals text is up, but no unit has
    // been sent.
    for (int f = 0; f < 160; ++f) w.ui.tick();
    ASSERT_TRUE(w.view().goalsText());
    w.ui.manager.hide("component_splash_end");
    w.ui.tick();
    // Counted after the hide, so the later comparison catches anything that a leftover step adds
    // to the stage.
    const std::size_t stageChildren = w.ui.stage->numChildren();
    w.ui.events.clear();
    const std::size_t journal = w.ui.journal.size();
    // Another 5 s, well past the 3.25 s mark at which the units would have started.
    for (int f = 0; f < 300; ++f) w.ui.tick();
    EXPECT_EQ(w.ui.journal.size(), journal) << "no unit reaches the overlay";
    EXPECT_EQ(w.ui.stage->numChildren(), stageChildren);
    EXPECT_FALSE(w.view().goalsText());
    EXPECT_TRUE(w.view().diamonds().empty());
    EXPECT_TRUE(w.ui.events.empty()) << "never hidden a second time";
}

TEST(SplashEnd, TheOutTransitionDipsBelowZeroAndEndsAtOne) {
    EXPECT_DOUBLE_EQ(SplashEndComponentController::endSplashOut(0), 0);
    EXPECT_NEAR(SplashEndComponentController::endSplashOut(1), 1, 1e-12);
    EXPECT_LT(SplashEndComponentController::endSplashOut(0.3), 0);
    // The curve is r * r * ((s + 1) * r - s), negative until r reaches s / (s + 1), about 0.53. At
    // 0.3 it gives about -0.044, at 0.5 about -0.016, and at 1 exactly (s + 1) - s = 1.
    const double s = 1.13158, r = 0.5;
    EXPECT_NEAR(SplashEndComponentController::endSplashOut(r), r * r * ((s + 1) * r - s), 1e-12);
}

} // namespace
} // namespace wsp::test
