/*
 * Checks the player profile against the base state in data/state and against small hand-written
 * JSON. The round trip loads the state into UserData, writes it out again and compares the two
 * trees with collectDifferences, which gathers text paths so that one failure shows all
 * mismatches. Other tests cover defaults, keys without a field, money and the current game, which
 * stays out of the saved tree. LogCapture has to exist before readExternal, because skipped keys
 * are logged while reading.
 */
#include "data/UserData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/support/LogCapture.h"
#include "data/MoneyType.h"
#include "support/ModelEvents.h"

namespace wsp {
namespace {

using test::ModelWriter;

// Returns a value, so it can use EXPECT but not a fatal ASSERT, which needs a void function; after
// a failed open the parse below still runs.
Value readBaseState() {
    std::ifstream file(std::string(WISPENDALE_SOURCE_DIR) + "/data/state");
    EXPECT_TRUE(file.good()) << "data/state is missing";
    std::stringstream text;
    text << file.rdbuf();
    return Value::parseJson(text.str());
}

// Differences between two trees, ignoring the order of object keys: "path: what".
void collectDifferences(const Value& expected, const Value& actual, const std::string& path,
                        std::vector<std::string>& out) {
    if (expected.isObject() && actual.isObject()) {
        // Finds keys that are missing or changed; the loop after it covers the other direction,
        // since a key present only in actual would go unnoticed here.
        for (const auto& [key, value] : expected.asObject()) {
            if (!actual.contains(key)) {
                out.push_back(path + "/" + key + ": missing");
            } else {
                collectDifferences(value, actual[key], path + "/" + key, out);
            }
        }
        for (const auto& [key, value] : actual.asObject()) {
            if (!expected.contains(key)) out.push_back(path + "/" + key + ": extra");
        }
    } else if (expected.isArray() && actual.isArray() && expected.size() == actual.size()) {
        for (std::size_t i = 0; i < expected.size(); ++i) {
            collectDifferences(expected[i], actual[i], path + "[" + std::to_string(i) + "]", out);
        }
    } else if (!(expected == actual)) {
        // Also reached by arrays of different length and by values of different kinds; they are
        // reported whole, without a path to the element that differs.
        out.push_back(path + ": " + expected.toJson() + " became " + actual.toJson());
    }
}

void collectUnsortedObjects(const Value& value, const std::string& path, std::vector<std::string>& out) {
    if (value.isObject()) {
        // Points at the key before the current one, null for the first. Each key must be strictly
        // greater than its neighbour, so a, c, b reports b. This needs iteration in stored order,
        // as a sorted container would hide the disorder.
        const std::string* previous = nullptr;
        for (const auto& [key, item] : value.asObject()) {
            if (previous != nullptr && !(*previous < key)) out.push_back(path + "/" + key);
            previous = &key;
            collectUnsortedObjects(item, path + "/" + key, out);
        }
    } else if (value.isArray()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            collectUnsortedObjects(value[i], path + "[" + std::to_string(i) + "]", out);
        }
    }
}

TEST(BaseState, ReadIntoTheProfileAndWrittenBackGivesTheSameKeysAndValues) {
    test::LogCapture log;
    Value state = readBaseState();
    ASSERT_TRUE(state.isObject());
    // The map's records belong to the map's profile, which has its own test.
    for (const char* key : {"currentChapter", "currentMapIdent", "currentRewardDay", "decorChoiceArray", "eventsList",
                            "notTakenDailyRewardIdent", "previousLoginDayStamp", "questsCollectionData"}) {
        // Asserted before the erase so that a key gone from the state is noticed. Left in place, a
        // key the profile has no field for would be logged and then show up as missing after the
        // round trip.
        ASSERT_TRUE(state.contains(key)) << key;
        state.objectRef().erase(key);
    }
    UserData user;
    user.readExternal(state);
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    Value written = Value::object();
    user.writeExternal(written);
    std::vector<std::string> differences;
    collectDifferences(state, written, "", differences);
    EXPECT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
}

TEST(BaseState, KeysAreSortedAndHoldAFreshPlayer) {
    const Value state = readBaseState();
    std::vector<std::string> unsorted;
    collectUnsortedObjects(state, "", unsorted);
    EXPECT_TRUE(unsorted.empty()) << ::testing::PrintToString(unsorted);

    UserData user;
    user.readExternal(state);
    EXPECT_EQ(user.getCash().getValue(), 100);
    EXPECT_EQ(user.getCash().getStarting(), 100);
    EXPECT_EQ(user.getLives().getValue(), 5);
    EXPECT_EQ(user.getBoostersCollection().length(), 5u);
    EXPECT_EQ(user.getStartBoostersCollection().length(), 3u);
    EXPECT_EQ(user.getLevelsCollection().nextUserLevelIdent(), "001");
    EXPECT_EQ(user.getLevelsCollection().completedLevelCount(), 0);
    EXPECT_EQ(user.getVideoAdCollection().videoAdSettings().size(), 3u);
    EXPECT_EQ(user.getWheelOfFortuneRewardId(), -1);
    EXPECT_EQ(user.getLastPoorTimer(), -1);
}

TEST(UserData, AFreshProfileWritesOnlyItsRegisteredFields) {
    UserData user;
    Value written = Value::object();
    user.writeExternal(written);
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.asObject()) keys.push_back(key);
    // Comparing vectors fixes the order of writing too. Records such as cash and lives are absent
    // because nothing was read into them.
    EXPECT_EQ(keys, (std::vector<std::string>{"openedLevelTime", "wheelOfFortuneRewardId",
                                              "lastUseWheelOfFortuneLocalTime", "lastTurnsPurchaseDate",
                                              "lastPoorTimer", "saveDate", "installDate", "purchasedSaleIdents",
                                              "issuedSaleIdents"}));
    EXPECT_EQ(written["wheelOfFortuneRewardId"], Value(-1));
    EXPECT_EQ(written["lastPoorTimer"], Value(-1));
}

TEST(UserData, KeysWithoutAFieldAreDroppedAndNotWrittenBack) {
    test::LogCapture log;
    UserData user;
    user.readExternal(Value::parseJson(R"({"lives": {"type": "lives", "value": 3}, "nickname": "x"})"));
    EXPECT_EQ(user.getLives().getValue(), 3);
    // Two lines, in the order of reading: the nested lives record meets type first, then the
    // profile meets nickname.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("Property 'type' not found on wsp::LiveData"), std::string::npos);
    EXPECT_NE(log.lines()[1].find("Property 'nickname' not found on wsp::UserData"), std::string::npos);

    Value written = Value::object();
    user.writeExternal(written);
    EXPECT_FALSE(written.contains("nickname"));
    EXPECT_FALSE(written["lives"].contains("type"));
    // Not in the input, yet written with its default 0 once the lives record has been read.
    EXPECT_EQ(written["lives"]["lastLifeTimer"], Value(0));
}

TEST(UserData, MoneyIsFoundByItsSubtypeAndCoinsCountWhole) {
    UserData user;
    user.readExternal(Value::parseJson(R"({"cash": {"type": "cash", "value": 100, "starting": 100, "free": 0},
                                           "coin": {"type": "coin", "value": 7.9, "starting": 0, "free": 0}})"));
    // Compares addresses: the lookup hands out the profile's own record, so a change through it
    // reaches the profile. The match is exact, and Cash with a capital finds nothing.
    EXPECT_EQ(user.getMoneyDataBySubType(ModelWriter::key(), MoneyType::CASH).get(), &user.getCash());
    EXPECT_EQ(user.getMoneyDataBySubType(ModelWriter::key(), MoneyType::COIN).get(), &user.getCoin());
    for (const char* other : {"lives", "", "Cash"}) {
        EXPECT_EQ(user.getMoneyDataBySubType(ModelWriter::key(), other), nullptr) << other;
    }
    // The fraction is cut, not rounded: 7.9 counts as 7, and as 10 after 3 more.
    EXPECT_EQ(user.coinValue(), 7);

    user.increaseCash(ModelWriter::key(), -30, true);
    EXPECT_EQ(user.getCash().getValue(), 70);
    // The flag is true, so the spend also lowers the starting part, 100 - 30 = 70. The coin gain
    // after it passes false and leaves the free part at 0.
    EXPECT_EQ(user.getCash().getStarting(), 70);
    user.increaseCoin(ModelWriter::key(), 3, false);
    EXPECT_EQ(user.coinValue(), 10);
    EXPECT_EQ(user.getCoin().getFree(), 0);
    // A total past 32 bits is not wrapped into a negative one.
    user.getCoin().m_value(ModelWriter::key(), 5e9);
    EXPECT_EQ(user.coinValue(), 5000000000);
}

TEST(UserData, TheLevelInPlayLivesWithTheProfileAndIsNeverSaved) {
    UserData user([] { return std::string("key"); });
    user.m_currentGame().dispose();
    EXPECT_EQ(user.m_currentGame().levelKey(), "key");
    // Changes the game's state first, so the missing currentGame key cannot be explained by an
    // untouched game being skipped.
    user.m_currentGame().m_movies(ModelWriter::key(), 5);
    Value written = Value::object();
    user.writeExternal(written);
    EXPECT_FALSE(written.contains("currentGame"));
}

} // namespace
} // namespace wsp
