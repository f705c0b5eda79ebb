/*
 * Covers the player's stored records: money, boosters, start boosters, levels, lives and
 * statistics. They are filled from JSON or by pushing entries, then changed, and their counts and
 * events are compared. Money and boosters both keep a starting and a free part beside the total
 * but spend them by different rules, which the two case tables spell out. Some events come only
 * with a real change, others with each write, so event lists are checked as closely as values.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/UserDataEvent.h"
#include "data/LiveData.h"
#include "data/StartUserBoosterCollectionData.h"
#include "data/UserBoosterCollectionData.h"
#include "data/UserLevelCollectionData.h"
#include "data/UserMoneyData.h"
#include "data/UserStatisticData.h"
#include "support/ModelEvents.h"

namespace wsp {
namespace {

using test::ModelEvents;
using test::ModelWriter;

// The parts are loaded as given and not checked against the total, so a case may hold 300 with
// only 100 and 50 in the parts; the other 150 belong to neither.
std::unique_ptr<UserMoneyData> cashWith(double value, std::int32_t starting, std::int32_t free) {
    auto cash = std::make_unique<UserMoneyData>();
    cash->readExternal(Value::object({{"type", "cash"}, {"value", value}, {"starting", starting}, {"free", free}}));
    return cash;
}

TEST(UserMoneyData, SpendsAndGainsMoveThePartsStartingFirst) {
    struct Case {
        const char* name;
        double total;
        std::int32_t starting, free;
        std::int32_t amount;
        bool isFree;
        std::array<std::int32_t, 2> taken;
        double totalAfter;
        std::int32_t startingAfter, freeAfter;
    };
    // A flagged spend empties the starting part first, then the free part, and takes the rest from
    // the total alone. With 100 and 50, -130 takes 100 and 30 and leaves 0 and 20; -200 takes 100
    // and 50, and the last 50 shows only in the total, 300 - 200 = 100. Without the flag only the
    // total moves. INT32_MIN has no positive counterpart in 32 bits, so the split must not negate
    // it in that type; the total may go below 0.
    const std::vector<Case> cases = {
        {"starting part covers it", 150, 100, 50, -30, true, {30, 0}, 120, 70, 50},
        {"starting part used up exactly", 150, 100, 50, -100, true, {100, 0}, 50, 0, 50},
        {"free part pays the rest", 150, 100, 50, -130, true, {100, 30}, 20, 0, 20},
        {"free part used up exactly", 150, 100, 50, -150, true, {100, 50}, 0, 0, 0},
        {"paid part pays what is missing", 300, 100, 50, -200, true, {100, 50}, 100, 0, 0},
        {"free gain", 150, 100, 50, 40, true, {0, 0}, 190, 100, 90},
        {"paid gain", 150, 100, 50, 40, false, {0, 0}, 190, 100, 50},
        {"spend without the flag", 150, 100, 50, -30, false, {0, 0}, 120, 100, 50},
        {"largest spend", 0, 10, 20, INT32_MIN, true, {10, 20}, static_cast<double>(INT32_MIN), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto owned = cashWith(c.total, c.starting, c.free);
        UserMoneyData& cash = *owned;
        EXPECT_EQ(cash.increase(ModelWriter::key(), c.amount, c.isFree), c.taken);
        EXPECT_EQ(cash.getValue(), c.totalAfter);
        EXPECT_EQ(cash.getStarting(), c.startingAfter);
        EXPECT_EQ(cash.getFree(), c.freeAfter);
    }
}

TEST(UserMoneyData, EveryIncreaseAnnouncesTheMoneyChangeButChangeOnlyOnAMove) {
    auto owned = cashWith(100, 100, 0);
    UserMoneyData& cash = *owned;
    ModelEvents events(cash, {"change", UserDataEvent::MONEY_CHANGE});
    cash.increase(ModelWriter::key(), 0, true);
    cash.increase(ModelWriter::key(), -40, false);
    // An increase of 0 gives moneyChange alone, with count and oldCount both 100. The spend of 40
    // gives change and then moneyChange, so the money events sit at 0 and 2.
    ASSERT_EQ(events.types(), (std::vector<std::string>{"moneyChange", "change", "moneyChange"}));
    EXPECT_EQ(events.heard()[0].data, Value::object({{"type", "cash"}, {"count", 100}, {"oldCount", 100}}));
    EXPECT_EQ(events.heard()[2].data, Value::object({{"type", "cash"}, {"count", 60}, {"oldCount", 100}}));
}

TEST(UserBoosterData, ResultCodesTellWhichPartPaid) {
    struct Case {
        const char* name;
        double value;
        std::int32_t starting, free;
        std::int32_t amount;
        bool isFree;
        // 1 when the starting part paid, 2 when the free part paid, 3 for the rest, gains and
        // unflagged spends included.
        std::int32_t code;
        std::int32_t startingAfter, freeAfter;
        double valueAfter;
    };
    // Unlike money, a spend is not split between parts. A starting part above 0 takes the whole
    // amount, even past zero: 1 - 2 = -1 while the free 2 stay. With no starting part, the free
    // part pays only if it covers the amount, so free 1 against a spend of 2 stays 1 and the code
    // is 3. The value moves by the amount in each row, and a flagged gain also raises the free
    // part, 1 + 2 = 3.
    const std::vector<Case> cases = {
        {"starting booster", 1, 1, 0, -1, true, 1, 0, 0, 0},
        {"free booster", 1, 0, 1, -1, true, 2, 0, 0, 0},
        {"bought booster", 1, 0, 0, -1, true, 3, 0, 0, 0},
        {"starting part pays all, past 0", 3, 1, 2, -2, true, 1, -1, 2, 1},
        {"free part too small", 3, 0, 1, -2, true, 3, 0, 1, 1},
        {"free gain", 1, 0, 1, 2, true, 3, 0, 3, 3},
        {"bought in the level", 1, 0, 1, 2, false, 3, 0, 1, 3},
        {"spend without the flag", 2, 1, 1, -1, false, 3, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserBoosterData booster;
        booster.readExternal(Value::object({{"type", "booster"},
                                            {"subtype", "2"},
                                            {"value", c.value},
                                            {"starting", c.starting},
                                            {"free", c.free}}));
        ModelEvents events(booster, {UserDataEvent::BOOSTER_CHANGE});
        EXPECT_EQ(booster.increase(ModelWriter::key(), c.amount, c.isFree), c.code);
        EXPECT_EQ(booster.getStarting(), c.startingAfter);
        EXPECT_EQ(booster.getFree(), c.freeAfter);
        EXPECT_EQ(booster.getValue(), c.valueAfter);
        // One event for each increase, whichever part paid; it carries the total before and after,
        // not the parts.
        ASSERT_EQ(events.heard().size(), 1u);
        EXPECT_EQ(events.heard()[0].data, Value::object({{"type", "booster"},
                                                         {"subtype", "2"},
                                                         {"count", c.valueAfter},
                                                         {"oldCount", c.value}}));
    }
}

TEST(UserBoosterData, SetFreeAddsToTheFreePart) {
    UserBoosterData booster;
    booster.readExternal(Value::parseJson(R"({"type": "booster", "subtype": "3", "value": 2, "free": 2})"));
    booster.setFree(ModelWriter::key(), 3);
    // 2 + 3, since setFree adds to the part instead of replacing it. The value stays 2, so the
    // free part can be larger than the value.
    EXPECT_EQ(booster.getFree(), 5);
    EXPECT_EQ(booster.toString(), "[UserBoosterData type=booster, value=2, subtype=3, free=5]");
}

TEST(UserBoosterCollectionData, MergeCarriesOldCountsToTheSameIdent) {
    UserBoosterCollectionData fresh;
    fresh.readExternal(Value::parseJson(R"({"userBoosters": [
        {"type": "booster", "subtype": "1", "value": 1, "starting": 0, "free": 1},
        {"type": "booster", "subtype": "2", "value": 1, "starting": 0, "free": 1},
        {"type": "booster", "subtype": "6", "value": 1, "starting": 0, "free": 1}]})"));
    UserBoosterCollectionData old;
    old.readExternal(Value::parseJson(R"({"userBoosters": [
        {"type": "booster", "subtype": "2", "value": 7, "starting": 2, "free": 3},
        {"type": "booster", "subtype": "9", "value": 4, "starting": 0, "free": 4}]})"));
    // Only idents present in both are carried over: booster 2 takes value, starting and free from
    // old. Boosters 1 and 6 keep the fresh counts, and 9 is dropped because merge adds no entries.
    fresh.merge(ModelWriter::key(), old);
    ASSERT_EQ(fresh.length(), 3u);
    auto two = fresh.getUseBoosterBySubtype("2");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->getValue(), 7);
    EXPECT_EQ(two->getStarting(), 2);
    EXPECT_EQ(two->getFree(), 3);
    EXPECT_EQ(fresh.getUseBoosterBySubtype("1")->getValue(), 1);
    EXPECT_EQ(fresh.getUseBoosterBySubtype("6")->getFree(), 1);
    EXPECT_EQ(fresh.getUseBoosterBySubtype("9"), nullptr);
}

TEST(StartUserBoosterData, CountChangesAndChoicesAnnounceThemselves) {
    StartUserBoosterCollectionData collection;
    collection.readExternal(Value::parseJson(R"({"startUserBoosters": [{"type": "1", "value": 2}, {"type": "2", "value": 0}]})"));
    auto first = collection.getBoosterByIdent("1");
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isActivated() || first->isSelected() || first->isUnlocked());
    ModelEvents events(*first, {"change", UserDataEvent::START_BOOSTER_CHANGE, StartUserBoosterData::BUYED});

    first->reduceValue(ModelWriter::key());
    EXPECT_EQ(first->getValue(), 1);
    // The generic change comes before the detailed event, which carries the booster's type as its
    // subtype.
    ASSERT_EQ(events.types(), (std::vector<std::string>{"change", "startBoosterChange"}));
    EXPECT_EQ(events.heard()[1].data,
              Value::object({{"type", "start_booster"}, {"subtype", "1"}, {"count", 1}, {"oldCount", 2}}));

    events.clear();
    EXPECT_FALSE(collection.checkSelectedBooster());
    // Toggles both flags together: on here, off again with the next call. forceActivate then sets
    // both from off.
    first->changeActivate();
    EXPECT_TRUE(first->isActivated() && first->isSelected());
    EXPECT_TRUE(collection.checkSelectedBooster());
    first->changeActivate();
    EXPECT_FALSE(first->isActivated() || first->isSelected());
    first->forceActivate();
    EXPECT_TRUE(first->isActivated() && first->isSelected());
    // Clears the selection alone. The booster is still activated, yet the collection finds nothing
    // selected, so its check goes by the selected flag.
    first->deselect();
    EXPECT_TRUE(first->isActivated());
    EXPECT_FALSE(collection.checkSelectedBooster());
    first->deactivate();
    EXPECT_FALSE(first->isActivated());
    EXPECT_EQ(events.types(), (std::vector<std::string>{"change", "change", "buyed"}));
}

TEST(StartUserBoosterCollectionData, MergeTakesTheOldCountOfTheSameIdent) {
    StartUserBoosterCollectionData fresh;
    fresh.readExternal(Value::parseJson(R"({"startUserBoosters": [{"type": "1", "value": 1}, {"type": "2", "value": 1}]})"));
    StartUserBoosterCollectionData old;
    old.readExternal(Value::parseJson(R"({"startUserBoosters": [{"type": "2", "value": 6}, {"type": "4", "value": 3}]})"));
    // Entry 2 goes from 1 to 6; entry 4 exists only in old and is not added.
    fresh.merge(ModelWriter::key(), old);
    EXPECT_EQ(fresh.getBoosterByIdent("1")->getValue(), 1);
    EXPECT_EQ(fresh.getBoosterByIdent("2")->getValue(), 6);
    EXPECT_EQ(fresh.getBoosterByIdent("4"), nullptr);
    EXPECT_EQ(fresh.length(), 2u);
}

std::shared_ptr<UserLevelData> levelRecord(const char* ident) {
    auto record = std::make_shared<UserLevelData>();
    record->readExternal(Value::object({{"ident", ident}, {"attempts", 0}}));
    return record;
}

TEST(UserLevelCollectionData, OpeningAndCompletingLevelsKeepsTheCountAndAnnouncesIt) {
    UserLevelCollectionData levels;
    ModelEvents events(levels, {UserDataEvent::COMPLETED_LEVEL_COUNT_CHANGE});
    EXPECT_EQ(levels.nextUserLevelIdent(), std::nullopt);
    // Each level needs both calls: the record and its place in the open list are kept apart. With
    // two records and two open idents the completed count is 0.
    for (const char* ident : {"001", "002"}) {
        levels.push(levelRecord(ident));
        levels.pushUncompletedLevelIdent(ident);
    }
    EXPECT_EQ(levels.completedLevelCount(), 0);
    // Taken from the front of the open list; with an empty list it is nullopt.
    EXPECT_EQ(levels.nextUserLevelIdent(), "001");
    EXPECT_EQ(levels.indexOfUncompletedLevelByIdent("002"), 1);

    // The first call closes 001; the repeat and the unknown 017 change nothing. One event is heard
    // in all, and since the listener was there from the start, opening the levels sent none
    // either.
    levels.removeUncompletedLevelByIdent("001");
    levels.removeUncompletedLevelByIdent("001");
    levels.removeUncompletedLevelByIdent("017");
    ASSERT_EQ(events.heard().size(), 1u);
    EXPECT_EQ(events.heard()[0].data, Value::object({{"completedLevelCount", 1}}));
    EXPECT_EQ(levels.completedLevelCount(), 1);
    EXPECT_EQ(levels.nextUserLevelIdent(), "002");
    EXPECT_EQ(levels.indexOfUncompletedLevelByIdent("001"), -1);

    levels.removeUncompletedLevelByIdent("002");
    EXPECT_EQ(levels.completedLevelCount(), 2);
    EXPECT_EQ(levels.nextUserLevelIdent(), std::nullopt);

    // Writing the next level on an empty open list makes it the only entry; then it replaces it.
    levels.nextUserLevelIdent("003");
    EXPECT_EQ(levels.lastUserLevels(), (std::vector<std::string>{"003"}));
    levels.pushUncompletedLevelIdent("004");
    // Replaces only the front entry, 003 by 005; 004 behind it stays.
    levels.nextUserLevelIdent("005");
    EXPECT_EQ(levels.lastUserLevels(), (std::vector<std::string>{"005", "004"}));

    levels.dropUncompletedUserLevels();
    levels.dropUserLevels();
    EXPECT_EQ(levels.length(), 0u);
    EXPECT_EQ(levels.completedLevelCount(), 0);
}

TEST(UserLevelCollectionData, MainMapLevelsAreFoundBeforeEventLevels) {
    UserLevelCollectionData levels;
    levels.readExternal(Value::parseJson(R"({
        "userLevels": [{"ident": "001", "attempts": 4}],
        "lastUserLevels": ["001"],
        "additionalLevels": [{"ident": "001", "attempts": 9}, {"ident": "e_01", "attempts": 2}]})"));
    ASSERT_NE(levels.getByIdent("001"), nullptr);
    // 001 is in both lists, and the main list wins: 4 attempts, not 9.
    EXPECT_EQ(levels.getByIdent("001")->getAttempts(), 4);
    ASSERT_NE(levels.getByIdent("e_01"), nullptr);
    EXPECT_EQ(levels.getByIdent("e_01")->getAttempts(), 2);
    EXPECT_EQ(levels.getByIdent("002"), nullptr);
    // Index 1 gives null although three records were read, so at() counts the main levels only.
    EXPECT_EQ(levels.at(1), nullptr);
}

TEST(LiveData, ValueWritesAnnounceOnlyChangesAndTheRecordIsNoNumber) {
    LiveData lives;
    lives.readExternal(Value::parseJson(R"({"value": 5, "unlimLifeTimer": {"value": 0}})"));
    EXPECT_EQ(lives.getLastLifeTimer(), 0);
    // Attached once the value is 5, so the write of 5 below repeats the current value and stays
    // silent, as does a step of 0; only the step to 4 is heard.
    ModelEvents events(lives, {LiveData::CHANGE});
    lives.m_value(ModelWriter::key(), 5);
    lives.increment(ModelWriter::key(), 0);
    EXPECT_TRUE(events.heard().empty());
    lives.increment(ModelWriter::key(), -1);
    EXPECT_EQ(lives.getValue(), 4);
    EXPECT_EQ(events.heard().size(), 1u);
    try {
        (void)static_cast<double>(lives);
        FAIL() << "converted";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "please use \"value\" field of LiveData");
    }
}

TEST(UserStatisticData, TransactionCountIsAnnouncedOnEveryWrite) {
    UserStatisticData statistic;
    ModelEvents events(statistic, {UserDataEvent::CHANGE_TRANSACTION_COUNT});
    statistic.m_transactionCount(ModelWriter::key(), 0);
    statistic.m_transactionCount(ModelWriter::key(), 2);
    statistic.m_transactionCount(ModelWriter::key(), 2);
    // Unlike the quantity records, a repeated value is not filtered out: writing 2 over 2 is
    // announced again. The event data is the bare new number.
    ASSERT_EQ(events.heard().size(), 3u);
    EXPECT_EQ(events.heard()[2].data, Value(2));
    EXPECT_EQ(statistic.m_transactionCount(), 2);
}

} // namespace
} // namespace wsp
