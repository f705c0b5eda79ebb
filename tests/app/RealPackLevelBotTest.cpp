// The launcher's level player over the generated pack, in process: a level it plays is run out
// of moves, the bot gives its offers up and waits for the map to stand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LevelBot.h"
#include "app/RealPackFixture.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/components/ComponentManager.h"
#include "data/UserData.h"
#include "level/GameComponentController.h"
#include "level/LevelClassNames.h"
#include "map/travel/MapTravelComponentController.h"
#include "platform/input/TouchProcessor.h"
#include "scene/GameFieldLogicController.h"
#include "scene/GameScene.h"

namespace wsp {
namespace {

using namespace realpack;

// The map comes back after the level; while its load has not ended it does not stand, and the
// run ends unsettled when it never does (here a load is started again whenever one ends).
TEST(RealPackLevelBot, TheMapStandsOnlyOnceItsLoadHasEnded) {
    struct Case {
        const char* name;
        bool mapKeepsLoading;
    };
    for (const Case c : {Case{"a map that loads and stands", false}, Case{"a map that never stops loading", true}}) {
        SCOPED_TRACE(c.name);
        RealPackStart start(true, std::string("bot_") + (c.mapKeepsLoading ? "loading" : "settled"));
        winFirstLevel(start.storage);
        start.runner->start();
        ASSERT_TRUE(start.tickUntilScreenDown()) << "start-up did not finish";
        ComponentManager& manager = start.runner->componentManager();
        auto& user = dynamic_cast<UserData&>(start.runner->systemController()->systemData()->god());
        auto scene = [&]() -> GameScene* {
            auto* screen = dynamic_cast<GameComponentController*>(manager.takeController(LevelClassNames::COMPONENT_GAME).get());
            return screen != nullptr ? dynamic_cast<GameScene*>(screen->gameScene().get()) : nullptr;
        };
        auto map = [&] { return dynamic_cast<MapTravelComponentController*>(manager.takeController("component_map_travel").get()); };

        LevelBot::Options options;
        options.level = "002";
        options.autoMoves = true;
        std::vector<std::string> ends;
        LevelBot bot(options, [&](const std::string& json) { ends.push_back(json); });
        TouchProcessor touches(*start.stage);
        bool ranOut = false;
        for (int frame = 0; frame < 20000 && !bot.done(); ++frame) {
            start.tick();
            GameScene* s = scene();
            if (!ranOut && s != nullptr && s->gameSceneController() != nullptr && s->gameSceneController()->touchActive()) {
                s->forceEndGame(false);
                ranOut = true;
            }
            const bool gaveUp = user.m_currentGame().endGameReason() == std::optional<std::string>("refuseBuyMoves");
            if (c.mapKeepsLoading && gaveUp && manager.isOpened("component_map_travel") && !map()->isLoading()) {
                map()->loadCurrentMap(true);
            }
            letSavesLand(*start.runner);
            if (const auto drag = bot.frame(*start.runner)) {
                touchDrag(touches, *start.stage, drag->from, drag->to, frame);
            }
        }
        ASSERT_TRUE(ranOut) << "the level never took touches";
        ASSERT_TRUE(bot.done());
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_EQ(Value::parseJson(ends.front())["result"].asString(), "refuseBuyMoves");
        EXPECT_EQ(bot.unsettled(), c.mapKeepsLoading);
    }
}

} // namespace
} // namespace wsp
