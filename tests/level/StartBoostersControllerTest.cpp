/*
 * Checks how chosen start boosters become a level's config, are spent, and come back when the
 * level has no cell for them, and how a level file's goals are counted. The Fixture loads
 * prototypes and a profile from JSON and hands the controller pointers to them, with a save
 * callback that only counts its calls. The order in play is getConfig(), then
 * reduceSelectedBoostersAndSave(), then giveBackUnplaced() with that same config, which it edits.
 * The controller itself is created without a parent.
 */
#include "level/StartBoostersController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/support/LogCapture.h"
#include "data/CurrentGameGoalData.h"
#include "data/StartBoosterPrototypeCollection.h"
#include "data/StartUserBoosterData.h"
#include "data/UserData.h"

namespace wsp {
namespace {

// Both boosters carry type 4, with values 2 and 5, so choosing both shows which value wins. Only
// booster "1" has type 6.
const char* const kPrototypes = R"({"startBoosterPrototypes": [
  {"ident": "1", "rewardAfterLevelIdent": "003", "config": [{"specType": 4, "value": 2}, {"specType": 6, "value": 1}]},
  {"ident": "2", "rewardAfterLevelIdent": "005", "config": [{"specType": 4, "value": 5}]}]})";

// The controller keeps pointers to prototypes and user, so the fixture must outlive it. The tests
// see to this by declaring the fixture first.
struct Fixture {
    Fixture(const char* profileBoosters) {
        prototypes.readExternal(Value::parseJson(kPrototypes));
        Value state = Value::object({{"startBoostersCollection", Value::parseJson(profileBoosters)}});
        user.readExternal(state);
    }
    std::unique_ptr<StartBoostersController> make() {
        StartBoostersController::Services s;
        s.user = &user;
        s.prototypes = &prototypes;
        s.saveUser = [this] { ++saves; };
        return std::make_unique<StartBoostersController>(nullptr, s);
    }
    // Returns a reference into the user's own collection, so changes made through it are what the
    // controller sees. The type must be one listed in the profile.
    StartUserBoosterData& booster(const char* type) {
        return *user.getStartBoostersCollection().getBoosterByIdent(type);
    }

    StartBoosterPrototypeCollection prototypes;
    UserData user;
    int saves = 0;
};

// Booster "9" is held but has no prototype, and booster "1" is held just once, so spending it
// reaches 0.
const char* const kThree = R"({"startUserBoosters": [
  {"type": "1", "value": 1}, {"type": "2", "value": 3}, {"type": "9", "value": 4}]})";

TEST(StartBoostersController, ChosenUnlockedBoostersMakeTheConfigALaterEntryWinsAndEachIsSpentOnce) {
    test::LogCapture logs;
    Fixture f(kThree);
    // The missing prototype is reported while the controller is being made, so the log capture has
    // to exist before this line.
    const auto made = f.make();
    StartBoostersController& logic = *made;
    EXPECT_TRUE(std::any_of(logs.lines().begin(), logs.lines().end(), [](const std::string& line) {
        return line.find("[StartBoostersComponentController] WARNING :: Not exists proto for start booster #9") !=
               std::string::npos;
    }));
    for (const char* type : {"1", "2", "9"}) {
        f.booster(type).setIsUnlocked(true);
        f.booster(type).changeActivate();
    }
    const IGameScene::StartBoostersConfig config = logic.getConfig();
    // Type 4 is given by both boosters and ends as 5, the later value, not the sum 2 + 5 = 7.
    // Booster "9" is chosen too but adds nothing.
    EXPECT_EQ(config, (IGameScene::StartBoostersConfig{{4u, 5}, {6u, 1}}));

    logic.reduceSelectedBoostersAndSave();
    // The config was taken before spending: a booster held once is in it and now at 0.
    EXPECT_EQ(f.booster("1").getValue(), 0);
    EXPECT_EQ(f.booster("2").getValue(), 2);
    // One call saves once, however many boosters it spends.
    EXPECT_EQ(f.saves, 1);
}

TEST(StartBoostersController, AnActivatedButLockedBoosterAddsNothingAndIsNotSpentButTheProfileIsSaved) {
    Fixture f(kThree);
    const auto made = f.make();
    StartBoostersController& logic = *made;
    // The booster is activated but not unlocked, so both getConfig() and the spending pass it
    // over.
    f.booster("1").changeActivate();
    EXPECT_TRUE(logic.getConfig().empty());
    logic.reduceSelectedBoostersAndSave();
    EXPECT_EQ(f.booster("1").getValue(), 1);
    EXPECT_EQ(f.saves, 1);

    logic.deactivateAll();
    EXPECT_FALSE(f.booster("1").isActivated());
    // forceActivate() marks a booster as selected even while it is locked. That mark is separate
    // from the one deactivateAll() clears and has deselectAll() to remove it.
    f.booster("2").forceActivate();
    EXPECT_TRUE(f.booster("2").isSelected());
    logic.deselectAll();
    EXPECT_FALSE(f.booster("2").isSelected());
}

// Cells for special type 6 only (an entry past the board is no cell): booster "1" (types 4 and 6)
// can go there, booster "2" (type 4 alone) cannot.
const char* const kCellsForSixOnly = R"({"cells": [1, 1, 1], "indexesForStartBooster": [0, 6, 0, 4]})";

TEST(StartBoostersController, ABoosterTheLevelHasNoCellsForIsNotPlaceableThere) {
    Fixture f(kThree);
    const auto made = f.make();
    const Value level = Value::parseJson(kCellsForSixOnly);
    // Zeros in the list stand for no booster cell and do not appear in the set.
    EXPECT_EQ(StartBoostersController::placeableTypes(level), (std::set<std::uint32_t>{6u}));
    // One matching type is enough: booster "1" also has type 4, which this level lacks, and still
    // counts as placeable.
    EXPECT_TRUE(made->placesOn(f.booster("1"), level));
    EXPECT_FALSE(made->placesOn(f.booster("2"), level));
    // A level without the index list offers no cells at all.
    EXPECT_FALSE(made->placesOn(f.booster("1"), Value::parseJson(R"({"cells": [1, 1]})")));
    EXPECT_FALSE(made->placesOn(f.booster("9"), level)) << "a booster without a prototype places nothing";
}

TEST(StartBoostersController, AChosenBoosterTheLevelPlacesNowhereIsGivenBackOnce) {
    Fixture f(kThree);
    const auto made = f.make();
    StartBoostersController& logic = *made;
    for (const char* type : {"1", "2"}) {
        f.booster(type).setIsUnlocked(true);
        f.booster(type).changeActivate();
    }
    IGameScene::StartBoostersConfig config = logic.getConfig();
    logic.reduceSelectedBoostersAndSave();
    // The activated marks are cleared before the refund, so giveBackUnplaced() has to decide from
    // the config it is passed.
    logic.deactivateAll();
    ASSERT_EQ(f.booster("2").getValue(), 2);
    const Value level = Value::parseJson(kCellsForSixOnly);

    // The config enters as {4: 5, 6: 1}. Booster "2" has just type 4, which has no cell here, so
    // its count goes from 2 back to 3 and type 4 is taken out of the config.
    EXPECT_EQ(logic.giveBackUnplaced(level, config), std::vector<std::string>{"2"});
    EXPECT_EQ(f.booster("2").getValue(), 3) << "the count is as before the level";
    EXPECT_EQ(f.booster("1").getValue(), 0) << "booster 1 is placed on the type-6 cell";
    EXPECT_EQ(config, (IGameScene::StartBoostersConfig{{6u, 1}}));
    // One save came from spending and one from the refund; a call that returns nothing adds none,
    // as the last check shows.
    EXPECT_EQ(f.saves, 2);

    // The same level opened again with what is left: nothing more comes back.
    EXPECT_TRUE(logic.giveBackUnplaced(level, config).empty());
    EXPECT_EQ(f.booster("2").getValue(), 3);
    // A booster still marked chosen from an earlier level, but not spent for this one, is not paid.
    IGameScene::StartBoostersConfig none;
    EXPECT_TRUE(logic.giveBackUnplaced(level, none).empty());
    EXPECT_EQ(f.saves, 2);
}

TEST(StartBoostersController, TheGoalsOfALevelFileAreCountedFromItsBoard) {
    Fixture f(kThree);
    const auto made = f.make();
    StartBoostersController& logic = *made;
    // Cells: plain (1), chocolate (4), water on a plain cell (1 | 1 << 24), hole (0), fluff (1 | 1 << 30).
    const Value level = Value::parseJson(R"({
      "cells": [1, 4, 16777217, 0, 1073741825],
      "chips": [0, 0, 672, 0, 0],
      "runes": ["", "r", "", "r", ""],
      "goals": [{"type": 5, "val1": 9, "val2": 0}, {"type": 7, "val1": 9, "val2": 0},
                {"type": 13, "val1": 3, "val2": 0}, {"type": 21, "val1": 9, "val2": 0},
                {"type": 1, "val1": 12, "val2": 3}, {"type": 5, "val1": 4, "val2": 1},
                {"type": 13, "val1": 3, "val2": 2}, {"type": 21, "val1": 6, "val2": 1}]})");
    // Goals whose second value is 0 take their number from the board: type 5 asks for 2, not the 9
    // in the file. The others keep their first value and add the second to their ident, as in
    // "_target_5_1" with 4.
    const auto goals = logic.getGoals(level);
    ASSERT_EQ(goals.size(), 8u);
    // With a second value above 0 the goal asks for its first value, whatever the board holds.
    const std::vector<std::pair<std::string, int>> expected = {
        {"_target_5", 2},   {"_target_7", 1},    {"_target_13", 2},   {"_target_21", 2},
        {"_target_1_3", 12}, {"_target_5_1", 4}, {"_target_13_2", 3}, {"_target_21_1", 6}};
    // The goals come back in file order and unmerged, even where a type occurs twice, so they can
    // be compared by index.
    for (std::size_t i = 0; i < goals.size(); ++i) {
        EXPECT_EQ(goals[i]->ident().value_or(""), expected[i].first);
        EXPECT_EQ(goals[i]->need, expected[i].second) << expected[i].first;
        EXPECT_EQ(goals[i]->dialled, 0);
    }
    // A level value with no goals gives an empty list, not an error.
    EXPECT_TRUE(logic.getGoals(Value::object()).empty());
}

} // namespace
} // namespace wsp
