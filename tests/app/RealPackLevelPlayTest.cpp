// Level 003 played in process over the generated pack by a player who has won 001 and 002 (so
// booster 1 is unlocked), tapping the booster bar and the board as a player does.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "app/LevelBot.h"
#include "app/RealPackFixture.h"
#include "PreLevelTaps.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/components/ComponentManager.h"
#include "data/UserBoosterCollectionData.h"
#include "data/UserData.h"
#include "level/GameBoostersComponentController.h"
#include "level/GameBoostersComponentViewer.h"
#include "level/GameComponentController.h"
#include "platform/app/Runtime.h"
#include "platform/input/TouchProcessor.h"
#include "platform/ui/LayoutGroup.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/ThreadedGameFieldController.h"
#include "scene/GameFieldLogicController.h"
#include "scene/GameScene.h"

namespace wsp {
namespace {

using namespace realpack;

// Three of every booster and every lesson learnt, so nothing but the player's taps acts.
void threeOfEachBoosterAndNoLessons(const fs::path& storage) {
    Value state = Value::parseJson(Files::readText(storage / "state"));
    Value boosters = Value::array();
    for (const char* id : {"1", "2", "3", "4", "5"}) {
        boosters.push(Value::object({{"free", 3}, {"starting", 0}, {"subtype", id}, {"type", "booster"}, {"value", 3}}));
    }
    state.objectRef()["boostersCollection"].set("userBoosters", boosters);
    Value lessons = Value::array();
    const Value tutorial = readJson(kAssets / "data/tutorials/b/tutorial_vertical.json");
    for (const Value& step : tutorial["steps"].asArray()) lessons.push(step["id"]);
    state.set("completeUnrepeatableTutorialKeys", lessons);
    Files::writeAtomically(storage / "state", std::string_view(state.toJson()));
}

struct LevelThreePlayer {
    explicit LevelThreePlayer(bool debugTools = false) : start(true, "boosters", nullptr, {}, 5, debugTools) {
        wonLevels(start.storage, 2);
        threeOfEachBoosterAndNoLessons(start.storage);
        start.runner->start();
        EXPECT_TRUE(start.tickUntilScreenDown()) << "start-up did not finish";
        LevelBot::Options options;
        options.level = "003";
        LevelBot bot(options, [](const std::string&) {});
        for (int i = 0; i < 6000 && !waiting(); ++i) {
            start.tick();
            bot.frame(*start.runner);
        }
    }
    ComponentManager& manager() { return start.runner->componentManager(); }
    UserData& user() { return dynamic_cast<UserData&>(start.runner->systemController()->systemData()->god()); }
    GameScene* scene() {
        auto* screen = dynamic_cast<GameComponentController*>(manager().takeController("component_game").get());
        return screen != nullptr ? dynamic_cast<GameScene*>(screen->gameScene().get()) : nullptr;
    }
    GameFieldLogicController* bridge() { return scene() != nullptr ? scene()->gameSceneController() : nullptr; }
    // The board takes touches, the booster bar is up and the start splash is over.
    bool waiting() {
        return manager().isOpened("component_game_boosters") && !manager().isOpened("component_splash_start") &&
               bridge() != nullptr && bridge()->canActivateBooster();
    }
    int32_t boosters(const std::string& id) { return user().getBoostersCollection().getUseBoosterBySubtype(id)->getValue(); }
    void tap(Point at) {
        const Point p = start.stage->stageToPixels().transform(at);
        touches.pointer(0, TouchPhase::Began, p.x, p.y, 0);
        start.tick();
        touches.pointer(0, TouchPhase::Ended, p.x, p.y, 0);
        start.tick();
    }
    void tapBooster(int n) {
        auto* bar = dynamic_cast<GameBoostersComponentViewer*>(manager().takeComponent("component_game_boosters").get());
        ASSERT_NE(bar, nullptr);
        const std::shared_ptr<DisplayObject> button = bar->booster(n);
        // Groups are laid out as they are drawn, and nothing is drawn here: lay them out as a frame would.
        std::vector<LayoutGroup*> groups;
        for (DisplayObject* o = button.get(); o != nullptr; o = o->parent()) {
            if (auto* group = dynamic_cast<LayoutGroup*>(o)) groups.push_back(group);
        }
        for (auto g = groups.rbegin(); g != groups.rend(); ++g) (*g)->validate();
        tap(button->localToGlobal(Point{button->width() / 2, button->height() / 2}));
    }
    void tapCell(int32_t cell) {
        const Point a = scene()->getCellCoordinates(cell), b = scene()->getCellCoordinates(cell + 1);
        const double half = (b.x - a.x) / 2;
        tap(Point{a.x + half, a.y + half});
    }
    bool tickUntil(auto condition, int limit = 1200) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            start.tick();
        }
        return condition();
    }
    // The saved profile's count of a booster once the worker has written it; frames go on meanwhile.
    int32_t savedBoosters(const std::string& id, int32_t expected) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int32_t value = -1;
        do {
            const Value state = readJson(start.storage / "state");
            for (const Value& b : state["boostersCollection"]["userBoosters"].asArray()) {
                if (b["subtype"].asString() == id) value = b["value"].asInt();
            }
            if (value == expected) break;
            start.tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (std::chrono::steady_clock::now() < deadline);
        return value;
    }

    RealPackStart start;
    TouchProcessor touches{*start.stage};
};

// A spent booster leaves the bar disarmed: the next tap on the same button arms it again, and the
// board tap after that is the booster's target, not a chip picked for a swap. Each use is saved at
// once, so a game killed in the middle of the level keeps the lower count.
TEST(RealPackLevelPlay, EachUseDisarmsTheBarAndIsSavedAtOnce) {
    LevelThreePlayer p;
    ASSERT_TRUE(p.waiting()) << "level 003 did not come to wait for the player";
    auto* bar = dynamic_cast<GameBoostersComponentController*>(p.manager().takeController("component_game_boosters").get());
    ASSERT_NE(bar, nullptr);
    for (int use = 1; use <= 2; ++use) {
        SCOPED_TRACE(use);
        p.tapBooster(1);
        ASSERT_EQ(p.bridge()->activatedBooster(), std::optional<std::string>("1")) << "one tap on the button arms it";
        p.tapCell(11);
        ASSERT_TRUE(p.tickUntil([&] { return p.boosters("1") == 3 - use; })) << "the engine spent the booster";
        EXPECT_FALSE(bar->armed()) << "the bar is disarmed as the booster is spent";
        EXPECT_FALSE(p.bridge()->activatedBooster());
        EXPECT_EQ(p.bridge()->startCell(), -1) << "the board tap was the booster's target";
        EXPECT_EQ(p.savedBoosters("1", 3 - use), 3 - use) << "the use is in the saved profile mid-level";
        ASSERT_TRUE(p.tickUntil([&] { return p.waiting(); })) << "the board settles after the booster";
    }
    EXPECT_TRUE(p.user().m_hasOpenLevel());
}

// The application going to the background stops the think-time clock of the level in play, and
// coming back starts it again.
TEST(RealPackLevelPlay, TheBackgroundPausesTheThinkTime) {
    LevelThreePlayer p;
    ASSERT_TRUE(p.waiting());
    // Tracking starts at the engine's second wait for input: one booster use gets there.
    p.tapBooster(1);
    p.tapCell(11);
    ASSERT_TRUE(p.tickUntil([&] { return p.waiting() && p.bridge()->tracker().inited(); }));
    p.start.runtime.dispatchEventWith(Runtime::DEACTIVATE);
    EXPECT_TRUE(p.bridge()->tracker().paused());
    p.start.runtime.dispatchEventWith(Runtime::ACTIVATE);
    EXPECT_FALSE(p.bridge()->tracker().paused());
}

// A record of the command log that the board cannot carry out is skipped and goes out as an error
// report, since the shipped game logs nothing; the level plays on.
TEST(RealPackLevelPlay, ARecordTheBridgeCannotReadIsReportedAsAnError) {
    LevelThreePlayer p;
    ASSERT_TRUE(p.waiting());
    ThreadedGameFieldController* host = p.bridge()->host();
    ASSERT_NE(host, nullptr);
    // Board function 5 does not exist.
    host->writeCommand(GameFieldThreadProtocol::COMMAND_BOARD, 5, 0);
    host->flush();
    ASSERT_TRUE(p.tickUntil([&] { return !p.start.reportedErrors.empty(); }, 60));
    ASSERT_EQ(p.start.reportedErrors.size(), 1u);
    const auto& report = p.start.reportedErrors.front();
    EXPECT_EQ(report.errorID, "0");
    EXPECT_NE(report.stack.find("BOARD : 5"), std::string::npos) << report.stack;
    EXPECT_NE(report.text.find(" ||||||| 0 ||||||| "), std::string::npos) << report.text;
    p.tapBooster(1);
    EXPECT_EQ(p.bridge()->activatedBooster(), std::optional<std::string>("1")) << "the level plays on";
}

// The game screen's test keys act only in a build with the debug tools and only with Shift held:
// E wins the level, W wins it and starts the finale, L leaves one move.
TEST(RealPackLevelPlay, TheTestKeysOfTheGameScreen) {
#ifdef NDEBUG
    const bool debugBuild = false;
#else
    const bool debugBuild = true;
#endif
    struct Case {
        char key;
        bool shift;
        bool debugTools;
        bool acts;
    };
    for (const Case c : {Case{'e', true, true, debugBuild}, Case{'w', true, true, debugBuild}, Case{'l', true, true, debugBuild},
                         Case{'l', false, true, false}, Case{'e', true, false, false}}) {
        SCOPED_TRACE(std::string(1, c.key) + (c.shift ? " with Shift" : "") + (c.debugTools ? ", debug tools" : ""));
        LevelThreePlayer p(c.debugTools);
        ASSERT_TRUE(p.waiting());
        CurrentGameData& game = p.user().m_currentGame();
        const int32_t moves = game.movies();
        ASSERT_GT(moves, 1);
        p.start.stage->dispatchEventWith(Runtime::KEY_UP, false,
                                         Value::object({{"keyCode", static_cast<int>(c.key)}, {"ctrlKey", false},
                                                        {"shiftKey", c.shift}, {"altKey", false}}));
        for (int i = 0; i < 90; ++i) p.start.tick();
        const bool wins = c.acts && c.key != 'l';
        EXPECT_EQ(game.endGameReason(), wins ? std::optional<std::string>("win") : std::nullopt);
        EXPECT_EQ(game.movies(), c.acts && c.key == 'l' ? 1 : moves);
        EXPECT_EQ(p.manager().isOpened("component_magic_time"), c.acts && c.key == 'w') << "W starts the finale";
    }
}

// A level given up offers itself again; closing that offer closes the level through its screen,
// so the map comes back with nothing of the level over it.
TEST(RealPackLevelPlay, ClosingTheOfferToPlayAgainLeavesNothingOfTheLevelOverTheMap) {
    LevelThreePlayer p;
    ASSERT_TRUE(p.waiting());
    auto* screen = dynamic_cast<GameComponentController*>(p.manager().takeController("component_game").get());
    ASSERT_NE(screen, nullptr);
    screen->terminateGame();
    ASSERT_TRUE(p.tickUntil([&] { return p.manager().isOpened("component_start_boosters"); }, 120));
    ASSERT_TRUE(p.manager().takeController("component_start_boosters")->additionalControllerParams["restartMode"].asBool());
    ASSERT_TRUE(p.tickUntil([&] { return test::preLevelFilled(p.manager()); }, 300));
    test::tapPreLevel(p.manager());
    ASSERT_TRUE(p.tickUntil([&] { return !p.manager().isOpened("component_game"); }, 300));
    p.tickUntil([&] { return false; }, 180);
    for (const char* gone : {"component_game_goals", "component_game_boosters", "component_start_boosters", "component_game"}) {
        EXPECT_FALSE(p.manager().isOpened(gone)) << gone;
    }
    EXPECT_TRUE(p.manager().isOpened("component_map_travel"));
    EXPECT_FALSE(p.user().m_hasOpenLevel());
}

} // namespace
} // namespace wsp
