// The map's HUD and the service windows drawn over the generated pack, kept in the render-out
// folder for a person to look at: the main map's HUD in both orientations, the settings window,
// coming soon, and the in-level settings unfolded over a level.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/LevelBot.h"
#include "app/MapShotRun.h"
#include "app/RealPackFixture.h"
#include "core/components/ComponentManager.h"
#include "level/GameComponentController.h"
#include "map/windows/PlayBtnComponentViewer.h"
#include "platform/display/Painter.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "service_windows/ComingSoonComponentViewer.h"
#include "service_windows/SettingsComponentViewer.h"
#include "service_windows/SettingsGameComponentController.h"
#include "service_windows/SettingsGameComponentViewer.h"
#include "store/LivesComponentViewer.h"
#include "core/animation/QuavlePlayer.h"
#include "store/MoneyComponentViewer.h"

namespace wsp {
namespace {

using namespace realpack;

// Boots a fresh map run for each orientation and walks its windows in a fixed order: HUD at rest,
// cash sparkle, settings, coming soon. Each step looks a viewer up by its component name, checks a
// little of its state and then takes a picture, so a wrong state is reported beside the image that
// shows it. The windows share one run, so each is hidden again before the next is shown.
TEST(RealPackHudShot, TheMainMapsHudSettingsAndComingSoonInBothOrientations) {
    for (const auto& [width, height, name] : {std::tuple{1024, 650, "landscape"}, std::tuple{650, 1024, "portrait"}}) {
        SCOPED_TRACE(name);
        MapShotRun run(std::string("hud_shot_") + name, width, height);
        // An ASSERT leaves the whole test function, so a failure in landscape also skips portrait,
        // while an EXPECT lets the run go on to its pictures.
        ASSERT_TRUE(run.mapSettled());
        ComponentManager& m = run.manager();
        // The cast gives null both when the component is absent and when it is of another class,
        // so the one null check below covers both.
        auto play = std::dynamic_pointer_cast<PlayBtnComponentViewer>(m.takeComponent("component_main_play"));
        ASSERT_NE(play, nullptr);
        EXPECT_EQ(play->levelText()->text(), "3");
        auto lives = std::dynamic_pointer_cast<LivesComponentViewer>(m.takeComponent("component_main_life"));
        ASSERT_NE(lives, nullptr);
        EXPECT_EQ(lives->timerText()->text(), "FULL");
        run.shoot(std::string("hud_main_map_") + name + ".png");
        // Coins land on the cash's number, where the pack's sparkle plays while they come.
        auto cash = std::dynamic_pointer_cast<MoneyComponentViewer>(m.takeComponent("component_main_cash"));
        ASSERT_NE(cash, nullptr);
        const Point target = cash->getTweenTargetPosition();
        // Only a rough area is required, right of the stage's left third and above y 84, so small
        // layout changes do not fail it.
        EXPECT_GT(target.x, run.start->stage->stageWidth() / 3);
        EXPECT_LT(target.y, 84);
        cash->addAnimation();
        ASSERT_NE(cash->animation(), nullptr) << "the pack has no buy_crystals movie";
        EXPECT_EQ(cash->animation()->parent() != nullptr, true);
        // A few frames let the movie advance before the picture; it must still be attached then,
        // so removal comes after the shot.
        run.ticks(5);
        run.shoot(std::string("hud_cash_sparkle_") + name + ".png");
        cash->removeAnimation();
        EXPECT_EQ(cash->animation(), nullptr);

        m.show("component_settings");
        // The frames run before the viewer is looked up and drawn, giving the window time to open.
        run.ticks(40);
        auto settings = std::dynamic_pointer_cast<SettingsComponentViewer>(m.takeComponent("component_settings"));
        ASSERT_NE(settings, nullptr);
        ASSERT_NE(settings->personalDataButton(), nullptr);
        // Sounds off: its switch shows the crossed picture.
        settings->soundButton()->dispatchEventWith(Button::TRIGGERED, true);
        run.ticks(2);
        EXPECT_TRUE(settings->soundOff()->visible());
        run.shoot(std::string("hud_settings_") + name + ".png");
        m.hide("component_settings");
        // Frames after hiding let the window go, so it does not show in the next picture.
        run.ticks(10);

        m.show("component_coming_soon");
        run.ticks(40);
        auto soon = std::dynamic_pointer_cast<ComingSoonComponentViewer>(m.takeComponent("component_coming_soon"));
        ASSERT_NE(soon, nullptr);
        EXPECT_NE(soon->image(), nullptr) << "the start-up atlas holds the picture";
        run.shoot(std::string("hud_coming_soon_") + name + ".png");
        m.hide("component_coming_soon");
        run.ticks(10);
    }
}

// Lets the bot bring level 003 up, then presses the settings button and compares the panel before
// and after.
TEST(RealPackHudShot, TheInLevelSettingsUnfoldedOverALevel) {
    for (const auto& [width, height, name] : {std::tuple{1024, 650, "landscape"}, std::tuple{650, 1024, "portrait"}}) {
        SCOPED_TRACE(name);
        MapShotRun run(std::string("hud_level_") + name, width, height);
        ASSERT_TRUE(run.mapSettled());
        LevelBot::Options options;
        options.level = "003";
        // The end report is ignored, because the test stops while the level is still open.
        LevelBot bot(options, [](const std::string&) {});
        ComponentManager& m = run.manager();
        // Looks the controller up afresh on every call, since it may not exist in early frames;
        // the null test comes first, so the scene is asked for only on a real screen.
        auto waiting = [&] {
            auto* screen = dynamic_cast<GameComponentController*>(m.takeController("component_game").get());
            return screen != nullptr && screen->gameScene() != nullptr && m.isOpened("component_game_boosters") &&
                   !m.isOpened("component_splash_start") && !run.start->runner->services().gamefieldLoaderDisplaying;
        };
        for (int i = 0; i < 6000 && !waiting(); ++i) {
            // The game advances before the bot looks at it. Any drag the bot returns is dropped,
            // so no swap reaches the board from here.
            run.start->tick();
            bot.frame(*run.start->runner);
        }
        // The loop also ends after 6000 frames, so the condition is asked again to tell arrival
        // from running out.
        ASSERT_TRUE(waiting());
        run.ticks(60);
        ASSERT_TRUE(m.isOpened("component_game_settings"));
        auto panel = std::dynamic_pointer_cast<SettingsGameComponentViewer>(m.takeComponent("component_game_settings"));
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->container()->visible()) << "it starts folded";
        // The event goes straight to the button, so no touch position is involved; the folded
        // check above makes the later visible check prove the press did it.
        panel->settingsButton()->dispatchEventWith(Button::TRIGGERED, true);
        run.ticks(10);
        EXPECT_TRUE(panel->container()->visible());
        run.shoot(std::string("hud_level_settings_") + name + ".png");
    }
}

} // namespace
} // namespace wsp
