/*
 * Checks how the cinema overlay's opacities move over time: its fade in and out, a chapter title,
 * and a text on black. The fixture opens the window on a StoryStage; the tests then call the
 * controller, advance time with ui.run and read alphas from the viewer. Runs add up within a test,
 * so an expected value depends on the runs before it. The alpha of the black itself is kept apart
 * from that of its parent, which carries the fade of the whole overlay.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "map/windows/StoryWindowStage.h"
#include "platform/text/TextField.h"

namespace wsp {
namespace {

using test::StoryStage;
constexpr const char* CINEMA = "component_cinema";

class CinemaComponentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui.manager.show(CINEMA);
        ui.tick();
    }
    // Both accessors look the window up by name on each call, so a test that closes and reopens it
    // asks the stage again instead of keeping an old reference.
    CinemaComponentViewer& viewer() { return ui.viewer<CinemaComponentViewer>(CINEMA); }
    CinemaComponentController& cinema() { return ui.controller<CinemaComponentController>(CINEMA); }
    double black() { return viewer().black()->alpha(); }
    double text() { return viewer().simpleText()->alpha(); }

    StoryStage ui;
};

TEST_F(CinemaComponentTest, TheOverlayFadesInOverItsTimeAndShowsNoTextUntilAsked) {
    ASSERT_TRUE(viewer().black());
    EXPECT_FALSE(viewer().titleFrame()->visible());
    EXPECT_EQ(text(), 0);
    ui.run(0.3);
    const DisplayObject* layout = viewer().black()->parent();
    // The loose bounds at 0.3 s only show that the fade is under way; by 0.65 s it must have
    // reached exactly 1.
    EXPECT_GT(layout->alpha(), 0.3);
    EXPECT_LT(layout->alpha(), 0.7);
    ui.run(0.35);
    EXPECT_EQ(layout->alpha(), 1);
    EXPECT_EQ(black(), 0);
}

// A title of D seconds is fully up at min(1, D/2) and gone at D; the black behind it follows at 0.3.
TEST_F(CinemaComponentTest, AChapterTitleRisesToFullAndHasGoneAtItsDuration) {
    // For 3 the peak comes at min(1, 1.5) = 1 with 2 s left to run; for 1 it comes at 0.5 with 0.5
    // left. The passes share one window, so each title starts from the clear state that the one
    // before must leave.
    for (const double duration : {3.0, 2.0, 1.0}) {
        cinema().showChapterText("chapter_1", duration);
        EXPECT_EQ(viewer().chapterText()->text(), "Chapter 1") << duration;
        EXPECT_TRUE(viewer().titleFrame()->visible());
        const double peak = std::min(1.0, duration / 2);
        ui.run(peak);
        EXPECT_NEAR(viewer().textAlpha(), 1, 1e-6) << duration;
        EXPECT_NEAR(black(), 0.3, 1e-6);
        ui.run(duration - peak);
        EXPECT_NEAR(viewer().textAlpha(), 0, 1e-6) << duration;
        EXPECT_NEAR(black(), 0, 1e-6);
        EXPECT_NEAR(viewer().titleFrame()->alpha(), 0, 1e-6);
    }
}

// The black is full from F to D - F and the text from 2F to D - 2F, F = min(1, D/4); all clear at D.
TEST_F(CinemaComponentTest, ATextOnBlackIsClearAtItsDurationEvenWhenShort) {
    // 6 gives F = 1: black full at 1, text full from 2 to 4, text gone at 5, all clear at 6. 4 and
    // 2 give F = 1 and 0.5, where D - 4F is 0, so the text has no hold and turns back as soon as
    // it is full.
    for (const double duration : {6.0, 4.0, 2.0}) {
        const double f = std::min(1.0, duration / 4);
        cinema().showTextOnBlack("text_later_garden", duration);
        EXPECT_EQ(viewer().simpleText()->text(), "A few days later...");
        ui.run(f);
        EXPECT_NEAR(black(), 1, 1e-6) << duration;
        EXPECT_NEAR(text(), 0, 1e-6);
        ui.run(f);
        EXPECT_NEAR(text(), 1, 1e-6) << duration;
        ui.run(duration - 4 * f);
        EXPECT_NEAR(text(), 1, 1e-6) << duration;
        ui.run(f);
        EXPECT_NEAR(text(), 0, 1e-6) << duration;
        EXPECT_NEAR(black(), 1, 1e-6);
        ui.run(f);
        EXPECT_NEAR(black(), 0, 1e-6) << duration;
    }
}

TEST_F(CinemaComponentTest, HideWithAnimDuringATextFadesTheWholeOverlayOverItsTime) {
    ui.run(1);
    cinema().showTextOnBlack("text_later_garden", 6);
    // With D = 6 the text is full from 2 to 4 s, so at 2.5 s both black and text are at 1 when the
    // hide begins.
    ui.run(2.5);
    EXPECT_TRUE(viewer().touchable());
    cinema().hideWithAnim();
    // Fading out, it lets a tap through to the window that the scenario's end opened.
    EXPECT_FALSE(viewer().touchable());
    // This pointer is read only while the window is still open; after the reopening the parent is
    // fetched anew.
    const DisplayObject* layout = viewer().black()->parent();
    ui.run(0.5);
    EXPECT_TRUE(ui.manager.isOpened(CINEMA));
    EXPECT_LT(layout->alpha(), 0.3);
    ui.run(0.15);
    EXPECT_FALSE(ui.manager.isOpened(CINEMA));

    // Shown again, it starts clear and fades in again.
    ui.manager.show(CINEMA);
    ui.tick();
    // The text was cut off with both alphas at 1, so zeros here show that reopening resets them.
    EXPECT_EQ(text(), 0);
    EXPECT_EQ(black(), 0);
    EXPECT_LT(viewer().black()->parent()->alpha(), 0.1);
    EXPECT_TRUE(viewer().touchable());
}

TEST_F(CinemaComponentTest, ADurationThatIsNotAboveZeroShowsNothingAndIsLogged) {
    // NaN compares false with everything, so a check for duration <= 0 would let it through; the
    // condition has to be that duration > 0 holds.
    for (const double duration : {0.0, -2.0, std::numeric_limits<double>::quiet_NaN()}) {
        cinema().showChapterText("chapter_1", duration);
        cinema().showTextOnBlack("text_later_garden", duration);
        ui.run(0.5);
        EXPECT_FALSE(viewer().titleFrame()->visible());
        EXPECT_EQ(black(), 0);
        EXPECT_EQ(text(), 0);
    }
    EXPECT_TRUE(ui.logs.contains("not shown"));
}

} // namespace
} // namespace wsp
