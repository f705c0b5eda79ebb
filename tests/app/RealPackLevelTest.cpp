// Levels played in process over the generated pack, from a new player's start-up: the first
// quest opens 001 by itself once the map is up.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/LevelBot.h"
#include "app/RealPackFixture.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/components/BaseComponentController.h"
#include "core/components/ComponentManager.h"
#include "data/UserData.h"
#include "level/GameComponentController.h"
#include "level/GameController.h"
#include "level/StartLevelController.h"
#include "platform/display/Painter.h"
#include "platform/input/TouchProcessor.h"
#include "platform/render/RenderBackendFactory.h"

namespace wsp {
namespace {

using namespace realpack;

struct NewPlayer {
    explicit NewPlayer(const std::string& name, std::optional<std::uint64_t> seed = std::nullopt,
                       IRenderBackend* backend = nullptr)
        : start(true, name, backend, {}, seed) {
        start.runner->start();
        EXPECT_TRUE(start.tickUntilScreenDown()) << "start-up did not finish";
        EXPECT_FALSE(start.runner->failed()) << start.runner->failure();
    }
    ComponentManager& manager() { return start.runner->componentManager(); }
    UserData& user() { return dynamic_cast<UserData&>(start.runner->systemController()->systemData()->god()); }
    StartLevelController& levelStart() {
        return *dynamic_cast<GameController*>(start.runner->systemController()->gameController())->startLevelController();
    }
    GameComponentController* screen() {
        return dynamic_cast<GameComponentController*>(manager().takeController("component_game").get());
    }
    // Frames until the condition holds; false when it never did.
    template <class F>
    bool tickUntil(F condition, int limit = 3000) {
        return start.tickUntil(condition, limit);
    }
    bool levelOnScreen() { return manager().isOpened("component_game_goals") && screen() != nullptr && screen()->gameScene(); }
    Value saved() { return readJson(start.storage / "state"); }
    // The saved profile once the worker has written one that passes; frames go on meanwhile.
    template <class F>
    Value savedOnceWritten(F written) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        Value state = saved();
        while (!written(state) && std::chrono::steady_clock::now() < deadline) {
            start.tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            state = saved();
        }
        return state;
    }

    RealPackStart start;
};

// Giving up a level costs a life and asks again through the pre-level window; playing from it
// closes the old screen and opens the level again as its second attempt, marked open.
TEST(RealPackLevel, AQuitCostsALifeAndTheReplayIsTheSecondAttempt) {
    NewPlayer p("quit");
    ASSERT_TRUE(p.tickUntil([&] { return p.levelOnScreen(); })) << "the first quest opens 001";
    EXPECT_EQ(p.user().getLevelsCollection().getByIdent("001")->getAttempts(), 1);
    EXPECT_EQ(p.user().getLives().getValue(), 5);
    p.screen()->terminateGame();
    p.start.tick();
    EXPECT_EQ(p.user().getLives().getValue(), 4);
    ASSERT_TRUE(p.manager().isOpened("component_start_boosters"));
    const Value params = p.manager().takeController("component_start_boosters")->additionalControllerParams;
    EXPECT_EQ(params["levelIdent"].asString(), "001");
    EXPECT_TRUE(params["restartMode"].asBool());
    EXPECT_TRUE(p.manager().isOpened("component_game")) << "the old screen stays until play";

    params["playCallback"].call();
    p.manager().hide("component_start_boosters");
    ASSERT_TRUE(p.tickUntil([&] { return !p.manager().isOpened("component_game"); }, 120)) << "the old screen closes";
    EXPECT_FALSE(p.manager().isOpened("component_map_travel")) << "no map between the two screens";
    ASSERT_TRUE(p.tickUntil([&] { return p.levelOnScreen(); }));
    const CurrentGameData& game = p.user().m_currentGame();
    EXPECT_EQ(game.levelIdent(), std::optional<std::string>("001"));
    EXPECT_EQ(game.levelFileName(), "001");
    EXPECT_FALSE(game.endGameReason());
    EXPECT_EQ(p.user().getLevelsCollection().getByIdent("001")->getAttempts(), 2);
    EXPECT_TRUE(p.user().m_hasOpenLevel());
    // Saves are written on a worker, one after the other.
    const Value state = p.savedOnceWritten([](const Value& s) {
        return s["levelsCollection"]["userLevels"][0]["attempts"].asInt() == 2 && s["hasOpenLevel"].asBool();
    });
    EXPECT_EQ(state["lives"]["value"].asInt(), 4);
    EXPECT_EQ(state["levelsCollection"]["userLevels"][0]["attempts"].asInt(), 2);
    EXPECT_TRUE(state["hasOpenLevel"].asBool());
}

// The bot plays the level it found opening to its win; a level that opens by itself as the map
// comes back (as the quests may open the next one) gets no move, and the run is not done while
// that level opens: the map never settles, so the run ends unsettled. Left alone, the map settles
// and the last saved profile has no open level.
TEST(RealPackLevel, TheBotPlaysOnlyItsLevelAndEndsOnceTheMapHasSettled) {
    for (const bool nextOpensByItself : {false, true}) {
        const std::string name = nextOpensByItself ? "next level opens" : "map left alone";
        NewPlayer p(nextOpensByItself ? "bot_next" : "bot_alone", 3);
        LevelBot::Options options;
        options.autoMoves = true;
        std::vector<std::string> ends;
        std::optional<LevelBot> made;
        made.emplace(options, [&](const std::string& json) { ends.push_back(json); });
        LevelBot& bot = *made;
        TouchProcessor touches(*p.start.stage);
        int mapFrames = 0;
        bool reopened = false;
        int framesSinceEnd = -1;
        int doneWhileOpening = 0;
        for (int frame = 0; frame < 12000 && !bot.done(); ++frame) {
            p.start.tick();
            letSavesLand(*p.start.runner);
            const auto drag = bot.frame(*p.start.runner);
            if (drag) {
                touchDrag(touches, *p.start.stage, drag->from, drag->to, frame);
            }
            if (ends.empty()) continue;
            ++framesSinceEnd;
            const bool opening = p.start.runner->services().gamefieldLoaderDisplaying || p.manager().isOpened("component_game");
            if (bot.done() && opening && !bot.unsettled()) ++doneWhileOpening;
            mapFrames = p.manager().isOpened("component_map_travel") && !opening ? mapFrames + 1 : 0;
            if (nextOpensByItself && !reopened && mapFrames == 10) {
                reopened = true;
                p.levelStart().startNextMainLevel(true);
            }
        }
        ASSERT_TRUE(bot.done()) << name;
        ASSERT_EQ(ends.size(), 1u) << name;
        const Value end = Value::parseJson(ends.front());
        EXPECT_EQ(end["level"].asString(), "001") << name;
        EXPECT_EQ(end["result"].asString(), "win") << name;
        EXPECT_EQ(doneWhileOpening, 0) << name;
        EXPECT_EQ(bot.unsettled(), nextOpensByItself) << name;
        if (nextOpensByItself) {
            // Frames while a save is on its way to the disk do not count towards settling.
            EXPECT_GE(framesSinceEnd, LevelBot::FRAMES_TO_SETTLE - 1) << name;
            EXPECT_LT(framesSinceEnd, LevelBot::FRAMES_TO_SETTLE + LevelBot::FRAMES_TO_SAVE) << name;
            EXPECT_EQ(p.user().m_currentGame().levelIdent(), std::optional<std::string>("002")) << name;
            EXPECT_EQ(p.user().m_currentGame().madeMovesCount(), 0) << name << ": the next level gets no move";
            continue;
        }
        EXPECT_LT(framesSinceEnd, LevelBot::FRAMES_TO_SETTLE + LevelBot::FRAMES_TO_SAVE) << name;
        EXPECT_GE(mapFrames, LevelBot::FRAMES_AFTER_MAP - 1) << name;
        EXPECT_FALSE(p.user().m_hasOpenLevel()) << name;
        made.reset();
        // The base state has no open level either: the save after the won level's close has 002 next.
        const Value state = p.savedOnceWritten(
            [](const Value& s) { return s["levelsCollection"]["lastUserLevels"].toJson() == R"(["002"])" && !s["hasOpenLevel"].asBool(); });
        EXPECT_FALSE(state["hasOpenLevel"].asBool()) << name;
        EXPECT_EQ(state["levelsCollection"]["lastUserLevels"].toJson(), R"(["002"])") << name;
        EXPECT_EQ(state["levelsCollection"]["userLevels"][0]["attempts"].asInt(), 1) << name;
    }
}

// The first level as a new player sees it open, drawn with the pack's pictures: the loading
// overlay a moment after it came up, then the game screen once the HUD stands and the start splash is over.
TEST(RealPackLevel, ScreenshotsOfTheOverlayAndTheGameScreen) {
    std::string error;
    auto backend = createRenderBackend(renderBackendKindFromEnvironment(RenderBackendKind::Auto), W, H, "level", &error);
    ASSERT_TRUE(backend) << error;
    NewPlayer p("shots", 3, backend.get());
    auto shoot = [&](const char* file) {
        Painter painter(*backend);
        painter.drawFrame(*p.start.stage);
        PixelImage image = backend->readPixels();
        fs::create_directories(WISPENDALE_RENDER_OUT);
        savePng(image, std::string(WISPENDALE_RENDER_OUT) + "/" + file);
        return image;
    };
    ASSERT_TRUE(p.tickUntil([&] { return p.start.runner->services().gamefieldLoaderDisplaying; }));
    for (int i = 0; i < 50; ++i) p.start.tick();
    const PixelImage overlay = shoot("level_loading_overlay.png");
    EXPECT_EQ(overlay.width, W);
    ASSERT_TRUE(p.tickUntil([&] { return p.levelOnScreen(); }));
    ASSERT_TRUE(p.tickUntil([&] { return !p.start.runner->services().gamefieldLoaderDisplaying; }));
    // The start splash has flown its cards onto the goal tiles by then.
    for (int i = 0; i < 420; ++i) p.start.tick();
    shoot("level_game_screen.png");
}

} // namespace
} // namespace wsp
