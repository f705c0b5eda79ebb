/*
 * Opens the level-start splash over the goals panel, steps it frame by frame and checks its
 * timing, its texts and where its pictures land. A test makes a HudFixture first and then a Splash
 * on it, which opens both components; run() then ticks the fixture and notes when each card
 * appeared, took off and landed. These times count from the splash's SHOW_COMPLETE and stay at -1
 * until the event is seen. A fixture that is not ready skips the test before any Splash is built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "core/animation/QuavlePlayer.h"
#include "core/events/ComponentManagerEvent.h"
#include "core/events/ComponentViewerEvent.h"
#include "level/GoalIconControl.h"
#include "level/GoalIconControlSplash.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

namespace wsp {
namespace {

using test::hud::HudFixture;
using test::hud::Writer;
using V = SplashStartComponentViewer;

// The goals panel, then the splash, as the game screen opens them when the level is ready.
struct Splash {
    // Goals are set before either component opens, and the panel opens before the splash because
    // the cards fly to the panel's tiles. Both listeners capture this, so the object has to stay
    // at one address while frames run.
    Splash(HudFixture& f, const std::vector<std::array<int, 4>>& goals) : f(f) {
        f.setGoals(goals);
        f.manager.show("component_game_goals");
        f.manager.show("component_splash_start");
        viewer = f.viewer<V>("component_splash_start");
        panel = f.viewer<GameTargetsComponentViewer>("component_game_goals");
        viewer->addEventListener(ComponentViewerEvent::SHOW_COMPLETE, [this](const Event&) { shownAt = now; });
        // "complete" hides the splash at once; its hide is what the tutorial waits for.
        f.manager.addEventListener(ComponentManagerEvent::COMPONENT_HIDE, [this](const Event& e) {
            // The completeAt < 0 test keeps the first hide only, stored relative to shownAt like
            // the other times.
            if (e.data()["name"].asString() == "component_splash_start" && completeAt < 0) completeAt = now - shownAt;
        });
    }
    // Steps frame by frame and notes, from "showComplete", when each card became visible, started
    // to fly (its picture moves) and landed (its HUD tile shows its content).
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a rounding error in the division cannot
        // drop one.
        const int frames = static_cast<int>(seconds / test::hud::kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            // Listeners fire inside the tick and read now before it is advanced, while the checks
            // below read it after. A polled time can thus come out a frame later than an event in
            // the same tick, which the 1.5-frame tolerance absorbs.
            f.tick();
            now += test::hud::kFrame;
            if (shownAt < 0) continue;
            for (std::size_t g = 0; g < f.current().goals().size(); ++g) {
                const std::string ident = *f.current().goals()[g]->ident();
                auto card = viewer->card(ident);
                // The lists grow as goals are met: times start at -1, since 0 would be a valid
                // time, and start positions at (0, 0), which means "not noted yet".
                if (in.size() <= g) in.resize(g + 1, -1), fly.resize(g + 1, -1), land.resize(g + 1, -1), start.resize(g + 1);
                if (card && card->visible() && in[g] < 0) in[g] = now - shownAt;
                if (card && card->flyingPicture() != nullptr && card->parent() != nullptr) {
                    if (last.size() <= g) last.resize(g + 1);
                    last[g] = card->flyingPicture()->localToGlobal({0, 0});
                }
                if (card && card->flyingPicture() != nullptr) {
                    const Point p{card->flyingPicture()->x(), card->flyingPicture()->y()};
                    if (start[g].x == 0 && start[g].y == 0) start[g] = p;
                    if (fly[g] < 0 && (p.x != start[g].x || p.y != start[g].y)) fly[g] = now - shownAt;
                }
                auto tile = panel->getTargetByIdent(ident);
                // A goal whose tile is gone from the panel is passed over here, and its landing
                // time stays -1.
                if (land[g] < 0 && tile && tile->contentVisible()) land[g] = now - shownAt;
            }
        }
    }
    HudFixture& f;
    // Shared ownership keeps the splash's viewer usable after the manager has let go of it: run()
    // goes on asking it for cards past the end of the splash.
    std::shared_ptr<V> viewer;
    std::shared_ptr<GameTargetsComponentViewer> panel;
    double now = 0, shownAt = -1, completeAt = -1;
    std::vector<double> in, fly, land;
    std::vector<Point> start;
    // Where each flying picture was on the stage on the last frame its card was shown.
    std::vector<Point> last;
};

TEST(SplashStart, TheTimelineForOneAndForThreeGoals) {
    struct Case {
        std::vector<std::array<int, 4>> goals;
        std::vector<double> in;
        double fly, land, complete;
    };
    // Each further goal delays the ending by 0.9 s. With three, the cards come at 0.06, 0.96 and
    // 1.86, the flight starts 0.8 s after the last (2.66), lasts 1 s (3.66), and the splash ends 1
    // s later (4.66).
    const std::vector<Case> cases = {
        {{{5, 0, 3, 0}}, {0.06}, 0.86, 1.86, 2.86},
        {{{1, 2, 18, 0}, {11, 0, 8, 0}, {10, 0, 5, 0}}, {0.06, 0.96, 1.86}, 2.66, 3.66, 4.66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goals.size());
        HudFixture f;
        if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
        Splash s(f, c.goals);
        // The extra second covers the opening, because the expected times start only at
        // SHOW_COMPLETE.
        s.run(c.complete + 1);
        const double frame = test::hud::kFrame * 1.5;
        ASSERT_GE(s.shownAt, 0);
        for (std::size_t g = 0; g < c.goals.size(); ++g) {
            SCOPED_TRACE(g);
            EXPECT_NEAR(s.in[g], c.in[g], frame) << "the card starts growing";
            // The flight's tween starts on the frame after its call and eases in from rest.
            EXPECT_NEAR(s.fly[g], c.fly + test::hud::kFrame * 2, frame) << "all pictures fly together";
            EXPECT_NEAR(s.land[g], c.land, frame) << "and land together";
        }
        EXPECT_NEAR(s.completeAt, c.complete, frame);
        EXPECT_FALSE(f.manager.isOpened("component_splash_start")) << "hidden and destroyed";
        EXPECT_EQ(f.manager.takeComponent("component_splash_start"), nullptr);
    }
}

TEST(SplashStart, TilesStayBlankUntilLandingAndThenJumpToTheValue) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    Splash s(f, {{5, 0, 6, 0}});
    auto tile = s.panel->getTargetByIdent("_target_5");
    s.run(1.0);
    EXPECT_FALSE(tile->contentVisible());
    EXPECT_FALSE(tile->counter()->visible());
    // The goal changes at about 1.0 s, while the picture is in the air. The check at 1.5 s still
    // precedes the landing at 1.86; the one at 2.1 s follows it and finds 6 - 2 = 4 at once, with
    // no counting down from 6.
    f.current().goals().front()->update(Writer::key(), 6, 2);
    s.run(0.5);
    EXPECT_FALSE(tile->counter()->visible()) << "a change before landing is not counted";
    s.run(0.6);
    EXPECT_TRUE(tile->contentVisible());
    EXPECT_EQ(tile->counter()->text(), "4");
    EXPECT_DOUBLE_EQ(tile->displayingValue(), 4.0);
}

TEST(SplashStart, CardsStateTheGoalAndFlyOntoTheirTiles) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    Splash s(f, {{11, 0, 8, 0}, {77, 0, 2, 0}});
    // With two goals the flight would start near 1.76 s, so at 0.5 s the pictures still rest on
    // their cards.
    s.run(0.5);
    auto glass = s.viewer->card("_target_11");
    auto unknown = s.viewer->card("_target_77");
    ASSERT_TRUE(glass && unknown);
    EXPECT_EQ(glass->text()->text(), "Break 8 glass panes");
    EXPECT_EQ(unknown->text()->text(), "goal_target_77") << "a missing text shows its key";
    EXPECT_TRUE(glass->hasTarget());
    EXPECT_TRUE(unknown->hasTarget()) << "its tile has the stand-in icon";
    // The flight ends on the tile's picture: the target, seen from the card before it flies, is
    // that picture's stage position, and the picture ends the flight there.
    auto tile = s.panel->getTargetByIdent("_target_11");
    const Point icon = tile->actualIcon()->localToGlobal({0, 0});
    const auto* holder = glass->getChildAt(0);
    // targetPoint() is in the coordinates of the card's first child, so it goes through that child
    // to be compared on the stage.
    const Point target = holder->localToGlobal(glass->targetPoint());
    EXPECT_LT(std::hypot(target.x - icon.x, target.y - icon.y), 1.0);
    s.run(3);
    ASSERT_EQ(glass->parent(), nullptr) << "the card took itself away";
    DisplayObject* picture = glass->flyingPicture();
    ASSERT_NE(picture, nullptr);
    // The card is off the stage by now, so the comparison uses local coordinates, the same ones
    // targetPoint() is given in.
    EXPECT_NEAR(picture->x(), glass->targetPoint().x, 0.01);
    EXPECT_NEAR(picture->y(), glass->targetPoint().y, 0.01);
    EXPECT_NEAR(picture->scaleX(), tile->actualIcon()->scaleX(), 0.01);
}

TEST(SplashStart, ACardWithoutAHudTileFadesInPlaceWhileTheOthersFly) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    Splash s(f, {{5, 0, 3, 0}, {10, 0, 4, 0}});
    // The panel lost the second tile (a data update without it): only the first can land.
    s.run(0.02);
    auto orphan = s.panel->getTargetByIdent("_target_10");
    ASSERT_TRUE(orphan);
    orphan->removeFromParent();
    // The tile has to leave the map as well as the display, or getTargetByIdent() would still find
    // it. This happens before the splash has looked up its targets.
    const_cast<std::map<std::string, std::shared_ptr<GoalIconControl>>&>(s.panel->targets()).erase("_target_10");
    s.run(0.2);
    auto card = s.viewer->card("_target_10");
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->hasTarget());
    const Point before{card->flyingPicture()->x(), card->flyingPicture()->y()};
    // The total is now 0.02 + 0.2 + 1.56 + 0.5 = 2.28 s, in the middle of the flight from about
    // 1.76 to 2.76, so the fade is under way.
    s.run(1.56 + 0.5);
    EXPECT_EQ((Point{card->flyingPicture()->x(), card->flyingPicture()->y()}), before) << "it stays where it is";
    EXPECT_LT(card->alpha(), 1.0) << "and fades";
    s.run(2);
    EXPECT_GE(s.completeAt, 0) << "the splash still ends";
    EXPECT_GE(s.land[0], 0) << "the other card landed";
}

} // namespace
} // namespace wsp
