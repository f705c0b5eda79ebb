/*
 * Loads prototype data from JSON and checks what the typed getters return. GameData obtains its
 * four collections from a ModelRegistry when it is constructed, so registration comes first, then
 * construction, then readExternal, then the lookups. BalancePrototype and
 * WheelOfFortuneRewardProto need no registry and are read on their own. Other cases fix how the
 * lookups treat shared or unknown idents, what a second read does to each collection, and how a
 * wrong registry entry or an undeclared key is reported.
 */
#include "data/GameData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/registry/ModelRegistry.h"
#include "core/support/LogCapture.h"
#include "data/BalancePrototype.h"
#include "data/BoosterPrototypeCollection.h"
#include "data/LevelPrototypeCollection.h"
#include "data/MoneyType.h"
#include "data/RewardPrototypeCollection.h"
#include "data/StartBoosterPrototypeCollection.h"

namespace wsp {
namespace {

// Passed to each ModelRegistry below to fill it. The keys must be those that GameData asks for in
// its constructor, which refuses an entry of another class.
void registerPrototypes(ModelRegistry& registry) {
    registry.setModel<LevelPrototypeCollection>("proto_level_collection");
    registry.setModel<RewardPrototypeCollection>("proto_reward_collection");
    registry.setModel<BoosterPrototypeCollection>("proto_booster_collection");
    registry.setModel<StartBoosterPrototypeCollection>("start_proto_booster_collection");
}

// A "game" object with one of everything, including booster and start-booster pairs that share
// an unlock level.
const char* const kGame = R"({
  "preloaderHintsCount": 4,
  "levelPrototypesCollection": {"levelPrototypes": [
    {"ident": "001", "attempts": ["_a", "_b"]}, {"ident": "002", "attempts": []}]},
  "rewardPrototypesCollection": {"rewardPrototypes": [
    {"ident": "cash_500", "type": "cash", "value": 500},
    {"ident": "booster_1_1", "type": "booster", "subtype": "1", "value": 1}]},
  "boosterPrototypesCollection": {"boosterPrototypes": [
    {"ident": "1", "rewardAfterLevelIdent": "005", "rewardAmount": 2, "name": "hammer",
     "purchasePacks": [{"size": 3, "discount": 0.1, "price": {"type": "money", "subtype": "cash", "value": 900}}]},
    {"ident": "2", "rewardAfterLevelIdent": "005", "rewardAmount": 1}]},
  "startBoosterPrototypesCollection": {"startBoosterPrototypes": [
    {"ident": "1", "rewardAfterLevelIdent": "010", "rewardAmount": 1,
     "purchasePack": {"size": 1, "price": {"type": "money", "subtype": "cash", "value": 300}},
     "config": [{"specType": 6, "value": 1}, {"specType": 1, "value": 2}]},
    {"ident": "2", "rewardAfterLevelIdent": "010"}]},
  "gameHintsPrototype": [{"ident": "chocolate", "titleKey": "t", "descriptionKey": "d"}],
  "seasonThemes": [{"ident": "winter", "startMonth": 12, "startDay": 20, "endMonth": 1, "endDay": 10}],
  "backgroundsConfig": ["quest_3", "bg_snow"]
})";

TEST(GameData, ReadsEveryPrototypeOfTheGameObject) {
    ModelRegistry registry(registerPrototypes);
    GameData game(registry);
    // Before any read the count has a default of 10, so the 4 below can have come from the JSON
    // alone.
    EXPECT_EQ(game.getPreloaderHintsCount(), 10);
    game.readExternal(Value::parseJson(kGame));

    EXPECT_EQ(game.getPreloaderHintsCount(), 4);
    const auto& levels = game.getLevelPrototypesCollection();
    ASSERT_EQ(levels.length(), 2u);
    // Stops the test before the dereference below if the level is missing, since byIdent answers
    // an unknown ident with null, as for "003".
    ASSERT_NE(levels.byIdent("001"), nullptr);
    EXPECT_EQ(levels.byIdent("001")->getAttempts(), (std::vector<std::string>{"_a", "_b"}));
    EXPECT_EQ(levels.byIdent("003"), nullptr);

    auto hammer = game.getBoosterPrototypesCollection().getBoosterByIdent("1");
    ASSERT_NE(hammer, nullptr);
    ASSERT_EQ(hammer->getPurchasePacks().size(), 1u);
    EXPECT_EQ(hammer->getPurchasePacks()[0]->getSize(), 3);
    EXPECT_EQ(hammer->getPurchasePacks()[0]->getPriceValue(), 900);
    EXPECT_EQ(hammer->getPurchasePacks()[0]->getPrice()->getSubtype(), MoneyType::CASH);

    auto start = game.getStartBoosterPrototypesCollection().getBoosterByIdent("1");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getBoosterPackPrototype()->getPriceValue(), 300);
    ASSERT_EQ(start->getConfig().size(), 2u);
    // Entries keep the order of the JSON, 6 before 1; they are not sorted by specType.
    EXPECT_EQ(start->getConfig()[1]->getSpecType(), 1);
    EXPECT_EQ(start->getConfig()[1]->getValue(), 2);

    ASSERT_EQ(game.getGameHintsPrototype().size(), 1u);
    EXPECT_EQ(game.getGameHintsPrototype()[0]->m_titleKey(), "t");
    // A theme over the turn of the year is kept as given.
    ASSERT_EQ(game.getSeasonThemes().size(), 1u);
    EXPECT_EQ(game.getSeasonThemes()[0]->getStartMonth(), 12);
    EXPECT_EQ(game.getSeasonThemes()[0]->getEndMonth(), 1);
    EXPECT_EQ(game.getBackgroundsConfig(), (std::vector<std::string>{"quest_3", "bg_snow"}));
}

// Both boosters name level "005" and both start boosters name "010", so each hit also shows that
// the earlier entry in the JSON wins. No entry names "777", and both lookups give null there.
TEST(GameData, LookupsByLevelAndIdentTakeTheFirstMatch) {
    ModelRegistry registry(registerPrototypes);
    GameData game(registry);
    game.readExternal(Value::parseJson(kGame));

    struct Case {
        const char* level;
        const char* booster;
        const char* startBooster;
    };
    const std::vector<Case> cases = {{"005", "1", nullptr}, {"010", nullptr, "1"}, {"777", nullptr, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        auto booster = game.getBoosterPrototypesCollection().getRewardingOnLevel(c.level);
        auto start = game.getStartBoosterPrototypesCollection().getRewardingOnLevel(c.level);
        // A null result and a null expectation are both turned into nullopt, so a hit and a miss
        // go through the same comparison and a null pointer is not followed.
        EXPECT_EQ(booster ? booster->getIdent() : std::nullopt,
                  c.booster ? std::optional<std::string>(c.booster) : std::nullopt);
        EXPECT_EQ(start ? start->getIdent() : std::nullopt,
                  c.startBooster ? std::optional<std::string>(c.startBooster) : std::nullopt);
    }
    // The platform's collection names no next level, whatever the level.
    for (const char* ident : {"001", "002", "999"}) {
        // "001" does have a successor in the list, "002", and "999" is not in it at all; the
        // answer is the same for both.
        EXPECT_EQ(game.getLevelPrototypesCollection().getNextIdent(ident), std::nullopt) << ident;
    }
}

// A second readExternal on the same object adds to the reward, start-booster and level
// collections, taking each from 2 entries to 4, while the booster collection stays at 2. Lookups
// that take the first match still find the entry from the first read, but code that relies on
// length() sees the difference.
TEST(GameData, ReadingTwiceDoublesRewardsButNotBoosters) {
    ModelRegistry registry(registerPrototypes);
    GameData game(registry);
    const Value config = Value::parseJson(kGame);
    game.readExternal(config);
    game.readExternal(config);
    EXPECT_EQ(game.getBoosterPrototypesCollection().length(), 2u);
    EXPECT_EQ(game.getRewardPrototypesCollection().length(), 4u);
    EXPECT_EQ(game.getStartBoosterPrototypesCollection().length(), 4u);
    EXPECT_EQ(game.getLevelPrototypesCollection().length(), 4u);
}

TEST(GameData, RegistryEntriesOfTheWrongClassAreRefusedAtConstruction) {
    for (const char* key : {"proto_level_collection", "proto_reward_collection", "proto_booster_collection",
                            "start_proto_booster_collection"}) {
        SCOPED_TRACE(key);
        // A fresh registry for each key keeps the other three entries right, so the refusal can be
        // traced to the one that is replaced on the next line.
        ModelRegistry registry(registerPrototypes);
        registry.setModel<BalancePrototype>(key);
        try {
            GameData game(registry);
            // Reached when the constructor did not throw. FAIL returns from the test, so the
            // remaining keys are then not tried.
            FAIL() << "accepted";
        } catch (const std::logic_error& error) {
            // The message must name the offending key, because with four entries the exception
            // type alone would not tell which one is wrong.
            EXPECT_NE(std::string(error.what()).find(key), std::string::npos);
        }
    }
}

TEST(BalancePrototype, ReadsPricesWheelAndMovesPurchaseAndDropsUndeclaredKeys) {
    // Must exist before readExternal runs, since the report about the undeclared key is logged
    // during the read.
    test::LogCapture log;
    BalancePrototype balance;
    // NaN marks a recharge time that has not been read. It is unequal even to itself, so it needs
    // isnan rather than a comparison.
    EXPECT_TRUE(std::isnan(balance.getLiveRechargeMs()));
    balance.readExternal(Value::parseJson(R"({
      "live_recharge_ms": 1800000, "maxLives": 5, "poor_cash_value": 900, "cash_for_hard_update_count": 200,
      "maxLivesPrice": {"type": "money", "subtype": "cash", "value": 900},
      "saleRewardsBoosterWeights": [{"rewardProtoId": "start_booster_1_1", "weight": 366}],
      "wheelOfFortuneProto": {"forceOpenLevel": 35, "freeSpinDelayHours": 72,
        "spinPrice": {"type": "money", "subtype": "cash", "value": 700},
        "spinPriceHigh": {"type": "money", "subtype": "cash", "value": 900},
        "rewardProtoIdents": [{"id": 6, "image": "rewards/5", "weight": 7, "weightForRichSpin": 22,
                               "reward_ids": ["booster_4_1", "cash_500"]}]},
      "turnsPurchasePrototype": {"amount_5": 5, "amount_10": 10,
        "basePrice": {"ident": "base", "turnsPurchaseStages_5": [
          {"price": {"type": "money", "subtype": "cash", "value": 400},
           "rewards": [{"type": "specChip", "subtype": "6", "value": 1}]}]}}
    })"));
    EXPECT_EQ(balance.getLiveRechargeMs(), 1800000);
    EXPECT_EQ(balance.getMaxLives(), 5);
    EXPECT_EQ(balance.getMaxLivesPrice()->getValue(), 900);
    ASSERT_EQ(balance.getSaleRewardsBoosterWeights().size(), 1u);
    EXPECT_EQ(balance.getSaleRewardsBoosterWeights()[0]->getWeight(), 366);
    EXPECT_EQ(balance.getSaleRewardsBoosterWeights()[0]->getRewardProtoId(), "start_booster_1_1");

    const auto& wheel = *balance.getWheelOfFortuneProto();
    EXPECT_EQ(wheel.getForceOpenLevel(), 35);
    EXPECT_EQ(wheel.getSpinPrice()->getValue(), 700);
    ASSERT_EQ(wheel.getRewardProtoIdents().size(), 1u);
    // The text joins reward_ids with commas in their given order, so one comparison covers both
    // the list and the weight.
    EXPECT_EQ(wheel.getRewardProtoIdents()[0]->toString(),
              "[WheelOfFortuneRewardProto reward_ids=booster_4_1,cash_500, weight=7]");
    // One line for the whole document means that spinPriceHigh is the single key reported. The
    // read also goes on past it, as the wheel's rewards, which come later in the JSON, are
    // present.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("'spinPriceHigh' not found on wsp::WheelOfFortuneProto"), std::string::npos);

    const auto& stages = balance.getTurnsPurchasePrototype()->getBasePrice()->getTurnsPurchaseStages5();
    ASSERT_EQ(stages.size(), 1u);
    // The price and rewards lie four levels deep, so these values show that each nested object was
    // built as its own type and not left as raw JSON.
    EXPECT_EQ(stages[0]->m_price()->getValue(), 400);
    ASSERT_EQ(stages[0]->m_rewards().size(), 1u);
    EXPECT_EQ(stages[0]->m_rewards()[0]->getSubtype(), "6");
}

// resolveRewards turns the sector's idents into the prototypes held by the collection. The result
// follows reward_ids, not the collection: booster_2_2 comes first although cash_500 is stored
// first. "gone" matches nothing and is left out, so three idents give two rewards with no empty
// slot between them.
TEST(WheelOfFortuneRewardProto, ResolvingSkipsUnknownIdentsAndStartsAfresh) {
    RewardPrototypeCollection rewards;
    rewards.readExternal(Value::parseJson(R"({"rewardPrototypes": [
        {"ident": "cash_500", "type": "cash", "value": 500},
        {"ident": "booster_2_2", "type": "booster", "subtype": "2", "value": 2}]})"));
    WheelOfFortuneRewardProto sector;
    sector.readExternal(Value::parseJson(R"({"id": 9, "reward_ids": ["booster_2_2", "gone", "cash_500"]})"));
    // The second round must again end with two rewards; a resolve that added to the earlier result
    // would leave four.
    for (int opening = 0; opening < 2; ++opening) {
        sector.resolveRewards(rewards);
        ASSERT_EQ(sector.rewardPrototypes().size(), 2u);
        EXPECT_EQ(sector.rewardPrototypes()[0]->getIdent(), "booster_2_2");
        EXPECT_EQ(sector.rewardPrototypes()[1]->getIdent(), "cash_500");
    }
    sector.clear();
    EXPECT_TRUE(sector.rewardPrototypes().empty());
}

} // namespace
} // namespace wsp
