// The rules of one sale: the audience by purchase count, the random and configured rewards, a
// fixed start and its window, the bought-out sale, the delayed activation and the withdrawal by
// purchase count.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/support/LogCapture.h"
#include "data/sales/SalePrototype.h"
#include "store/sales/SalesFixture.h"

namespace wsp {
namespace {

using test::HOUR;
using test::sale;
using test::T0;

// Opens the protected readiness test.
class ProbeItem : public SaleItemController {
public:
    using SaleItemController::SaleItemController;
    using SaleItemController::readyToStart;
};

using Fixture = test::SalesFixtureOf<UserData, ProbeItem>;

// Hands a test the registered item with readyToStart() open to it. Both casts hold because this
// fixture's makeItem builds a ProbeItem for a sale and item() merely lends it as const. A missing
// item throws, so a wrong ident ends the test with its name instead of a null dereference.
ProbeItem& probe(Fixture& f, const std::string& ident) {
    const SaleItemController* item = f.item(ident);
    if (item == nullptr) throw std::logic_error("no registered item " + ident);
    return const_cast<ProbeItem&>(static_cast<const ProbeItem&>(*item));
}

// "Actual" is read here as still registered after the launch and its first frame, "ready" as
// allowed to start now. A row that is actual but not ready is a sale that stays listed and may not
// start yet.
TEST(SaleItemController, AudienceByPurchaseCountForActualAndReady) {
    struct Case {
        int t;
        const char* condition; // nullptr: none
        int n;
        bool actual, ready;
    };
    // A count of -1 sets no limit. Without a condition and with t = 2, two purchases are ready,
    // one is held back and three drop the sale. "<" with t = 2 is ready at 1, held at 2 and
    // dropped at 3; ">" is held at 2 and ready at 3. The "=" rows expect no limit, even for t = 0
    // with 9 purchases.
    const std::vector<Case> cases = {
        {-1, nullptr, 5, true, true}, {-1, "<", 5, true, true},  {0, nullptr, 0, true, true}, {0, nullptr, 1, false, false},
        {0, "<", 0, true, true},      {0, "<", 1, false, false}, {0, ">", 3, true, true},     {2, nullptr, 2, true, true},
        {2, nullptr, 1, true, false}, {2, nullptr, 3, false, false}, {2, "<", 1, true, true}, {2, "<", 2, true, false},
        {2, "<", 3, false, false},    {2, ">", 3, true, true},   {2, ">", 2, true, false},    {2, "=", 9, true, true},
        {0, "=", 9, true, true},
    };
    for (const Case& c : cases) {
        Fixture f;
        // The purchases come before the launch, so the count already stands when the controller
        // first judges its sales.
        for (int i = 0; i < c.n; ++i) f.purchase();
        // A second sale that is always actual keeps the controller up when the probed one is not.
        std::string fields = R"("transactionCount": )" + std::to_string(c.t);
        if (c.condition != nullptr) fields += R"(, "qualifyingCondition": ")" + std::string(c.condition) + "\"";
        f.launch({sale("probe", "real", fields), sale("other", "virtual")});
        const std::string where = "t=" + std::to_string(c.t) + " cond=" + (c.condition ? c.condition : "none") +
                                  " n=" + std::to_string(c.n);
        const SaleItemController* registered = f.item("probe");
        // A wrong row leaves the whole test here, because readyToStart() can be asked only of an
        // item that is there.
        ASSERT_EQ(registered != nullptr, c.actual) << where;
        if (registered != nullptr) {
            EXPECT_EQ(probe(f, "probe").readyToStart(), c.ready) << where;
        }
    }
}

// The 1000 tickets lie in order: draws of 0.1 and 0.2 fall among the first 366, 0.5 among the next
// 325 (up to 691) and 0.95 among the last 309. Two draws of one subtype become one reward of value
// 2; two subtypes stay two rewards of value 1.
TEST(SaleItemController, RandomRewardsOfOneSubtypeMergeAndPrecedeTheConfiguredOnes) {
    struct Case {
        std::vector<double> draws;
        std::vector<std::string> expected; // subtype x value, in order
    };
    // Tickets: 366 of the first start booster, 325 of the second, 309 of the third.
    const std::vector<Case> cases = {
        {{0.1, 0.2}, {"start_booster 1 x2", "cash  x500"}},
        {{0.1, 0.5}, {"start_booster 1 x1", "start_booster 2 x1", "cash  x500"}},
        {{0.95, 0.95}, {"start_booster 3 x2", "cash  x500"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        // Queued before the launch, since the rewards are read straight after it; with an empty
        // queue the fixture would draw from its seeded generator instead.
        f.draws.assign(c.draws.begin(), c.draws.end());
        f.launch({sale("s", "real", R"("rewardRandomBoosterCount": 2, "reward_ids": ["cash_500", "no_such_reward"])")});
        std::vector<std::string> got;
        for (const auto& reward : f.item("s")->proto()->rewardPrototypes()) {
            // A reward without a subtype gives an empty string, hence the two blanks in "cash
            // x500".
            got.push_back(reward->getType().value_or("") + " " + reward->getSubtype().value_or("") + " x" +
                          std::to_string(static_cast<int>(reward->getValue())));
        }
        EXPECT_EQ(got, c.expected);
        // The drawn copies are the sale's own: the configured start booster keeps its value.
        EXPECT_EQ(f.rewards.getByIdent("start_booster_1_1")->getValue(), 1);
    }
}

TEST(SaleItemController, UnknownRewardAndProductIdentsAreDroppedAndLoggedAsErrorsWhenDebugging) {
    for (const bool debug : {false, true}) {
        test::LogCapture log;
        Fixture f;
        // launch() copies the flag into the services, so a later change would not reach this
        // controller.
        f.debug = debug;
        // The unknown idents sit in three places: the sale's rewards, its products and the rewards
        // of the known product p1. What is known beside them has to survive.
        f.launch({sale("t", "thematic", R"("reward_ids": ["gone"], "saleProductPrototypeIdents": ["p1", "p_gone"])")},
                 R"("saleProductPrototype": [{"ident": "p1", "productType": "real", "reward_ids": ["booster_1_1", "gone_too"]}])");
        const auto& proto = *f.item("t")->proto();
        EXPECT_TRUE(proto.rewardPrototypes().empty());
        ASSERT_EQ(proto.saleProductPrototype().size(), 1u);
        ASSERT_EQ(proto.saleProductPrototype()[0]->rewardPrototypes().size(), 1u);
        EXPECT_EQ(proto.saleProductPrototype()[0]->rewardPrototypes()[0]->getIdent(), "booster_1_1");
        EXPECT_EQ(log.contains("ERROR :: reward proto with id = gone not found"), debug);
        EXPECT_EQ(log.contains("ERROR :: reward proto with id = gone_too not found"), debug);
        EXPECT_EQ(log.contains("ERROR :: sale product proto with id = p_gone not found"), debug);
    }
}

TEST(SaleItemController, FixedStartIsActualBeforeReadyForItsWindowThenGoneWithItsMarks) {
    Fixture f;
    const double start = T0 + 10 * HOUR;
    // The window runs from 10 to 15 hours after T0.
    f.launch({sale("fixed", "thematic", R"("startServerTime": )" + std::to_string(start) + R"(, "maxHoursCountWhenCanStart": 5)"),
              sale("keep", "virtual")});
    ProbeItem& item = probe(f, "fixed");
    // Listed as bought, so not offered, but its marks stay while its window lies ahead.
    f.user.getPurchasedSaleIdents() = {"fixed", "other_ident"};
    EXPECT_FALSE(item.isActual());
    f.user.getPurchasedSaleIdents() = {"other_ident"};
    EXPECT_TRUE(item.isActual());
    EXPECT_FALSE(item.readyToStart()) << "before its start";
    // The server clock alone moves in this test; the game clock stays at T0, so the fixed start is
    // measured on server time.
    f.server = start;
    EXPECT_TRUE(item.readyToStart());
    f.server = start + 4.9 * HOUR;
    EXPECT_TRUE(item.readyToStart());
    f.user.getPurchasedSaleIdents() = {"fixed", "other_ident"};
    // The end does not belong to the window: 4.9 hours after the start is inside, exactly 5 is
    // outside.
    f.server = start + 5 * HOUR;
    EXPECT_FALSE(item.isActual());
    EXPECT_EQ(f.user.getPurchasedSaleIdents(), std::vector<std::string>{"other_ident"}) << "its marks are removed";
}

TEST(SaleItemController, BoughtOutThematicSaleLosesItsMarksOnceThenIsOfferedAgain) {
    Fixture f;
    f.launch({sale("autumn", "thematic", R"("saleProductPrototypeIdents": ["a1", "a2"])"), sale("keep", "virtual")},
             R"("saleProductPrototype": [{"ident": "a1"}, {"ident": "a2"}])");
    f.showComponent();
    f.frame();
    ASSERT_EQ(f.running("thematic"), "autumn");
    // The window bought both products, listed the sale and cleared the record (start 0).
    f.user.getPurchasedSaleIdents() = {"a1", "x", "a2", "autumn"};
    f.controller->resetUserSaleDataByType("thematic");
    // The ident is put back after the reset, so that isActual() has something to clear.
    f.record("thematic")->setSaleIdent(test::SaleWriter::key(), std::string("autumn"));
    ProbeItem& item = probe(f, "autumn");
    // Asking is what cleans up: this call answers no, drops a1, a2 and autumn from the list and
    // clears the record's ident. The second call below finds no marks and answers yes, so the
    // order of these checks matters.
    EXPECT_FALSE(item.isActual());
    EXPECT_EQ(f.record("thematic")->getSaleIdent(), std::nullopt);
    EXPECT_EQ(f.user.getPurchasedSaleIdents(), std::vector<std::string>{"x"});
    EXPECT_TRUE(item.isActual());

    // A later run, past the cool-down, may start it again.
    f.pass(73);
    // launch() keeps the user, so the record carries over; the 73 hours passed exceed the 72 hours
    // of cool-down that sale() sets by default.
    f.launch({sale("autumn", "thematic", R"("saleProductPrototypeIdents": ["a1", "a2"])"), sale("keep", "virtual")},
             R"("saleProductPrototype": [{"ident": "a1"}, {"ident": "a2"}])");
    f.showComponent();
    EXPECT_EQ(f.running("thematic"), "autumn");
}

TEST(SaleItemController, DelayedActivationAfterAWithdrawalDoesNothing) {
    for (const bool withdraw : {false, true}) {
        Fixture f;
        f.launch({sale("late", "real", R"("activateDelayByFrame": 5, "triggers": [
                      {"type": "openComponent", "value": "component_map_travel"},
                      {"type": "changeTransactionCount", "value": 0}])"),
                  sale("keep", "virtual", R"("minimal_level": 3)")});
        // Dispatched directly, because showComponent() would also step a frame and shift the count
        // below.
        f.components.dispatchEventWith("componentShow", false, Value::object({{"name", "component_map_travel"}}));
        f.frame(2);
        // The frames add up to 2 + 4 = 6, past the delay of 5, so this purchase falls between the
        // trigger and the activation.
        if (withdraw) f.purchase();
        f.frame(4);
        EXPECT_EQ(f.running("real").has_value(), !withdraw);
        EXPECT_EQ(f.item("late") != nullptr, !withdraw);
    }
}

TEST(SaleItemController, PurchaseCountTriggerOfZeroWithdrawsAtTheFirstPurchaseOrAtOnce) {
    for (const int before : {0, 1}) {
        Fixture f;
        for (int i = 0; i < before; ++i) f.purchase();
        f.launch({sale("s", "real", R"("triggers": [{"type": "changeTransactionCount", "value": 0}])"),
                  sale("keep", "virtual")});
        f.frame();
        // With one purchase made beforehand the count is already above 0, so the sale is gone
        // before anything is bought in this run.
        EXPECT_EQ(f.item("s") != nullptr, before == 0) << before;
        f.purchase();
        f.frame();
        EXPECT_EQ(f.item("s"), nullptr) << before;
        EXPECT_FALSE(f.controller->takenDown()) << "the other sale stays";
    }
}

} // namespace
} // namespace wsp
