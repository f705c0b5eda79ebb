/*
 * Tests how a goal tile counts towards a new value, holds still while its content is hidden, and
 * gives way to a tick. OneTile opens the panel with a single goal and keeps both the goal and its
 * tile, so a test changes the goal with update(), runs frames and reads the tile. It holds the
 * fixture by reference, so the fixture has to outlive it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "data/CurrentGameGoalData.h"
#include "level/GoalIconControl.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

namespace wsp {
namespace {

using test::hud::HudFixture;
using test::hud::Writer;

// The panel with one goal, its tile's content shown (as after the splash).
struct OneTile {
    explicit OneTile(HudFixture& f, int type, int val2, int need, int dialled) : f(f) {
        f.setGoals({{type, val2, need, dialled}});
        f.setMoves(20);
        f.manager.show("component_game_goals");
        f.tick();
        auto panel = f.viewer<GameTargetsComponentViewer>("component_game_goals");
        goal = f.current().goals().front();
        tile = panel->getTargetByIdent(*goal->ident());
        if (!tile) for (const auto& l : f.logs.lines()) ADD_FAILURE() << l;
        // The tile opens with its content hidden and would not count, so it is shown first.
        tile->setContentVisible(true);
    }
    // A hidden counter reads as "tick" here, whatever hid it; the countdown test therefore also
    // asks tick()->visible().
    std::string shown() const { return tile->counter()->visible() ? tile->counter()->text() : std::string("tick"); }
    // Every value the counter passes through while the tween runs, as shown.
    std::vector<std::string> countFor(double seconds) {
        // Starts with the text before the first frame; later a text is added only when it differs
        // from the last one.
        std::vector<std::string> seen{shown()};
        for (int i = 0; i < static_cast<int>(seconds / test::hud::kFrame + 0.5); ++i) {
            f.tick();
            if (seen.back() != shown()) seen.push_back(shown());
        }
        return seen;
    }
    HudFixture& f;
    std::shared_ptr<CurrentGameGoalData> goal;
    std::shared_ptr<GoalIconControl> tile;
};

TEST(GoalTiles, CountDownAtTheRateOfOneUnitPer0161Seconds) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    struct Case {
        const char* name;
        int need, dialled, newNeed, delta;
        std::vector<std::string> counts;
        double seconds;
    };
    // The first count is need less dialled, 10 - 3 = 7, and a delta of 2 leads to 5 in 2 * 0.161 =
    // 0.322 s. With need -1 the count is dialled itself, so 4 - 4 = 0 ends in the tick. In the
    // last case 1 + 4 passes the need of 3, and the count still stops at the tick.
    const std::vector<Case> cases = {
        {"need 10 with 3, then 5", 10, 3, 10, 2, {"7", "6", "5"}, 0.322},
        {"need -1 shows the amount left", -1, 4, -1, -4, {"4", "3", "2", "1", "tick"}, 0.644},
        {"past the need gives the tick", 3, 1, 3, 4, {"2", "1", "tick"}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HudFixture g;
        OneTile t(g, 5, 0, c.need, c.dialled);
        t.goal->update(Writer::key(), c.newNeed, c.delta);
        EXPECT_EQ(t.countFor(c.seconds + 0.1), c.counts);
        EXPECT_EQ(t.tile->tick()->visible(), c.counts.back() == "tick");
    }
}

TEST(GoalTiles, TheTweenLastsItsUnitsAndASecondChangeStartsFromWhereTheFirstGot) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    OneTile t(f, 5, 0, 10, 0);
    t.goal->update(Writer::key(), 10, 2); // 10 -> 8 over 0.322 s
    f.pass(0.161);
    EXPECT_EQ(t.shown(), "9");
    t.goal->update(Writer::key(), 10, 2); // now 9 -> 6: three units, 0.483 s
    // 26.58 frames round to 27, or 0.45 s, short of the 0.483 s: the value is still a little over
    // 6 while the text already reads 6.
    f.pass(0.483 - 0.04);
    EXPECT_EQ(t.shown(), "6") << "rounded halves up near the end";
    EXPECT_GT(t.tile->displayingValue(), 6.0);
    f.pass(0.08);
    EXPECT_DOUBLE_EQ(t.tile->displayingValue(), 6.0);
}

TEST(GoalTiles, HiddenContentIgnoresChangesAndShowingJumpsToTheValue) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    OneTile t(f, 5, 0, 10, 3);
    t.tile->setContentVisible(false);
    // 10 - 3 - 4 leaves 3, but the display must hold 7 for a full second, longer than the 0.644 s
    // four units take.
    t.goal->update(Writer::key(), 10, 4);
    f.pass(1);
    EXPECT_FALSE(t.tile->counter()->visible());
    EXPECT_DOUBLE_EQ(t.tile->displayingValue(), 7.0) << "no count while hidden";
    t.tile->setContentVisible(true);
    EXPECT_EQ(t.shown(), "3") << "straight to the current value";
    EXPECT_DOUBLE_EQ(t.tile->displayingValue(), 3.0);
}

TEST(GoalTiles, PicksThePictureOfItsGoalOrAnUndisplayedStandIn) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    // A val2 of 0 is left out of the ident, hence "_target_99" beside "_target_1_3".
    f.setGoals({{1, 3, 18, 0}, {99, 0, 4, 0}});
    f.manager.show("component_game_goals");
    f.tick();
    auto panel = f.viewer<GameTargetsComponentViewer>("component_game_goals");
    auto colour = panel->getTargetByIdent("_target_1_3");
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->actualIcon()->name(), "_target_1_3");
    EXPECT_TRUE(colour->actualIcon()->visible());
    auto unknown = panel->getTargetByIdent("_target_99");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->actualIcon()->parent(), nullptr) << "the stand-in is never displayed";
    EXPECT_DOUBLE_EQ(unknown->actualIcon()->width(), 20.0);
    unknown->setContentVisible(true);
    EXPECT_EQ(unknown->counter()->text(), "4") << "it still counts";
}

} // namespace
} // namespace wsp
