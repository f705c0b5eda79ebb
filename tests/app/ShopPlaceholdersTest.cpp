/*
 * Exercises two placeholder controllers directly, without a start-up run. Each purchase case gives
 * a fresh user 1000 cash, makes one attempt, and reads the outcome from the recorded callbacks and
 * the balance left. The segmentation test parses three price tables and looks up four names, one
 * of them without a table.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/placeholders/PlaceholderPurchaseController.h"
#include "app/placeholders/PlaceholderSegmentationController.h"
#include "core/PurchaseQueueElement.h"
#include "data/TurnsPurchasePrices.h"
#include "data/TurnsPurchasePrototype.h"
#include "data/UserData.h"
#include "data/UserMoneyData.h"

namespace wsp {
namespace {

// Makes modelKey() callable from the test, which needs the key as the first argument of
// increase().
struct Writer : ModelAccessLevel {
    using ModelAccessLevel::modelKey;
};

// Spending in-game money before the store exists: money that covers the price is taken and
// success is called at once; anything else fails, exactly one callback each time.
TEST(PlaceholderPurchase, PaysWhenTheMoneyCoversThePrice) {
    struct Case {
        const char* currency;
        std::int32_t price;
        bool succeeds;
        double cashAfter;
    };
    // A price equal to the balance still goes through and leaves 0, while 1001 is one too many.
    // The gems case fails although 10 would fit the cash, and -5 fails so that a purchase can't
    // add money.
    for (const Case& c : {Case{"cash", 300, true, 700}, Case{"cash", 1000, true, 0}, Case{"cash", 1001, false, 1000},
                          Case{"gems", 10, false, 1000}, Case{"cash", -5, false, 1000}}) {
        SCOPED_TRACE(std::string(c.currency) + " " + std::to_string(c.price));
        UserData user;
        user.getCash().increase(Writer::modelKey(), 1000, false);
        PlaceholderPurchaseController purchases(nullptr, &user);
        std::vector<std::string> calls;
        purchases.tryPurchaseSomething(std::make_shared<PurchaseQueueElement>(
            [&] { calls.push_back("success"); }, [&] { calls.push_back("fail"); },
            PurchaseQueueElement::Price{c.currency, c.price}, "moves", 5));
        // Comparing the whole list also catches a second callback, not just a wrong one.
        EXPECT_EQ(calls, std::vector<std::string>{c.succeeds ? "success" : "fail"});
        EXPECT_EQ(user.getCash().getValue(), c.cashAfter);
    }
}

TEST(PlaceholderSegmentation, AMissingPriceTableFallsBackToTheBasePrices) {
    TurnsPurchasePrototype prototype;
    prototype.readExternal(Value::parseJson(R"({"basePrice": {"ident": "basePrice"}, "midPrice": {"ident": "midPrice"},
                                               "highPrice": {"ident": "highPrice"}})"));
    // "cheapPrice" is not among the parsed tables, so its lookup must give the table whose ident
    // is "basePrice".
    for (const auto& [key, ident] : std::vector<std::pair<std::string, std::string>>{
             {"midPrice", "midPrice"}, {"highPrice", "highPrice"}, {"basePrice", "basePrice"}, {"cheapPrice", "basePrice"}}) {
        const auto table = PlaceholderSegmentationController::pricesNamed(prototype, key);
        ASSERT_TRUE(table);
        EXPECT_EQ(table->getIdent().value_or(""), ident) << key;
    }
}

} // namespace
} // namespace wsp
