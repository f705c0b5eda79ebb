#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/model/SerializableFields.h"
#include "map/MapModuleUserData.h"
#include "platform/core/Value.h"

namespace wsp {
namespace {

// A profile with one entry in every list of records, so every saved number is in it.
Value fullProfile() {
    return Value::parseJson(R"({
  "version": 200, "openedLevelTime": 0, "hasOpenLevel": false, "hintBtnWasClicked": false,
  "wheelOfFortuneRewardId": -1, "countOfPaidSpins": 1, "lastUseWheelOfFortuneLocalTime": 1700000000000,
  "musicMuted": false, "soundMuted": false, "lastTurnsPurchaseDate": 0, "lastPoorTimer": -1,
  "saveDate": 1700000000000, "installDate": 1690000000000,
  "levelsCollection": {"userLevels": [{"ident": "001", "attempts": 4}], "lastUserLevels": ["001"], "additionalLevels": []},
  "cash": {"type": "cash", "value": 100, "starting": 100, "free": 0},
  "coin": {"type": "coin", "value": 3, "starting": 0, "free": 3},
  "lives": {"value": 5, "lastLifeTimer": 1700000000000, "unlimLifeTimer": {"value": 60000}, "savedUnlimLifeTimer": 30000},
  "statistic": {"paymentQuantityInCent": 499, "attributionSentCount": 1, "transactionCount": 1, "saleTransactionCount": 0,
                "lastRealPurchaseDate": 1700000000000,
                "attribution": {"campaign": "", "adgroup": "", "creative": "", "network": "", "adid": "", "ad_id": ""},
                "paymentQuantity": {"value": 4.99}, "purchases": [4.99], "grantedOrderIds": ["o1"]},
  "startBoostersCollection": {"startUserBoosters": [{"type": "1", "value": 2}]},
  "boostersCollection": {"userBoosters": [{"type": "booster", "subtype": "1", "value": 3, "starting": 1, "free": 1}]},
  "purchasedSaleIdents": [], "issuedSaleIdents": [],
  "saleCollection": {"userSales": [{"saleType": "puzzle", "saleIdent": "s1", "backgroundIdent": "b1",
                                    "startSaleTime": 1700000000000, "finishCoolDownTime": 1800000000000}]},
  "videoAdCollection": {"videoAdSettings": [{"typeVideo": "map", "attempts": 2, "coolDown": 1700000000000}]},
  "completeUnrepeatableTutorialKeys": [],
  "currentChapter": "chapter_1", "currentMapIdent": "map_intro",
  "questsCollectionData": {"userQuests": [{"ident": "quest_tree_1", "state": "start"}]},
  "decorChoiceArray": [], "eventIssueCountersUnique": [], "eventIssueCountersShared": [],
  "eventGroupsList": [{"groupId": "g1", "currentRotationIndex": 1, "eventData": {
      "protoIdent": "e1", "currentStage": 2, "displayingStage": 1, "maxDisplayedStage": 1, "completed": false,
      "lives": {"value": 3, "lastLifeTimer": 1700000000000, "unlimLifeTimer": {"value": 0}, "savedUnlimLifeTimer": 0},
      "startTime": 1700000000000, "openedLevelTime": 1700000000000, "hasOpenedLevel": false, "isNew": true,
      "version": 1, "startLevel": 3, "completionTime": 1800000000000, "cashCollected": 40}}],
  "currentRewardDay": 2, "previousLoginDayStamp": 19700, "notTakenDailyRewardIdent": null
})");
}

using Path = std::vector<std::string>;

std::string text(const Path& path) {
    std::string out;
    for (const std::string& part : path) out += (out.empty() ? "" : ".") + part;
    return out;
}

// A list is entered at its first entry, named "0".
const Value* at(const Value& root, const Path& path) {
    const Value* v = &root;
    for (const std::string& part : path) {
        if (v->isArray()) {
            if (v->asArray().empty()) return nullptr;
            v = &v->asArray().front();
        } else if (v->isObject() && v->contains(part)) {
            v = &(*v)[part];
        } else {
            return nullptr;
        }
    }
    return v;
}

Value* at(Value& root, const Path& path) { return const_cast<Value*>(at(static_cast<const Value&>(root), path)); }

// Every number of the profile, a list's at its first entry; the flat lists of issue counters and
// decor triples (empty here) lose their broken tail instead and have their own test.
void numbers(const Value& v, Path& path, std::vector<Path>& out) {
    if (v.isNumber()) {
        out.push_back(path);
    } else if (v.isObject()) {
        for (const auto& [key, item] : v.asObject()) {
            path.push_back(key);
            numbers(item, path, out);
            path.pop_back();
        }
    } else if (v.isArray() && !v.asArray().empty() && (v.asArray().front().isObject() || v.asArray().front().isNumber())) {
        path.push_back("0");
        numbers(v.asArray().front(), path, out);
        path.pop_back();
    }
}

Value readBack(const Value& profile, std::vector<std::string>* refused = nullptr) {
    MapModuleUserData user;
    user.readExternal(profile);
    if (refused) *refused = user.refusedNames();
    Value written = Value::object();
    user.writeExternal(written);
    return written;
}

// Every saved number has a range: a count from 0, an index or id from -1, a time from 0 (or from
// -1 where the game writes -1 for "none"), none past what its type and the HUD hold. A value of another
// type, a fraction where a whole number belongs, or a number outside the range is refused like a
// wrong type: the record is reported (so the backup's is taken) and the field keeps its default,
// never a converted, truncated or wrapped value.
TEST(SavedNumbers, EveryNumberOfTheProfileRefusesWrongTypesAndValuesOutsideItsRange) {
    using F = SerializableFields;
    struct Range {
        double min, max;
        bool whole = true;
        bool nullIsNotSet = false; // the game writes a time it has not set as null
    };
    const Range count{0, F::MAX_COUNT}, index{-1, F::MAX_COUNT}, time{0, F::MAX_TIME_MS, false};
    // An event not started or not completed: -1, or null for a time never set.
    const Range timeNotSet{-1, F::MAX_TIME_MS, false, true}, amount{0, F::MAX_TIME_MS, false};
    const Range countOfDouble{0, F::MAX_COUNT, false};
    const std::vector<std::pair<std::string, Range>> table = {
        {"version", countOfDouble},
        {"openedLevelTime", time},
        {"wheelOfFortuneRewardId", index},
        {"countOfPaidSpins", count},
        {"lastUseWheelOfFortuneLocalTime", time},
        {"lastTurnsPurchaseDate", time},
        {"lastPoorTimer", {-1, F::MAX_TIME_MS, false}},
        {"saveDate", time},
        {"installDate", time},
        {"currentRewardDay", count},
        {"previousLoginDayStamp", count},
        {"cash.value", countOfDouble},
        {"cash.starting", count},
        {"cash.free", count},
        {"coin.value", countOfDouble},
        {"coin.starting", count},
        {"coin.free", count},
        {"lives.value", countOfDouble},
        {"lives.lastLifeTimer", time},
        {"lives.unlimLifeTimer.value", amount},
        {"lives.savedUnlimLifeTimer", time},
        {"levelsCollection.userLevels.0.attempts", count},
        {"boostersCollection.userBoosters.0.value", countOfDouble},
        {"boostersCollection.userBoosters.0.starting", count},
        {"boostersCollection.userBoosters.0.free", count},
        {"startBoostersCollection.startUserBoosters.0.value", countOfDouble},
        {"saleCollection.userSales.0.startSaleTime", time},
        {"saleCollection.userSales.0.finishCoolDownTime", time},
        {"videoAdCollection.videoAdSettings.0.attempts", count},
        {"videoAdCollection.videoAdSettings.0.coolDown", time},
        {"statistic.paymentQuantityInCent", countOfDouble},
        {"statistic.attributionSentCount", count},
        {"statistic.transactionCount", count},
        {"statistic.saleTransactionCount", count},
        {"statistic.lastRealPurchaseDate", time},
        {"statistic.paymentQuantity.value", amount},
        {"statistic.purchases.0", amount},
        {"eventGroupsList.0.currentRotationIndex", count},
        {"eventGroupsList.0.eventData.currentStage", count},
        {"eventGroupsList.0.eventData.displayingStage", index},
        {"eventGroupsList.0.eventData.maxDisplayedStage", index},
        {"eventGroupsList.0.eventData.startTime", timeNotSet},
        {"eventGroupsList.0.eventData.openedLevelTime", time},
        {"eventGroupsList.0.eventData.version", count},
        {"eventGroupsList.0.eventData.startLevel", count},
        {"eventGroupsList.0.eventData.completionTime", timeNotSet},
        {"eventGroupsList.0.eventData.cashCollected", count},
        {"eventGroupsList.0.eventData.lives.value", countOfDouble},
        {"eventGroupsList.0.eventData.lives.lastLifeTimer", time},
        {"eventGroupsList.0.eventData.lives.unlimLifeTimer.value", amount},
        {"eventGroupsList.0.eventData.lives.savedUnlimLifeTimer", time},
    };
    const Value profile = fullProfile();
    std::vector<std::string> refused;
    ASSERT_EQ(readBack(profile, &refused), profile) << "the fixture is a sound profile";
    ASSERT_TRUE(refused.empty());

    // The table covers every number the profile saves: a new one must come with its range.
    std::vector<Path> found;
    Path scratch;
    numbers(profile, scratch, found);
    std::set<std::string> listed;
    for (const auto& [name, range] : table) listed.insert(name);
    for (const Path& path : found) EXPECT_TRUE(listed.count(text(path))) << text(path) << " has no range";

    for (const auto& [name, range] : table) {
        Path path;
        for (std::size_t from = 0;;) {
            const std::size_t dot = name.find('.', from);
            path.push_back(name.substr(from, dot - from));
            if (dot == std::string::npos) break;
            from = dot + 1;
        }
        ASSERT_NE(at(profile, path), nullptr) << name << " is not in the fixture";
        // What the field holds when its value is refused: its default.
        Value listed = profile;
        *at(listed, path) = Value::array({});
        const Value defaults = readBack(listed);
        const Value* fallback = at(defaults, path); // none where the default is an empty list
        auto same = [fallback](const Value* a) {
            if (a == nullptr || fallback == nullptr) return a == fallback;
            return *a == *fallback ||
                   (a->isNumber() && fallback->isNumber() && std::isnan(a->asNumber()) && std::isnan(fallback->asNumber()));
        };

        std::vector<Value> wrong = {Value(true), Value("12"), Value(range.min - 1), Value(range.max + 1), Value(1e300)};
        if (!range.nullIsNotSet) wrong.push_back(Value());
        if (range.whole) wrong.push_back(Value(1.5));
        if (range.max < 2147483648.0) wrong.push_back(Value(2147483648.0));
        for (const Value& value : wrong) {
            Value broken = profile;
            *at(broken, path) = value;
            const Value read = readBack(broken, &refused);
            EXPECT_EQ(refused, std::vector<std::string>{path.front()}) << name << " = " << value.toJson();
            const Value* got = at(read, path);
            EXPECT_TRUE(same(got)) << name << " = " << value.toJson() << " read as " << (got ? got->toJson() : "nothing");
        }
        for (const double edge : {range.min, range.max}) {
            Value kept = profile;
            *at(kept, path) = Value(edge);
            const Value read = readBack(kept, &refused);
            EXPECT_TRUE(refused.empty()) << name << " = " << edge;
            ASSERT_NE(at(read, path), nullptr) << name;
            EXPECT_EQ(at(read, path)->asNumber(), edge) << name;
        }
    }
}

} // namespace
} // namespace wsp
