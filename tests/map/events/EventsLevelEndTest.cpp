/*
 * Checks what a finished level does to each type of event: map events move through stages and lose
 * lives, rulers count main levels, safes collect cash, and level cap events follow their own
 * levels. The usual path is to issue the event through handleUserInit, put the result of a level
 * into the current game with endLevel, and then read the event's stage, cash or lives. Stage
 * progress and the stage shown to the player are separate values, and the tests for showing a
 * stage or opening the map cover how the second catches up with the first. The last tests cover
 * which resource libraries are queued and released around the map and the board.
 */
#include <string>
#include <vector>

#include "map/events/EventsFixture.h"

namespace wsp::test {
namespace {

using LevelEnds = EventsFixture;

// Four stages with checkpoints at indices 0 and 2. Cash is set at index 0 (7) and index 3 (11) and
// left out for the two between, and the event starts with 3 lives.
constexpr char MAP_EVENT[] = R"({"eventGroups": [{"id": "g", "cooldownHours": 1, "eventIdents": "m"}],
  "events": [{"ident": "m", "sharedIdent": "shoe", "type": "map", "mapIdent": "event_map", "durationHours": 48, "livesStarting": 3,
              "livesMax": 5, "liveRechargeMs": 600000, "levelPostfixes": "_a,_b", "supportedSeasonThemes": "winter,spring",
              "stages": [{"levelToCompleteStage": "e1", "checkPoint": true, "levelCashReward": 7}, {"levelToCompleteStage": "e2"},
                         {"levelToCompleteStage": "e3", "checkPoint": true}, {"levelToCompleteStage": "e4", "levelCashReward": 11}]}]})";

// A loss returns to the nearest checkpoint at or before the current stage: 3 goes to 2, 1 goes to
// 0, while 2 and 0 are checkpoints and stay. One of the 3 lives goes in each case, even where the
// stage does not change.
TEST_F(LevelEnds, AMapEventLostFallsBackToItsCheckpointAndLosesALife) {
    struct Case {
        int stage;
        int after;
    };
    for (const Case c : {Case{3, 2}, Case{2, 2}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.stage);
        user = std::make_unique<MapModuleUserData>();
        events = std::make_unique<EventsPrototypeCollection>();
        loadEvents(MAP_EVENT);
        setLevels(50);
        make();
        controller->handleUserInit();
        auto e = event("g");
        // Written straight into the record, with an open level, so that each case starts at its
        // stage without winning the earlier ones.
        e->m_currentStage(EventKeys::model(), c.stage);
        e->m_hasOpenedLevel(EventKeys::model(), true);
        controller->enterEvent(e);
        endLevel("refuseBuyMoves", "e1_a");
        EXPECT_EQ(e->m_currentStage(), c.after);
        EXPECT_EQ(e->m_lives().m_value(), 2);
        EXPECT_FALSE(e->m_hasOpenedLevel());
        EXPECT_FALSE(controller->lastLevelIsEventAndWinned());
        // The win moves the map event on by one stage although e1 is not the level of every stage
        // tried here; it is not matched against the current stage's level.
        endLevel("win", "e1_a");
        EXPECT_EQ(e->m_currentStage(), c.after + 1);
        EXPECT_TRUE(controller->lastLevelIsEventAndWinned());
    }
}

TEST_F(LevelEnds, EventLevelCashIsTheStagesOnceAndNothingForAReplayedStage) {
    loadEvents(MAP_EVENT);
    setLevels(50);
    make();
    controller->handleUserInit();
    EventData& e = *event("g");
    struct Case {
        const char* level;
        int stage;
        int maxShown;
        int cash;
    };
    // Stage 1 names no reward and gives 5, while stages 0 and 3 give their own 7 and 11. Stage 1
    // pays nothing once stage 3 has been shown, and the unknown level e9 pays nothing either. The
    // last case shows that the level may come without its postfix, and that a highest shown stage
    // equal to the current one still pays.
    for (const Case c : {Case{"e1_a", 0, -1, 7}, Case{"e2_a", 1, 0, 5}, Case{"e4_a", 3, 2, 11}, Case{"e2_a", 1, 3, 0},
                         Case{"e9_a", 0, 0, 0}, Case{"e1", 0, 0, 7}}) {
        SCOPED_TRACE(c.level);
        e.m_currentStage(EventKeys::model(), c.stage);
        e.m_maxShowedStage(EventKeys::model(), c.maxShown);
        EXPECT_EQ(controller->calcCashForEventLevel(e, c.level), c.cash);
    }
}

TEST_F(LevelEnds, LevelPostfixesFollowTheIssueCount) {
    loadEvents(MAP_EVENT);
    setLevels(50);
    make();
    controller->handleUserInit();
    EventData& e = *event("g");
    // The expected postfix is the one at count minus 1, wrapped around the list of two: 3 gives
    // index 2, which wraps to "_a", and a count of 0 gives -1, which wraps to "_b". Cutting the
    // postfix must give the plain level back for the same count.
    for (const auto& [count, postfix] : std::vector<std::pair<int, std::string>>{{1, "_a"}, {2, "_b"}, {3, "_a"}, {0, "_b"}, {-1, "_a"}}) {
        SCOPED_TRACE(count);
        e.issuesCounter = count;
        EXPECT_EQ(controller->addLevelPostfix(e, "e1"), "e1" + postfix);
        EXPECT_EQ(controller->cutLevelPostfix(e, "e1" + postfix), "e1");
    }
}

// The stage levels count from the 20 levels completed when the ruler was issued, so its stages 3,
// 006 and 10 are reached at 23, 26 and 30. The zeros in "006" do not change its value.
TEST_F(LevelEnds, ARulerMovesOneStageALevelOnTheMainMapOnly) {
    loadEvents(R"({"eventGroups": [{"id": "r", "cooldownHours": 1, "eventIdents": "ruler_1"}],
      "events": [{"ident": "ruler_1", "sharedIdent": "ruler", "type": "ruler", "durationHours": 48,
                  "stages": [{"levelToCompleteStage": "3"}, {"levelToCompleteStage": "006"}, {"levelToCompleteStage": "10"}]}]})");
    setLevels(20);
    make();
    controller->handleUserInit();
    EventData& ruler = *event("r");
    EXPECT_EQ(user->rulerEvent.get(), &ruler);
    EXPECT_EQ(user->statistics_ruler_event_ident, "ruler_1");
    struct Case {
        int completed;
        const char* reason;
        int stage;
    };
    // The cases run on one event, so their order matters. 26 levels with "exit" leave the stage at
    // 1 and the same 26 with "win" move it to 2; at 41 all three stages are already reached and it
    // stays at 3.
    for (const Case c : {Case{22, "win", 0}, Case{23, "win", 1}, Case{25, "win", 1}, Case{26, "exit", 1}, Case{26, "win", 2},
                         Case{40, "win", 3}, Case{41, "win", 3}}) {
        SCOPED_TRACE(c.completed);
        setLevels(c.completed);
        endLevel(c.reason, "001");
        EXPECT_EQ(ruler.m_currentStage(), c.stage);
    }
    // Inside an event map no win moves it.
    ruler.m_currentStage(EventKeys::model(), 0);
    // An empty event is enough, as the profile only has to show that some map event is entered.
    user->enteredMapEvent = std::make_shared<EventData>();
    endLevel("win", "e1");
    EXPECT_EQ(ruler.m_currentStage(), 0);
    user->enteredMapEvent = nullptr;
    // All stages reached: completed at the next map opening, every stage shown.
    ruler.m_currentStage(EventKeys::model(), 3);
    controller->handleMapOpened();
    EXPECT_TRUE(ruler.m_completed());
    EXPECT_EQ(ruler.m_displayingStage(), 3);
    EXPECT_EQ(ruler.m_maxShowedStage(), 3);
    // On completion the profile lets go of its ruler, but the button stays for the one-hour
    // cooldown and is gone a millisecond after it.
    EXPECT_FALSE(user->rulerEvent);
    EXPECT_TRUE(controller->needDisplayEventButton(ruler));
    clock += HOUR + 1;
    EXPECT_FALSE(controller->needDisplayEventButton(ruler));
}

// Four stages share a maximum of 1000, and each unit of level cash counts double. Two events stand
// in the rotation so that a purchase has a next one to issue.
constexpr char SAFE_EVENT[] = R"({"eventGroups": [{"id": "s", "cooldownHours": 1, "eventIdents": "safe_1,safe_2"}],
  "events": [{"ident": "safe_1", "sharedIdent": "safe", "type": "safe", "durationHours": 48, "cashMax": 1000, "cashRequired": 300,
              "cashMultiplier": 2, "stages": [{}, {}, {}, {}]},
             {"ident": "safe_2", "sharedIdent": "safe", "type": "safe", "durationHours": 48, "cashMax": 1000, "cashRequired": 300,
              "cashMultiplier": 2, "stages": [{}, {}, {}, {}]}]})";

TEST_F(LevelEnds, ASafeFillsWithTheMultipliedCashUpToItsMaximum) {
    loadEvents(SAFE_EVENT);
    setLevels(50);
    make();
    controller->handleUserInit();
    EventData& safe = *event("s");
    struct Case {
        const char* reason;
        int cash;
        int collected;
        int stage;
        int displaying;
    };
    // One safe collects through all cases: 200, then 300, 600 and 1000, where the last win changes
    // nothing more. The stages match collected * 4 / 1000 rounded to the nearest: 200 gives 0.8
    // and stage 1, 600 gives 2.4 and stage 2. The displayed stage is the one held before that
    // level, so it follows one level end later.
    for (const Case c : {Case{"win", 100, 200, 1, 0}, Case{"exit", 0, 200, 1, 1}, Case{"win", 50, 300, 1, 1},
                         Case{"win", 150, 600, 2, 1}, Case{"win", 200, 1000, 4, 2}, Case{"win", 100, 1000, 4, 4}}) {
        SCOPED_TRACE(c.collected);
        endLevel(c.reason, "001", c.cash);
        EXPECT_EQ(safe.m_cashCollected(), c.collected);
        EXPECT_EQ(safe.m_currentStage(), c.stage);
        EXPECT_EQ(safe.m_displayingStage(), c.displaying);
    }
    // The finale's entry carries the multiplied cash of the level.
    user->m_currentGame().m_cashReward(EventKeys::model(), 33);
    const auto entries = controller->getEventsMagicTimeData();
    EXPECT_TRUE(entries.empty());  // no "haveMagicTime"
}

TEST_F(LevelEnds, CrossingTheRequiredCashOpensTheSafeWindowAtTheMapOpening) {
    loadEvents(SAFE_EVENT);
    setLevels(50);
    make();
    controller->handleUserInit();
    // A new event would ask for its start window anyway, so the mark is cleared to leave the
    // crossing of 300 as the cause of the window.
    event("s")->m_isNew(EventKeys::model(), false);
    endLevel("win", "001", 100);  // 0 -> 200: from nothing, no window
    controller->handleMapOpened();
    frames(1);
    EXPECT_TRUE(map.calls.empty());
    endLevel("win", "001", 60);  // 200 -> 320
    controller->handleMapOpened();
    frames(1);
    EXPECT_EQ(map.calls, std::vector<std::string>{"start safe_1"});
}

// The purchase empties and completes the first safe and sets its start time to 1. The next event
// is there without moving the clock, although the group has a one-hour cooldown, and the profile's
// safe now points to it.
TEST_F(LevelEnds, BuyingTheSafeEmptiesItAndIssuesTheNextEventAtOnce) {
    loadEvents(SAFE_EVENT);
    setLevels(50);
    make();
    controller->handleUserInit();
    auto first = event("s");
    endLevel("win", "001", 200);
    controller->onEventPurchaseSuccess(*first);
    EXPECT_EQ(first->m_cashCollected(), 0);
    EXPECT_TRUE(first->m_completed());
    EXPECT_EQ(first->m_startTime(), 1);
    EXPECT_EQ(issued("s"), "safe_2");
    EXPECT_EQ(event("s")->m_cashCollected(), 0);
    EXPECT_EQ(user->safeEvent, event("s"));
}

// The file gives no cashMax, so there is nothing to measure a stage against; the win must leave
// both cash and stage at 0.
TEST_F(LevelEnds, ASafeWithoutAPositiveMaximumIsLeftAlone) {
    loadEvents(R"({"eventGroups": [{"id": "s", "cooldownHours": 1, "eventIdents": "safe_1"}],
      "events": [{"ident": "safe_1", "sharedIdent": "safe", "type": "safe", "durationHours": 48, "stages": [{}]}]})");
    setLevels(50);
    make();
    controller->handleUserInit();
    endLevel("win", "001", 100);
    EXPECT_EQ(event("s")->m_cashCollected(), 0);
    EXPECT_EQ(event("s")->m_currentStage(), 0);
}

// The map event m is listed in no group, so these tests see the level cap event as the only one
// issued.
constexpr char LEVELCAP_EVENT[] = R"({"eventGroups": [{"id": "levelcap", "cooldownHours": 5, "eventIdents": "cap"}],
  "events": [{"ident": "cap", "sharedIdent": "castle", "type": "levelcap", "durationHours": 24, "cashRequired": 90,
              "levelPostfixes": "_a,_b", "haveMagicTime": true,
              "stages": [{"levelToCompleteStage": "c1"}, {"levelToCompleteStage": "c2"}]},
             {"ident": "m", "sharedIdent": "shoe", "type": "map", "mapIdent": "event_map", "durationHours": 48, "livesStarting": 3,
              "stages": [{"levelToCompleteStage": "e1"}]}]
  })";

TEST_F(LevelEnds, TheEnteredLevelCapMovesOnlyOnItsOwnStageLevel) {
    loadEvents(LEVELCAP_EVENT);
    setLevels(100, true);
    make();
    controller->handleUserInit();
    auto cap = event("levelcap");
    ASSERT_TRUE(cap);
    // Entered by setting the profile's mark directly; from here the level cap counts as the active
    // event with custom levels.
    user->levelCapEventEntered = cap;
    EXPECT_EQ(controller->getActiveCustomLevelsEvent(), cap);
    endLevel("exit", "c1_a");
    EXPECT_EQ(cap->m_currentStage(), 0);
    // Unlike a map event, the level cap compares the won level with its current stage. Winning
    // c2_a while c1 is due therefore changes nothing, and losing c1_a did not either.
    endLevel("win", "c2_a");  // a level that is not its current stage's
    EXPECT_EQ(cap->m_currentStage(), 0);
    endLevel("win", "c1_a");
    EXPECT_EQ(cap->m_currentStage(), 1);
    EXPECT_EQ(controller->getEventsMagicTimeData().size(), 1u);
    // The window shows the stage; the first map opening after a win clears the mark.
    controller->handleEventLevelcapStageShowed(*cap);
    EXPECT_EQ(cap->m_displayingStage(), 1);
    // This opening clears the entered mark, which also empties the magic time list, and still asks
    // for the level cap's window half a second later.
    controller->handleMapOpened();
    EXPECT_FALSE(user->levelCapEventEntered);
    frames(1);
    EXPECT_EQ(map.calls, std::vector<std::string>{"start cap"});
    EXPECT_TRUE(controller->getEventsMagicTimeData().empty());
}

TEST_F(LevelEnds, SkippingTheLevelCapCooldownRestartsItWithTheNextPostfix) {
    loadEvents(LEVELCAP_EVENT);
    setLevels(100, true);
    make();
    controller->handleUserInit();
    EventData& cap = *event("levelcap");
    EXPECT_EQ(controller->addLevelPostfix(cap, "c1"), "c1_a");
    // Stage 2 means that both stages are done; showing it is what completes the event.
    cap.m_currentStage(EventKeys::model(), 2);
    controller->handleEventLevelcapStageShowed(cap);
    EXPECT_TRUE(cap.m_completed());
    // The purchase restarts the same event object rather than issuing another: stage and displayed
    // stage go back to 0 and -1, and the counter rises to 2, which selects the postfix "_b".
    controller->onEventPurchaseSuccess(cap);
    EXPECT_FALSE(cap.m_completed());
    EXPECT_EQ(cap.m_currentStage(), 0);
    EXPECT_EQ(cap.m_displayingStage(), -1);
    EXPECT_EQ(cap.issuesCounter, 2);
    EXPECT_EQ(controller->addLevelPostfix(cap, "c1"), "c1_b");
}

// The event supports winter and spring. With halloween and spring active, the map ident gets
// "_spring"; with halloween alone or no theme it stays plain. A win inside the event asks for the
// level cap window after leaving, an exit does not.
TEST_F(LevelEnds, EnteringTakesTheThemedMapAndLeavingAfterAWinAsksForTheLevelCapWindow) {
    loadEvents(R"({"eventGroups": [{"id": "levelcap", "cooldownHours": 5, "eventIdents": "cap"},
                                   {"id": "g", "cooldownHours": 1, "eventIdents": "m"}],
      "events": [{"ident": "cap", "sharedIdent": "castle", "type": "levelcap", "durationHours": 24,
                  "stages": [{"levelToCompleteStage": "c1"}]},
                 {"ident": "m", "sharedIdent": "shoe", "type": "map", "mapIdent": "event_map", "durationHours": 48,
                  "livesStarting": 3, "supportedSeasonThemes": "winter,spring", "stages": [{"levelToCompleteStage": "e1"}, {"levelToCompleteStage": "e2"}]}]})");
    struct Case {
        std::vector<std::string> themes;
        const char* map;
        const char* reason;
        bool levelCapWindow;
    };
    const std::vector<Case> cases = {
        {{"halloween", "spring"}, "event_map_spring", "win", true},
        {{"halloween"}, "event_map", "exit", false},
        {{}, "event_map", "win", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        user = std::make_unique<MapModuleUserData>();
        map.calls.clear();
        themes = c.themes;
        setLevels(100, true);
        make();
        controller->handleUserInit();
        // Lets the start windows of the newly issued events pass before the list is cleared, so
        // they cannot mix with the calls checked below.
        controller->handleMapOpened();
        frames(1);
        auto e = event("g");
        ASSERT_TRUE(e);
        // Without this the window could come from the event being new; now "start cap" can be put
        // down to the win.
        event("levelcap")->m_isNew(EventKeys::model(), false);
        map.calls.clear();
        controller->enterEvent(e);
        EXPECT_EQ(e->actualMapIdent.value_or(""), c.map);
        EXPECT_FALSE(e->m_isNew());
        EXPECT_EQ(user->statistics_map_event_ident, "m");
        EXPECT_EQ(controller->getActiveCustomLevelsEvent(), e);
        endLevel(c.reason, "e1");
        controller->leaveEnteredEvent();
        EXPECT_EQ(controller->forceShowLevelCapWindow(), c.levelCapWindow);
        EXPECT_EQ(user->statistics_map_event_ident, "");
        controller->handleMapOpened();
        frames(1);
        std::vector<std::string> expected{"loadEventMap", "loadMapByIdent map_intro"};
        if (c.levelCapWindow) expected.push_back("start cap");
        EXPECT_EQ(map.calls, expected);
    }
}

// A win raises the current stage but does not complete the event. Completion comes when stage 4,
// equal to the number of stages, is marked as shown, and the button stays for an event finished
// this way.
TEST_F(LevelEnds, AMapEventCompletesWhenItsLastStageHasBeenShown) {
    loadEvents(MAP_EVENT);
    setLevels(50);
    make();
    controller->handleUserInit();
    auto e = event("g");
    controller->enterEvent(e);
    for (int stage = 1; stage <= 4; ++stage) {
        endLevel("win", "e1_a");
        EXPECT_FALSE(e->m_completed());
        controller->handleEventMapStageShowed(*e);
        EXPECT_EQ(e->m_maxShowedStage(), stage);
    }
    EXPECT_TRUE(e->m_completed());
    EXPECT_TRUE(controller->needDisplayEventButton(*e));
}

// The event has one stage, so index 0 has its cash reward, while 1 and -1 lie outside and give an
// empty list.
TEST_F(LevelEnds, StageRewardsOutOfRangeAreNone) {
    loadEvents(R"({"eventGroups": [{"id": "g", "cooldownHours": 1, "eventIdents": "m"}],
      "events": [{"ident": "m", "sharedIdent": "shoe", "type": "map", "durationHours": 48,
                  "stages": [{"levelToCompleteStage": "e1", "rewards": [{"type": "cash", "quantity": 10}]}]}]})");
    setLevels(50);
    make();
    controller->handleUserInit();
    EXPECT_EQ(controller->getEventStageRewards(*event("g"), 0).size(), 1u);
    EXPECT_TRUE(controller->getEventStageRewards(*event("g"), 1).empty());
    EXPECT_TRUE(controller->getEventStageRewards(*event("g"), -1).empty());
}

// The exit takes a life, 3 to 2, and the recharge starts from that moment. With the clock unmoved
// the full 600000 ms remain and nothing is saved; once they have passed, the update adds one life
// and saves once.
TEST_F(LevelEnds, EventLivesRechargeThroughTheTimer) {
    loadEvents(MAP_EVENT);
    setLevels(50);
    make();
    controller->handleUserInit();
    auto e = event("g");
    controller->enterEvent(e);
    endLevel("exit", "e1_a");
    EXPECT_EQ(e->m_lives().m_value(), 2);
    const int before = saves;
    EXPECT_EQ(controller->updateLiveAndGetTimeForNext(*e), 600000);
    EXPECT_EQ(saves, before);
    clock += 600000;
    controller->updateLiveAndGetTimeForNext(*e);
    EXPECT_EQ(e->m_lives().m_value(), 3);
    EXPECT_EQ(saves, before + 1);
}

using Resources = EventsFixture;

// The two names are built on the event's shared ident, castle. Disposing keeps them while the
// event runs and releases them once the event is completed and its five-hour cooldown has passed
// by 1 ms.
TEST_F(Resources, MapResourcesAreQueuedForShownEventsAndReleasedOnceTheyAreCompletelyOver) {
    loadEvents(LEVELCAP_EVENT);
    setLevels(100, true);
    make();
    controller->handleUserInit();
    controller->loadEventsResourcesForMap();
    EXPECT_EQ(resources(), (std::vector<std::string>{"event_gui_castle", "atlas_event_castle"}));
    controller->disposeEventsResourcesForMap(true);
    EXPECT_EQ(resources().size(), 2u);
    controller->completeEvent(*event("levelcap"), clock);
    clock += 5 * HOUR + 1;
    controller->disposeEventsResourcesForMap(true);
    EXPECT_TRUE(resources().empty());
    // Away from the cap and completed, it has no button and queues nothing.
    setLevels(100);
    controller->loadEventsResourcesForMap();
    EXPECT_TRUE(resources().empty());
}

TEST_F(Resources, TheBoardQueuesOnlyTheRulerAndSafeLibraries) {
    loadEvents(SAFE_EVENT);
    setLevels(50);
    make();
    // Before handleUserInit there is no issued safe or ruler, so there is nothing to queue and the
    // call returns false.
    EXPECT_FALSE(controller->tryLoadEventResourcesForGamefield());
    controller->handleUserInit();
    EXPECT_TRUE(controller->tryLoadEventResourcesForGamefield());
    EXPECT_EQ(resources(), std::vector<std::string>{"magictime_safe"});
    // The safe is still running here: unlike the disposal for the map, this one does not wait for
    // the event to be over.
    controller->disposeEventsResourcesForGamefield();
    EXPECT_TRUE(resources().empty());
}

} // namespace
} // namespace wsp::test
