/*
 * Drives the map's level start and the game screen's brancher together on one component manager,
 * from the request for a level to the return to the map. A typical test builds a profile, asks
 * startLevel for a level, moves the scheduler on with ui.tick, then checks which components are
 * open, whether the queue is locked under gamescene and what the journal holds. Ending a level
 * takes two steps in a fixed order: the reason is written to the current game, then component_game
 * is hidden, and the brancher acts on the reason during that hide.
 */
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>

#include "data/UserData.h"
#include "map/quests/GameComponentLogicBrancher.h"
#include "map/quests/MapQuestsFixture.h"
#include "map/quests/StartLevelControllerMapPlatform.h"

namespace wsp::test {
namespace {

// The map, the map's level start and the game screen's brancher on one component manager; the
// game screen is a plain test component carrying the brancher.
struct LevelStartFixture : MapFixture {
    // state: keys over the map fixture's profile.
    explicit LevelStartFixture(const std::string& state = "{}") {
        profile(state);
        // The factory replaces the logic of the already registered component_game, so it has to be
        // set before a test opens that screen. It captures this and hands out pointers to fixture
        // members, so the fixture must stay at one address for its whole life.
        ui.registry.registeredComponents().at("component_game")->setLogicBranching(
            [this](ISystemController*) -> std::shared_ptr<IComponentLogicBrancher> {
                GameComponentLogicBrancher::Services s;
                s.componentManager = &ui.manager;
                s.user = &user;
                s.scheduler = &ui.scheduler;
                // An exception_ptr gives no direct access to its message, so the error is thrown
                // again and caught by type. Something not derived from std::exception would pass
                // through this handler unrecorded.
                s.reportError = [this](std::exception_ptr error) {
                    try {
                        std::rethrow_exception(error);
                    } catch (const std::exception& e) {
                        errors.push_back(e.what());
                    }
                };
                return std::make_shared<GameComponentLogicBrancher>(nullptr, s);
            });
        // The wheel is a window left open over the map for the level start to clear. Tests that
        // need the bare map hide it first, which itself adds a hide line to the journal.
        ui.manager.show("component_wheel_of_fortune");
        ui.tick();
    }
    // The lock appears as soon as a level start goes through, before the game screen is open, and
    // is gone once that screen is hidden without a replay.
    bool gamescene() const {
        for (const auto& locker : ui.manager.queueManager.queueLockers()) {
            if (locker == "gamescene") return true;
        }
        return false;
    }
    // The overlay's 1 s, then a frame.
    void openGameScreen() { ui.tick(70); }
    // Writes the reason and closes nothing, so it must come before the hide of component_game that
    // reads it.
    void endLevel(const char* reason) { user.m_currentGame().m_endGameReason(Keys::model(), std::string(reason)); }
    // The window must be open, since the callback is fetched from its controller; it is therefore
    // called before the hide.
    void pressPlay() {
        ui.manager.takeController("component_start_boosters")->additionalControllerParams["playCallback"].call();
        ui.manager.hide("component_start_boosters");
    }

    std::vector<std::string> errors;
};

TEST(LevelStartOnTheMap, SkippingWindowsOpensTheGameAndClearsTheMapsWindowsAway) {
    LevelStartFixture f;
    f.startLevel->startNextMainLevel(true);
    // journalWith matches by prefix, so this also catches a window that opened and closed again,
    // which isOpened would miss.
    EXPECT_TRUE(f.journalWith("component_start_boosters").empty());
    EXPECT_FALSE(f.ui.manager.isOpened("component_wheel_of_fortune"));
    EXPECT_TRUE(f.ui.manager.isOpened("component_map_travel")) << "the map goes a moment later";
    EXPECT_TRUE(f.gamescene());
    f.ui.tick();
    EXPECT_FALSE(f.ui.manager.isOpened("component_map_travel"));
    f.openGameScreen();
    EXPECT_TRUE(f.ui.manager.isOpened("component_game"));
    EXPECT_TRUE(f.ui.manager.isOpened("component_game_settings"));
    EXPECT_TRUE(f.ui.manager.isOpened("component_background"));
}

// No life left, or no level left to play: the window that says so instead of the level, with or
// without the pre-level window asked for; the map stays and the queue stays free.
TEST(LevelStartOnTheMap, WithNoLivesOrNoNextLevelAWindowOpensInsteadOfTheLevel) {
    struct Case {
        const char* name;
        const char* profile;
        const char* window;
    };
    // Each profile replaces whole top-level keys of the default one: giving levelsCollection here
    // drops level 002, leaving 001, already won, and nothing to play. The middle case has both
    // problems at once and pins the order of the checks: lives come before the missing level.
    const Case cases[] = {
        {"0 lives", R"({"lives": {"value": 0}})", "component_get_lives"},
        {"0 lives and nothing left", R"({"lives": {"value": 0}, "levelsCollection": {"userLevels": [{"ident": "001", "attempts": 1}], "lastUserLevels": []}})",
         "component_get_lives"},
        {"nothing left", R"({"levelsCollection": {"userLevels": [{"ident": "001", "attempts": 1}], "lastUserLevels": []}})",
         "component_coming_soon"},
    };
    for (const Case& c : cases) {
        for (const bool noWindows : {false, true}) {
            const std::string name = std::string(c.name) + (noWindows ? " without windows" : "");
            LevelStartFixture f(c.profile);
            f.ui.manager.hide("component_wheel_of_fortune");
            f.startLevel->startNextMainLevel(noWindows);
            // Well past the 70 that openGameScreen needs, so a game screen opening late would be
            // seen by the checks below.
            f.ui.tick(200);
            EXPECT_TRUE(f.ui.manager.isOpened(c.window)) << name;
            EXPECT_FALSE(f.ui.manager.isOpened("component_start_boosters")) << name;
            EXPECT_FALSE(f.ui.manager.isOpened("component_game")) << name;
            EXPECT_TRUE(f.journalWith("open game").empty()) << name;
            EXPECT_TRUE(f.ui.manager.isOpened("component_map_travel")) << name;
            EXPECT_FALSE(f.gamescene()) << name;
        }
    }
    // A named level is started without asking for lives.
    LevelStartFixture f(R"({"lives": {"value": 0}})");
    // The profile has 0 lives and the game still opens, where startNextMainLevel would have shown
    // component_get_lives.
    f.startLevel->startLevelByIdent("002", true);
    f.openGameScreen();
    EXPECT_TRUE(f.ui.manager.isOpened("component_game"));
    EXPECT_FALSE(f.ui.manager.isOpened("component_get_lives"));
}

TEST(LevelStartOnTheMap, ThePreLevelWindowCarriesTheLevelAndClosingItLeavesTheMapAsItWas) {
    LevelStartFixture f;
    f.ui.manager.hide("component_wheel_of_fortune");
    f.startLevel->startNextMainLevel();
    ASSERT_TRUE(f.ui.manager.isOpened("component_start_boosters"));
    const Value& params = f.ui.manager.takeController("component_start_boosters")->additionalControllerParams;
    // The default profile has 001 won and 002 open, so the next main level is 002.
    EXPECT_EQ(params["levelIdent"].asString(), "002");
    EXPECT_FALSE(params["restartMode"].asBool());
    EXPECT_TRUE(params["playCallback"].isCallable());
    f.ui.manager.hide("component_start_boosters");
    f.ui.tick(200);
    EXPECT_TRUE(f.ui.manager.isOpened("component_map_travel"));
    EXPECT_FALSE(f.gamescene());
    EXPECT_FALSE(f.ui.manager.isOpened("component_game"));
    EXPECT_EQ(f.journalWith("component_wheel_of_fortune:hide").size(), 1u) << "a closed wheel is not hidden again";
}

TEST(LevelStartOnTheMap, AWinBringsTheMapBackAndAReplayKeepsItHiddenAcrossBothScreens) {
    // A fresh fixture for each reason keeps the reason, locks and journal of one round out of the
    // next. On a plain hide the four reasons lead to the same end state.
    for (const char* reason : {"win", "noMoves", "refuseBuyMoves", "exit"}) {
        LevelStartFixture f;
        f.startLevel->startNextMainLevel(true);
        f.openGameScreen();
        f.endLevel(reason);
        f.ui.manager.hide("component_game");
        EXPECT_FALSE(f.gamescene()) << reason;
        EXPECT_TRUE(f.ui.manager.isOpened("component_map_travel")) << reason;
        EXPECT_FALSE(f.ui.manager.isOpened("component_game_settings")) << reason;
        EXPECT_FALSE(f.ui.manager.isOpened("component_background")) << reason;
        EXPECT_TRUE(f.errors.empty()) << reason;
    }

    LevelStartFixture f;
    f.startLevel->startNextMainLevel(true);
    f.openGameScreen();
    f.endLevel("exit");
    // The replay is asked for while the old game screen is still open, so the pre-level window
    // comes up over it with restartMode set.
    f.startLevel->restartLevel();
    ASSERT_TRUE(f.ui.manager.isOpened("component_start_boosters"));
    EXPECT_TRUE(f.ui.manager.takeController("component_start_boosters")->additionalControllerParams["restartMode"].asBool());
    f.pressPlay();
    // The base closes the old screen; a test screen has no close of its own, so it is hidden here.
    f.ui.manager.hide("component_game");
    // The same hide frees the queue and brings the map back in the loop above. Here a new start is
    // already under way, so the lock must survive it and the map must not flash up between the two
    // screens.
    EXPECT_TRUE(f.gamescene());
    EXPECT_FALSE(f.ui.manager.isOpened("component_map_travel"));
    f.openGameScreen();
    EXPECT_TRUE(f.ui.manager.isOpened("component_game"));
    EXPECT_FALSE(f.ui.manager.isOpened("component_map_travel"));
    EXPECT_TRUE(f.gamescene());
}

TEST(LevelStartOnTheMap, AnUnknownEndReasonIsReportedAndTheHideStillFinishes) {
    for (const char* reason : {"", "crashed"}) {
        LevelStartFixture f;
        f.startLevel->startNextMainLevel(true);
        f.openGameScreen();
        // An empty string skips endLevel, which covers a game hidden with no reason ever set.
        if (*reason != 0) f.endLevel(reason);
        f.ui.manager.hide("component_game");
        // Comparing the whole vector pins the count as well as the text: one hide gives one
        // report, such as "not handled game stop reason crashed".
        EXPECT_EQ(f.errors, (std::vector<std::string>{std::string("not handled game stop reason ") + reason}));
        EXPECT_FALSE(f.ui.manager.isOpened("component_game")) << reason;
        EXPECT_FALSE(f.ui.manager.isOpened("component_background")) << reason;
        EXPECT_TRUE(f.ui.manager.isOpened("component_map_travel")) << reason;
        EXPECT_FALSE(f.gamescene()) << reason;
    }
    // Without a reporter the error leaves from the scheduler's next pass, where the runtime
    // reports escaped errors.
    LevelStartFixture f;
    // Swaps the fixture's factory for one that leaves reportError unset. This has to happen before
    // component_game is shown below.
    f.ui.registry.registeredComponents().at("component_game")->setLogicBranching(
        [&f](ISystemController*) -> std::shared_ptr<IComponentLogicBrancher> {
            GameComponentLogicBrancher::Services s;
            s.componentManager = &f.ui.manager;
            s.user = &f.user;
            s.scheduler = &f.ui.scheduler;
            return std::make_shared<GameComponentLogicBrancher>(nullptr, s);
        });
    f.ui.manager.show("component_game");
    f.ui.tick();
    f.ui.manager.hide("component_game");
    EXPECT_FALSE(f.ui.manager.isOpened("component_game"));
    // The hide above stands outside any throw check, so an exception leaving it would fail the
    // test; the error has to wait for this tick.
    EXPECT_THROW(f.ui.tick(), std::logic_error);
}

} // namespace
} // namespace wsp::test
