/*
 * Drives the exit alert and the hints window with simulated taps and checks what they report to
 * the game: the fixture's quit count and its list of statistics records. Each case shows a
 * component, ticks frames so its viewer is ready, taps, and ticks again before looking at the
 * result. The order of the statistics records matters, since the tests read both ends of the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "core/animation/QuavlePlayer.h"
#include "data/HintPrototype.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContainerButton.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {
namespace {

using test::hud::HudFixture;

// Builds a hint through its deserializer, as loaded data would. The description key is derived
// from the title: "hint_plain_title" gives "hint_plain_title_description".
std::shared_ptr<HintPrototype> hint(const std::string& ident, const std::string& title) {
    auto h = std::make_shared<HintPrototype>();
    h->readExternal(Value::object({{"ident", ident}, {"titleKey", title}, {"descriptionKey", title + "_description"}}));
    return h;
}

TEST(ExitAlert, QuitEndsTheLevelThroughTheGameScreenAndBothAnswersClose) {
    struct Case {
        const char* answer;
        int quits;
    };
    for (const Case& c : {Case{"quit", 1}, Case{"cancel", 0}}) {
        SCOPED_TRACE(c.answer);
        // A new fixture for each answer keeps the quit count starting from zero.
        HudFixture f;
        if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
        f.manager.show("component_game");
        f.manager.show("component_end_level_message");
        f.tick(2);
        auto alert = f.viewer<ExitLevelAlertComponentViewer>("component_end_level_message");
        ASSERT_TRUE(alert && alert->quitButton() && alert->cancelButton());
        f.tapOn(std::string(c.answer) == "quit" ? *alert->quitButton() : *alert->cancelButton());
        f.tick();
        EXPECT_EQ(f.quits, c.quits);
        EXPECT_FALSE(f.manager.isOpened("component_end_level_message"));
        EXPECT_TRUE(f.manager.takeComponent("component_end_level_message")) << "a plain hide keeps the halves";
        // Opened again, it answers again.
        f.manager.show("component_end_level_message");
        f.tick(2);
        // The viewer pointer from the first opening is used again, which works because hiding
        // keeps the component. Both cases now quit, so the expected count is 1 + 1 = 2 after
        // "quit" and 0 + 1 = 1 after "cancel".
        f.tapOn(*alert->quitButton());
        f.tick();
        EXPECT_EQ(f.quits, c.quits + 1);
    }
}

TEST(HintsWindow, WrapsAroundTheLevelsHintsAndReportsEveryChange) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    const auto& all = f.game.getGameHintsPrototype();
    ASSERT_GE(all.size(), 3u);
    // Cutting the list to three makes the wrap reachable in a few taps, whatever the pack's full
    // count is.
    f.current().gameHintList = {all[0], all[1], all[2]};
    f.manager.show("component_hint");
    f.tick(2);
    auto w = f.viewer<HintComponentViewer>("component_hint");
    ASSERT_TRUE(w && w->nextButton() && w->prevButton() && w->closeButton());
    EXPECT_TRUE(w->nextButton()->visible());
    struct Step {
        int direction;
        int index;
        const char* record;
    };
    // Direction 0 taps nothing and checks the state on opening. The next three steps go right
    // through 1 and 2 and wrap to 0; the last goes left from 0 and wraps to 2. The steps share one
    // window, so their order can't be changed on its own.
    for (const Step& s : {Step{0, 0, "changeHint|012|Stone wall|started"}, Step{1, 1, "changeHint|012|Glass|right"},
                          Step{1, 2, "changeHint|012|Chocolate|right"}, Step{1, 0, "changeHint|012|Stone wall|right"},
                          Step{-1, 2, "changeHint|012|Chocolate|left"}}) {
        SCOPED_TRACE(s.record);
        if (s.direction != 0) f.tapOn(s.direction > 0 ? *w->nextButton() : *w->prevButton());
        f.tick();
        EXPECT_EQ(w->currentHintIndex(), s.index);
        EXPECT_EQ(f.statistics.records.back(), s.record);
        EXPECT_EQ(w->bonusField()->numChildren(), 1) << "the hint's animation loops in the field";
    }
    // The first two records are read after the loop, which is possible because the list keeps
    // every record from the opening on.
    EXPECT_EQ(f.statistics.records.front(), "show|012||") << "opening sends show, then the first hint";
    EXPECT_EQ(f.statistics.records[1], "changeHint|012|Stone wall|started");
    f.tapOn(*w->closeButton());
    f.tick();
    EXPECT_FALSE(f.manager.isOpened("component_hint"));
    EXPECT_EQ(f.statistics.records.back(), "hide|012||");
}

TEST(HintsWindow, OneHintHidesTheArrowsAndAHintWithoutAnimationStillShowsItsTexts) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    // An item the pack has neither a text nor a picture for.
    f.current().gameHintList = {hint("plain", "hint_plain_title")};
    f.manager.show("component_hint");
    f.tick(2);
    auto w = f.viewer<HintComponentViewer>("component_hint");
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->nextButton()->visible());
    EXPECT_FALSE(w->prevButton()->visible());
    // With no text in the pack for the key, the field shows the key itself, and the statistics
    // record carries it too.
    EXPECT_EQ(w->header()->text(), "hint_plain_title");
    EXPECT_EQ(w->info()->text(), "hint_plain_title_description");
    EXPECT_EQ(w->bonusField()->numChildren(), 0);
    EXPECT_EQ(f.statistics.records.back(), "changeHint|012|hint_plain_title|started");
}

} // namespace
} // namespace wsp
