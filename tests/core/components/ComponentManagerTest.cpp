/*
 * Checks how the manager opens, hides, stacks and announces registered components. Most tests
 * register components with the fixture's add, show and hide them by key, and then compare the
 * whole stage stack, event list or journal with the expected one. The stacking tests go from plain
 * depth order to the dimming layer, companions, preloaders and front mode, each of which changes
 * that order. Many components have no layout loaded, which the manager tolerates; tests that read
 * the logs clear them first. The last two tests use a fixture of their own, because ManagerTest
 * has already initialised its manager.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ComponentFixture.h"
#include "core/ApplicationServices.h"
#include "platform/display/Quad.h"

namespace wsp {
namespace {

using test::ComponentFixture;
using test::Journal;
using Names = std::vector<std::string>;

class ManagerTest : public ::testing::Test, public ComponentFixture {
protected:
    ManagerTest() { initManager(); }

    // Params default to a null Value. The show may still be delayed by a registry delay, an
    // inactive gate or a veto, whatever the name says.
    void showNow(const std::string& key, Value params = {}) {
        manager.show(key, std::move(params));
    }
    // Matches part of a line, for logs that may hold other messages as well.
    bool contains(const Names& lines, const std::string& text) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

// Branching starts after the controller's post hook and ends before its hide hook, so the
// branching code runs only while the controller is shown. Setting it on the entry after add works
// because the pair is made at the first show.
TEST_F(ManagerTest, AShowRunsTheHooksInOrderAndAnnouncesIt) {
    add("component_a", 10);
    auto info = add("component_b", 10);
    info->setLogicBranching([this](ISystemController*) { return std::make_shared<test::TestBrancher>("component_b", journal); });
    showNow("component_b", Value("p"));
    manager.hide("component_b");
    EXPECT_EQ(journal, (Journal{"component_b:construct", "component_b:checkShow", "component_b:pre", "component_b:post",
                                "component_b:branchShow", "component_b:branchHide", "component_b:hide"}));
    EXPECT_EQ(events, (Names{"show:component_b", "hide:component_b"}));
    EXPECT_FALSE(manager.isOpened("component_b"));
    EXPECT_TRUE(manager.takeComponent("component_b")) << "kept after a plain hide";
}

TEST_F(ManagerTest, RefusedShowsAreLoggedAndChangeNothing) {
    add("component_a", 10);
    showNow("component_a");
    // The first show logs its missing layout, and the check below compares the complete list of
    // lines.
    logs.clear();
    events.clear();
    showNow("component_a");
    showNow("component_missing");
    EXPECT_EQ(logs.lines(), (Names{"[ComponentManager] WARNING :: Component component_a already opened",
                                   "[ComponentManager] WARNING :: COMPONENT component_missing not found."}));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(stack(), (Names{"component_a"}));
}

// checkShow is asked after the pair has been made, so a refusal leaves a controller that can be
// found but is not opened.
TEST_F(ManagerTest, AVetoedShowKeepsThePairAndAnnouncesNothing) {
    add("component_a", 10);
    onMake = [](test::TestController& c) { c.allowShow = false; };
    showNow("component_a");
    EXPECT_TRUE(manager.takeController("component_a"));
    EXPECT_FALSE(manager.isOpened("component_a"));
    EXPECT_TRUE(events.empty());
}

// The delay of 0.5 s is 30 passes. Nothing is open after 29, and by 31 both requests have run: the
// first opens the component and the second is refused as already opened. The hide in between finds
// no pair yet and does not cancel the waiting shows.
TEST_F(ManagerTest, DelayedShowsOpenOnceAfterTheDelayEvenWhenHiddenMeanwhile) {
    add("component_d", 10, false, std::nullopt, 0.5);
    showNow("component_d");
    showNow("component_d");
    manager.hide("component_d");
    tick(29);
    EXPECT_FALSE(manager.isOpened("component_d"));
    logs.clear();
    tick(2);
    EXPECT_TRUE(manager.isOpened("component_d"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "show:component_d"), 1);
    EXPECT_TRUE(contains(logs.lines(), "component_d already opened"));
}

// Shows and hides wait in one common queue; if hides ran at once, the hide of component_a would
// come before its show and leave it open. The queue is emptied inside setActive, with no tick
// needed.
TEST_F(ManagerTest, RequestsWhileInactiveRunWhenActiveInRequestOrder) {
    add("component_a", 10);
    add("component_b", 10);
    activity.setActive(false);
    showNow("component_a");
    showNow("component_b");
    manager.hide("component_a");
    EXPECT_TRUE(events.empty());
    activity.setActive(true);
    EXPECT_EQ(events, (Names{"show:component_a", "show:component_b", "hide:component_a"}));
}

// A new component goes directly below the first one with a greater depth, or on top if there is
// none. In the first case c20003b passes c20003, which is equal, and stops below c20005.
TEST_F(ManagerTest, ComponentsStackByDepthTheLastShownHighestAmongEquals) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> shows; // key, depth, in show order
        Names expected;
    };
    const Case cases[] = {
        {"between equal and greater",
         {{"c104", 104}, {"c20003", 20003}, {"c20005", 20005}, {"c20003b", 20003}},
         {"c104", "c20003", "c20003b", "c20005"}},
        // Depth 0 goes on top when shown; a later greater depth finds nothing above it either.
        {"depth 0 goes on top", {{"c5", 5}, {"c6", 6}, {"c0", 0}, {"c4", 4}}, {"c4", "c5", "c6", "c0"}},
        {"shown in reverse", {{"c3", 3}, {"c2", 2}, {"c1", 1}}, {"c1", "c2", "c3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The keys are all registered before any is shown, so only the order of the shows affects
        // the stack.
        for (const auto& [key, depth] : c.shows) add(key, depth);
        for (const auto& [key, depth] : c.shows) showNow(key);
        EXPECT_EQ(stack(), c.expected);
        // The cases share one manager, so each has to leave the stage empty for the next.
        for (const auto& [key, depth] : c.shows) manager.hide(key);
        EXPECT_TRUE(stack().empty());
    }
}

// There is one layer for all components. With window (20005) and low_window (100) both dimming it
// lies below window, moves down below low_window when window is hidden, and leaves the stage with
// the last of them.
TEST_F(ManagerTest, TheDimmingLayerLiesBelowTheTopmostDimmingComponent) {
    add("panel", 20004);
    add("window", 20005, true);
    add("low_window", 100, true);
    showNow("low_window");
    showNow("window");
    showNow("panel");
    EXPECT_EQ(stack(), (Names{"low_window", "panel", "#dim", "window"}));
    EXPECT_EQ(manager.blackScreen()->alpha(), ComponentManager::BLACK_SCREEN_DEFAULT_ALPHA);
    EXPECT_EQ(manager.blackScreen()->width(), 1024);
    EXPECT_EQ(manager.blackScreen()->height(), 650);
    manager.hide("window");
    EXPECT_EQ(stack(), (Names{"#dim", "low_window", "panel"}));
    manager.hide("low_window");
    EXPECT_EQ(stack(), (Names{"panel"}));
}

// The layer is compared with the stage's own size, since fitToWindow may settle on other numbers
// than the window's. An alpha set by hand lasts only until the next show restacks and puts it back
// to 0.5.
TEST_F(ManagerTest, TheDimmingLayerFollowsTheStageSizeAndItsAlphaIsResetByRestacking) {
    add("window", 10, true);
    stage->fitToWindow(650, 1024);
    EXPECT_EQ(manager.blackScreen()->width(), stage->stageWidth());
    EXPECT_EQ(manager.blackScreen()->height(), stage->stageHeight());
    manager.setBlackScreenAlpha(0.7);
    EXPECT_EQ(manager.blackScreen()->alpha(), 0.7);
    showNow("window");
    EXPECT_EQ(manager.blackScreen()->alpha(), 0.5);
}

// Showing component_get_lives opens both companions although the test never shows them. Their
// depths of 50 and 60 would place them below it, but they are lifted above it and stay under
// component_top.
TEST_F(ManagerTest, CompanionsAreOpenedAndKeptDirectlyAboveTheirComponent) {
    add("component_main_life", 50);
    add("component_main_cash", 60);
    add("component_top", 30000);
    add("component_get_lives", 20005, true, Names{"component_main_life", "component_main_cash"});
    showNow("component_top");
    showNow("component_get_lives");
    // The last key ends directly above the component, the first highest; both are undimmed.
    EXPECT_EQ(stack(), (Names{"#dim", "component_get_lives", "component_main_cash", "component_main_life",
                              "component_top"}));
    EXPECT_EQ(std::count(events.begin(), events.end(), "show:component_main_life"), 1);
    EXPECT_TRUE(sounds.empty());
}

// When high opens, comp_x is no longer lifted above low and returns to the place its depth of 10
// gives it, at the bottom.
TEST_F(ManagerTest, OnlyTheTopmostComponentWithCompanionsIsServed) {
    add("comp_x", 10);
    add("comp_y", 10);
    add("low", 100, false, Names{"comp_x"});
    add("high", 200, false, Names{"comp_y"});
    showNow("low");
    showNow("high");
    // The companion of the lower one stays open but falls back to its own depth place.
    EXPECT_TRUE(manager.isOpened("comp_x"));
    EXPECT_EQ(stack(), (Names{"comp_x", "low", "high", "comp_y"}));
}

// The preloaders are recognised by key: their depths of 10 and 20 would put them below panel at
// 30000. While the bank preloader is open the layer lies under it, although it was not registered
// as dimming and window was.
TEST_F(ManagerTest, PreloadersStayOnTopWithTheDimmingLayerBelowTheBankPreloader) {
    add(ComponentManager::BANK_PRELOADER, 10);
    add(ComponentManager::PRELOADER, 20);
    add("window", 20005, true);
    add("panel", 30000);
    showNow(ComponentManager::BANK_PRELOADER);
    showNow("window");
    showNow("panel");
    EXPECT_EQ(stack(), (Names{"window", "panel", "#dim", ComponentManager::BANK_PRELOADER}));
    showNow(ComponentManager::PRELOADER);
    EXPECT_EQ(stack(), (Names{"window", "panel", "#dim", ComponentManager::BANK_PRELOADER, ComponentManager::PRELOADER}));
}

// The lifted components keep the order of the given list, and a key with no pair is skipped. A
// component shown during front mode simply goes on top, with no restacking and no sound.
TEST_F(ManagerTest, FrontModeLiftsComponentsAndHoldsRestackingAndSounds) {
    add("bar", 100);
    add("game", 50);
    add("window", 20005, true, std::nullopt, 0, std::string("open_sound"));
    add("tutorial", 30000);
    showNow("game");
    showNow("bar");
    showNow("tutorial");
    manager.forceShowComponentsOnFront({"bar", "game", "never_made"}, true);
    EXPECT_EQ(stack(), (Names{"tutorial", "#dim", "bar", "game"}));
    showNow("window");
    EXPECT_EQ(stack(), (Names{"tutorial", "#dim", "bar", "game", "window"}));
    EXPECT_TRUE(sounds.empty());
    manager.hide("bar");
    EXPECT_EQ(stack(), (Names{"tutorial", "#dim", "game", "window"})) << "hides still leave";
    manager.forceHideComponentsOnFront();
    // Leaving front mode sorts everything by depth again: game 50, window 20005 with the layer
    // below it, tutorial 30000.
    EXPECT_EQ(stack(), (Names{"game", "#dim", "window", "tutorial"}));
    manager.hide("window");
    showNow("window");
    // One entry, from the last show. The sound held back during front mode is not played
    // afterwards.
    EXPECT_EQ(sounds, (Names{"open_sound"}));
}

// Destroying removes both halves from the manager, yet the hide is announced like a plain one. The
// first controller is held so that the new one cannot share its address.
TEST_F(ManagerTest, HideWithDestroyMakesANewPairAndDisposesTheLayoutOnce) {
    add("component_c", 10);
    addLayout("component_c", R"({"layout":{"class":"CountingSprite"}})");
    showNow("component_c");
    const auto firstController = manager.takeController("component_c");
    const auto firstRoot = viewer("component_c")->coreView();
    manager.hide("component_c", true);
    EXPECT_EQ(rootDisposals, 1);
    EXPECT_EQ(manager.takeComponent("component_c"), nullptr);
    EXPECT_EQ(manager.takeController("component_c"), nullptr);
    EXPECT_EQ(events, (Names{"show:component_c", "hide:component_c"}));
    showNow("component_c");
    EXPECT_NE(manager.takeController("component_c"), firstController);
    EXPECT_NE(viewer("component_c")->coreView(), firstRoot);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "component_c:construct"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "component_c:destruct"), 1);
}

// A hidden component still has its pair, so a second hide runs and is announced again. Listeners
// must expect repeated hide events.
TEST_F(ManagerTest, HidingAgainRunsTheHooksAgainAndUnmadeKeysDoNothing) {
    add("component_a", 10);
    showNow("component_a");
    manager.hide("component_a");
    manager.hide("component_a");
    manager.hide("component_never");
    EXPECT_EQ(events, (Names{"show:component_a", "hide:component_a", "hide:component_a"}));
}

// The show event is sent only after the post hook returns, so a hide made inside that hook is
// announced first. The last event therefore does not tell whether the component is open; isOpened
// does.
TEST_F(ManagerTest, AHideFromInsideTheShowIsAnnouncedFirstAndTheComponentEndsHidden) {
    add("component_tutorial", 10);
    onMake = [this](test::TestController& c) { c.onPostShow = [this] { manager.hide("component_tutorial"); }; };
    showNow("component_tutorial");
    EXPECT_EQ(events, (Names{"hide:component_tutorial", "show:component_tutorial"}));
    EXPECT_FALSE(manager.isOpened("component_tutorial"));
}

// Counterpart of the test where the manager supplies its own services: here the given object has
// to reach the manager, viewer and controller as the same pointer.
TEST(ManagerServicesTest, TheApplicationsServicesReachEveryHalfItMakes) {
    ComponentFixture f;
    ApplicationServices services;
    ComponentManager::InitOptions options;
    options.services = &services;
    f.manager.init(f.loader, nullptr, *f.stage, &f.system, options);
    f.add("component_a", 10);
    f.addLayout("component_a", test::quadLayout(0, 0, 4, 4, "#00FF00"));
    f.manager.show("component_a");
    ASSERT_TRUE(f.viewer("component_a"));
    EXPECT_EQ(f.manager.services(), &services);
    EXPECT_EQ(f.viewer("component_a")->services(), &services);
    EXPECT_EQ(f.controller("component_a")->services(), &services);
}

// The inherited manager is already initialised, so a second fixture without initManager is needed.
// The show is dropped, not kept for later: no event is sent and nothing is open.
TEST_F(ManagerTest, ShowsBeforeInitAreRefused) {
    test::ComponentFixture early;
    early.add("component_a", 10);
    EXPECT_FALSE(early.manager.isReady());
    early.manager.show("component_a");
    EXPECT_FALSE(early.manager.isOpened("component_a"));
    EXPECT_TRUE(early.events.empty());
}

} // namespace
} // namespace wsp
