/*
 * Checks the rules that refill lives over time, using plain records and a fixed current time
 * instead of a controller or a clock. Most tests are tables: make() builds the lives of a row, one
 * LivesLogic call changes them in place, and the result is compared field by field. The other
 * tests cover change events and recharge periods that make no sense.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "data/support/ModelEvents.h"
#include "data/user/LivesLogic.h"

namespace wsp {
namespace {

constexpr std::int32_t MAX = 5;
constexpr double MIN = 60'000;
constexpr double PERIOD = 30 * MIN;
// Times are in milliseconds. They are whole numbers far below 2^53, which a double holds exactly,
// so the tests can compare them with EXPECT_EQ.
constexpr double NOW = 1'700'000'000'000.0;

struct Lives {
    std::int32_t value;
    // When the running recharge began; 0 means none is running.
    double lastLifeTimer;
    // When the unlimited period ends, as a point in time and not a length; 0 means there is none.
    double unlimEnd = 0;
};

std::unique_ptr<LiveData> make(const Lives& l) {
    auto made = std::make_unique<LiveData>();
    LiveData& lives = *made;
    lives.m_value(test::ModelWriter::key(), l.value);
    lives.setLastLifeTimer(test::ModelWriter::key(), l.lastLifeTimer);
    lives.unlimLifeTimer().m_value(test::ModelWriter::key(), l.unlimEnd);
    return made;
}

TEST(LivesLogic, CheckBringsTheLivesUpToDate) {
    struct Case {
        const char* name;
        Lives before;
        Lives after;
    };
    // The start moves on by whole periods. 45 minutes at 2 lives give one life and leave 15
    // minutes running. 100 minutes at 4 lives hold three periods, but the count stops at 5 and the
    // start still moves by 90 to NOW - 10 minutes. The recharge is cleared at once when the count
    // lands exactly on the maximum, as 3 + 2 does.
    const Case cases[] = {
        {"two periods fill 3 to 5 and clear the recharge", {3, NOW - 65 * MIN}, {5, 0}},
        {"part of a period changes nothing", {3, NOW - 20 * MIN}, {3, NOW - 20 * MIN}},
        {"one period and a part: one life, the part carries over", {2, NOW - 45 * MIN}, {3, NOW - 15 * MIN}},
        {"too many periods cut to the maximum, recharge left for later", {4, NOW - 100 * MIN}, {5, NOW - 10 * MIN}},
        {"below the maximum with no recharge starts one now", {2, 0}, {2, NOW}},
        {"full with no recharge: nothing", {5, 0}, {5, 0}},
        {"clock less than a period behind: nothing", {3, NOW + 10 * MIN}, {3, NOW + 10 * MIN}},
        {"clock a period behind adds nothing and restarts at now", {3, NOW + 30 * MIN}, {3, NOW}},
        {"clock days behind adds nothing and restarts at now", {1, NOW + 3 * 24 * 60 * MIN}, {1, NOW}},
        {"negative lives are raised to 0", {-2, 0}, {0, NOW}},
        {"a year away fills the lives; the save clears the recharge later", {0, NOW - 365 * 24 * 60 * MIN}, {5, NOW}},
        {"an unlimited period holds the maximum", {2, NOW - 5 * MIN, NOW + 10 * MIN}, {5, 0, NOW + 10 * MIN}},
        {"an ended unlimited period is cleared, then the rules apply", {2, 0, NOW - MIN}, {2, NOW, 0}},
        {"a period ending now is over", {5, 0, NOW}, {5, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owned_lives = make(c.before);
        LiveData& lives = *owned_lives;
        LivesLogic::checkLives(lives, MAX, PERIOD, NOW);
        EXPECT_EQ(lives.getValue(), c.after.value);
        EXPECT_EQ(lives.getLastLifeTimer(), c.after.lastLifeTimer);
        EXPECT_EQ(lives.unlimLifeTimer().getValue(), c.after.unlimEnd);
        EXPECT_GE(lives.getValue(), 0);
    }
}

TEST(LivesLogic, TimeForNextLife) {
    struct Case {
        const char* name;
        Lives before;
        double time;
        Lives after;
    };
    // Asking for the time also updates the lives. After 35 minutes one life is added, 5 minutes of
    // the next period have passed and 25 remain. In the row that expects PERIOD - NOW, the start
    // has been cleared to 0, so the answer is far below zero.
    const Case cases[] = {
        {"20 minutes into a period", {3, NOW - 20 * MIN}, 10 * MIN, {3, NOW - 20 * MIN}},
        {"an unlimited period ending in 10 minutes", {1, NOW - MIN, NOW + 10 * MIN}, 10 * MIN, {5, 0, NOW + 10 * MIN}},
        {"clock behind the start: one life now, the next period starts now", {3, NOW + 10 * MIN}, PERIOD, {4, NOW}},
        {"clock behind with the last life missing: full, recharge cleared", {4, NOW + 10 * MIN}, PERIOD - NOW, {5, 0}},
        {"an overdue period is added and the next one counted", {3, NOW - 35 * MIN}, 25 * MIN, {4, NOW - 5 * MIN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owned_lives = make(c.before);
        LiveData& lives = *owned_lives;
        EXPECT_EQ(LivesLogic::calcTimeForNextLife(lives, MAX, PERIOD, NOW), c.time);
        EXPECT_EQ(lives.getValue(), c.after.value);
        EXPECT_EQ(lives.getLastLifeTimer(), c.after.lastLifeTimer);
    }
    // Callers have to read a negative answer as no wait at all, not as a time that has passed.
    auto owned_full = make({5, 0});
        LiveData& full = *owned_full;
    EXPECT_LT(LivesLogic::calcTimeForNextLife(full, MAX, PERIOD, NOW), 0) << "nothing to wait for";
}

TEST(LivesLogic, UnlimitedFillingIsQuietAndEndingAnnounced) {
    auto owned_lives = make({2, 0, NOW + MIN});
        LiveData& lives = *owned_lives;
    // The listeners are attached after make(), so its writes are not counted.
    test::ModelEvents livesEvents(lives, {"change"});
    test::ModelEvents unlimEvents(lives.unlimLifeTimer(), {"change"});
    LivesLogic::checkLives(lives, MAX, PERIOD, NOW);
    EXPECT_EQ(lives.getValue(), 5);
    EXPECT_TRUE(livesEvents.heard().empty());
    // This is exactly the end of the period, which counts as over. The single event expected
    // covers both calls, so the first one must not have announced anything on the timer.
    LivesLogic::checkLives(lives, MAX, PERIOD, NOW + MIN);
    EXPECT_EQ(unlimEvents.heard().size(), 1u);
}

TEST(LivesLogic, ABrokenRechargePeriodRechargesNothing) {
    // With a proper period, 90 minutes would add three lives. NaN needs its own row because a
    // check such as period <= 0 is false for it.
    for (double period : {0.0, -PERIOD, std::nan("")}) {
        auto owned_lives = make({2, NOW - 90 * MIN});
        LiveData& lives = *owned_lives;
        LivesLogic::checkLives(lives, MAX, period, NOW);
        EXPECT_EQ(lives.getValue(), 2) << period;
    }
}

TEST(LivesLogic, ALevelLeftOpenCountsAsLost) {
    struct Case {
        const char* name;
        Lives before;
        double opened;
        Lives after;
    };
    // The lost life starts its recharge when the level was opened, not at the present time. With
    // no lives left nothing is taken, and the earlier of the two times stays: 7 minutes ago beats
    // 3, but 9 beats 7.
    const Case cases[] = {
        {"full lives, no recharge", {5, 0}, NOW - 7 * MIN, {4, NOW - 7 * MIN}},
        {"no lives: count stays, earlier opening wins", {0, NOW - 3 * MIN}, NOW - 7 * MIN, {0, NOW - 7 * MIN}},
        {"no lives: the earlier running recharge stays", {0, NOW - 9 * MIN}, NOW - 7 * MIN, {0, NOW - 9 * MIN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owned_lives = make(c.before);
        LiveData& lives = *owned_lives;
        LivesLogic::handleStartupIfLevelWasOpened(lives, c.opened);
        EXPECT_EQ(lives.getValue(), c.after.value);
        EXPECT_EQ(lives.getLastLifeTimer(), c.after.lastLifeTimer);
    }
}

} // namespace
} // namespace wsp
