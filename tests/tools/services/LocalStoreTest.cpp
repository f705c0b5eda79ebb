// The sandbox store of the services program and the desktop billing that speaks to it.
#include <gtest/gtest.h>

#include <httplib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ServicesServer.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/net/HttpClient.h"
#include "platform/store/LocalStoreBilling.h"
#include "platform/store/ReceiptVerifier.h"
#include "platform/testsupport/Drain.h"

namespace wsp {
namespace {

using services::ServicesServer;

// The catalogue is the game's own configuration in the source tree, so the product ids, prices and
// titles expected below change with that file.
const std::filesystem::path kConfig = std::filesystem::path(WISPENDALE_SOURCE_DIR) / "data" / "main_config.json";

// A test calls start() for a running store, or connect() alone to point the billing at some other
// address. The client is built on the queue, so the queue must be declared before it.
struct Store : ::testing::Test {
    testing::TempFolder state;
    ServicesServer server;
    MainThreadQueue queue;
    HttpClient http{queue};
    std::unique_ptr<LocalStoreBilling> billing;
    std::vector<InAppBilling::PurchaseReport> reports;

    void start() {
        server.setCatalogue(kConfig);
        std::string error;
        ASSERT_TRUE(server.start(state.path(), 0, &error)) << error;
        connect(server.storeURL());
    }
    void connect(const std::string& url) {
        // The old billing object is replaced together with its listener, so the listener has to be
        // set again or purchases would never reach reports.
        billing = std::make_unique<LocalStoreBilling>(http, url, nullptr);
        billing->setPurchaseListener([this](const InAppBilling::PurchaseReport& r) { reports.push_back(r); });
    }
    template <class F>
    bool until(F done) {
        // Answers arrive through the main-thread queue, so it is drained until the condition holds
        // or twenty seconds have passed.
        return testing::drainUntil(queue, done, std::chrono::milliseconds(20000));
    }
    // The return value of purchase only says that the request was taken; the outcome comes through
    // the listener. Clearing reports first makes front() belong to this purchase, and a time-out
    // gives a blank report instead of reading an empty list.
    InAppBilling::PurchaseReport buy(const std::string& id) {
        reports.clear();
        EXPECT_TRUE(billing->purchase(id, 1));
        EXPECT_TRUE(until([&] { return !reports.empty(); }));
        return reports.empty() ? InAppBilling::PurchaseReport{} : reports.front();
    }
    std::optional<InAppBilling::OwnedAnswer> owned() {
        std::optional<InAppBilling::OwnedAnswer> got;
        // The callback writes into a local variable, so the wait below has to come before the
        // function returns.
        EXPECT_TRUE(billing->getOwnedPurchases([&](InAppBilling::OwnedAnswer a) { got = std::move(a); }));
        EXPECT_TRUE(until([&] { return got.has_value(); }));
        return got;
    }
    // Two answers are involved: consume returning true means the request was sent, and ok in the
    // callback tells whether the product was really consumed.
    std::optional<bool> consume(const std::string& id) {
        std::optional<bool> got;
        EXPECT_TRUE(billing->consume(id, [&](bool ok, const std::string&) { got = ok; }));
        EXPECT_TRUE(until([&] { return got.has_value(); }));
        return got;
    }
    // Asks the validator directly over HTTP, without the billing. It answers "1" for an order the
    // store knows and "0" otherwise; "no answer" matches neither, so a dead server cannot pass as
    // a refusal.
    std::string validate(const std::string& order) {
        httplib::Client client("127.0.0.1", server.port());
        const auto res = client.Post(services::LocalStore::VALIDATOR_PATH, "store_data=" + order,
                                     "application/x-www-form-urlencoded");
        return res ? res->body : "no answer";
    }
    // Switches the running store through its own route, so one server can serve several cases in
    // turn.
    void mode(const std::string& m) {
        httplib::Client client("127.0.0.1", server.port());
        const auto res = client.Post("/store/mode", "mode=" + m, "application/x-www-form-urlencoded");
        ASSERT_TRUE(res && res->status == 200);
    }
};

TEST_F(Store, SellsTheCatalogueWithSignedReceiptsAndSellsAnOwnedProductOnlyOnceConsumed) {
    start();
    std::optional<InAppBilling::ProductsAnswer> products;
    ASSERT_TRUE(billing->getProducts({"wispendale.cash.small", "wispendale.cash.large", "unknown"},
                                     [&](InAppBilling::ProductsAnswer a) { products = std::move(a); }));
    ASSERT_TRUE(until([&] { return products.has_value(); }));
    ASSERT_TRUE(products->ok);
    // Three ids were asked for and two come back: an id missing from the catalogue is left out and
    // does not fail the whole answer.
    ASSERT_EQ(products->products.size(), 2u);
    EXPECT_EQ(products->products[0].id, "wispendale.cash.small");
    EXPECT_DOUBLE_EQ(products->products[0].price, 4.99);
    EXPECT_DOUBLE_EQ(products->products[1].price, 55);
    // The purchase sheet shows the description: the pack's English title, never the product id.
    EXPECT_EQ(products->products[0].rawDescription, "Handful");
    EXPECT_EQ(products->products[1].rawDescription, "Chest");

    const InAppBilling::PurchaseReport bought = buy("wispendale.cash.small");
    ASSERT_FALSE(bought.failed);
    ASSERT_EQ(bought.purchases.size(), 1u);
    const InAppBilling::Purchase& p = bought.purchases[0];
    EXPECT_EQ(p.state, "purchased");
    // Verification uses only the store's public key, as a client would, and covers both the fresh
    // receipt and the one listed later as owned.
    const ReceiptVerifier verifier(server.store().publicKey());
    EXPECT_TRUE(verifier.verify(p.receipt, p.signature));
    std::string changed = p.receipt;
    // Flips one bit in the middle of the receipt. The length stays the same, so only the signature
    // can reveal the change.
    changed[changed.size() / 2] ^= 1;
    EXPECT_FALSE(verifier.verify(changed, p.signature));
    EXPECT_EQ(validate(p.orderId), "1");
    EXPECT_EQ(validate("LOCAL.unknown"), "0");
    EXPECT_EQ(validate(""), "0");

    // Owned and not consumed: listed, and refused with "7" until consumed.
    auto list = owned();
    ASSERT_TRUE(list && list->ok);
    ASSERT_EQ(list->purchases.size(), 1u);
    EXPECT_EQ(list->purchases[0].orderId, p.orderId);
    EXPECT_TRUE(verifier.verify(list->purchases[0].receipt, list->purchases[0].signature));
    EXPECT_EQ(buy("wispendale.cash.small").errorCode, "7");
    EXPECT_EQ(consume("wispendale.cash.small"), std::optional<bool>(true));
    // The first consume ended the ownership, so a second one finds nothing to consume and answers
    // false.
    EXPECT_EQ(consume("wispendale.cash.small"), std::optional<bool>(false));
    EXPECT_TRUE(owned()->purchases.empty());
    // Once consumed, the product can be sold again, which adds the second order to the ledger.
    EXPECT_EQ(buy("wispendale.cash.small").purchases.at(0).state, "purchased");
    EXPECT_EQ(buy("not.in.catalogue").errorCode, "4");

    // A restart keeps the key and the ledger.
    const std::string key = server.store().publicKey();
    server.stop();
    ServicesServer again;
    again.setCatalogue(kConfig);
    std::string error;
    ASSERT_TRUE(again.start(state.path(), 0, &error)) << error;
    EXPECT_EQ(again.store().publicKey(), key);
    // Two orders, for the two completed sales: the attempts refused with "7" and "4" left no
    // entry, and consuming the first did not remove its order.
    EXPECT_EQ(again.store().orders().size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(state.path() / "store_key.pem"));
    // Masks the mode with the rights of group and others; the private key file must grant them
    // none.
    EXPECT_EQ(std::filesystem::status(state.path() / "store_key.pem").permissions() &
                  (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST_F(Store, TestSwitchesCancelDeferAndFail) {
    start();
    struct Case {
        const char* mode;
        const char* state;
        const char* code;
    };
    // Cancelling and deferring are reported as a purchase with its own state, while a failure is
    // reported by its error code.
    for (const Case& c : std::vector<Case>{{"cancel", "cancelled", ""}, {"defer", "deferred", ""}, {"fail", "", "7"}}) {
        SCOPED_TRACE(c.mode);
        mode(c.mode);
        const InAppBilling::PurchaseReport r = buy("wispendale.cash.medium");
        EXPECT_EQ(r.errorCode, c.code);
        // The failing case expects no state and skips this check, because at(0) throws when the
        // report holds no purchase.
        if (*c.state) {
            EXPECT_EQ(r.purchases.at(0).state, c.state);
        }
    }
    // None of the three outcomes is a sale, so the ledger must stay empty.
    EXPECT_TRUE(server.store().orders().empty());
}

TEST_F(Store, WithoutTheServicesEveryCallFailsSoftly) {
    {
        // This server lives only inside the block. Once it is destroyed, the billing keeps an
        // address where nothing answers.
        ServicesServer gone;
        std::string error;
        ASSERT_TRUE(gone.start(state.path(), 0, &error));
        connect(gone.storeURL());
    }
    std::optional<bool> setup;
    // The call itself is still accepted and returns true; the failure arrives later through the
    // callback, as it does for the purchases and consumes below.
    ASSERT_TRUE(billing->setup("key", [&](bool ok) { setup = ok; }));
    ASSERT_TRUE(until([&] { return setup.has_value(); }));
    EXPECT_FALSE(*setup);
    EXPECT_TRUE(buy("wispendale.cash.small").failed);
    EXPECT_EQ(consume("wispendale.cash.small"), std::optional<bool>(false));
    EXPECT_FALSE(owned()->ok);

    connect("");
    // Here the refusal is immediate: the calls return false, so there is no callback to wait for,
    // unlike with the stopped server above.
    EXPECT_FALSE(billing->isSupported());
    EXPECT_FALSE(billing->purchase("wispendale.cash.small", 1));
    EXPECT_FALSE(billing->getOwnedPurchases([](InAppBilling::OwnedAnswer) {}));
}

// Feeds text straight to the parsers, so no server or queue is needed.
TEST(StoreAnswers, WhatTheStoreDoesNotSendIsRefused) {
    struct Case {
        const char* text;
        bool read;
    };
    // An error answer counts as readable, because it is a proper reply from the store. A purchase
    // needs its state, order, receipt and signature, and must name the product asked for, which is
    // "a" in every row.
    for (const Case& c : std::vector<Case>{
             {R"({"purchases":[{"state":"purchased","productId":"a","orderId":"o","receipt":"r","signature":"s"}]})", true},
             {R"({"error":"7","message":"owned"})", true},
             {R"({"purchases":[{"state":"purchased","productId":"b"}]})", false}, // another product
             {R"({"purchases":[]})", false},
             {R"({"purchases":[{"productId":"a"}]})", false},
             {R"({"purchases":"x"})", false},
             {"not json", false},
             {"", false},
             {"[1,2]", false}}) {
        EXPECT_EQ(LocalStoreBilling::parseReport(c.text, "a").has_value(), c.read) << c.text;
    }
    EXPECT_FALSE(LocalStoreBilling::parseProducts("{").has_value());
    // Bad entries are dropped one by one and the rest kept: b has a price that is no number, c has
    // a negative one, so only a remains.
    const auto products = LocalStoreBilling::parseProducts(
        R"({"products":[{"id":"a","currency":"USD","price":1},{"id":"b","price":"x"},{"id":"c","currency":"USD","price":-1}]})");
    ASSERT_TRUE(products);
    ASSERT_EQ(products->products.size(), 1u);
}

} // namespace
} // namespace wsp
