/*
 * Checks how a segmentation controller turns the segments of a configuration into prices, level
 * postfixes, the video advert switch and bank packs. A test builds a SegmentationWorld, mostly
 * from a JSON text, hands its system and services to a controller, and compares what the getters
 * answer. The choice is made in init() and then holds for that controller, so whatever a condition
 * looks at, such as cash or the last save, has to be set before it. The world is declared ahead of
 * the controller and therefore outlives it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/support/LogCapture.h"
#include "data/BoosterPackPrototype.h"
#include "data/SubTypedQuantityData.h"
#include "data/TurnsPurchasePrices.h"
#include "data/bank/BankPackProto.h"
#include "services/segmentation/SegmentationWorld.h"

namespace wsp::test {
namespace {

// Keeps the order of the packs, so a comparison covers their sequence as well as their prices; an
// empty list gives an empty result.
std::vector<double> packPrices(const std::vector<std::shared_ptr<BoosterPackPrototype>>& packs) {
    std::vector<double> prices;
    for (const auto& pack : packs) prices.push_back(pack->getPriceValue());
    return prices;
}

std::vector<std::string> bankIdents(const std::vector<std::shared_ptr<BankPackProto>>& packs) {
    std::vector<std::string> idents;
    for (const auto& pack : packs) idents.push_back(pack->getUniqueIdent());
    return idents;
}

// With no segment chosen every answer comes from the balance and the prototypes, before init and
// after it alike; the bank, which needs a list, gets the first pack set.
TEST(SegmentationController, WithoutSegmentsEveryAnswerIsTheConfigurationsOwn) {
    // The one segment asks for more cash than this world has, so this covers a list in which
    // nothing matches, while the other kinds have no list at all.
    SegmentationWorld w(R"({"videoad": {"segments": [{"conditions": "cash>100000", "return": "false"}]}})");
    SegmentationController segmentation(&w.system, w.services());
    // The same controller is asked in both rounds, and init() runs only at the start of the
    // second.
    for (bool inited : {false, true}) {
        SCOPED_TRACE(inited ? "after init" : "before init");
        if (inited) segmentation.init();
        EXPECT_EQ(segmentation.getLevelPostfix("001"), "");
        EXPECT_EQ(segmentation.getWheelOfFortunePrice()->getValue(), 700);
        EXPECT_TRUE(segmentation.getVideoADEnabled());
        ASSERT_TRUE(segmentation.getTurnsPurchasePrices());
        // value_or turns a missing ident into an empty string, so the check fails with a readable
        // message where value() would throw.
        EXPECT_EQ(segmentation.getTurnsPurchasePrices()->getIdent().value_or(""), "basePrice");
        EXPECT_EQ(packPrices(segmentation.getBoostersPurchasePrice("1")), std::vector<double>{1200});
        EXPECT_TRUE(segmentation.getBoostersPurchasePrice("9").empty());
        ASSERT_TRUE(segmentation.getStartBoostersPurchasePrice("1"));
        EXPECT_EQ(segmentation.getStartBoostersPurchasePrice("1")->getPriceValue(), 800);
        // An unknown start booster gives null, whereas an unknown booster gives an empty list two
        // checks earlier; callers have to test the pointer.
        EXPECT_FALSE(segmentation.getStartBoostersPurchasePrice("9"));
        LogCapture logs;
        const auto packs = segmentation.getBankPack();
        EXPECT_EQ(bankIdents(packs), std::vector<std::string>{"pack_1"});
        ASSERT_EQ(packs.size(), 1u);
        EXPECT_EQ(packs[0]->rewardsCollection().size(), 1u) << "the stand-in packs are initialised too";
    }
}

TEST(SegmentationController, WithoutAnyPackSetTheBankGetsAnEmptyList) {
    SegmentationWorld w;
    // Empties the bank data before the controller is built, so there is no first pack set to fall
    // back on.
    w.main.set("bankData", Value::object());
    SegmentationController segmentation(&w.system, w.services());
    segmentation.init();
    LogCapture logs;
    EXPECT_TRUE(segmentation.getBankPack().empty());
    EXPECT_TRUE(logs.contains("no bank segment chosen"));
}

// The chosen segments answer; a return key the configuration lacks falls back where the caller
// needs an answer (the moves table) and is empty where an empty answer is safe (a booster).
TEST(SegmentationController, TheChosenSegmentsAnswerAndMissingKeysHaveDefaults) {
    // wheel and turns are the keys that the segments return, spin and table what must come out. In
    // the second row neither key is configured: the spin then costs 0, while the moves fall back
    // to "basePrice".
    struct Case {
        const char* wheel;
        double spin;
        const char* turns;
        const char* table;
    } cases[] = {
        {"spinPriceHigh", 900, "midPrice", "midPrice"},
        {"spinPriceGone", 0, "cheapPrice", "basePrice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wheel);
        // An empty condition always holds. In the bank list the first segment asks for over a
        // million in cash and fails, so the choice passes to the second, "rich".
        SegmentationWorld w(std::string(R"({
          "levels": {"segments": [{"conditions": "", "return": "b", "levels": "001,002"}]},
          "wheel": {"segments": [{"conditions": "", "return": ")") + c.wheel + R"("}]},
          "videoad": {"segments": [{"conditions": "", "return": "false"}]},
          "turns": {"segments": [{"conditions": "", "return": ")" + c.turns + R"("}]},
          "boosters": {"segments": [{"conditions": "", "return": "packsHigh"}]},
          "startBoosters": {"segments": [{"conditions": "", "return": "packHigh"}]},
          "bank": {"segments": [{"conditions": "cash>1000000", "return": "default"}, {"conditions": "", "return": "rich"}]}})");
        SegmentationController segmentation(&w.system, w.services());
        segmentation.init();
        // The postfix is an underscore and the segment's return value, given only to the levels
        // that the segment lists: "002" is among them, "003" is not.
        EXPECT_EQ(segmentation.getLevelPostfix("002"), "_b");
        EXPECT_EQ(segmentation.getLevelPostfix("003"), "");
        EXPECT_EQ(segmentation.getWheelOfFortunePrice()->getValue(), c.spin);
        EXPECT_FALSE(segmentation.getVideoADEnabled());
        ASSERT_TRUE(segmentation.getTurnsPurchasePrices());
        EXPECT_EQ(segmentation.getTurnsPurchasePrices()->getIdent().value_or(""), c.table);
        EXPECT_EQ(packPrices(segmentation.getBoostersPurchasePrice("1")), (std::vector<double>{1500, 2500}));
        EXPECT_TRUE(segmentation.getBoostersPurchasePrice("2").empty()) << "a booster without the list";
        EXPECT_EQ(segmentation.getStartBoostersPurchasePrice("1")->getPriceValue(), 999);
        // With a segment chosen, a start booster without a price is an empty pack of size 0 and
        // price 0, not null as in the case without segments.
        const auto empty = segmentation.getStartBoostersPurchasePrice("2");
        ASSERT_TRUE(empty);
        EXPECT_EQ(empty->getSize(), 0);
        EXPECT_EQ(empty->getPriceValue(), 0);
        EXPECT_EQ(bankIdents(segmentation.getBankPack()), (std::vector<std::string>{"rich_1", "rich_2", "rich_3"}));
        EXPECT_EQ(segmentation.bankNameForCheatCV(), Value("rich"));
    }
}

// "last_online" counts from the profile's last save before this launch; a new player, who has
// none, is 0 days away.
TEST(SegmentationController, TheLoginReferenceIsTheLastSaveOrNowForANewPlayer) {
    // saveDaysAgo of 0 marks the new player, for whom no save is written. The expected dates place
    // now at day 100, so a save ten days back gives day 90.
    struct Case {
        double saveDaysAgo;
        double lastLoginDate;
        bool away;
    } cases[] = {{10, 90 * DAY, true}, {0, 100 * DAY, false}};
    for (const Case& c : cases) {
        SegmentationWorld w(R"({"levels": {"segments": [{"conditions": "last_online>=3", "return": "away", "levels": "001"}]}})");
        if (c.saveDaysAgo > 0) w.user().setSaveDate(ProfileWriter::key(), w.now - c.saveDaysAgo * DAY);
        SegmentationController segmentation(&w.system, w.services());
        segmentation.init();
        // Day 100 less day 90 is 10, which meets "last_online>=3"; for the new player the
        // difference is 0 and the level keeps its plain name.
        EXPECT_EQ(segmentation.lastLoginDate(), c.lastLoginDate);
        EXPECT_EQ(segmentation.getLevelPostfix("001"), c.away ? "_away" : "");
    }
}

TEST(SegmentationController, TheAnswersStayFixedWithinALaunch) {
    // Both conditions hold at the start, with 500 in cash and no payment, so the first init()
    // picks the higher spin price and the middle table.
    SegmentationWorld w(R"({"wheel": {"segments": [{"conditions": "cash<1000", "return": "spinPriceHigh"}]},
                          "turns": {"segments": [{"conditions": "payments==0", "return": "midPrice"}]}})");
    w.setCash(500);
    SegmentationController segmentation(&w.system, w.services());
    segmentation.init();
    // From here on neither condition would hold: 5000 is not below 1000, and a payment is added.
    // The clock moves on by 30 days as well.
    w.setCash(5000);
    w.user().getStatisticData().addPaymentQuantityInCent(ProfileWriter::key(), 499);
    w.now += 30 * DAY;
    // A second init() on the same controller must leave the choice alone, so the old answers are
    // expected in spite of the changed profile.
    segmentation.init();
    EXPECT_EQ(segmentation.getWheelOfFortunePrice()->getValue(), 900);
    EXPECT_EQ(segmentation.getTurnsPurchasePrices()->getIdent().value_or(""), "midPrice");
    // The next launch chooses again.
    SegmentationController next(&w.system, w.services());
    // The segmentation data is read anew before init(), so the second controller starts from the
    // configuration and not from what the first one chose.
    w.segmentation().readExternal(w.main["segmentation"]);
    next.init();
    // Judged by the changed profile no segment matches, which brings back the defaults of the
    // first test: 700 for a spin and "basePrice" for the moves.
    EXPECT_EQ(next.getWheelOfFortunePrice()->getValue(), 700);
    EXPECT_EQ(next.getTurnsPurchasePrices()->getIdent().value_or(""), "basePrice");
}

} // namespace
} // namespace wsp::test
