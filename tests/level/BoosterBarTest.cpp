/*
 * Exercises the booster bar of the game HUD by tapping its buttons and checking how the bar
 * responds. Each test builds a fixture, skips if that is not ready, and opens the bar through the
 * Bar helper; content such as unlock levels or button layouts is changed before that, so the bar
 * opens on the changed data. Results are read from the armed booster in the controller, from the
 * fixture scene's log of what the board was told, and from the buttons' own display state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "core/animation/QuavlePlayer.h"
#include "data/BoosterPrototype.h"
#include "data/IBoosterPrototypeCollection.h"
#include "level/BoosterButtonControl.h"
#include "level/BoosterTutorialControl.h"
#include "level/IGameBoostersController.h"
#include "level/IGameGoalsController.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/text/TextField.h"
#include "platform/ui/ContainerButton.h"

namespace wsp {
namespace {

using test::hud::HudFixture;
using test::hud::Writer;

// Opens the bar on a fixture and keeps its viewer and controller for the test. The goals are set
// before the two components are shown, and the lookups follow two frames later. The fixture is
// held by reference, so it has to be declared before the Bar and outlive it.
struct Bar {
    explicit Bar(HudFixture& f) : f(f) {
        f.setGoals({{5, 0, 3, 0}});
        f.manager.show("component_game");
        f.manager.show("component_game_boosters");
        f.tick(2);
        viewer = f.viewer<GameBoostersComponentViewer>("component_game_boosters");
        controller = f.controller<GameBoostersComponentController>("component_game_boosters");
    }
    // A locked button is touched through a different container than an open one, so the target is
    // picked from the state at the moment of the tap. The tick afterwards lets the tap take effect
    // before the caller checks anything.
    void tap(const std::string& ident) {
        auto b = viewer->button(ident);
        // ASSERT_TRUE returns from this helper only: a missing button marks the test as failed,
        // but the caller carries on with its next line.
        ASSERT_TRUE(b) << ident;
        f.tapOn(b->locked() ? *b->alphaContainerButton() : *b->getContainerButton());
        f.tick();
    }
    // The dim counts only if the black screen exists, is attached to a parent and is visible. The
    // null test comes first because the other two calls need the object.
    bool dimmed() const { return f.manager.blackScreen() && f.manager.blackScreen()->parent() != nullptr && f.manager.blackScreen()->visible(); }
    // Gives "none" for an animation without a current sequence, and "no animation" when either the
    // button or its animation is missing, so a failed comparison shows which case occurred.
    std::string animating(const std::string& ident) const {
        auto b = viewer->button(ident);
        return b && b->animation() ? b->animation()->sequence().value_or("none") : "no animation";
    }
    HudFixture& f;
    std::shared_ptr<GameBoostersComponentViewer> viewer;
    std::shared_ptr<GameBoostersComponentController> controller;
};

// Level 005 completed: boosters 1 to 4 are open.
void unlockAll(HudFixture& f) { f.user.getLevelsCollection().removeUncompletedLevelByIdent("005"); }

TEST(BoosterBar, ArmingDisarmingAndSwitchingBoosters) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    unlockAll(f);
    Bar bar(f);
    // A booster lesson finds its button by this name in the bar's tree.
    for (const char* ident : {"1", "2", "3", "4", "5"}) {
        ASSERT_TRUE(bar.viewer->button(ident)) << ident;
        EXPECT_EQ(bar.viewer->button(ident)->name(), std::string("booster") + ident);
    }
    // The state expected after one tap. sceneArmings is the whole log since the bar opened, not
    // just what this tap added; "-" in it is a disarm.
    struct Step {
        const char* tap;
        std::optional<std::string> armed;
        std::vector<std::string> sceneArmings;
        bool dim;
    };
    const std::vector<Step> steps = {
        {"2", "2", {"2"}, true},                       // count 3: armed over the dim
        {"2", std::nullopt, {"2", "-"}, false},        // the second tap disarms
        {"2", "2", {"2", "-", "2"}, true},
        {"4", "4", {"2", "-", "2", "-", "4"}, true},   // 2 off and 4 on in one step
    };
    // The steps share one bar and build on each other. The last one needs booster 2 still armed
    // from the third, so that a single tap on 4 logs both "-" and "4".
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string("tap ") + s.tap);
        bar.tap(s.tap);
        EXPECT_EQ(bar.controller->armed(), s.armed);
        EXPECT_EQ(f.scene->armed, s.sceneArmings);
        EXPECT_EQ(bar.dimmed(), s.dim);
    }
    EXPECT_EQ(bar.animating("4"), "Activate");
    EXPECT_EQ(bar.animating("2"), "Stop");

    // The bridge puts the fired booster back and disarms.
    bar.viewer->button("4")->animation()->setPosition(300, 300);
    // The call takes no ident. Booster 4 is still armed here and is the one expected back in
    // place, so the reset comes before deactivate.
    bar.controller->resetActivatedBoosterPos();
    EXPECT_DOUBLE_EQ(bar.viewer->button("4")->animation()->x(), BoosterButtonControl::ANIMATION_X);
    bar.controller->deactivate();
    EXPECT_FALSE(bar.controller->armed());
    EXPECT_FALSE(bar.dimmed());
}

// Booster 3 starts with nothing in stock here: its text is "+" instead of a number and its leaf is
// orange instead of green.
TEST(BoosterBar, CountZeroOpensTheBuyWindowAndABoughtBoosterArmsAtOnce) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    unlockAll(f);
    Bar bar(f);
    auto three = bar.viewer->button("3");
    EXPECT_EQ(three->valueText()->text(), "+");
    EXPECT_TRUE(three->leafOrange()->visible());
    EXPECT_FALSE(three->leafGreen()->visible());
    bar.tap("3");
    EXPECT_FALSE(bar.controller->armed());
    // Looks for "3" instead of requiring an empty log, because disarm entries are allowed.
    EXPECT_EQ(std::count(f.scene->armed.begin(), f.scene->armed.end(), "3"), 0) << "the board is only told to disarm";
    ASSERT_TRUE(f.manager.isOpened("component_get_booster"));
    // The ident of the tapped booster travels to the window as its show parameter.
    EXPECT_EQ(f.controller<test::hud::PlainController>("component_get_booster")->lastParams.asString(), "3");
    // The buy window sells one and arms it.
    f.user.getBoostersCollection().getUseBoosterBySubtype("3")->increase(Writer::key(), 1, false);
    // No tick runs between the increase and this check, so the button has to follow the count at
    // once, without the bar being reopened.
    EXPECT_EQ(three->valueText()->text(), "1");
    EXPECT_TRUE(three->leafGreen()->visible());
    bar.controller->activateBooster("3", false);
    EXPECT_EQ(bar.controller->armed(), std::optional<std::string>("3"));
    EXPECT_EQ(f.scene->armed.back(), "3");
}

TEST(BoosterBar, ALockedBoosterShowsItsUnlockLevelUntilTheNextTouch) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    auto proto = f.game.getBoosterPrototypesCollection().getBoosterByIdent("5");
    ASSERT_TRUE(proto);
    // The level ident is a padded string, while the hint shows a plain number: "012" becomes
    // "level 12" below.
    proto->setRewardAfterLevelIdent("012");
    Bar bar(f);
    auto five = bar.viewer->button("5");
    ASSERT_TRUE(five->locked());
    EXPECT_TRUE(five->lockImage()->visible());
    EXPECT_FALSE(five->valueText()->visible());
    EXPECT_FALSE(five->leafGreen()->visible() || five->leafOrange()->visible());
    EXPECT_EQ(five->hintTextField()->text(), "Opens after level 12");
    bar.tap("5");
    EXPECT_TRUE(five->hintShown());
    // The button refuses touches as long as its hint is up, and takes them again once the hint has
    // closed.
    EXPECT_FALSE(five->touchable());
    EXPECT_TRUE(bar.dimmed());
    EXPECT_TRUE(f.scene->armed.empty()) << "a locked booster never reaches the board";
    // A touch at a stage position, not on a chosen button: closing the hint must not depend on
    // hitting the booster again.
    f.tap(500, 300);
    f.tick();
    EXPECT_FALSE(five->hintShown());
    EXPECT_TRUE(five->touchable());
    EXPECT_FALSE(bar.dimmed());
    EXPECT_FALSE(bar.controller->armed());

    // A booster whose level is completed shows its count and leaf, no lock.
    auto one = bar.viewer->button("1");
    EXPECT_FALSE(one->locked());
    EXPECT_FALSE(one->lockImage()->visible());
    EXPECT_EQ(one->valueText()->text(), "2");
    EXPECT_TRUE(one->leafGreen()->visible());
}

TEST(BoosterBar, TapsWhileTheBoardSettlesAreIgnored) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    Bar bar(f);
    // Cleared only after the bar has opened, so just the taps meet a busy board. The three
    // boosters would otherwise give three different reactions, and the checks below rule out each
    // of them.
    f.scene->waiting = false;
    for (const char* ident : {"1", "3", "5"}) bar.tap(ident); // armed, buy window, lock hint
    EXPECT_FALSE(bar.controller->armed());
    EXPECT_TRUE(f.scene->armed.empty());
    EXPECT_FALSE(f.manager.isOpened("component_get_booster"));
    EXPECT_FALSE(bar.viewer->button("5")->hintShown());
    EXPECT_FALSE(bar.dimmed());
}

// The card exists only when the stage is higher than wide. The landscape run therefore ends after
// checking that there is none, and the portrait run goes on to the card's content.
TEST(BoosterBar, ThePortraitCardHoldsTheLastUnlockedBoosterTapped) {
    for (const auto& [w, h] : {std::pair{1024, 650}, std::pair{650, 1024}}) {
        SCOPED_TRACE(w);
        HudFixture f(w, h);
        if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
        Bar bar(f);
        const bool portrait = h > w;
        EXPECT_EQ(bar.viewer->isPortrait(), portrait);
        bar.tap("2");
        const auto& card = bar.viewer->tutorialCard();
        EXPECT_EQ(card != nullptr, portrait);
        if (!portrait) continue;
        EXPECT_NE(card->parent(), nullptr);
        EXPECT_EQ(card->header()->text(), "Bee swarm");
        bar.tap("5"); // locked: the card keeps the last unlocked booster
        // Uses up the touch that closes the lock hint of booster 5 before booster 1 is tapped. At
        // 650 by 1024 it lands at 645, 512, near the right edge and halfway down.
        f.tap(w - 5, h / 2.0);
        f.tick();
        bar.tap("1");
        EXPECT_EQ(card->header()->text(), "Hammer");
        EXPECT_EQ(bar.viewer->tutorialNumber(), 1);
        bar.tap("1");
        EXPECT_FALSE(bar.controller->armed());
        // Disarming detaches the card from its parent but leaves the object with the viewer, so
        // the pointer still has to be valid here.
        EXPECT_EQ(card->parent(), nullptr) << "disarming takes the card away";
    }
}

TEST(BoosterBar, AButtonWithoutItsAnimationStillCountsAndTaps) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    unlockAll(f);
    // A data update whose button layout holds only the first picture.
    Value layout = *f.loader.core().getObject("control_game_booster");
    Value& root = layout.objectRef()["layout"];
    Value trimmed = Value::array();
    for (std::size_t i = 0; i < root["children"].size(); ++i) {
        // The cast selects the const index operator, since the source list is only read here.
        Value child = static_cast<const Value&>(root["children"])[i];
        // Only the icon container is cut down, to its first child; the other children are passed
        // on unchanged and in their old order.
        if (child["name"].asString() == "_iconContainer") {
            Value first = Value::array();
            first.push(static_cast<const Value&>(child["children"])[0]);
            child.set("children", first);
        }
        trimmed.push(child);
    }
    root.set("children", trimmed);
    f.loader.core().addObject("control_game_booster", layout);
    Bar bar(f);
    auto one = bar.viewer->button("1");
    auto four = bar.viewer->button("4");
    ASSERT_TRUE(one && four);
    EXPECT_TRUE(one->animation()) << "booster 1 finds its first child";
    EXPECT_FALSE(four->animation());
    bar.tap("4");
    EXPECT_EQ(bar.controller->armed(), std::optional<std::string>("4"));
    // Called directly on a button whose animation is null: both calls have to cope with that, and
    // the count must still read "1" afterwards.
    four->activate(true);
    four->resetPosition();
    EXPECT_EQ(four->valueText()->text(), "1");
    // The n-th record's tap area for the tutorial; a record without a slot gets an empty object.
    EXPECT_EQ(bar.viewer->booster(4), four->getContainerButton());
    // The result is dereferenced, so even a number without a slot must give an object, one that is
    // attached to nothing.
    EXPECT_EQ(bar.viewer->booster(9)->parent(), nullptr);
}

// The won level's finale slides both bars out through the interfaces the map's game screen holds.
TEST(HudBars, BothSlideOutOfTheStageThroughTheirInterfaces) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    Bar bar(f);
    f.manager.show("component_game_goals");
    f.tick(2);
    f.screenshot("hud_before_tween_out");  // lays the panels out
    auto goalsView = f.viewer<GameTargetsComponentViewer>("component_game_goals");
    // The casts give null if a controller does not implement the interface, which the assertion
    // below catches before either pointer is used.
    auto* goals = dynamic_cast<IGameGoalsController*>(f.manager.takeController("component_game_goals").get());
    auto* boosters = dynamic_cast<IGameBoostersController*>(bar.controller.get());
    ASSERT_TRUE(goalsView && goals && boosters && bar.viewer->booster(1));
    ASSERT_TRUE(goalsView->movesText());
    const Rectangle stage{0, 0, f.stage->stageWidth(), f.stage->stageHeight()};
    // Both panels must first be seen on the stage; otherwise the checks after the tween would also
    // pass for a panel that was never there. Bounds are taken in stage coordinates to be
    // comparable with the stage rectangle.
    ASSERT_TRUE(goalsView->movesText()->getBounds(f.stage.get()).intersects(stage));
    ASSERT_TRUE(bar.viewer->booster(1)->getBounds(f.stage.get()).intersects(stage));
    goals->tweenOut();
    boosters->tweenOut();
    // tweenOut only starts the movement, so time has to pass before the bounds are compared again.
    f.pass(1.0);
    EXPECT_FALSE(goalsView->movesText()->getBounds(f.stage.get()).intersects(stage)) << "the goals panel leaves at the top";
    EXPECT_FALSE(bar.viewer->booster(1)->getBounds(f.stage.get()).intersects(stage)) << "the booster bar leaves at the bottom";
}

} // namespace
} // namespace wsp
