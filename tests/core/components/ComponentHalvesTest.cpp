/*
 * Checks the two halves of a component, viewer and controller, and the controller that hosts other
 * components as tabs. ViewerTest makes viewers by hand with the manager's UI builder and drives
 * show, hide and destroy directly, counting SHOW_COMPLETE events as ticks pass. MultiplexTest
 * builds on it: its constructor registers and shows a host with two tabs, and its tests then work
 * through the host's controller. Both rely on the fixture's journal, logs and frame-by-frame
 * scheduler, so expected times are given as numbers of passes.
 */
#include <gtest/gtest.h>

#include "ComponentFixture.h"
#include "core/ApplicationServices.h"
#include "core/components/MultiplexComponentController.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {
namespace {

using test::ComponentFixture;
using test::TestController;
using test::TestViewer;

// The tweens run side by side, so the set ends with the longest one: 0.3 s, or 18 passes. One
// after another they would take 0.6 s, or 36.
constexpr char kThreeTweens[] = R"([{"time":0.1,"from":{"alpha":0}},{"time":0.2,"from":{"x":0}},{"time":0.3,"from":{"y":0}}])";

// Viewers made directly from the fixture's builder, shown and hidden by hand.
class ViewerTest : public ::testing::Test, public ComponentFixture {
protected:
    // The manager is initialised first because make asks it for the UI builder.
    ViewerTest() { initManager(); }

    // Makes a viewer outside the manager, with no registry entry or controller. Every viewer made
    // here adds to the same showCompletes, so a test that loops over cases has to reset the count.
    std::shared_ptr<TestViewer> make(const std::string& key, bool dependsOnOrientation = false) {
        auto viewer = std::make_shared<TestViewer>(ComponentViewerArgs{
            key, manager.getUiBuilder(probeKey()), &loader, nullptr, dependsOnOrientation});
        viewer->addEventListener(ComponentViewerEvent::SHOW_COMPLETE, [this](const Event&) { ++showCompletes; });
        return viewer;
    }

    // Only declared here, because its body needs KeyProbe, which is defined below the class.
    static ControllerAccessLevel::Key probeKey();

    int showCompletes = 0;
};

// Tests reach the controller-level accessors through a subclass, as a controller would.
class KeyProbe : public ControllerAccessLevel {
public:
    static Key key() { return controllerKey(); }
};
ControllerAccessLevel::Key ViewerTest::probeKey() { return KeyProbe::key(); }

// Being complete and announcing it are separate steps. Without tweens the viewer is complete as
// soon as show returns, and the event comes on pass 1. With three tweens it becomes complete on
// pass 18 and the event comes on pass 19.
TEST_F(ViewerTest, ShowCompleteArrivesOncePassAfterTheLastStartTween) {
    struct Case {
        const char* name;
        std::string tweens;
        int passesUntilDone; // the pass on which the last start tween completes
    };
    const Case cases[] = {{"no tweens", "", 0}, {"three tweens", kThreeTweens, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showCompletes = 0;
        addLayout("component_a", test::quadLayout(10, 20, 30, 40, "#FF0000", c.tweens));
        auto viewer = make("component_a");
        viewer->show();
        EXPECT_EQ(showCompletes, 0) << "never inside show";
        EXPECT_EQ(viewer->isViewerComplete(), c.passesUntilDone == 0);
        if (c.passesUntilDone > 0) {
            // 17 passes are about 0.283 s, just short of the 0.3 s tween.
            tick(c.passesUntilDone - 1);
            EXPECT_FALSE(viewer->isViewerComplete());
            tick();
            EXPECT_TRUE(viewer->isViewerComplete());
            EXPECT_EQ(showCompletes, 0) << "announced a pass after the last completion";
        }
        tick();
        EXPECT_EQ(showCompletes, 1);
        // Half a second more shows that the event is not repeated.
        tick(30);
        EXPECT_EQ(showCompletes, 1);
    }
}

// The start tweens run from 0 to the values in the layout, so a hide halfway has to restore alpha
// 1, x 10 and y 20; otherwise the kept tree would be shown half faded next time.
TEST_F(ViewerTest, HideBeforeTheTweensEndPutsValuesBackAndAnnouncesNothing) {
    addLayout("component_a", test::quadLayout(10, 20, 30, 40, "#FF0000", kThreeTweens));
    auto viewer = make("component_a");
    viewer->show();
    // Three passes are 0.05 s, half of the 0.1 s alpha tween, so alpha is still below 1 here.
    tick(3);
    const auto box = viewer->layoutGroup()->getChildByName("box");
    ASSERT_NE(box, nullptr);
    EXPECT_LT(box->alpha(), 1);
    viewer->hide();
    EXPECT_EQ(box->alpha(), 1);
    EXPECT_EQ(box->x(), 10);
    EXPECT_EQ(box->y(), 20);
    // One second is well past the longest tween, so a completion that had survived the hide would
    // show up by now.
    tick(60);
    EXPECT_EQ(showCompletes, 0);
    EXPECT_FALSE(viewer->isViewerComplete());
}

// With no start tweens, show itself schedules the event for the next pass, and hide does not take
// it back. In the test above the tweens were still running, so nothing had been scheduled yet.
TEST_F(ViewerTest, AShowCompleteAlreadyScheduledStillArrivesAfterHide) {
    addLayout("component_a", test::quadLayout(0, 0, 4, 4, "#FF0000"));
    auto viewer = make("component_a");
    viewer->show();
    viewer->hide();
    tick();
    EXPECT_EQ(showCompletes, 1);
}

// The viewer gets the bare key "component_o", while only the two suffixed layouts are loaded, so
// the suffix has to come from the stage ratio. The square 650 by 650 stage counts as horizontal.
// The box width, 4 or 8, tells which layout was built.
TEST_F(ViewerTest, OrientationPicksTheLayoutVariantFromTheStageRatio) {
    struct Case {
        double width, height;
        const char* expected;
    };
    addLayout("component_o_horizontal", test::quadLayout(0, 0, 4, 4, "#FF0000"));
    addLayout("component_o_vertical", test::quadLayout(0, 0, 8, 8, "#00FF00"));
    for (const Case& c : {Case{1024, 650, "horizontal"}, Case{650, 650, "horizontal"}, Case{650, 1024, "vertical"}}) {
        SCOPED_TRACE(c.expected);
        // The size is set before the viewer is made and shown, so the layout choice sees the new
        // ratio.
        stage->setStageSize(c.width, c.height);
        auto viewer = make("component_o", true);
        viewer->show();
        ASSERT_TRUE(viewer->layoutGroup());
        const double width = viewer->layoutGroup()->getChildByName("box")->width();
        EXPECT_EQ(width, std::string(c.expected) == "horizontal" ? 4 : 8);
    }
}

// An oriented viewer builds a new tree on its second show even though the stage has not changed
// between the two.
TEST_F(ViewerTest, TreesAreKeptAcrossShowsUnlessTheViewerDependsOnOrientation) {
    addLayout("component_a", test::quadLayout(0, 0, 4, 4, "#FF0000"));
    addLayout("component_o_horizontal", test::quadLayout(0, 0, 4, 4, "#FF0000"));
    for (bool oriented : {false, true}) {
        SCOPED_TRACE(oriented ? "oriented" : "fixed");
        auto viewer = make(oriented ? "component_o" : "component_a", oriented);
        viewer->show();
        // Holding a copy keeps the first group alive, so a new group cannot get the same address
        // and pass for the old one.
        const auto first = viewer->layoutGroup();
        viewer->hide();
        viewer->show();
        EXPECT_EQ(viewer->layoutGroup() == first, !oriented);
        EXPECT_EQ(viewer->numChildren(), 1) << "the old tree is gone, not stacked";
    }
}

// The quad is only 4 by 4; the group around it takes the fixture's default stage size.
TEST_F(ViewerTest, LayoutIsSizedToTheStage) {
    addLayout("component_a", test::quadLayout(0, 0, 4, 4, "#FF0000"));
    auto viewer = make("component_a");
    viewer->show();
    EXPECT_EQ(viewer->layoutGroup()->explicitWidth(), 1024);
    EXPECT_EQ(viewer->layoutGroup()->explicitHeight(), 650);
}

// In each case the viewer counts as complete, since no start tween is pending, yet it sends no
// SHOW_COMPLETE. Code that waits for the event gets none when a layout fails. In the last case the
// layout itself is readable, but its "_layout" child is a quad instead of a layout group.
TEST_F(ViewerTest, MissingOrBrokenLayoutsAreLoggedAndTheViewerStaysEmpty) {
    struct Case {
        const char* name;
        const char* layout; // null: none loaded
        const char* logged;
    };
    const Case cases[] = {
        {"missing", nullptr, "[BaseComponentViewer] ***WARNING :: COMPONENT :: ComponentObject component_x not found."},
        {"unknown type", R"({"layout":{"type":"rocket"}})", "not built"},
        {"wrong field type", R"({"layout":{"type":"sprite","children":[{"type":"quad","name":"_layout"}]}})",
         "not built"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the previous case's layout, so that each case starts with none loaded.
        loader.core().removeObject("component_x");
        if (c.layout != nullptr) addLayout("component_x", c.layout);
        logs.clear();
        showCompletes = 0;
        auto viewer = make("component_x");
        viewer->show();
        tick(3);
        EXPECT_EQ(viewer->numChildren(), 0);
        EXPECT_FALSE(viewer->componentConfig());
        EXPECT_TRUE(viewer->isViewerComplete());
        EXPECT_EQ(showCompletes, 0);
        // Asserted, not just expected, because the next line reads the first entry.
        ASSERT_EQ(logs.lines().size(), 1u);
        EXPECT_NE(logs.lines()[0].find(c.logged), std::string::npos) << logs.lines()[0];
    }
}

// Modes act on the "_layout" group, not on the root. An unknown mode leaves the alpha as the last
// known one set it.
TEST_F(ViewerTest, DisplayModesSetTheLayoutAlphaAndNeedALayout) {
    addLayout("component_a", test::quadLayout(0, 0, 4, 4, "#FF0000"));
    addLayout("component_bare", R"({"layout":{"type":"sprite","children":[{"type":"quad","name":"box"}]}})");
    auto viewer = make("component_a");
    viewer->show();
    viewer->switchDisplayMode(BaseComponentViewer::SWITCH_ALPHA_TO_0);
    EXPECT_EQ(viewer->layoutGroup()->alpha(), 0);
    viewer->switchDisplayMode("something_else");
    EXPECT_EQ(viewer->layoutGroup()->alpha(), 0);
    viewer->switchDisplayMode(BaseComponentViewer::SWITCH_ALPHA_TO_1);
    EXPECT_EQ(viewer->layoutGroup()->alpha(), 1);

    // This layout has no "_layout" group, so the switch has nothing to act on and the root keeps
    // alpha 1.
    auto bare = make("component_bare");
    bare->show();
    bare->switchDisplayMode(BaseComponentViewer::SWITCH_ALPHA_TO_0);
    EXPECT_EQ(bare->coreView()->alpha(), 1);
}

// destroy disposes the root and empties the viewer, so the later dispose finds no root to dispose
// a second time.
TEST_F(ViewerTest, ClearDisposesTheLayoutRootOnce) {
    addLayout("component_c", R"({"layout":{"class":"CountingSprite"}})");
    auto viewer = make("component_c");
    viewer->show();
    viewer->destroy();
    EXPECT_EQ(rootDisposals, 1);
    EXPECT_EQ(viewer->numChildren(), 0);
    viewer->dispose();
    EXPECT_EQ(rootDisposals, 1);
}

// A viewer that moves its box and schedules a call of its own after the base show.
class BusyViewer : public TestViewer {
public:
    using TestViewer::TestViewer;
    // The base show comes first because it builds _layout. If no layout was built the tween is
    // skipped, but both timed calls are still registered.
    void show() override {
        TestViewer::show();
        if (auto box = _layout ? _layout->children().front() : nullptr) {
            if (Tween* tween = doTween(box, 1.0)) tween->animate("x", 100);
        }
        doDelay([this] { ++delayedRuns; }, 0.5);
        doRepeatCall([this] { ++delayedRuns; }, 0.1, 0);
    }
    int delayedRuns = 0;
};

// Unlike the layout's start tweens, a tween the viewer adds itself is not put back at hide: the
// box stays where it had got to on its way to 100. The hide comes after 3 passes, before the
// repeating call is first due at 0.1 s (6 passes) and the delayed one at 0.5 s (30 passes).
TEST_F(ViewerTest, ViewerRegisteredCallsDieAtHide) {
    addLayout("component_a", test::quadLayout(0, 0, 4, 4, "#FF0000"));
    auto viewer = std::make_shared<BusyViewer>(
        ComponentViewerArgs{"component_a", manager.getUiBuilder(probeKey()), &loader, nullptr, false});
    viewer->show();
    tick(3);
    const auto box = viewer->layoutGroup()->children().front();
    const double x = box->x();
    EXPECT_GT(x, 0);
    viewer->hide();
    tick(60);
    EXPECT_EQ(box->x(), x) << "the tween stopped where it was";
    EXPECT_EQ(viewer->delayedRuns, 0);
}

// Controllers: the show parameter's lifetime and the registered calls.
TEST_F(ViewerTest, ControllerRegisteredCallsDieAtHideAndTheParameterIsCleared) {
    add("component_a", 10);
    addLayout("component_a", test::quadLayout(0, 0, 4, 4, "#FF0000"));
    // Set before the first show, because that is when the controller is made.
    onMake = [](TestController& c) { c.delayOnShow = 0.5; };
    manager.show("component_a", Value("param"));
    auto tested = this->controller("component_a");
    ASSERT_TRUE(tested);
    EXPECT_EQ(tested->additionalControllerParams.asString(), "param");
    tick(10);
    manager.hide("component_a");
    EXPECT_TRUE(tested->additionalControllerParams.isNull());
    tick(60);
    EXPECT_EQ(tested->delayedRuns, 0);

    manager.show("component_a");
    tick(31);
    EXPECT_EQ(tested->delayedRuns, 1) << "an unhidden call runs";
}

// A host with two tabs, shown inside the host viewer.
class TabsController : public MultiplexComponentController {
public:
    TabsController(BaseComponentViewer& viewer, IBaseController* parent, test::Journal& journal)
        : MultiplexComponentController(viewer, parent), journal(journal) {}
    using MultiplexComponentController::getSubController;
    using MultiplexComponentController::hideSubComponent;
    // Passes the host's own viewer as the place for the tab, which is why a tab's parent is the
    // host viewer.
    void showTab(const std::string& name) { showSubComponent(name, _component); }
    test::Journal& journal;
};

class MultiplexTest : public ViewerTest {
protected:
    // The base constructor has already initialised the manager, so the host can be shown right
    // here. The tabs are registered only as sub-components of the host, not as entries of their
    // own. The host has no layout loaded; its viewer stays empty until a tab is added.
    MultiplexTest() {
        auto host = std::make_shared<ComponentRegistryInfo>(
            "component_tabs",
            [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<TabsController>(v, p, journal);
            },
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                return std::make_shared<TestViewer>(a);
            },
            100);
        for (const char* tab : {"component_tab_one", "component_tab_two"}) {
            host->addSubComponent(std::make_shared<ComponentRegistryInfo>(
                tab,
                [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                    return std::make_shared<TestController>(v, p, journal);
                },
                [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                    return std::make_shared<TestViewer>(a);
                },
                0));
            addLayout(tab, test::quadLayout(0, 0, 4, 4, "#00FF00"));
        }
        registry.registeredComponents().insert_or_assign("component_tabs", host);
        // The value 7 is the host parameter that the tabs are later expected to receive.
        manager.show("component_tabs", Value(7));
        tabs = std::dynamic_pointer_cast<TabsController>(manager.takeController("component_tabs"));
        journal.clear();
    }
    std::shared_ptr<TabsController> tabs;
};

// The second showTab reuses the pair, so "construct" is journalled once while the show hooks run
// twice. No checkShow is journalled for a tab. The manager finds a tab's viewer by key but not its
// controller, which has to be asked of the host. The single show event is the host's own, from the
// constructor.
TEST_F(MultiplexTest, ASubComponentIsMadeOnceAndGetsTheHostParameter) {
    ASSERT_TRUE(tabs);
    tabs->showTab("component_tab_one");
    const auto first = tabs->getSubViewer("component_tab_one");
    tabs->hideSubComponent("component_tab_one");
    tabs->showTab("component_tab_one");
    EXPECT_EQ(tabs->getSubViewer("component_tab_one"), first);
    EXPECT_EQ(journal, (test::Journal{"component_tab_one:construct", "component_tab_one:pre", "component_tab_one:post",
                                      "component_tab_one:hide", "component_tab_one:pre", "component_tab_one:post"}));
    EXPECT_EQ(tabs->getSubController("component_tab_one")->additionalControllerParams.asNumber(), 7);
    EXPECT_EQ(first->parent(), manager.takeComponent("component_tabs").get());
    EXPECT_EQ(manager.takeComponent("component_tab_one"), first) << "the manager finds tabs of a made host";
    EXPECT_EQ(manager.takeController("component_tab_one"), nullptr);
    EXPECT_TRUE(events.size() == 1 && events[0] == "show:component_tabs") << "tabs are not announced";
}

// initManager passes no services, so the manager supplies them itself. Comparing pointers shows
// that the host and its tab share that one object and do not hold copies.
TEST_F(MultiplexTest, EveryHalfAndTabIsMadeWithTheManagersServices) {
    ApplicationServices* services = manager.services();
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(services->componentManager, &manager) << "without services of its own the manager holds itself";
    EXPECT_EQ(services->scheduler, &scheduler);
    EXPECT_EQ(services->loader, &loader);
    tabs->showTab("component_tab_one");
    EXPECT_EQ(manager.takeComponent("component_tabs")->services(), services);
    EXPECT_EQ(tabs->services(), services);
    EXPECT_EQ(tabs->getSubViewer("component_tab_one")->services(), services);
    EXPECT_EQ(tabs->getSubController("component_tab_one")->services(), services);
}

// A hide is harmless both for a registered tab that was never shown and for an unknown name, even
// with destroy set. Showing an unknown name logs one line that contains it and makes no pair.
TEST_F(MultiplexTest, HidingUnknownOrUnshownTabsDoesNothingAndUnknownNamesAreRefused) {
    tabs->hideSubComponent("component_tab_two");
    tabs->hideSubComponent("component_nothing", true);
    EXPECT_TRUE(journal.empty());
    logs.clear();
    tabs->showTab("component_nothing");
    EXPECT_EQ(tabs->getSubViewer("component_nothing"), nullptr);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("component_nothing"), std::string::npos);
}

TEST_F(MultiplexTest, HidingATabWithDestroyMakesANewPairNextTime) {
    tabs->showTab("component_tab_two");
    // Keeping the old viewer alive lets the test check that it was taken off its parent, and stops
    // the new one from reusing its address.
    const auto first = tabs->getSubViewer("component_tab_two");
    tabs->hideSubComponent("component_tab_two", true);
    EXPECT_EQ(tabs->getSubViewer("component_tab_two"), nullptr);
    EXPECT_EQ(first->parent(), nullptr);
    tabs->showTab("component_tab_two");
    EXPECT_NE(tabs->getSubViewer("component_tab_two"), first);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "component_tab_two:construct"), 2);
    // One destruct against two constructs, since the second pair is still alive.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "component_tab_two:destruct"), 1);
}

} // namespace
} // namespace wsp
