/*
 * Drives the overlay controller and its viewer through a component manager and checks how counted
 * units turn into a phase, a list of remaining thresholds and a total. The counting test shows the
 * overlay, feeds it units step by step, then hides and shows it again to prove that the counters
 * start over. The formatter test calls a static method of the viewer and needs neither a manager
 * nor a shown component.
 */
#include "map/finale/MagicTimeComponentController.h"

#include <gtest/gtest.h>

#include "map/finale/FinaleFixture.h"
#include "map/finale/MagicTimeComponentViewer.h"

namespace wsp::test {
namespace {

// The overlay over a manager without the bonus-phase library: the guide is missing, so only the
// counting is seen.
struct CountingWorld {
    CountingWorld() {
        ui.registry.registeredComponents().insert_or_assign(
            "component_magic_time",
            std::make_shared<ComponentRegistryInfo>(
                "component_magic_time",
                [this](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
                    // Only the user is filled in; the other services keep their defaults, which is
                    // enough for the counters read here.
                    MagicTimeComponentController::Services s;
                    s.user = &user;
                    return std::make_shared<MagicTimeComponentController>(viewer, parent, s);
                },
                [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
                    return std::make_shared<MagicTimeComponentViewer>(args, nullptr);
                },
                30031, 0, false, false));
        ui.initManager();
        ui.manager.show("component_magic_time");
        ui.tick(2);
    }
    MagicTimeComponentController& overlay() {
        return *std::dynamic_pointer_cast<MagicTimeComponentController>(ui.manager.takeController("component_magic_time"));
    }
    // Declared before ui so that it is destroyed after it: the controllers created through ui hold
    // its address.
    MapModuleUserData user;
    ComponentFixture ui;
};

TEST(MagicTimeOverlay, BonusUnitsPassOneThresholdAtATimeAndSplashUnitsOnlyWakeTheGuide) {
    struct Step {
        int units;
        bool bonus;
        // Expected after the last unit of the step; thresholds holds those not yet passed.
        int phase;
        std::vector<int> thresholds;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"4 bonus units stay in phase 0, the 5th moves to 1",
         {{4, true, 0, {5, 10, 15}}, {1, true, 1, {10, 15}}}},
        {"a splash unit first wakes her, thresholds kept", {{1, false, 1, {5, 10, 15}}, {3, true, 1, {5, 10, 15}}}},
        {"after a splash of 50 three bonus units pass 5, 10, 15 one by one",
         {{50, false, 1, {5, 10, 15}}, {1, true, 2, {10, 15}}, {1, true, 3, {15}}, {1, true, 4, {}}, {5, true, 4, {}}}},
    };
    for (const Case& c : cases) {
        CountingWorld w;
        int total = 0;
        for (const Step& step : c.steps) {
            // Units go in one by one because a bonus unit takes at most one threshold off the
            // list. After a splash of 50 the first bonus unit makes 51, which is above 5, 10 and
            // 15 alike, yet only 5 goes and the phase moves from 1 to 2.
            for (int i = 0; i < step.units; ++i) w.overlay().incrementCollectedValue(1, step.bonus);
            total += step.units;
            EXPECT_EQ(w.overlay().currentAnimationPhase(), step.phase) << c.name;
            EXPECT_EQ(w.overlay().thresholds(), step.thresholds) << c.name;
        }
        // Splash and bonus units both count towards the total, so the last case ends at 50 + 1 + 1
        // + 1 + 5 = 58.
        EXPECT_EQ(w.overlay().additionalCashValue(), total) << c.name;
        // A new show counts from scratch.
        w.ui.manager.hide("component_magic_time");
        w.ui.tick(30);
        w.ui.manager.show("component_magic_time");
        w.ui.tick(2);
        EXPECT_EQ(w.overlay().additionalCashValue(), 0) << c.name;
        EXPECT_EQ(w.overlay().currentAnimationPhase(), 0) << c.name;
        EXPECT_EQ(w.overlay().thresholds(), (std::vector<int>{5, 10, 15})) << c.name;
    }
}

TEST(MagicTimeOverlay, TheCounterGroupsDigitsInThrees) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1 000"}, {12345, "12 345"}, {1234567, "1 234 567"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(MagicTimeComponentViewer::formatCount(value), text) << value;
}

} // namespace
} // namespace wsp::test
