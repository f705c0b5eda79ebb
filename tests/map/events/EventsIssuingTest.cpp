/*
 * Checks when a group is given an event, when that event ends, and when the map is asked for its
 * windows. The tests load a small JSON file, set the main levels, call make() and let
 * handleUserInit run the first issuing pass; handleMapStartLoading or one of the update calls then
 * runs a later one. Records and issue counters live in the profile, so tests that loop over cases
 * start each case with a new one. Cooldowns end strictly after their last millisecond, which is
 * why many steps move the clock to the boundary and then by 1 more.
 */
#include <string>
#include <vector>

#include "map/events/EventsFixture.h"

namespace wsp::test {
namespace {

using Issuing = EventsFixture;

// Groups "a" to "c" with one map event each, over a shared ident of its own unless told.
std::string mapGroups(const std::vector<std::string>& shared, const std::string& type = "map", double cooldownHours = 10) {
    std::string groups, list;
    for (std::size_t i = 0; i < shared.size(); ++i) {
        const std::string id(1, static_cast<char>('a' + i));
        if (i > 0) {
            groups += ",";
            list += ",";
        }
        // Group "a" lists the single event "e_a", so a test can tell the event from the group's
        // letter. std::to_string turns 10 into 10.000000, which is still a valid JSON number.
        groups += R"({"id": ")" + id + R"(", "cooldownHours": )" + std::to_string(cooldownHours) + R"(, "eventIdents": "e_)" + id + "\"}";
        list += R"({"ident": "e_)" + id + R"(", "sharedIdent": ")" + shared[i] + R"(", "type": ")" + type +
                R"(", "durationHours": 24, "stages": [{"levelToCompleteStage": "3"}]})";
    }
    return R"({"eventGroups": [)" + groups + R"(], "events": [)" + list + "]}";
}

TEST_F(Issuing, LimitsOfTypeAndSharedIdentHoldWithinOnePassAndThroughTheCooldown) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> expected;
        // A safe's time running out only starts its window again: it stays live.
        bool completes = true;
    };
    const std::vector<Case> cases = {
        {"two map events at most", mapGroups({"s1", "s2", "s3"}), {"e_a", "e_b", "<none>"}},
        {"one ruler at most", mapGroups({"s1", "s2"}, "ruler"), {"e_a", "<none>"}},
        {"one safe at most", mapGroups({"s1", "s2"}, "safe"), {"e_a", "<none>"}, false},
        {"one live event a shared ident", mapGroups({"s1", "s1"}), {"e_a", "<none>"}},
        {"the level cap only at the cap", mapGroups({"s1"}, "levelcap"), {"<none>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new profile drops the records and counters of the previous case. The clock is not set
        // back and runs on from case to case.
        user = std::make_unique<MapModuleUserData>();
        events = std::make_unique<EventsPrototypeCollection>();
        loadEvents(c.file);
        setLevels(50);
        make();
        controller->handleUserInit();
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(issued(std::string(1, static_cast<char>('a' + i))), c.expected[i]);
        }
        // Completed, the first still blocks the waiting group until its cooldown has passed.
        auto first = event("a");
        // The level cap case ends here: with level 051 open nothing was issued, so there is
        // nothing to complete.
        if (!first) continue;
        controller->completeEvent(*first, clock);
        // Exactly the 10 hours of the cooldown, so it has not yet passed and group b must still
        // wait.
        clock += 10 * HOUR;
        controller->handleMapStartLoading();
        if (c.expected.size() > 1 && c.expected[1] == "<none>") {
            EXPECT_EQ(issued("b"), "<none>");
        }
        // Strictly later, the record served first takes the free place again.
        clock += 1;
        controller->handleMapStartLoading();
        if (c.expected.size() > 1 && c.expected[1] == "<none>") {
            EXPECT_EQ(issued("b"), "<none>");
            // A different pointer means that a new event was issued. Holding first keeps the old
            // object alive, so a new one cannot get the same address and look unchanged.
            EXPECT_EQ(event("a") != first, c.completes);
        }
    }
}

// The other side of the level cap case above: 100 of 100 levels are done and none is open, so the
// same file now issues.
TEST_F(Issuing, AtTheLevelCapTheLevelCapGroupIssues) {
    loadEvents(mapGroups({"s1"}, "levelcap"));
    setLevels(100, true);
    make();
    controller->handleUserInit();
    EXPECT_EQ(issued("a"), "e_a");
}

// The update call both reports the remaining cooldown and issues the next event, without a map
// pass. At 10 hours it returns 0 and keeps the old event; 1 ms later it returns a negative value,
// and the group already holds the second issue.
TEST_F(Issuing, ACooldownEndingNowIssuesOnlyOnceTheClockIsStrictlyLater) {
    loadEvents(mapGroups({"s1"}));
    setLevels(50);
    make();
    controller->handleUserInit();
    auto first = event("a");
    controller->completeEvent(*first, clock);
    clock += 10 * HOUR;
    EXPECT_EQ(controller->updateEventAndGetCooldownLeft(*group("a")), 0);
    EXPECT_EQ(event("a"), first);
    clock += 1;
    EXPECT_LT(controller->updateEventAndGetCooldownLeft(*group("a")), 0);
    EXPECT_NE(event("a"), first);
    EXPECT_EQ(event("a")->issuesCounter, 2);
}

// Level 50 fits group 1, which ends at 60, and level 70 fits group 2, which starts at 61. Group 2
// names group 1 as its predecessor, so it must wait although the player is already in its range.
TEST_F(Issuing, AGroupNoLongerTargetedKeepsItsRecordUntilItsEventIsOverThenItsChainGoesOn) {
    loadEvents(R"({"eventGroups": [
        {"id": "1", "cooldownHours": 2, "levelMax": 60, "eventIdents": "m1"},
        {"id": "2", "cooldownHours": 2, "previousGroupIdent": "1", "levelMin": 61, "eventIdents": "m2"}],
      "events": [
        {"ident": "m1", "sharedIdent": "shoe", "type": "map", "durationHours": 48, "stages": [{"levelToCompleteStage": "e1"}]},
        {"ident": "m2", "sharedIdent": "wizard", "type": "map", "durationHours": 48, "stages": [{"levelToCompleteStage": "e1"}]}]})");
    setLevels(50);
    make();
    controller->handleUserInit();
    EXPECT_EQ(issued("1"), "m1");
    setLevels(70);
    controller->handleMapStartLoading();
    // At 70 the first group is out of range, but its event is still running, so the record stays
    // and holds the chain back.
    ASSERT_TRUE(group("1"));
    EXPECT_FALSE(group("2"));
    controller->completeEvent(*event("1"), clock);
    // One millisecond past the two-hour cooldown; this pass removes the record of group 1 but does
    // not yet issue for group 2.
    clock += 2 * HOUR + 1;
    controller->handleMapStartLoading();
    EXPECT_FALSE(group("1"));
    // The chain's next group sees no record of its chain only at the next pass.
    controller->handleMapStartLoading();
    EXPECT_EQ(issued("2"), "m2");
}

// With 100 main levels and a limit of 13, 87 completed leaves 13 and blocks the group, while 86
// leaves 14 and lets it issue. The case with 86 has to come last, because the steps after the loop
// go on with its running event.
TEST_F(Issuing, CloseToTheLastLevelStopsNewEventsButNotARunningOne) {
    loadEvents(R"({"eventGroups": [{"id": "levels_6", "cooldownHours": 1, "disableIfCloseToLastLevelBy": 13, "eventIdents": "r1"}],
      "events": [{"ident": "r1", "sharedIdent": "ruler", "type": "ruler", "durationHours": 48,
                  "stages": [{"levelToCompleteStage": "3"}]}]})");
    for (const auto& [completed, expected] : std::vector<std::pair<int, std::string>>{{87, "<none>"}, {86, "r1"}}) {
        SCOPED_TRACE(completed);
        user = std::make_unique<MapModuleUserData>();
        setLevels(completed);
        make();
        controller->handleUserInit();
        EXPECT_EQ(issued("levels_6"), expected);
    }
    // Only 10 levels are left now, inside the limit, yet the event already issued must stay and
    // remain uncompleted.
    setLevels(90);
    controller->handleMapStartLoading();
    EXPECT_EQ(issued("levels_6"), "r1");
    EXPECT_FALSE(event("levels_6")->m_completed());
}

// The group starts at rotation index 0, where x0 stands. Choosing x0 moves the index to 1, while
// choosing x1 out of turn leaves it at 0. The flag strings are pasted as members into the JSON
// objects of x0 and x1.
TEST_F(Issuing, NeverIssuedThematicAndNewEventsComeFirst) {
    struct Case {
        const char* name;
        const char* flags1;  // of the event at index 1
        const char* flags0;  // of the event at index 0
        const char* chosen;
        int rotationAfter;
    };
    const std::vector<Case> cases = {
        {"thematic at index 1 keeps the rotation", R"("thematic": true)", R"("novinka": false)", "x1", 0},
        {"thematic beats an earlier new event", R"("thematic": true)", R"("novinka": true)", "x1", 0},
        {"new at the rotation index advances it", R"("novinka": false)", R"("novinka": true)", "x0", 1},
        {"plain rotation", R"("novinka": false)", R"("novinka": false)", "x0", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user = std::make_unique<MapModuleUserData>();
        events = std::make_unique<EventsPrototypeCollection>();
        loadEvents(std::string(R"({"eventGroups": [{"id": "g", "cooldownHours": 1, "eventIdents": "x0,x1,x2"}], "events": [)") +
                   R"({"ident": "x0", "sharedIdent": "s0", "type": "map", "durationHours": 1, )" + c.flags0 +
                   R"(, "stages": [{"levelToCompleteStage": "e"}]},)" + R"({"ident": "x1", "sharedIdent": "s1", "type": "map", "durationHours": 1, )" +
                   c.flags1 + R"(, "stages": [{"levelToCompleteStage": "e"}]},)" +
                   R"({"ident": "x2", "sharedIdent": "s2", "type": "map", "durationHours": 1, "stages": [{"levelToCompleteStage": "e"}]}]})");
        setLevels(50);
        make();
        controller->handleUserInit();
        EXPECT_EQ(issued("g"), c.chosen);
        EXPECT_EQ(group("g")->m_currentRotationIndex(), c.rotationAfter);
    }
}

// The saved ident "gone_event" is not in the loaded file. The record must come through user init,
// a map opening and a level end with its stage 2 untouched and no prototype, must not keep group b
// from its event, and must be written out again with the profile.
TEST_F(Issuing, ASavedEventWhosePrototypeIsGoneIsKeptUnlinkedAndSkipped) {
    loadEvents(mapGroups({"s1", "s2"}));
    user->readExternal(Value::parseJson(R"({"eventGroupsList": [
        {"groupId": "a", "currentRotationIndex": 0, "eventData": {"protoIdent": "gone_event", "currentStage": 2}}]})"));
    setLevels(50);
    make();
    controller->handleUserInit();
    controller->handleMapOpened();
    endLevel("win", "001", 10);
    ASSERT_TRUE(group("a"));
    EXPECT_EQ(issued("a"), "gone_event");
    EXPECT_EQ(event("a")->m_currentStage(), 2);
    EXPECT_FALSE(event("a")->m_proto());
    EXPECT_EQ(issued("b"), "e_b");
    Value saved = Value::object({});
    user->writeExternal(saved);
    EXPECT_NE(saved.toJson().find("gone_event"), std::string::npos);
}

TEST_F(Issuing, AnUnknownTypeIsRefused) {
    loadEvents(mapGroups({"s1"}, "lottery"));
    setLevels(50);
    make();
    controller->handleUserInit();
    EXPECT_EQ(issued("a"), "<none>");
    EXPECT_FALSE(controller->checkCanIssueEventOfType("lottery"));
}

// The events last 24 hours, so 25 hours later both have a time left of minus one hour. Group b's
// event is completed by the update call itself; group a's is the entered map, so it reports the
// same time but stays open until it is left.
TEST_F(Issuing, EventsRunOutWithTheirEndWindowExceptTheEnteredMapUntilItIsLeft) {
    loadEvents(mapGroups({"s1", "s2"}));
    setLevels(50);
    make();
    controller->handleUserInit();
    controller->enterEvent(event("a"));
    clock += 25 * HOUR;
    EXPECT_LT(controller->updateEventAndGetTimeLeft(*event("a")), 0);
    EXPECT_FALSE(event("a")->m_completed());
    EXPECT_LT(controller->updateEventAndGetTimeLeft(*event("b")), 0);
    EXPECT_TRUE(event("b")->m_completed());
    // The completion time is the moment the event ran out, an hour ago, not the moment the update
    // noticed it.
    EXPECT_EQ(event("b")->m_completionTime(), clock - HOUR);
    EXPECT_TRUE(event("b")->dontShowStartWindow);
    controller->leaveEnteredEvent();
    // Leaving by itself does not complete the event; this next update does, so "end e_a" comes
    // after the map load in the list.
    controller->updateEventAndGetTimeLeft(*event("a"));
    EXPECT_TRUE(event("a")->m_completed());
    EXPECT_EQ(map.calls, (std::vector<std::string>{"loadEventMap", "end e_b", "loadMapByIdent map_intro", "end e_a"}));
    // Run out before its last stage: no button.
    EXPECT_FALSE(controller->needDisplayEventButton(*event("a")));
}

// With no level open the timer stands still: after 30 hours the full 24 are left and no start time
// is set.
TEST_F(Issuing, TheLevelCapRunsWithoutTimeAtTheCapAndCountsDownOnceALevelOpens) {
    loadEvents(mapGroups({"s1"}, "levelcap"));
    setLevels(100, true);
    make();
    controller->handleUserInit();
    EventData& cap = *event("a");
    clock += 30 * HOUR;
    EXPECT_EQ(controller->updateEventAndGetTimeLeft(cap), 24 * HOUR);
    EXPECT_EQ(cap.m_startTime(), -1);
    EXPECT_TRUE(cap.infiniteMode);
    EXPECT_TRUE(controller->needDisplayEventButton(cap));
    setLevels(100);
    // This first update after a level opens starts the countdown, so it still returns the full 24
    // hours; the hour that follows brings it to 23.
    EXPECT_EQ(controller->updateEventAndGetTimeLeft(cap), 24 * HOUR);
    clock += HOUR;
    EXPECT_EQ(controller->updateEventAndGetTimeLeft(cap), 23 * HOUR);
    EXPECT_FALSE(cap.infiniteMode);
}

// The saved event was in the middle of a level at stage index 2. Restoring it takes one life, 3 to
// 2, and goes back to stage 0 even though e2 at index 1 is a checkpoint. The issue counter stays
// 1, as a restored event is not a new issue.
TEST_F(Issuing, ARestartWithAnEventLevelOpenCostsALifeAndGoesBackToTheFirstStage) {
    loadEvents(R"({"eventGroups": [{"id": "g", "cooldownHours": 1, "eventIdents": "m"}],
      "events": [{"ident": "m", "sharedIdent": "s", "type": "map", "durationHours": 48, "livesMax": 5, "liveRechargeMs": 600000,
                  "stages": [{"levelToCompleteStage": "e1"}, {"levelToCompleteStage": "e2", "checkPoint": true}, {"levelToCompleteStage": "e3"}]}]})");
    user->readExternal(Value::parseJson(R"({"eventIssueCountersUnique": ["m", 1], "eventIssueCountersShared": ["s", 1],
      "eventGroupsList": [{"groupId": "g", "currentRotationIndex": 0, "eventData": {"protoIdent": "m", "currentStage": 2,
        "hasOpenedLevel": true, "openedLevelTime": 3600000000, "startTime": 3600000000, "lives": {"value": 3, "lastLifeTimer": 0}}}]})"));
    setLevels(50);
    make();
    controller->handleUserInit();
    EventData& e = *event("g");
    EXPECT_EQ(e.m_currentStage(), 0);
    EXPECT_FALSE(e.m_hasOpenedLevel());
    EXPECT_EQ(e.m_openedLevelTime(), 0);
    EXPECT_EQ(e.m_lives().m_value(), 2);
    EXPECT_EQ(e.issuesCounter, 1);
}

TEST_F(Issuing, StartWindowsOfTheNewEventsComeHalfASecondAfterTheMapOpens) {
    loadEvents(mapGroups({"s1", "s2"}));
    setLevels(50);
    make();
    controller->handleUserInit();
    controller->handleMapOpened();
    EXPECT_TRUE(map.calls.empty());
    // Together with the next step this makes about 0.55 seconds, so the two checks lie on either
    // side of the half second.
    frames(0.45);
    EXPECT_TRUE(map.calls.empty());
    frames(0.1);
    EXPECT_EQ(map.calls, (std::vector<std::string>{"start e_a", "start e_b"}));
    // Entered, the map's pass asks for nothing.
    map.calls.clear();
    controller->enterEvent(event("a"));
    // Entering has itself recorded "loadEventMap", so the list is cleared again before the map
    // opens.
    map.calls.clear();
    controller->handleMapOpened();
    frames(1);
    EXPECT_TRUE(map.calls.empty());
}

TEST_F(Issuing, APendingStartWindowDoesNothingOnceTheControllerIsGone) {
    loadEvents(mapGroups({"s1"}));
    setLevels(50);
    make();
    controller->handleUserInit();
    controller->handleMapOpened();
    // The scheduler outlives the controller here and still runs its frames, so a call left pending
    // must not reach the destroyed object.
    controller.reset();
    frames(1);
    EXPECT_TRUE(map.calls.empty());
}

TEST_F(Issuing, APendingStartWindowGoesWithTheMapScreensRemovalOfItsTag) {
    loadEvents(mapGroups({"s1"}));
    setLevels(50);
    make();
    controller->handleUserInit();
    controller->handleMapOpened();
    // The controller is still alive in this test: removing the calls under this tag is enough to
    // drop the pending window.
    scheduler.removeDelayedCalls(Scheduler::CallKey(IMapTravelComponentController::START_WINDOW_CALLS));
    frames(1);
    EXPECT_TRUE(map.calls.empty());
}

} // namespace
} // namespace wsp::test
