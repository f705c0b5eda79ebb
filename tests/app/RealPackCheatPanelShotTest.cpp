// The developer panel over the generated pack's map: a debug run shows it when the map is first
// made, a shipped run never does; its list, a dialog and the configuration comparison's report
// are kept in the render-out folder in both orientations.
#include <gtest/gtest.h>

#include <string>

#include "app/MapShotRun.h"
#include "core/components/ComponentManager.h"
#include "core/ISystemController.h"
#include "data/UserLevelCollectionData.h"
#include "level/GameController.h"
#include "map/MapModuleUserData.h"
#include "map/windows/dev/CheatComponentController.h"
#include "map/windows/dev/CheatComponentViewer.h"
#include "platform/display/Stage.h"
#include "platform/text/TextInput.h"
#include "store/sales/SaleController.h"

namespace wsp {
namespace {

using namespace realpack;

constexpr const char* PANEL = CheatComponentController::COMPONENT_NAME;

TEST(RealPackCheatPanelShot, ADebugRunShowsThePanelOverTheMapAndAShippedRunNever) {
    {
        MapShotRun shipped("cheat_shipped", 1024, 650);
        ASSERT_TRUE(shipped.mapSettled());
        EXPECT_FALSE(shipped.manager().isOpened(PANEL));
    }
    struct Size {
        int width, height;
        const char* name;
    } sizes[] = {{1024, 650, "landscape"}, {650, 1024, "portrait"}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.name);
        MapShotRun run(std::string("cheat_") + size.name, size.width, size.height, true);
        ASSERT_TRUE(run.mapSettled());
        ASSERT_TRUE(run.manager().isOpened(PANEL));
        auto* panel = dynamic_cast<CheatComponentViewer*>(run.manager().takeComponent(PANEL).get());
        ASSERT_NE(panel, nullptr);
        run.ticks(70);
        EXPECT_NE(panel->info().find("split: b"), std::string::npos) << panel->info();
        // The last line is the running sale controller's own account of its choice.
        auto* game = dynamic_cast<GameController*>(run.start->runner->systemController()->gameController());
        ASSERT_NE(game, nullptr);
        auto* sales = dynamic_cast<SaleController*>(game->saleController());
        ASSERT_NE(sales, nullptr);
        sales->SALE_ID_FOR_CCV = "id = 7 saleIdent = real_offer_9";
        run.ticks(70);
        EXPECT_NE(panel->info().find("\n sale data :: id = 7 saleIdent = real_offer_9"), std::string::npos) << panel->info();
        run.shoot(std::string("cheat_panel_map_") + size.name + ".png");
        panel->toggle();
        run.ticks(2);
        run.shoot(std::string("cheat_panel_map_list_") + size.name + ".png");

        // The level through its dialog: the play button is shown again with the new level.
        panel->press("set_level");
        panel->input().setText("7");
        run.ticks(2);
        run.shoot(std::string("cheat_panel_map_dialog_") + size.name + ".png");
        panel->accept();
        run.ticks(30);
        const auto* user = dynamic_cast<const MapModuleUserData*>(&run.start->runner->systemController()->systemData()->god());
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->getLevelsCollection().nextUserLevelIdent(), std::optional<std::string>("007"));
        EXPECT_TRUE(run.manager().isOpened("component_main_play"));

        // Keeping the configuration and comparing it with itself reports no warning.
        panel->toggle();
        for (const char* step : {"1", "2"}) {
            panel->press("checkConfigs");
            panel->input().setText(step);
            panel->accept();
            panel->toggle();
            run.ticks(2);
        }
        panel->toggle();
        run.ticks(2);
        run.shoot(std::string("cheat_panel_map_compare_") + size.name + ".png");
    }
}

} // namespace
} // namespace wsp
