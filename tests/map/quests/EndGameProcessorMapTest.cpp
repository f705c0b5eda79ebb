/*
 * Runs the map's end-of-level processor once for each end reason and checks everything it leaves
 * behind: cash, stars, lives, opened levels, granted boosters, open windows and saves. The fixture
 * builds a small world of four levels with fakes for the user, reward and event controllers that
 * only record their calls. Its end() writes the result of the level into the user's current game,
 * hands over all services and runs the processor in one go. The tests then compare the user data
 * with the fakes' records, and the number and content of the saves shows whether the rewards were
 * added before saving.
 */
#include "map/quests/EndGameProcessorMap.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/registry/ModelRegistry.h"
#include "data/BalancePrototype.h"
#include "data/BoosterPrototypeCollection.h"
#include "data/RewardPrototypeCollection.h"
#include "data/StartBoosterPrototypeCollection.h"
#include "data/SubTypedQuantityData.h"
#include "data/reward/IRewardController.h"
#include "data/user/IUserController.h"
#include "level/IGameScreenController.h"
#include "map/IEventsController.h"
#include "core/utils/IMoneyComponentViewer.h"
#include "map/MapGameData.h"
#include "map/MapLevelPrototypeCollection.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/quests/MapQuestsFixture.h"
#include "platform/storage/KeyValueStore.h"

namespace wsp::test {
namespace {

namespace fs = std::filesystem;

class Users : public IUserController {
public:
    explicit Users(UserData& user) : _user(user) {}
    // Keeps the cash as it is at this moment, so a save made before the reward was added shows up
    // as a value that is too low.
    void saveUser() override { savedCash.push_back(_user.getCash().getValue()); }
    void deleteUser(std::function<void()>, std::function<void()>) override {}
    std::array<std::int32_t, 2> changeGodMoney(std::string_view, std::int32_t, bool) override { return {0, 0}; }
    void addUnlimLifeTimer(double) override {}
    double calcTimeForNextLife() override {
        ++livesUpdates;
        return 0;
    }
    void checkLives() override {}
    // The cash in the profile at every save.
    std::vector<double> savedCash;
    int livesUpdates = 0;

private:
    // A reference to the fixture's user; it sits in the base struct and so exists before this fake
    // and outlives it.
    UserData& _user;
};

class Rewards : public IRewardController {
public:
    void takeReward(const SubTypedQuantityData& r) override {
        // Each reward becomes one text, type, subtype and whole number, such as "booster b1 2"; a
        // missing type or subtype leaves an empty word.
        granted.push_back(r.getType().value_or("") + " " + r.getSubtype().value_or("") + " " + std::to_string(static_cast<int>(r.getValue())));
    }
    // Recorded like a plain reward and not saved, so the save counts in the tests hold only the
    // processor's own calls to saveUser.
    void takeRewardAndSaveUser(const SubTypedQuantityData& r) override { takeReward(r); }
    void takeByRewardPrototypeIdent(std::string_view) override {}
    std::vector<std::string> granted;
};

class Events : public BaseController, public IEventsController {
public:
    Events() : BaseController(nullptr) {}
    void handleUserInit() override {}
    // Null unless a test sets active, which stands for no custom levels event running.
    std::shared_ptr<EventData> getActiveCustomLevelsEvent() const override { return active; }
    void handleLevelEnd() override { ++levelEnds; }
    std::shared_ptr<EventData> active;
    int levelEnds = 0;
};

class GameScreen : public TestController, public IGameScreenController {
public:
    using TestController::TestController;
    std::shared_ptr<IGameScene> gameScene() const override { return nullptr; }
    void gameReady() override {}
    void tryEndGame() override {}
    void onMagicTimeBeginned() override {}
    void onMagicTimeProcess(double) override {}
    void incrementValueFake(int) override {}
    // The only call of this screen that leaves a trace; the tests on giving up look for it to see
    // whether the level was left.
    void closeGame() override { journal.push_back("closeGame"); }
    void handleTurnsPurchase(int32_t, const PurchaseTurnsStageBalance*) override {}
    void tryShowHintBtn() override {}
};

class CashCounter : public TestViewer, public IMoneyComponentViewer {
public:
    using TestViewer::TestViewer;
    // Remembers the last value, so a test can see whether the counter was still blocked when the
    // processor returned.
    void setBlockUpdateText(bool blocked) override { this->blocked = blocked; }
    bool blocked = false;
};

ModelRegistry& registry() {
    // Built once, on the first call, and kept until the program ends, so every fixture shares it
    // and can rely on it for its whole life.
    static ModelRegistry models([](ModelRegistry& r) {
        r.setModel<MapLevelPrototypeCollection>("proto_level_collection");
        r.setModel<RewardPrototypeCollection>("proto_reward_collection");
        r.setModel<BoosterPrototypeCollection>("proto_booster_collection");
        r.setModel<StartBoosterPrototypeCollection>("start_proto_booster_collection");
    });
    return models;
}

// Levels 001 to 004 in a chain (004 names a next level that does not exist); 002 rewards a start
// booster and a booster; regular levels pay 50, hard ones 80.
struct EndFixture : MapFixture {
    // A player past the intro unless the profile says otherwise.
    explicit EndFixture(const std::string& profileJson = R"({"currentChapter": "chapter_2"})") : game(registry()), users(user) {
        addWith<GameScreen>("component_game", 1000);
        auto counter = std::make_shared<ComponentRegistryInfo>(
            "component_main_cash",
            [this](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<TestController>(viewer, parent, ui.journal);
            },
            [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
                return std::make_shared<CashCounter>(args);
            },
            15000, 0, false, false);
        // The base fixture has its own cash component. It is hidden and its registry entry
        // replaced before the next show, so that the show creates a CashCounter, which counter()
        // relies on.
        ui.manager.hide("component_main_cash", true);
        ui.registry.registeredComponents().insert_or_assign("component_main_cash", counter);
        ui.manager.show("component_main_cash");
        ui.manager.show("component_game");
        ui.tick();
        // Both boosters are tied to level 002, so winning any other level must grant nothing.
        // Level 004 names 005, for which there is no prototype.
        game.readExternal(Value::parseJson(R"({
            "levelPrototypesCollection": {"levelPrototypes": [{"ident": "001", "next": "002"}, {"ident": "002", "next": "003"},
                {"ident": "003", "next": "004"}, {"ident": "004", "next": "005"}]},
            "boosterPrototypesCollection": {"boosterPrototypes": [{"ident": "b1", "rewardAfterLevelIdent": "002", "rewardAmount": 2}]},
            "startBoosterPrototypesCollection": {"startBoosterPrototypes": [
                {"ident": "sb", "rewardAfterLevelIdent": "002", "rewardAmount": 1}]}})"));
        balance.readExternal(Value::parseJson(R"({"rewardForRegularLevel": 50, "rewardForHardLevel": 80})"));
        profile(profileJson);
        // Process id and object address together keep the folders of fixtures alive at the same
        // time apart.
        folder = fs::path(::testing::TempDir()) / ("end_game_map_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(folder);
        fs::create_directories(folder);
        config = std::make_unique<KeyValueStore>(folder, "WPDConfig");
        // The shows made during setup are wiped, so journal checks see only what the processor
        // did.
        ui.journal.clear();
    }
    ~EndFixture() {
        // The store is closed before its folder is removed. The removal takes an error code and so
        // reports a failure without throwing, which would end the program inside a destructor.
        config.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void end(const char* reason, const char* level = "002", int explosions = 0, bool hard = false) {
        // The whole outcome has to be written before the processor is built and run below; it gets
        // no arguments about the level except through the user.
        CurrentGameData& current = user.m_currentGame();
        current.m_levelIdent(Keys::model(), std::string(level));
        current.setMagicTimeExplosionsCount(Keys::model(), explosions);
        current.isHardLevel = hard;
        current.m_endGameReason(Keys::model(), std::string(reason));
        LevelServices s;
        s.app = ui.manager.services();
        s.user = &user;
        s.userController = &users;
        s.game = &game;
        s.statistics = &statistics;
        EndGameProcessorMap::MapServices m;
        m.balance = &balance;
        m.rewards = &rewards;
        m.events = &events;
        m.config = config.get();
        // Passed as a function, so the controller is looked up when the processor needs it and not
        // when the services are filled in.
        m.startLevel = [this] { return startLevel.get(); };
        // A temporary that is gone at the end of the line: what the tests check must be done by
        // then or be carried on by the manager.
        EndGameProcessorMap(nullptr, s, m).processEndGame();
    }

    std::vector<std::string> openLevels() const { return user.getLevelsCollection().lastUserLevels(); }
    // Each record as ident and attempts, so "002/0" is level 002 with no attempts counted. A
    // changed attempt count or an extra record both show up in a comparison.
    std::vector<std::string> levelRecords() const {
        std::vector<std::string> out;
        for (const auto& l : user.getLevelsCollection().userLevels()) {
            out.push_back(l->m_ident().value_or("") + "/" + std::to_string(l->getAttempts()));
        }
        return out;
    }
    // The reference stays valid only as long as the manager keeps the component.
    CashCounter& counter() { return *std::dynamic_pointer_cast<CashCounter>(ui.manager.takeComponent("component_main_cash")); }

    MapGameData game;
    BalancePrototype balance;
    Users users;
    Rewards rewards;
    Events events;
    fs::path folder;
    std::unique_ptr<KeyValueStore> config;
};

// Stages count from 0: stage 1 pays 25 and stage 0 pays 7, so a processor that always took the
// first stage would be caught.
std::shared_ptr<EventData> levelCapEvent(int stage) {
    auto proto = std::make_shared<EventPrototype>();
    proto->readExternal(Value::parseJson(R"({"ident": "levelcap_1", "stages": [{"levelCashReward": 7}, {"levelCashReward": 25}]})"));
    auto event = std::make_shared<EventData>();
    event->m_proto(Keys::model(), proto);
    event->m_currentStage(Keys::model(), stage);
    return event;
}

TEST(EndGameProcessorMap, AWinPaysItsCashAndOutsideACustomLevelsEventAStarAndTheNextLevel) {
    struct Case {
        const char* name;
        const char* level;
        int explosions;
        bool hard;
        int eventStage;  // -1: no event
        // Level reward plus one for each explosion: 50 + 12 = 62 for the regular level, 80 + 0 for
        // the hard one and 25 + 3 = 28 for the level-cap stage, which replaces the regular 50.
        int cash;
        int stars;
        // The open level and the records stay as they were when no level is opened: during the
        // event, after the last level and on a replay. Otherwise 003 becomes the open level and
        // gets a record with no attempts.
        std::vector<std::string> open;
        std::vector<std::string> records;
    };
    const std::vector<Case> cases = {
        {"regular", "002", 12, false, -1, 62, 1, {"003"}, {"001/1", "002/0", "003/0"}},
        {"hard", "002", 0, true, -1, 80, 1, {"003"}, {"001/1", "002/0", "003/0"}},
        {"level cap", "002", 3, false, 1, 28, 0, {"002"}, {"001/1", "002/0"}},
        // A won level whose next level has no record: the star, nothing opened.
        {"last level", "004", 0, false, -1, 50, 1, {"002"}, {"001/1", "002/0"}},
        // A replay of a won level: its next level is open already and is not opened again.
        {"replay", "001", 0, false, -1, 50, 1, {"002"}, {"001/1", "002/0"}},
    };
    for (const Case& c : cases) {
        EndFixture f;
        if (c.eventStage >= 0) f.events.active = levelCapEvent(c.eventStage);
        // The open mark and its time are set beforehand, so the checks that both are cleared do
        // not pass by default.
        f.user.m_hasOpenLevel(Keys::model(), true);
        f.user.setOpenedLevelTime(Keys::model(), 1234);
        f.end("win", c.level, c.explosions, c.hard);
        EXPECT_EQ(f.user.m_currentGame().cashReward(), c.cash) << c.name;
        // The player starts with 100, which is not part of the free cash; only the reward is.
        EXPECT_EQ(f.user.getCash().getValue(), 100 + c.cash) << c.name;
        EXPECT_EQ(f.user.getCash().getFree(), c.cash) << c.name << ": the cash is free";
        EXPECT_EQ(f.user.coinValue(), c.stars) << c.name;
        EXPECT_EQ(f.user.getCoin().getFree(), 0) << c.name << ": the star is not free";
        EXPECT_EQ(f.openLevels(), c.open) << c.name;
        EXPECT_EQ(f.levelRecords(), c.records) << c.name;
        EXPECT_FALSE(f.user.m_hasOpenLevel()) << c.name;
        EXPECT_EQ(f.user.getOpenedLevelTime(), 0) << c.name;
        EXPECT_TRUE(f.counter().blocked) << c.name;
        // The last save has to hold the reward already, or it would be lost if the game stopped
        // here.
        EXPECT_EQ(f.users.savedCash.back(), 100 + c.cash) << c.name << ": saved with the reward";
        EXPECT_EQ(f.events.levelEnds, 1) << c.name;
        EXPECT_EQ(f.statistics.finishes, 1) << c.name;
    }
}

TEST(EndGameProcessorMap, ALevelThatRewardsBoostersGrantsThemAndLeavesTheStartBoosterKeyUntilRead) {
    {
        EndFixture f;
        f.end("win", "002");
        EXPECT_EQ(f.rewards.granted, (std::vector<std::string>{"start_booster sb 1", "booster b1 2"}));
        // The write has to be finished before a second store reads the same folder.
        EXPECT_EQ(f.config->waitForWrites(), "");
        // The key is on disk, for the map screen's next load to read.
        KeyValueStore reread(f.folder, "WPDConfig");
        EXPECT_EQ(reread.get("gave_start_booster_ident").asString(), "sb");
    }
    EndFixture f;
    f.end("win", "001");
    EXPECT_TRUE(f.rewards.granted.empty());
    // A level that rewards no start booster must not leave the key, or the map screen would find a
    // gift that was never made.
    EXPECT_FALSE(f.config->contains("gave_start_booster_ident"));
}

TEST(EndGameProcessorMap, GivingUpTakesALifeUnlessUnlimitedAndReplaysOrOpensTheGetLivesWindow) {
    struct Case {
        const char* reason;
        int lives;
        bool unlimited;
        // One life less, except with unlimited lives at the start of the level: 2 becomes 1 and
        // allows a replay, 1 becomes 0 and does not, and an unlimited 1 stays 1.
        int livesAfter;
        bool replay;
    };
    for (const Case& c : std::vector<Case>{{"exit", 1, false, 0, false},
                                           {"refuseBuyMoves", 1, false, 0, false},
                                           {"exit", 2, false, 1, true},
                                           {"refuseBuyMoves", 1, true, 1, true}}) {
        EndFixture f(std::string(R"({"currentChapter": "chapter_2", "lives": {"value": )") + std::to_string(c.lives) + "}}");
        // What counts is whether the level was started with unlimited lives, so the flag is set on
        // the current game.
        f.user.m_currentGame().setStartedWithUnlim(Keys::model(), c.unlimited);
        f.end(c.reason);
        const std::string name = std::string(c.reason) + " with " + std::to_string(c.lives) + (c.unlimited ? " unlimited" : "");
        EXPECT_EQ(f.user.getLives().getValue(), c.livesAfter) << name;
        EXPECT_EQ(f.users.livesUpdates, 1) << name;
        // Replay and leaving exclude each other: either the start window opens with the level in
        // restart mode, or the screen closes and the window for getting lives opens.
        EXPECT_EQ(f.ui.manager.isOpened("component_get_lives"), !c.replay) << name;
        EXPECT_EQ(f.journalWith("closeGame").size(), c.replay ? 0u : 1u) << name;
        EXPECT_EQ(f.journalWith("component_character_above_window:").empty(), true) << name << ": it was not open";
        EXPECT_EQ(f.ui.manager.isOpened("component_start_boosters"), c.replay) << name;
        if (c.replay) {
            const Value& params = f.ui.manager.takeController("component_start_boosters")->additionalControllerParams;
            EXPECT_TRUE(params["restartMode"].asBool()) << name;
            EXPECT_EQ(params["levelIdent"].asString(), "002") << name;
        }
        EXPECT_EQ(f.events.levelEnds, 1) << name;
        EXPECT_EQ(f.statistics.finishes, 1) << name;
        // One save for the whole course, with the life already dealt with by the same call.
        EXPECT_EQ(f.users.savedCash.size(), 1u) << name;
        EXPECT_EQ(f.user.coinValue(), 0) << name;
    }
}

TEST(EndGameProcessorMap, NoMovesOpensTheMovesWindowAndOnlySaves) {
    EndFixture f;
    // Both are open first, so the checks below prove that they were closed.
    f.ui.manager.show("component_end_level_message");
    f.ui.manager.show("component_game_settings");
    f.end("noMoves");
    EXPECT_TRUE(f.ui.manager.isOpened("component_get_moves_2"));
    EXPECT_FALSE(f.ui.manager.isOpened("component_end_level_message"));
    EXPECT_FALSE(f.ui.manager.isOpened("component_game_settings"));
    // The level is not over yet, as the player may still get more moves, so there is no finish
    // record, no event step and no lost life. The user is saved all the same.
    EXPECT_EQ(f.statistics.finishes, 0);
    EXPECT_EQ(f.events.levelEnds, 0);
    EXPECT_EQ(f.users.savedCash.size(), 1u);
    EXPECT_EQ(f.user.getLives().getValue(), 5);
    EXPECT_EQ(f.user.m_currentGame().cashReward(), 0);
}

TEST(EndGameProcessorMap, TheIntroQuestRepairAndADamagedChapterThatNeverCostsTheRewards) {
    // The repair applies to a list with this one quest, still in state start; a second quest, as
    // in two, rules it out.
    const std::string one = R"({"userQuests": [{"ident": "quest_tree_1", "state": "start"}]})";
    const std::string two = R"({"userQuests": [{"ident": "quest_tree_1", "state": "start"}, {"ident": "b", "state": "new"}]})";
    struct Case {
        const char* chapter;
        std::string quests;
        const char* reason;
        const char* state;  // of the first quest afterwards
        // chapter_1_b and chapter1 are logged as damaged. chapter_x is not: it has the shape of a
        // name and a part after one underscore, but it does not count as the first chapter either.
        bool logged;
    };
    const std::vector<Case> cases = {
        {"chapter_1", one, "exit", "uncompleted", false},
        {"chapter_1", one, "win", "uncompleted", false},
        {"chapter_1", one, "noMoves", "uncompleted", false},
        {"chapter_1", two, "win", "start", false},
        {"chapter_2", one, "win", "start", false},
        {"chapter_x", one, "win", "start", false},
        {"chapter_1_b", one, "win", "start", true},
        {"chapter1", one, "win", "start", true},
    };
    for (const Case& c : cases) {
        EndFixture f(std::string(R"({"currentChapter": ")") + c.chapter + R"(", "questsCollectionData": )" + c.quests + "}");
        f.end(c.reason, "002", 4);
        // The number of quests goes into the name because two rows differ in nothing else.
        const std::string name = std::string(c.chapter) + " " + c.reason + " " + std::to_string(f.user.getQuestsCollection().length());
        EXPECT_EQ(f.user.getQuestsCollection().questAt(0)->m_state().value_or(""), c.state) << name;
        EXPECT_EQ(f.logged("damaged current chapter"), c.logged) << name;
        // The rewards reach the saved state and the events are moved on, whatever the chapter.
        EXPECT_EQ(f.events.levelEnds, std::string(c.reason) == "noMoves" ? 0 : 1) << name;
        if (std::string(c.reason) == "win") {
            // 50 for the regular level and 4 explosions make 54 on top of the 100 at the start;
            // this holds for the damaged chapters too.
            EXPECT_EQ(f.users.savedCash.back(), 100 + 54) << name;
            EXPECT_EQ(f.user.coinValue(), 1) << name;
            EXPECT_EQ(f.openLevels(), (std::vector<std::string>{"003"})) << name;
        }
        const bool repaired = std::string(c.state) == "uncompleted";
        // The repair adds a save to the one made at the end of the processing, so the count also
        // shows that nothing was repaired in the other rows.
        EXPECT_EQ(f.users.savedCash.size(), repaired ? 2u : 1u) << name << ": a repair saves on its own";
    }
}

} // namespace
} // namespace wsp::test
