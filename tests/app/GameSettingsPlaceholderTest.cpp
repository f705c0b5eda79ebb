#include <gtest/gtest.h>

#include "../level/HudFixture.h"
#include "app/placeholders/PlaceholderGameSettingsController.h"
#include "platform/ui/Button.h"

namespace wsp {
namespace {

using test::hud::HudFixture;

// The stand-in stays up beside the board for the whole level: it must leave the board's touches
// alone and only answer on its own button.
TEST(GameSettingsPlaceholder, ItsCornerButtonOpensTheExitAlertAndTheBoardKeepsItsTouches) {
    HudFixture f;
    if (!f.ready()) GTEST_SKIP() << "no generated content pack: " << f.error;
    f.add<PlaceholderGameSettingsViewer, PlaceholderGameSettingsController>("component_game_settings", 10000, false, false, false);
    f.manager.show("component_game");
    f.manager.show("component_game_settings");
    f.tick(2);
    f.screenshot("game_settings_placeholder");  // lays the groups out, as a drawn frame does
    auto panel = f.viewer<PlaceholderGameSettingsViewer>("component_game_settings");
    ASSERT_TRUE(panel && panel->exitButton());

    const Rectangle button = panel->exitButton()->getBounds(f.stage.get());
    EXPECT_GT(button.x, f.stage->stageWidth() * 0.75) << "in the right-hand corner";
    EXPECT_LT(button.y + button.height, f.stage->stageHeight() * 0.25);
    for (const auto& [x, y] : {std::pair{0.5, 0.5}, {0.25, 0.6}, {0.75, 0.4}}) {
        DisplayObject* hit = f.stage->hitTest({f.stage->stageWidth() * x, f.stage->stageHeight() * y});
        for (DisplayObject* o = hit; o != nullptr; o = o->parent()) {
            EXPECT_NE(o, panel.get()) << "over the board at " << x << ", " << y;
        }
    }

    f.tapOn(*panel->exitButton());
    f.tick(2);
    EXPECT_TRUE(f.manager.isOpened("component_end_level_message"));
    EXPECT_TRUE(f.manager.isOpened("component_game_settings")) << "the button stays while the alert asks";
}

} // namespace
} // namespace wsp
