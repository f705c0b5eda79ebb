/*
 * Checks the game screen's part in ending a level: the delayed start of the bonus phase, the
 * single start of the finale, the choice of end processor and the closing of the screen. A test
 * opens the screen in a GameScreenWorld, calls the hooks onMagicTimeBeginned, onMagicTimeProcess
 * and tryEndGame in some order, and steps the frames by hand. Results are read mainly from a
 * shared journal, whose line order proves the order of calls, and from the delays the overlay
 * recorded. Frames count as 1/60 s, so the waits are tested from both sides.
 */
#include "map/finale/MapGameComponentController.h"

#include <gtest/gtest.h>

#include "map/events/EventsStagePrototype.h"
#include "map/finale/FinaleFixture.h"

namespace wsp::test {
namespace {

// The journal lines of the bonus phase in the order they must appear; the order is part of the
// expectation.
const std::vector<std::string> kBegin = {"component_game_boosters:tweenOut", "component_game_settings:hide",
                                         "component_end_level_message:hide", "component_splash_end:pre",
                                         "component_magic_time:pre"};

// Builds an event with a single stage and makes that stage, index 0, the current one, so stageCash
// is the reward that counts.
std::shared_ptr<EventData> eventWithStage(const std::string& type, std::int32_t stageCash) {
    auto proto = std::make_shared<EventPrototype>();
    // The type and the number are spliced into the JSON text: "levelcap" and 25 give {"ident":
    // "e_1", "type": "levelcap", "stages": [{"levelCashReward": 25}]}. A type with a quote in it
    // would break the parse.
    proto->readExternal(Value::parseJson(R"({"ident": "e_1", "type": ")" + type + R"(", "stages": [{"levelCashReward": )" +
                                         std::to_string(stageCash) + "}]}"));
    auto event = std::make_shared<EventData>();
    event->m_proto(FinaleKeys::model(), proto);
    event->m_currentStage(FinaleKeys::model(), 0);
    return event;
}

TEST(MapGameScreen, TheBonusPhaseBringsUpBarSettingsAlertSplashAndOverlayAfter1_1sInOrder) {
    GameScreenWorld w;
    MapGameComponentController& screen = w.open();
    screen.gameReady();
    // Both are open beforehand so that the bonus phase has something to hide and the journal gets
    // their hide lines.
    w.ui.manager.show("component_game_settings");
    w.ui.manager.show("component_end_level_message");
    w.tick();
    // Taken after the setup, so the lines written by the shows above are not searched.
    const std::size_t from = w.ui.journal.size();
    screen.onMagicTimeBeginned();
    // 65 frames are 1.083 s, just short of the 1.1 s wait; the two frames below bring it to 1.117
    // s, just past it.
    w.tick(65);
    EXPECT_TRUE(w.lines(from, {"component_"}).empty()) << "nothing before 1.1 s";
    w.tick(2);
    std::vector<std::string> seen;
    // Other component lines may come in between and are skipped, but a wanted line that is
    // missing, doubled or out of place makes the lists differ.
    for (const auto& line : w.lines(from, {"component_"})) {
        for (const auto& want : kBegin) {
            if (line == want) seen.push_back(line);
        }
    }
    EXPECT_EQ(seen, kBegin);
    EXPECT_EQ(w.ui.manager.takeController("component_splash_end")->additionalControllerParams.asInt(), 50);
    EXPECT_TRUE(w.ui.manager.takeController("component_magic_time")->additionalControllerParams.isNull());
}

TEST(MapGameScreen, TheSplashGetsTheRegularHardOrStageReward) {
    struct Case {
        const char* name;
        bool hard;
        const char* customType;
        bool enteredMap;
        // In the last case the level is hard as well, yet the stage's 12 wins over the 80 for a
        // hard level.
        std::int32_t expected;
    } cases[] = {
        {"regular", false, nullptr, false, 50},
        {"hard", true, nullptr, false, 80},
        {"level-cap event entered", false, "levelcap", false, 25},
        {"event map stage", true, nullptr, true, 12},
    };
    for (const Case& c : cases) {
        GameScreenWorld w;
        MapGameComponentController& screen = w.open();
        w.user.m_currentGame().isHardLevel = c.hard;
        if (c.customType != nullptr) w.events.custom = eventWithStage(c.customType, 25);
        if (c.enteredMap) w.user.enteredMapEvent = eventWithStage("map", 12);
        // The reward is asked for directly first and then read from the splash's parameters, so
        // the two cannot drift apart.
        EXPECT_EQ(screen.getCashRewardForLevel("001"), c.expected) << c.name;
        screen.onMagicTimeBeginned();
        w.seconds(1.2);
        EXPECT_EQ(w.ui.manager.takeController("component_splash_end")->additionalControllerParams.asInt(), c.expected)
            << c.name;
    }
}

TEST(MapGameScreen, BothOrdersOfTheEndHooksStartTheFinaleOnceWithTheDelayLeft) {
    struct Case {
        const char* name;
        bool processFirst;
        int framesBetween;
        // The delay asked for, 0.3 s, less the time already spent waiting for the end: 6 frames
        // are 0.1 s and leave 0.2 s, 60 frames are 1 s and would give -0.7 s, which is held at 0.
        double expectedDelay;
    } cases[] = {
        {"end, then the win hook", false, 0, 0.3},
        {"win hook, end 0.1 s later", true, 6, 0.2},
        {"win hook, end 1 s later: never negative", true, 60, 0.0},
    };
    for (const Case& c : cases) {
        GameScreenWorld w;
        MapGameComponentController& screen = w.open();
        w.ui.manager.show("component_magic_time");
        w.tick();
        const std::size_t from = w.ui.journal.size();
        // The reason has to be in place before tryEndGame, since the processor chosen there works
        // from it.
        w.user.m_currentGame().m_endGameReason(FinaleKeys::model(), std::string("win"));
        if (c.processFirst) {
            screen.onMagicTimeProcess(0.3);
            EXPECT_FALSE(screen.endAnimStarted()) << c.name << ": not before the rewards";
            w.tick(c.framesBetween);
            screen.tryEndGame();
        } else {
            screen.tryEndGame();
            screen.onMagicTimeProcess(0.3);
        }
        // Both hooks are called once more; the size check that follows proves that the repeat
        // starts no second finale.
        screen.onMagicTimeProcess(0.3);
        screen.tryEndGame();
        ASSERT_EQ(w.overlay()->delays.size(), 1u) << c.name;
        EXPECT_NEAR(w.overlay()->delays[0], c.expectedDelay, 1e-6) << c.name;
        const auto order = w.lines(from, {"processEndGame", "component_magic_time:finale"});
        ASSERT_GE(order.size(), 2u) << c.name;
        EXPECT_EQ(order[0], "processEndGame map win") << c.name << ": rewards before the finale";
        EXPECT_EQ(order[1], "component_magic_time:finale") << c.name;
    }
}

TEST(MapGameScreen, ALostLevelRunsItsProcessorWithoutFinaleOrSplash) {
    for (const char* reason : {"noMoves", "exit", "refuseBuyMoves"}) {
        GameScreenWorld w;
        w.open();
        w.ui.manager.show("component_magic_time");
        w.tick();
        w.end(reason);
        // Well beyond the 1.1 s after which a splash would have come up.
        w.seconds(3);
        EXPECT_EQ(w.lines(0, {"processEndGame"}), std::vector<std::string>{std::string("processEndGame map ") + reason});
        EXPECT_TRUE(w.overlay()->delays.empty()) << reason;
        EXPECT_FALSE(w.ui.manager.isOpened("component_splash_end")) << reason;
    }
}

TEST(MapGameScreen, ANewAttemptOfTheSameScreenStartsWithCleanFinaleFlags) {
    GameScreenWorld w;
    MapGameComponentController& screen = w.open();
    w.ui.manager.show("component_magic_time");
    w.tick();
    w.end("refuseBuyMoves");
    // The scene starts again: the ended flag of the lost attempt is gone.
    screen.startGame(Value(std::string("001")));
    w.tick();
    w.user.m_currentGame().m_endGameReason(FinaleKeys::model(), std::string("win"));
    // If the flag from the lost attempt had survived startGame, this call would already find the
    // level ended and start the finale at once.
    screen.onMagicTimeProcess(0.3);
    EXPECT_TRUE(w.overlay()->delays.empty()) << "the finale waits for this attempt's end";
    screen.tryEndGame();
    EXPECT_EQ(w.overlay()->delays.size(), 1u);
}

TEST(MapGameScreen, ALevelLeftOrRestartedDuringTheWaitShowsNeitherSplashNorOverlay) {
    for (bool restart : {false, true}) {
        GameScreenWorld w;
        MapGameComponentController& screen = w.open();
        screen.onMagicTimeBeginned();
        // Less than half of the 1.1 s wait, so the delayed step is still pending when the screen
        // goes away.
        w.seconds(0.5);
        if (restart) {
            // The screen is hidden directly here, without an end reason or closeGame, so the
            // pending step has to be dropped by the hide itself.
            w.ui.manager.hide("component_game", true);
        } else {
            w.end("exit");
            screen.closeGame();
        }
        w.seconds(3);
        EXPECT_FALSE(w.ui.manager.isOpened("component_splash_end")) << restart;
        EXPECT_FALSE(w.ui.manager.isOpened("component_magic_time")) << restart;
        EXPECT_TRUE(w.lines(0, {"component_splash_end:pre", "component_magic_time:pre", "component_game_boosters:tweenOut"})
                        .empty())
            << restart;
    }
}

TEST(MapGameScreen, ClosingHidesOverlayAndSplashAndTheLoaderRecordsFrameTheLevel) {
    GameScreenWorld w;
    MapGameComponentController& screen = w.open();
    screen.gameReady();
    w.ui.manager.show("component_magic_time");
    w.ui.manager.show("component_splash_end", Value(5));
    w.tick();
    screen.closeGame();
    // The second call must change nothing: the expected records hold a single end_level line and a
    // single dispose.
    screen.closeGame();
    EXPECT_FALSE(w.ui.manager.isOpened("component_magic_time"));
    EXPECT_FALSE(w.ui.manager.isOpened("component_splash_end"));
    w.seconds(2.5);
    EXPECT_FALSE(w.ui.manager.isOpened("component_game"));
    const std::vector<std::string> expected = {"level_loader start_level show main", "level_loader start_level hide main",
                                               "level_loader end_level show main"};
    EXPECT_EQ(w.statistics.records, expected);
    EXPECT_EQ(w.lines(0, {"events "}), (std::vector<std::string>{"events tryLoad", "events dispose"}));
}

TEST(MapGameScreen, AnEventMapKeepsTheOpenMarkOnTheEventAndUsesItsOwnProcessor) {
    for (bool withProcessor : {true, false}) {
        GameScreenWorld w;
        w.withEventProcessor = withProcessor;
        w.user.enteredMapEvent = eventWithStage("map", 12);
        w.open();
        // With an entered map event the mark goes to the event and the user's own flag stays
        // false.
        EXPECT_TRUE(w.user.enteredMapEvent->m_hasOpenedLevel());
        EXPECT_FALSE(w.user.m_hasOpenLevel());
        w.end("noMoves");
        // Without an event processor the screen falls back to the map's processor.
        EXPECT_EQ(w.lines(0, {"processEndGame"}),
                  std::vector<std::string>{withProcessor ? "processEndGame event noMoves" : "processEndGame map noMoves"});
    }
}

TEST(MapGameScreen, BonusUnitsReachTheOverlayAndAWinWithoutOverlayStillCloses) {
    GameScreenWorld w;
    MapGameComponentController& screen = w.open();
    // No overlay is open yet, so this unit is dropped; the journal below holds only the later one.
    screen.incrementValueFake(1);
    w.ui.manager.show("component_magic_time");
    w.tick();
    screen.incrementValueFake(1);
    EXPECT_EQ(w.lines(0, {"component_magic_time:increment"}), std::vector<std::string>{"component_magic_time:increment 1 phase"});
    w.ui.manager.hide("component_magic_time", true);
    w.tick(30);
    w.end("win");
    screen.onMagicTimeProcess(0.3);
    // The close is due at 2.5 + 2 x 0.3 = 3.1 s: 3.0 s is still too early and the 0.2 s added
    // below goes past it.
    w.seconds(3.0);
    EXPECT_EQ(w.lines(0, {"overlay on"}).size(), 0u);
    w.seconds(0.2);
    EXPECT_EQ(w.lines(0, {"overlay on"}).size(), 1u) << "closed 2.5 + 2 x 0.3 s after the win";
}

} // namespace
} // namespace wsp::test
