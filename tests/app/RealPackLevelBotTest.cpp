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
// run ends unsettled when it never does (here a load is started again whenever one ends). Given
// a real clock, that verdict also waits for its seconds: frames outrun loads on a busy machine.
TEST(RealPackLevelBot, TheMapStandsOnlyOnceItsLoadHasEnded) {
    struct Case {
        const char* name;
        bool mapKeepsLoading;
        double secondsAFrame; // 0: no real clock
    };
    for (const Case c : {Case{"a map that loads and stands", false, 0}, Case{"a map that never stops loading", true, 0},
                         Case{"the same on a slow machine", true, 0.005}}) {
        SCOPED_TRACE(c.name);
        RealPackStart start(true, std::string("bot_") + (c.mapKeepsLoading ? "loading" : "settled") +
                                      (c.secondsAFrame > 0 ? "_slow" : ""));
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
        double now = 0;
        if (c.secondsAFrame > 0) options.realSeconds = [&] { return now; };
        std::vector<std::string> ends;
        int endFrame = -1, frame = 0;
        LevelBot bot(options, [&](const std::string& json) {
            ends.push_back(json);
            endFrame = frame;
        });
        TouchProcessor touches(*start.stage);
        bool ranOut = false;
        for (; frame < 20000 && !bot.done(); ++frame) {
            now += c.secondsAFrame;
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
        if (c.secondsAFrame > 0) {
            // The line is told a little after the level ended, when its offer is given up.
            EXPECT_GE((frame - endFrame) * c.secondsAFrame, 0.8 * LevelBot::SECONDS_TO_SETTLE) << "settling gave up before its seconds";
        }
    }
}

} // namespace
} // namespace wsp
