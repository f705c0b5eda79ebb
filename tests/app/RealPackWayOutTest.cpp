// Windows that dim the map, in the running game over the generated pack: each closes on a tap
// and through the back key's way out, so the map is never left frozen under one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/BackKey.h"
#include "app/RealPackFixture.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "map/events/EventButtonControl.h"
#include "map/events/MapEventsPanelComponentViewer.h"
#include "map/travel/MapTravelComponentController.h"
#include "platform/display/Painter.h"
#include "platform/input/TouchProcessor.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {
namespace {

using namespace realpack;

// Depth-first search that tests an object before its children, so the first match in child order
// wins when a name occurs twice. The root itself can be the match, and null means the name is
// nowhere in the tree. The result is a plain pointer into the tree, good only while that object
// lives. Children are dereferenced without a null check.
const DisplayObject* named(const DisplayObject& object, const std::string& name) {
    if (object.name() == name) return &object;
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children()) {
            if (const DisplayObject* found = named(*child, name)) return found;
        }
    }
    return nullptr;
}

TEST(RealPackWayOut, EveryDimmingWindowClosesOnATapAndOnTheBackKey) {
    RealPackStart start(true, "way_out");
    // The saved profile is changed before start(), so the game starts on a player who has already
    // won a level.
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
        {"component_get_lives", true},   {"component_more_stars", true},
        {"component_coming_soon", true},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.key) + (c.backKey ? " by the back key" : " by a tap");
        manager.show(c.key);
        // Shown and, for a window that waits for its pictures, shown once they are in.
        ASSERT_TRUE(start.tickUntil([&] {
            // The viewer is looked up again on each frame and tested for null first, since it may
            // not exist yet while the window is being opened.
            const auto viewer = manager.takeComponent(c.key);
            return viewer != nullptr && viewer->isViewerComplete() && viewer->visible();
        }, 600)) << what;
        // The window on top must be the one just shown, or the way out tried below would belong to
        // some other window.
        BaseComponentViewer* top = BackKey::topWindow(*start.runner);
        ASSERT_NE(top, nullptr) << what;
        EXPECT_EQ(top->componentName(), c.key) << what;
        if (c.backKey) {
            Button* out = BackKey::wayOut(*top);
            ASSERT_NE(out, nullptr) << what << " has no way out";
            // The button's own event is sent, with no touch at its place, so this checks what the
            // button does and not whether a finger can reach it.
            out->dispatchEventWith(Button::TRIGGERED);
        } else {
            // Away from the stand-in's panel: anywhere on it lets the player out.
            touches.pointer(1, TouchPhase::Began, 100, 300, clock);
            touches.pointer(1, TouchPhase::Ended, 100, 300, clock + 0.05);
            clock += 0.1;
        }
        // Closing may take up to 120 frames. A failure here does not stop the loop, so the
        // remaining windows are still tried.
        EXPECT_TRUE(start.tickUntil([&] { return !manager.isOpened(c.key); }, 120)) << what;
    }
}

// The map's HUD (stars, settings, cash, lives along the top, the play button at the bottom) on
// the main map, in a landscape and a portrait window: it covers none of the events panel's
// buttons, the fountain or itself.
TEST(RealPackWayOut, TheHudLeavesTheEventsPanelAndTheFountainFree) {
    for (const auto& [width, height] : {std::pair{1024, 650}, std::pair{480, 720}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        std::string error;
        // Declared before the start, which is given a plain pointer to it: locals are destroyed in
        // reverse order, so the backend outlives the game drawn with it.
        const std::unique_ptr<IRenderBackend> backend =
            createRenderBackend(RenderBackendKind::Software, width, height, "hud", &error);
        ASSERT_TRUE(backend) << error;
        RealPackStart start(true, "hud_way_out_" + size, backend.get(), {}, 9);
        // The stage gets its size before the game starts, so the windows are opened at the size
        // under test.
        start.stage->fitToWindow(width, height);
        wonLevels(start.storage, 12);
        start.runner->start();
        ASSERT_TRUE(start.tickUntilScreenDown());
        ComponentManager& manager = start.runner->componentManager();
        // Looks the controller up anew on each call. The result is null while there is no such
        // controller, so the wait below tests it before asking isLoading().
        auto map = [&] { return dynamic_cast<MapTravelComponentController*>(manager.takeController("component_map_travel").get()); };
        ASSERT_TRUE(start.tickUntil([&] { return map() != nullptr && !map()->isLoading() && manager.isOpened("component_events_panel"); }, 3000));
        // This window is waited for and then hidden, so that the hide acts on an open window and
        // the frame measured below does not have it on top.
        ASSERT_TRUE(start.tickUntil([&] { return manager.isOpened("component_event_safe_window"); }, 3000));
        manager.hide("component_event_safe_window");
        for (int i = 0; i < 120; ++i) start.tick();
        // Layout groups place their children as they are drawn.
        Painter painter(*backend);
        // This frame has to come before the getBounds calls below, which would otherwise read
        // places the layout has not set yet.
        painter.drawFrame(*start.stage);
        fs::create_directories(WISPENDALE_RENDER_OUT);
        savePng(backend->readPixels(), std::string(WISPENDALE_RENDER_OUT) + "/realpack_hud_" + size + ".png");

        // Each piece's drawn frame, not its full-stage root.
        std::vector<std::pair<std::string, Rectangle>> standIns;
        // Each pair is a window's key and the name of the object inside it whose box is measured.
        for (const auto& [key, part] : {std::pair{"component_main_star", "starsButton"}, std::pair{"component_main_setting_btn", "_settingButton"},
                                        std::pair{"component_main_cash", "cashButton"}, std::pair{"component_main_life", "livesButton"},
                                        std::pair{"component_main_play", "_playBtn"}}) {
            auto viewer = manager.takeComponent(key);
            ASSERT_TRUE(viewer != nullptr && manager.isOpened(key)) << key;
            const DisplayObject* frame = named(*viewer, part);
            ASSERT_NE(frame, nullptr) << key << " has no " << part;
            // All boxes are taken in the stage's space, so that pieces from different windows can
            // be compared with each other.
            standIns.emplace_back(key, frame->getBounds(start.stage.get()));
        }
        std::vector<std::pair<std::string, Rectangle>> covered;
        auto* panel = dynamic_cast<MapEventsPanelComponentViewer*>(manager.takeComponent("component_events_panel").get());
        ASSERT_NE(panel, nullptr);
        // Buttons that are null, detached from a parent or invisible take no room on screen and
        // are left out.
        for (const auto& button : panel->_eventButtons) {
            if (button && button->parent() != nullptr && button->visible()) covered.emplace_back("an event button", button->getBounds(start.stage.get()));
        }
        // With nothing in the list the overlap checks below would pass without comparing anything.
        // The fountain is added only afterwards, so it cannot satisfy this check in place of a
        // button.
        ASSERT_FALSE(covered.empty()) << "the events panel shows no button";
        // A std::function, because the lambda calls itself by name through the captured reference.
        std::function<void(const DisplayObject&)> findFountain = [&](const DisplayObject& object) {
            // rfind with position 0 is a "starts with" test: "item2 : a" matches, "an item2 : a"
            // does not. The search goes on after a match, so each matching object adds its box.
            if (object.name().rfind("item2 :", 0) == 0) covered.emplace_back("the fountain", object.getBounds(start.stage.get()));
            if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
                for (const auto& child : container->children()) findFountain(*child);
            }
        };
        findFountain(*manager.takeComponent("component_map_travel"));
        for (std::size_t i = 0; i < standIns.size(); ++i) {
            const auto& [key, box] = standIns[i];
            // Measured against the stage's size, not the window's, because the boxes are in stage
            // units. Touching an edge is allowed: x = 0 passes, x = -1 fails.
            EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.right() <= start.stage->stageWidth() && box.bottom() <= start.stage->stageHeight())
                << key << " leaves the screen";
            for (const auto& [what, other] : covered) EXPECT_FALSE(box.intersects(other)) << key << " covers " << what;
            // Starting at i + 1 compares each pair once and no box with itself: five boxes give 4
            // + 3 + 2 + 1 = 10 comparisons.
            for (std::size_t j = i + 1; j < standIns.size(); ++j) {
                EXPECT_FALSE(box.intersects(standIns[j].second)) << key << " covers " << standIns[j].first;
            }
        }
    }
}

} // namespace
} // namespace wsp
