/*
 * Runs a MoveTimeTracker on a clock that moves only when a test calls wait, so each expected time
 * is a sum of waits. A test calls init, then startWait and endWait around each move, with stop and
 * play or the runtime's events as pauses. The tracker hands its record to the statistics on
 * destruct, and the tests read the figures from there. The last test checks the statistic
 * functions alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/BaseController.h"
#include "core/ISystemController.h"
#include "core/IStatisticController.h"
#include "platform/app/Runtime.h"
#include "platform/events/EventDispatcher.h"
#include "scene/MoveTimeTracker.h"

namespace wsp {
namespace {

// Keeps the records in the order they arrive and drops the other events.
class RecordingStatistics : public BaseController, public IStatisticController {
public:
    RecordingStatistics() : BaseController(nullptr) {}
    void sendLoadingEvent(const std::string&) override {}
    void gameControllerInited() override {}
    void sendExtraEvent(Value record) override { records.push_back(std::move(record)); }
    void sendBoosterUsageEvent(const Value&) override {}
    std::vector<Value> records;
};

class TestSystem : public BaseController, public ISystemController {
public:
    TestSystem() : BaseController(this) {}
    ISystemController* systemController() override { return this; }
    SystemData* systemData() override { return nullptr; }
    IStatisticController* statisticController() override { return &statistics; }
    RecordingStatistics statistics;
};

// A tracker on a clock the test moves by hand, with the runtime's application-state events.
struct TrackerFixture : ::testing::Test {
    int64_t clock = 1000;
    TestSystem system;
    EventDispatcher runtime;
    // Declared after the system and the runtime, so it is destroyed before the objects that init
    // was given.
    MoveTimeTracker tracker{[this] { return clock; }};

    void wait(int64_t ms) { clock += ms; }
    void startWait(std::vector<int32_t> moves = {}) {
        std::vector<CommandArgument> args{CommandArgument(moves)};
        tracker.startWait(args);
    }
    // Ends the tracker's run, since the record goes out on destruct. It expects exactly one record
    // so far, so it serves once per test, as the last step.
    Value sent() {
        tracker.destruct();
        EXPECT_EQ(system.statistics.records.size(), 1u);
        return system.statistics.records.empty() ? Value() : system.statistics.records.back();
    }
    // The fallback of -1 keeps an absent field from passing for a counted 0.
    static int at(const Value& record, const char* field) { return record[field].asInt(-1); }
};

TEST_F(TrackerFixture, FailThenMatchTimesTheSpanFromTheFirstWait) {
    tracker.init(&system, &runtime);
    startWait();
    wait(4000);
    tracker.endWait(MoveTimeTracker::TYPE_FAIL);
    wait(500); // the failed swap goes back
    startWait();
    wait(3000);
    tracker.endWait(MoveTimeTracker::TYPE_SUCCESS);
    const Value record = sent();
    EXPECT_EQ(record["event_type"].asString(), "timeTracker");
    EXPECT_EQ(at(record, "int5"), 4000);
    EXPECT_EQ(at(record, "int16"), 1);
    // The span runs from the first wait to the match, with the 500 ms between the waits: 4000 +
    // 500 + 3000.
    EXPECT_EQ(at(record, "int1"), 7500);
}

TEST_F(TrackerFixture, BoosterIsCountedAndTheEngineRecordBehindItSkipped) {
    tracker.init(&system);
    startWait();
    wait(2000);
    // The flag makes the tracker pass over the next endWait; otherwise the fail below would be
    // counted in int16.
    tracker.endWait(MoveTimeTracker::TYPE_BOOSTER, true);
    tracker.endWait(MoveTimeTracker::TYPE_FAIL); // the engine's record after the booster
    const Value record = sent();
    EXPECT_EQ(at(record, "int14"), 2000);
    EXPECT_EQ(at(record, "int16"), 0);
}

TEST_F(TrackerFixture, PausesFromWindowsAndBackgroundAreSubtracted) {
    tracker.init(&system, &runtime);
    startWait();
    wait(1000);
    tracker.stop(); // hint window
    wait(3000);
    tracker.play();
    wait(2000);
    runtime.dispatchEventWith(Runtime::DEACTIVATE);
    wait(2000);
    runtime.dispatchEventWith(Runtime::ACTIVATE);
    wait(2000);
    tracker.endWait(MoveTimeTracker::TYPE_SUCCESS);
    // Of the 10000 ms on the clock, the window takes 3000 and the background 2000.
    EXPECT_EQ(at(sent(), "int1"), 5000);
}

TEST_F(TrackerFixture, OverlappingPausesNestAndAStrayPlayIsIgnored) {
    tracker.init(&system, &runtime);
    // If this play lowered the pause depth to -1, the stop below would only bring it back to 0 and
    // the clock would run on behind the window.
    tracker.play(); // the runtime's "activate" at start-up, with no pause running
    startWait();
    wait(1000);
    tracker.stop(); // booster window
    wait(1000);
    runtime.dispatchEventWith(Runtime::DEACTIVATE);
    wait(1000);
    tracker.play(); // window closes while in the background: the clock stays stopped
    EXPECT_TRUE(tracker.paused());
    wait(1000);
    runtime.dispatchEventWith(Runtime::ACTIVATE);
    EXPECT_FALSE(tracker.paused());
    wait(1000);
    tracker.endWait(MoveTimeTracker::TYPE_SUCCESS);
    // The depth goes 1, 2, 1, 0, so one pause of 3000 ms is taken from the 5000 elapsed.
    EXPECT_EQ(at(sent(), "int1"), 2000);
}

TEST_F(TrackerFixture, AWaitInsideAPauseCountsOnlyItsShareOfThePause) {
    tracker.init(&system);
    tracker.stop();
    wait(5000);
    startWait(); // begins while the window is still open
    wait(1000);
    tracker.play();
    wait(2000);
    // This wait lasted 3000 ms, and only the last 1000 of the 6000 ms pause fell inside it, which
    // leaves 2000.
    tracker.endWait(MoveTimeTracker::TYPE_FAIL);
    startWait();
    wait(1000);
    tracker.stop();
    wait(4000);
    // The pause is still open here, so its 4000 ms so far must be taken off now and not when play
    // closes it.
    tracker.endWait(MoveTimeTracker::TYPE_SUCCESS); // ends inside a pause
    tracker.play();
    const Value record = sent();
    EXPECT_EQ(at(record, "int5"), 2000);
    // the span began with the first wait: 2000 counted there, 1000 since the second wait
    EXPECT_EQ(at(record, "int1"), 3000);
}

TEST_F(TrackerFixture, PossibleMovesAreCountedFromTheMoveList) {
    tracker.init(&system);
    // Each -1 closes one move, however many cells stand before it, so this list holds three.
    startWait({1, 2, -1, 5, 6, 7, -1, 8, 9, -1});
    std::vector<CommandArgument> notAList{CommandArgument(3.0)};
    // Neither a number nor an empty argument list may add a count: as zeros they would pull the
    // average down to (3 + 0 + 0 + 1) / 4 = 1.
    tracker.startWait(notAList);
    tracker.startWait({});
    startWait({4, 5, -1});
    const Value record = sent();
    EXPECT_EQ(at(record, "int9"), 2);  // (3 + 1) / 2
    EXPECT_EQ(at(record, "int12"), 3);
}

TEST_F(TrackerFixture, NothingIsSentBeforeInitAndNoSkipOutlivesTheLevel) {
    startWait();
    tracker.endWait(MoveTimeTracker::TYPE_SUCCESS);
    tracker.destruct();
    EXPECT_TRUE(system.statistics.records.empty());

    tracker.init(&system);
    startWait();
    tracker.endWait(MoveTimeTracker::TYPE_BOOSTER, true);
    // The skip asked for by the booster is still pending here. If it lived on into the next level,
    // the match there would be passed over and its 700 ms lost.
    tracker.destruct();
    tracker.init(&system);
    startWait();
    wait(700);
    tracker.endWait(MoveTimeTracker::TYPE_SUCCESS);
    tracker.endWait("type_other");
    tracker.destruct();
    ASSERT_EQ(system.statistics.records.size(), 2u);
    EXPECT_EQ(system.statistics.records[1]["int1"].asInt(), 700);
}

TEST(MoveTimeTrackerStatistics, Table) {
    struct Case {
        std::vector<int64_t> values;
        int64_t average, median, percentile80, maximum;
    };
    // The values may come unsorted, and an empty list gives zeros. Averages round to the nearest
    // whole, halves up: 1 to 10 gives 5.5, so 6. The median and percentile figures are the sorted
    // entries at size / 2 and size * 4 / 5, counted from 0: for ten values entries 5 and 8, which
    // are 6 and 9.
    const Case cases[] = {
        {{}, 0, 0, 0, 0},
        {{42}, 42, 42, 42, 42},
        {{3, 1, 2, 10}, 4, 3, 10, 10},
        {{5, 4, 3, 2, 1}, 3, 3, 5, 5},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 6, 6, 9, 10},
        {{1, 2}, 2, 2, 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoveTimeTracker::average(c.values), c.average);
        EXPECT_EQ(MoveTimeTracker::median(c.values), c.median);
        EXPECT_EQ(MoveTimeTracker::percentile80(c.values), c.percentile80);
        EXPECT_EQ(MoveTimeTracker::maximum(c.values), c.maximum);
    }
}

} // namespace
} // namespace wsp
