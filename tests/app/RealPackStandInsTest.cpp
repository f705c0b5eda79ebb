// The stand-ins of windows not built yet that dim the map, in the running game over the
// generated pack: each closes on a tap anywhere and through the back key's way out, so the map
// is never left frozen under one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/BackKey.h"
#include "app/RealPackFixture.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "platform/input/TouchProcessor.h"
#include "platform/ui/Button.h"

namespace wsp {
namespace {

using namespace realpack;

TEST(RealPackStandIns, EveryModalStandInClosesOnATapAndOnTheBackKey) {
    RealPackStart start(true, "stand_ins");
    winFirstLevel(start.storage);
    start.runner->start();
    ASSERT_TRUE(start.tickUntilScreenDown());
    ComponentManager& manager = start.runner->componentManager();
    ASSERT_TRUE(start.tickUntil([&] { return manager.isOpened("component_map_travel"); }, 3000));
    for (int i = 0; i < 120; ++i) start.tick();
    TouchProcessor touches(*start.stage);
    double clock = 1;

    struct Case {
        const char* key;
        bool backKey;
    };
    const std::vector<Case> cases = {
        {"component_get_lives", false},   {"component_get_lives", true},   {"component_more_stars", false},
        {"component_more_stars", true},   {"component_coming_soon", false}, {"component_coming_soon", true},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.key) + (c.backKey ? " by the back key" : " by a tap");
        manager.show(c.key);
        ASSERT_TRUE(start.tickUntil([&] {
            const auto viewer = manager.takeComponent(c.key);
            return viewer != nullptr && viewer->isViewerComplete();
        }, 600)) << what;
        BaseComponentViewer* top = BackKey::topWindow(*start.runner);
        ASSERT_NE(top, nullptr) << what;
        EXPECT_EQ(top->componentName(), c.key) << what;
        if (c.backKey) {
            Button* out = BackKey::wayOut(*top);
            ASSERT_NE(out, nullptr) << what << " has no way out";
            out->dispatchEventWith(Button::TRIGGERED);
        } else {
            // Away from the stand-in's panel: anywhere on it lets the player out.
            touches.pointer(1, TouchPhase::Began, 100, 300, clock);
            touches.pointer(1, TouchPhase::Ended, 100, 300, clock + 0.05);
            clock += 0.1;
        }
        EXPECT_TRUE(start.tickUntil([&] { return !manager.isOpened(c.key); }, 120)) << what;
    }
}

} // namespace
} // namespace wsp
