/*
 * Checks how segment conditions are parsed and tested against a player, how the first matching
 * segment of a category is chosen, and how results and bank packs load their data. Single
 * conditions go through segment() and holds(), which skip the category lists. The other tests put
 * a "segmentation" section into a SegmentationWorld, set the cash and run init() with a context.
 * Choice and loading happen in that init(), so results are read after it.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/support/LogCapture.h"
#include "data/BoosterPackPrototype.h"
#include "data/RewardPrototype.h"
#include "data/bank/BankPackProto.h"
#include "services/segmentation/BankResultData.h"
#include "services/segmentation/LevelsResultData.h"
#include "services/segmentation/SegmentData.h"
#include "services/segmentation/VideoadResultData.h"
#include "services/segmentation/SegmentationWorld.h"

namespace wsp::test {
namespace {

// Serves as the result factory for segments made outside a category. The condition tests never
// look at the result, so its type only has to accept the return value "true".
std::unique_ptr<IResultData> video() { return std::make_unique<VideoadResultData>(); }

// Reads a segment the way a file entry would be read, so a malformed condition throws from here
// and no segment is returned.
std::unique_ptr<SegmentData> segment(const std::string& conditions) {
    auto made = std::make_unique<SegmentData>(video);
    made->readExternal(Value::object({{"conditions", conditions}, {"return", "true"}}));
    return made;
}

// The player of a case: cash, payments in cents, and the dates that count from the server clock
// (days before now; none for a date never set).
struct Player {
    // The case table fills these fields by position, so their order is part of the table: {10, 0,
    // 0, 45} means 10 cash, no payments, no days since login and 45 days poor.
    std::int32_t cash = 0;
    double payments = 0;
    double daysSinceLogin = 0;
    double daysPoor = 0;
    // Here 0 is a real value, a purchase made just now, so "never" needs a negative number. In
    // daysPoor 0 itself means never.
    double hoursSinceMoves = -1;
};

// Each call builds a fresh world, so no profile state passes from one case to the next.
bool holds(const std::string& conditions, const Player& p) {
    SegmentationWorld w;
    w.setCash(p.cash);
    w.user().getStatisticData().addPaymentQuantityInCent(ProfileWriter::key(), p.payments);
    // Days become a date on the server clock: 45 days poor is stored as day 55, as `now` is day
    // 100. A date never set is stored as 0.
    w.user().setLastPoorTimer(ProfileWriter::key(), p.daysPoor > 0 ? w.now - p.daysPoor * DAY : 0);
    w.user().setLastTurnsPurchaseDate(ProfileWriter::key(), p.hoursSinceMoves >= 0 ? w.now - p.hoursSinceMoves * 3'600'000 : 0);
    return segment(conditions)->check(w.context(w.now - p.daysSinceLogin * DAY));
}

TEST(Segments, ConditionsHoldOnlyWhenEveryExpressionHolds) {
    // The cut threshold shows in "last_online>0.5" with 0.3 days: 0.5 becomes 0 and 0.3 > 0 holds.
    // In the same way "cash>99.9" is tested as cash > 99. The poor threshold of this world is 900,
    // so 1000 cash counts as not poor and 10 cash as poor.
    struct Case {
        const char* conditions;
        Player player;
        bool holds;
    } cases[] = {
        {"", {}, true},
        {"", {5000, 999, 40, 40, 1}, true},
        {"cash>=1000,payments==0", {1000, 0}, true},
        {"cash>=1000,payments==0", {999, 0}, false},
        {"cash>=1000,payments==0", {1000, 199}, false},
        // The threshold is cut to a whole number.
        {"last_online>0.5", {0, 0, 0.3}, true},
        {"last_online>0", {0, 0, 0.3}, true},
        {"last_online>0", {0, 0, 0}, false},
        {"cash>99.9", {100}, true},
        {"cash>99.9", {99}, false},
        {"cash<=99.9", {99}, true},
        {"cash!=100", {100}, false},
        {"cash<100", {100}, false},
        // A player at or above the poor threshold counts 0 days poor.
        {"no_pay<30", {1000, 0, 0, 0}, true},
        {"no_pay>30", {1000, 0, 0, 0}, false},
        {"no_pay>30", {10, 0, 0, 45}, true},
        {"no_pay>30", {10, 0, 0, 20}, false},
        {"hours_after_turns_purchase>24", {}, true},
        {"hours_after_turns_purchase>24", {0, 0, 0, 0, 30}, true},
        {"hours_after_turns_purchase>24", {0, 0, 0, 0, 2}, false},
        // The number in parentheses is kept and never tested.
        {"cash>10(3)", {20}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(holds(c.conditions, c.player), c.holds) << "'" << c.conditions << "' cash " << c.player.cash;
    }
}

TEST(Segments, AnExpressionThatCouldPutEveryPlayerIntoTheSegmentFailsReading) {
    // Among the rejected forms are blanks, a negative number, trailing letters, upper case,
    // unknown names and operators, and a missing comparison. 2147483648 is one above the largest
    // 32-bit integer. In the last entry a valid first expression does not save the unknown second
    // one.
    for (const char* conditions : {"cash >= 1000", "cash>=-5", "cash>=10abc", "CASH>100", "cahs>100", "cash=>100",
                                   "cash", "cash<>5", "cash>2147483648", "cash>99999999999", "payments==0,colour>1"}) {
        // A capture for each condition keeps the warning of an earlier one from satisfying the
        // check.
        LogCapture logs;
        EXPECT_THROW(segment(conditions), std::invalid_argument) << conditions;
        EXPECT_TRUE(logs.contains("***WARNING :: SEGMENTATION")) << conditions;
    }
    // The largest 32-bit value is still accepted, one below the rejected 2147483648. The parsed
    // parts lie in parallel lists, one entry for each expression.
    const auto largest = segment("cash<2147483647(12)");
    EXPECT_EQ(largest->targetValues(), std::vector<std::int32_t>{2147483647});
    EXPECT_EQ(largest->additionalDatas(), std::vector<std::int32_t>{12});
    EXPECT_EQ(largest->targetDataTypes(), std::vector<std::int32_t>{SegmentData::TARGET_DATA_TYPE_2});
    EXPECT_EQ(largest->conditions(), std::vector<std::int32_t>{SegmentData::CONDITION_TYPE_2});
    // An empty condition still yields one entry, with -1 for the absent number in parentheses.
    EXPECT_EQ(segment("")->additionalDatas(), std::vector<std::int32_t>{-1});
}

// A failing segment ends its category's reading: the segments before it stay, those after it go,
// and the other categories read as usual.
TEST(Segments, AReadingFailureKeepsTheSegmentsReadBeforeIt) {
    // The capture has to exist before the world, because the section is read in the world's
    // constructor.
    LogCapture logs;
    SegmentationWorld w(R"({
      "videoad": {"segments": [{"conditions": "cash>5000", "return": "false"}, {"conditions": "cash >= 1000", "return": "x"},
                               {"conditions": "", "return": "true"}]},
      "levels": {"segments": [{"conditions": "", "return": "b", "levels": "001"}, {"conditions": "", "return": "c"}]},
      "events": {"segments": [{"return": 2, "ids": "a"}]},
      "wheel": {"segments": [{"conditions": "", "return": "spinPriceHigh"}]},
      "colours": {"segments": []}})");
    // The blanks in "cash >= 1000" make the second segment fail. The third is well formed but
    // comes after it, so one segment is left.
    EXPECT_EQ(w.segmentation().videoad().length(), 1u);
    EXPECT_EQ(w.segmentation().levels().length(), 1u) << "a levels segment without \"levels\"";
    EXPECT_EQ(w.segmentation().events().length(), 0u) << "a segment without \"conditions\"";
    EXPECT_EQ(w.segmentation().wheel().length(), 1u);
    EXPECT_TRUE(logs.contains("colours")) << "a key that names no category";
}

TEST(Segments, OnlyTheFirstSegmentThatHoldsIsChosenAndLoaded) {
    SegmentationWorld w(R"({"bank": {"segments": [
      {"conditions": "cash>5000", "return": "default"}, {"conditions": "cash>100", "return": "rich"},
      {"conditions": "", "return": "default"}]}})");
    // With 500 cash the first condition fails and the second holds. The third would hold too, but
    // it comes later.
    w.setCash(500);
    // The context is a named variable because init() also writes to it: the name of the chosen
    // bank is read back from it at the end.
    SegmentationContext context = w.context();
    w.segmentation().init(context);
    SegmentsCollectionData& bank = w.segmentation().bank();
    ASSERT_EQ(std::dynamic_pointer_cast<SegmentData>(bank.at(1)), bank.currentSegment());
    // Both of these segments return "default", a set that exists and has a pack, so an empty list
    // shows that loading was not done rather than that nothing was found.
    for (std::uint32_t i : {0u, 2u}) {
        EXPECT_TRUE(dynamic_cast<BankResultData&>(*std::dynamic_pointer_cast<SegmentData>(bank.at(i))->result()).getPack().empty())
            << "segment " << i << " is not loaded";
    }
    // Two pack sets with the chosen id give their packs one after the other.
    std::vector<std::string> idents;
    for (const auto& pack : dynamic_cast<const BankResultData*>(bank.currentResult())->getPack()) {
        idents.push_back(pack->getUniqueIdent());
    }
    EXPECT_EQ(idents, (std::vector<std::string>{"rich_1", "rich_2", "rich_3"}));
    EXPECT_EQ(context.bankNameForCheatCV, Value("rich"));
}

TEST(Segments, TheResultsReadTheirReturnValueAsTheFileGivesIt) {
    SegmentationWorld w(R"({
      "levels": {"segments": [{"conditions": "", "return": "b", "levels": "level_12,level_40, level_7"}]},
      "videoad": {"segments": [{"conditions": "cash>100", "return": "true"}, {"conditions": "cash>50", "return": true},
                               {"conditions": "", "return": "TRUE"}]}})");
    // Each call runs init() again on the same world, so the segment is chosen anew for the new
    // cash. 200 meets the first condition, 60 the second, and 0 falls through to the last.
    const auto videoad = [&w](std::int32_t cash) {
        w.setCash(cash);
        SegmentationContext context = w.context();
        w.segmentation().init(context);
        return dynamic_cast<const VideoadResultData*>(w.segmentation().videoad().currentResult())->enabled();
    };
    EXPECT_TRUE(videoad(200));
    EXPECT_FALSE(videoad(60)) << "JSON true";
    EXPECT_FALSE(videoad(0)) << "\"TRUE\"";
    const auto* levels = dynamic_cast<const LevelsResultData*>(w.segmentation().levels().currentResult());
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->getPostfix("level_12"), "_b");
    EXPECT_EQ(levels->getPostfix("level_40"), "_b");
    EXPECT_EQ(levels->getPostfix("level_13"), "");
    // The list is split at commas without trimming, so the third ident is " level_7" with its
    // leading blank.
    EXPECT_EQ(levels->getPostfix("level_7"), "") << "a blank is part of the ident";
    EXPECT_EQ(levels->getPostfix(" level_7"), "_b");
}

TEST(BankPackProto, InitResolvesTheRewardIdentsAndSkipsUnknownOnes) {
    SegmentationWorld w;
    BankPackProto pack;
    pack.readExternal(Value::parseJson(R"({"id": "store_9", "uniqueIdent": "pack_9", "orderInMiniBank": 2, "title": "t",
                                          "isHit": true, "price": 4.99, "imageName": "pack_3",
                                          "rewardProtoIdents": ["cash_500", "gone", "cash_500"]})"));
    // The capture starts after the world is built and the pack is read, so the warning it finds
    // comes from pack.init().
    LogCapture logs;
    pack.init(&w.root);
    // Of three idents the unknown one is dropped and the repeated one is resolved twice, which
    // leaves two rewards.
    EXPECT_EQ(pack.rewardsCollection().size(), 2u);
    EXPECT_TRUE(logs.contains("WARNING ::: Not found bank reward 'gone'!"));
    EXPECT_EQ(pack.getPrice(), std::optional<double>(4.99));
    EXPECT_EQ(pack.getOrderInMiniBank(), 2);
    EXPECT_EQ(pack.toString(), "[BankPackProto id:store_9, hit:true, novice:false]");

    BankPackProto bare;
    bare.readExternal(Value::parseJson(R"({"uniqueIdent": "pack_0"})"));
    // A reward added by hand shows whether init() clears the collection when the pack has no
    // idents.
    bare.addRewardPrototype(std::make_shared<RewardPrototype>());
    bare.init(&w.root);
    EXPECT_EQ(bare.rewardsCollection().size(), 1u) << "no idents leave the rewards as they are";
    EXPECT_FALSE(bare.getPrice().has_value());
    EXPECT_EQ(bare.getOrderInMiniBank(), -1);
}

} // namespace
} // namespace wsp::test
