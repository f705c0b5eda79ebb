/*
 * Tests the goals panel as a whole: the colour and pulse of the moves count, the separators
 * between tiles, the info button, the bought-moves animation and the points handed to the scene.
 * The tests fill the model through the fixture, open the panel with openPanel() and then change
 * the model or call the panel directly. Timed behaviour is checked just before and just after the
 * moment it is due, so the margins around each wait matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "core/animation/QuavlePlayer.h"
#include "core/events/CurrentGameDataEvent.h"
#include "level/GoalIconControl.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {
namespace {

using test::hud::HudFixture;
using test::hud::Writer;
using V = GameTargetsComponentViewer;

// Goals have to be set before this call, since the panel is opened on what the model holds. The
// one frame run after show() comes before the viewer is looked up.
std::shared_ptr<V> openPanel(HudFixture& f) {
    f.manager.show("component_game_goals");
    f.tick();
    return f.viewer<V>("component_game_goals");
}

TEST(GoalsPanel, MovesTurnYellowUnderSixAndEveryChangeRestartsTheNinetySixFramePulse) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    f.setGoals({{5, 0, 3, 0}});
    f.setMoves(7);
    auto panel = openPanel(f);
    const auto& text = panel->movesText();
    ASSERT_TRUE(text);
    struct Step {
        int moves;
        std::uint32_t colour;
        bool pulses;
    };
    // The order counts: the step to 5 starts a pulse, the step to 4 must restart it, and the code
    // after the loop goes on from that last pulse.
    for (const Step& s : {Step{7, V::TEXT_COLOR_MANY_MOVES, false}, Step{6, V::TEXT_COLOR_MANY_MOVES, false},
                          Step{5, V::TEXT_COLOR_LOW_MOVES, true}, Step{4, V::TEXT_COLOR_LOW_MOVES, true}}) {
        SCOPED_TRACE(s.moves);
        // No frame is run before the checks, so text and colour have to follow the model within
        // this call.
        f.setMoves(s.moves);
        EXPECT_EQ(text->text(), std::to_string(s.moves));
        EXPECT_EQ(text->color(), s.colour);
        // Half-way into the pulse the count is red-tinted only when it pulses.
        for (int i = 0; i < 15; ++i) panel->pulseFrame();
        EXPECT_EQ(text->color() != s.colour, s.pulses);
    }
    // 15 frames of the restarted pulse are gone; frame 95 is still tinted, frame 96 plain yellow.
    for (int i = 15; i < 95; ++i) panel->pulseFrame();
    EXPECT_NE(text->color(), V::TEXT_COLOR_LOW_MOVES);
    panel->pulseFrame();
    EXPECT_EQ(text->color(), V::TEXT_COLOR_LOW_MOVES);
    panel->pulseFrame();
    EXPECT_EQ(text->color(), V::TEXT_COLOR_LOW_MOVES) << "the pulse is over";
}

TEST(GoalsPanel, BoughtMovesAndMagicTimeKeepTheCountWhite) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    f.setGoals({{5, 0, 3, 0}});
    f.setMoves(8);
    auto panel = openPanel(f);
    // Set before the count changes, so that the update caused by the new count already sees it.
    f.current().m_turns_PurchasingCounter(Writer::key(), 1);
    f.setMoves(3);
    EXPECT_EQ(panel->movesText()->color(), V::TEXT_COLOR_MANY_MOVES);
    f.current().m_turns_PurchasingCounter(Writer::key(), 0);
    // The count moves on to 2 because an unchanged 3 would leave the white colour in place.
    f.setMoves(2);
    EXPECT_EQ(panel->movesText()->color(), V::TEXT_COLOR_LOW_MOVES);
    // The flag goes first, so that whoever handles the event finds magic time already active.
    f.current().setMagicTimeActive(Writer::key(), true);
    f.current().dispatchEventWith(CurrentGameDataEvent::MAGIC_TIME_STARTED);
    EXPECT_EQ(panel->movesText()->color(), V::TEXT_COLOR_MANY_MOVES);
    // An unchanged count leaves text and colour alone; a forced update rewrites them.
    panel->setFakeValue(9, 0x72FF09);
    // The model still holds 2 while the text shows the fake 9; only the forced update brings the 2
    // back.
    panel->update(false);
    EXPECT_EQ(panel->movesText()->text(), "9");
    panel->update(true);
    EXPECT_EQ(panel->movesText()->text(), "2");
}

TEST(GoalsPanel, SeparatorsFollowEveryTileButTheLastAndCountersWaitForTheReveal) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    struct Case {
        std::vector<std::array<int, 4>> goals;
        std::vector<bool> separators;
    };
    for (const Case& c : {Case{{{5, 0, 3, 0}}, {false}},
                          Case{{{1, 1, 18, 0}, {11, 0, 8, 0}, {10, 0, 5, 0}}, {true, true, false}}}) {
        HudFixture g;
        g.setGoals(c.goals);
        auto panel = openPanel(g);
        for (std::size_t i = 0; i < c.goals.size(); ++i) {
            // Looked up by the ident of the i-th goal, so the separators are checked in the order
            // of the model's goals.
            auto tile = panel->getTargetByIdent(*g.current().goals()[i]->ident());
            ASSERT_TRUE(tile);
            EXPECT_EQ(tile->separator()->visible(), c.separators[i]) << i;
            EXPECT_FALSE(tile->counter()->visible()) << "hidden until its content is shown";
        }
    }
}

TEST(GoalsPanel, WithoutHintsTheInfoButtonGoesAndTheTilesCloseUp) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    f.setGoals({{5, 0, 3, 0}, {11, 0, 8, 0}});
    auto panel = openPanel(f);
    auto button = panel->infoButton();
    ASSERT_TRUE(button && button->parent());
    // The button sits in a wrapper inside the row, hence two parents up. The row is fetched now
    // because the button has no parent once it is removed.
    auto* row = dynamic_cast<LayoutGroup*>(button->parent()->parent());
    ASSERT_NE(row, nullptr);
    const double before = row->getBounds(row).width;
    panel->setVisibleInfoButton(false);
    EXPECT_EQ(button->parent(), nullptr) << "the button left the panel";
    EXPECT_LT(row->getBounds(row).width, before - 40) << "the row closed up";
    panel->setVisibleInfoButton(true);
    EXPECT_EQ(button->parent(), nullptr) << "it does not come back for this panel";
}

TEST(GoalsPanel, TheInfoButtonDrawsAttentionUntilItsFirstTapWhichIsSaved) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    f.setGoals({{5, 0, 3, 0}});
    openPanel(f);
    auto controller = f.controller<GameTargetsComponentController>("component_game_goals");
    // Attention is due at 5 s and 10 s; the extra 0.2 s makes sure the second has come, well
    // before a third at 15 s.
    f.pass(10.2);
    EXPECT_EQ(controller->attentionsShown(), 2) << "every 5 s";
    auto button = controller->viewer().infoButton();
    f.tapOn(*button);
    f.tick();
    EXPECT_TRUE(f.user.m_hintBtnWasClicked());
    EXPECT_EQ(f.saves, 1);
    EXPECT_TRUE(f.manager.isOpened("component_hint"));
    // The tap may come in the middle of the attention movement, so the button must be back at
    // rest.
    EXPECT_DOUBLE_EQ(button->y(), 0);
    EXPECT_DOUBLE_EQ(button->alpha(), 1);
    f.manager.hide("component_hint");
    // Long enough for two more attentions if the tap had not ended them.
    f.pass(11);
    EXPECT_EQ(controller->attentionsShown(), 2) << "no attention after the tap";

    // A later level's panel never nags.
    f.manager.hide("component_game_goals", true);
    f.tick();
    openPanel(f);
    f.pass(11);
    // The controller is looked up anew, as the one above still holds its count of 2. The tap is
    // remembered in the fixture's profile, which outlasts the panel.
    EXPECT_EQ(f.controller<GameTargetsComponentController>("component_game_goals")->attentionsShown(), 0);
}

TEST(GoalsPanel, TheBoughtMovesAnimationRestoresTheCounterAfterItsDurationOrThreeSeconds) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    f.setGoals({{5, 0, 3, 0}});
    auto panel = openPanel(f);
    struct Case {
        int moves;
        double hiddenFor;
    };
    // "counter_3" has no "duration" sequence; "counter_5" has one.
    ASSERT_TRUE(f.animations->checkMovieExists("counter_3"));
    ASSERT_TRUE(f.animations->checkMovieExists("counter_5"));
    // A separate player, made only to read the length of the sequence, so the expected time
    // follows the content instead of being fixed here.
    QuavlePlayer probe(f.scheduler, f.animations->createMovie("counter_5"), true);
    const double duration = probe.getSequenceDuration("duration");
    ASSERT_GT(duration, 0);
    for (const Case& c : {Case{3, 3.0}, Case{5, duration}}) {
        SCOPED_TRACE(c.moves);
        panel->showIncreaseMovesAnimation(c.moves);
        EXPECT_FALSE(panel->movesText()->visible());
        // The count must still be hidden 0.1 s before the end and be back 0.1 s after it.
        f.pass(c.hiddenFor - 0.1);
        EXPECT_FALSE(panel->movesText()->visible());
        f.pass(0.2);
        EXPECT_TRUE(panel->movesText()->visible());
    }
    panel->showIncreaseMovesAnimation(7);
    EXPECT_TRUE(panel->movesText()->visible()) << "no movie, nothing shown";
}

TEST(GoalsPanel, GoalCounterNamesAndPointsForTheScene) {
    // The second number of the ident comes first in the name and the type last; with a single
    // number, that number fills both places. Any other text, such as "stone", gives an empty name.
    // These checks need no panel, so they run even when the rest is skipped.
    EXPECT_EQ(V::viewerPointName("_target_13_2"), "Target2_type13");
    EXPECT_EQ(V::viewerPointName("_target_4"), "Target4_type4");
    EXPECT_EQ(V::viewerPointName("_target_1_5"), "Target5_type1");
    EXPECT_EQ(V::viewerPointName("stone"), "");
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    f.setGoals({{13, 2, 12, 0}});
    auto panel = openPanel(f);
    auto tile = panel->getTargetByIdent("_target_13_2");
    ASSERT_TRUE(tile);
    const Rectangle r = tile->getBounds(f.stage.get());
    // The point is the tile's centre on the stage less the given origin: a centre of (300, 60)
    // with (100, 10) gives (200, 50).
    const Point p = panel->viewerPoint(*tile, {100, 10});
    EXPECT_NEAR(p.x, r.x + r.width / 2 - 100, 0.5);
    EXPECT_NEAR(p.y, r.y + r.height / 2 - 10, 0.5);
    const Point moves = panel->getMovesTextFieldPosition();
    EXPECT_GT(moves.x, 0);
    EXPECT_GT(moves.y, 0);
}

} // namespace
} // namespace wsp
