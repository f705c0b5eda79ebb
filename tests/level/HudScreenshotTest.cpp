/*
 * Puts the in-level HUD and its windows on a stage through HudFixture, renders them to images, and
 * checks display-tree geometry together with a few sampled pixels. The two scene helpers build the
 * starting picture; each test then shows components through the manager and runs frames before it
 * takes a screenshot, since entrances and tweens move only as time passes. Viewers are fetched by
 * component name after their component is shown. A test skips itself when the fixture finds no
 * generated content pack.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "HudFixture.h"
#include "level/BoosterButtonControl.h"
#include "level/GoalIconControl.h"
#include "level/GoalIconControlSplash.h"
#include "level/HintComponentViewer.h"
#include "platform/text/TextField.h"
#include "platform/ui/ContainerButton.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"

namespace wsp {
namespace {

using test::hud::HudFixture;

using Rgb = std::array<int, 3>;

// The image is row-major with four bytes a pixel, so on a 1024-wide shot the point (512, 325)
// starts at byte (325 * 1024 + 512) * 4 = 1333248. Fractions are cut off and alpha is dropped.
// Nothing checks the range, so the point must lie inside the shot.
Rgb pixel(const PixelImage& shot, double x, double y) {
    const auto at = static_cast<std::size_t>((static_cast<int>(y) * shot.width + static_cast<int>(x)) * 4);
    return {shot.rgba[at], shot.rgba[at + 1], shot.rgba[at + 2]};
}

// A board-coloured backdrop under the HUD, so the screenshots read like a level.
void backdrop(HudFixture& f) {
    auto board = std::make_shared<Quad>(f.stage->stageWidth(), f.stage->stageHeight(), 0x2F6B4A);
    board->setName("board");
    // Index 0 keeps the quad under whatever the stage already holds, so the call can come before
    // or after other children are added.
    f.stage->addChildAt(board, 0);
}

void midLevel(HudFixture& f) {
    backdrop(f);
    f.setGoals({{1, 1, 18, 7}, {11, 0, 8, 8}, {10, 0, 5, 1}});
    f.setMoves(4);
    f.current().gameHintList = f.game.getGameHintsPrototype();
    f.manager.show("component_game");
    f.manager.show("component_game_goals");
    f.manager.show("component_game_boosters");
    f.tick(2);
    auto panel = f.viewer<GameTargetsComponentViewer>("component_game_goals");
    // Makes the tiles' contents visible directly, because no start splash runs in this scene to do
    // it.
    for (const auto& [ident, tile] : panel->targets()) tile->setContentVisible(true);
    f.pass(0.5);
}

TEST(HudScreenshot, MidLevelLandscapeAndPortrait) {
    for (const auto& [w, h, name] : {std::tuple{1024, 650, "hud_landscape"}, std::tuple{650, 1024, "hud_portrait"}}) {
        SCOPED_TRACE(name);
        HudFixture f(w, h);
        if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
        midLevel(f);
        const PixelImage shot = f.screenshot(name);
        auto panel = f.viewer<GameTargetsComponentViewer>("component_game_goals");
        auto tile = panel->getTargetByIdent("_target_11");
        ASSERT_TRUE(tile);
        EXPECT_TRUE(tile->tick()->visible()) << "the glass goal is met";
        // Bounds are taken in stage space, which is what makes them comparable with the screen
        // width and with pixel positions.
        const Rectangle r = tile->getBounds(f.stage.get());
        EXPECT_GT(r.x, 100) << "the tiles sit right of the moves";
        EXPECT_LT(r.right(), w) << "inside the screen";
        // The board shows between the panel and the bar.
        EXPECT_EQ(pixel(shot, w / 2.0, h / 2.0), (Rgb{0x2F, 0x6B, 0x4A}));
        auto bar = f.viewer<GameBoostersComponentViewer>("component_game_boosters");
        auto button = bar->button("1");
        ASSERT_TRUE(button);
        const Rectangle b = button->getBounds(f.stage.get());
        EXPECT_GT(b.y, h * 0.6) << "the bar sits at the bottom";
        EXPECT_LT(b.bottom(), h);
    }
}

TEST(HudScreenshot, SplashMidEntrance) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    backdrop(f);
    f.setGoals({{1, 1, 18, 0}, {11, 0, 8, 0}, {10, 0, 5, 0}});
    f.setMoves(20);
    f.manager.show("component_game_goals");
    f.manager.show("component_splash_start");
    f.pass(1.5); // the second card is in, the third is growing
    const PixelImage shot = f.screenshot("splash_mid_entrance");
    auto splash = f.viewer<SplashStartComponentViewer>("component_splash_start");
    ASSERT_TRUE(splash && splash->dim());
    EXPECT_NEAR(splash->dim()->alpha(), 0.5, 1e-9);
    EXPECT_TRUE(splash->card("_target_1_1")->visible());
    EXPECT_TRUE(splash->card("_target_11")->visible());
    // The board shows through the half-dark dim at a corner.
    const Rgb corner = pixel(shot, f.stage->stageWidth() - 4, f.stage->stageHeight() - 4);
    // The board's green is 0x6B = 107, and a dim of alpha 0.5 leaves about 53; the tolerance of 3
    // absorbs blending and rounding.
    EXPECT_NEAR(corner[1], 0x6B / 2, 3);
}

TEST(HudScreenshot, ArmedBoosterOverTheDimAndALockHint) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    midLevel(f);
    auto bar = f.viewer<GameBoostersComponentViewer>("component_game_boosters");
    f.tapOn(*bar->button("2")->getContainerButton());
    f.pass(0.4);
    const PixelImage armed = f.screenshot("booster_armed");
    EXPECT_TRUE(f.manager.blackScreen()->parent() != nullptr);
    // The bar stays bright above the dim: the armed button's slot keeps its colour.
    const Rectangle slot = bar->button("2")->getBounds(f.stage.get());
    // Index 2 is the blue channel, sampled a little inside the slot's left edge.
    EXPECT_GT(pixel(armed, slot.x + 6, slot.y + 30)[2], 100) << "the slot is not dimmed";
    f.tapOn(*bar->button("2")->getContainerButton());
    f.tick();
    auto proto = f.game.getBoosterPrototypesCollection().getBoosterByIdent("5");
    proto->setRewardAfterLevelIdent("012");
    // The prototype was changed behind the bar's back, so the controller has to refresh before the
    // tap on button 5 meets the locked state.
    f.controller<GameBoostersComponentController>("component_game_boosters")->update();
    f.tapOn(*bar->button("5")->alphaContainerButton());
    f.tick(2);
    f.screenshot("booster_lock_hint");
    EXPECT_TRUE(bar->button("5")->hintShown());
}

TEST(HudScreenshot, ExitAlertAndHintsWindow) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    midLevel(f);
    f.manager.show("component_end_level_message");
    f.pass(0.5);
    f.screenshot("exit_alert");
    // The alert is closed first so that the second picture holds the hints window without it.
    f.manager.hide("component_end_level_message");
    f.tick();
    f.manager.show("component_hint");
    f.pass(0.5);
    f.screenshot("hints_window");
    auto w = f.viewer<HintComponentViewer>("component_hint");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->header()->text(), "Stone wall");
}

} // namespace
} // namespace wsp
