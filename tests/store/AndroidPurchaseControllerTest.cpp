// The real-money flow over a scripted store whose receipts are signed with a key made for the test.
#include "store/AndroidPurchaseController.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/IAppEventsController.h"
#include "core/IBankController.h"
#include "core/IStatisticController.h"
#include "core/IValidateController.h"
#include "data/UserData.h"
#include "data/UserMoneyData.h"
#include "data/UserStatisticData.h"
#include "data/bank/BankPackProto.h"
#include "data/bank/BankProductData.h"
#include "data/user/IUserController.h"
#include "platform/anim/Scheduler.h"
#include "platform/native/DialogService.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/store/ReceiptVerifier.h"
#include "platform/store/ScriptedBilling.h"

namespace wsp::test {
namespace {

struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

std::string base64(const unsigned char* data, std::size_t size) {
    std::string out(4 * ((size + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// An RSA-2048 key pair made once for the whole test program.
struct TestKey {
    TestKey() {
        key = EVP_RSA_gen(2048);
        unsigned char* der = nullptr;
        const int size = i2d_PUBKEY(key, &der);
        publicKey = base64(der, static_cast<std::size_t>(size));
        OPENSSL_free(der);
    }
    ~TestKey() { EVP_PKEY_free(key); }
    std::string sign(const std::string& text) const {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        std::size_t size = 0;
        EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key);
        EVP_DigestSign(ctx, nullptr, &size, reinterpret_cast<const unsigned char*>(text.data()), text.size());
        std::vector<unsigned char> signature(size);
        EVP_DigestSign(ctx, signature.data(), &size, reinterpret_cast<const unsigned char*>(text.data()), text.size());
        EVP_MD_CTX_free(ctx);
        return base64(signature.data(), size);
    }
    static const TestKey& get() {
        static const TestKey k;
        return k;
    }
    EVP_PKEY* key = nullptr;
    std::string publicKey;
};

InAppBilling::Purchase purchased(const std::string& order, const std::string& product) {
    InAppBilling::Purchase p;
    p.state = "purchased";
    p.orderId = order;
    p.productId = product;
    p.receipt = R"({"orderId":")" + order + R"(","productId":")" + product + R"(","purchaseToken":"tok-)" + order +
                R"(","purchaseTime":1})";
    p.signature = TestKey::get().sign(p.receipt);
    return p;
}

InAppBilling::PurchaseReport updated(std::vector<InAppBilling::Purchase> purchases) {
    InAppBilling::PurchaseReport r;
    r.purchases = std::move(purchases);
    return r;
}

// A profile store whose saves are "on disk" when the test says so.
struct Users : IUserController {
    explicit Users(UserData& user) : user(user) {}
    void saveUser() override { ++saves; }
    void saveUserAndThen(std::function<void()> written) override {
        ++saves;
        if (written) pendingWrites.push_back(std::move(written));
    }
    void writeAll() {
        auto writes = std::exchange(pendingWrites, {});
        for (auto& w : writes) w();
    }
    void deleteUser(std::function<void()>, std::function<void()>) override {}
    std::array<std::int32_t, 2> changeGodMoney(std::string_view type, std::int32_t delta, bool isFree) override {
        auto money = user.getMoneyDataBySubType(Writer::key(), type);
        return money ? money->increase(Writer::key(), delta, isFree) : std::array<std::int32_t, 2>{0, 0};
    }
    void addUnlimLifeTimer(double) override {}
    double calcTimeForNextLife() override { return 0; }
    void checkLives() override {}
    UserData& user;
    int saves = 0;
    std::vector<std::function<void()>> pendingWrites;
};

struct Statistics : BaseController, IStatisticController {
    Statistics() : BaseController(nullptr) {}
    void gameControllerInited() override {}
    void sendLoadingEvent(const std::string&) override {}
    void sendBoosterUsageEvent(const Value&) override {}
    void sendExtraEvent(Value record) override { steps.push_back(record["str2"].asString()); }
    void sendRealPurchaseEvent(const Value& data) override { realpurchases.push_back(data); }
    Value realPurchaseDataBuilder(const Value& data) override { return data; }
    std::vector<std::string> steps;
    std::vector<Value> realpurchases;
};

struct Validator : BaseController, IValidateController {
    Validator() : BaseController(nullptr) {}
    void validateRealPurchase(const Value& data, const std::string& store) override { reports.emplace_back(data, store); }
    std::vector<std::pair<Value, std::string>> reports;
};

// Two products: "store_small" (4.99 EUR, 500 cash, $4.99) and "store_free" without a dollar price.
struct Bank : BaseController, IBankController {
    Bank() : BaseController(nullptr) {
        add("bank_small", "store_small", 4.99, 500, 4.99);
        add("bank_nodollar", "store_nodollar", 1.99, 5500, std::nullopt);
    }
    void add(const std::string& ident, const std::string& id, double price, double quantity, std::optional<double> usd) {
        auto pack = std::make_shared<BankPackProto>();
        pack->setId(Writer::key(), id);
        pack->setUniqueIdent(Writer::key(), ident);
        if (usd) pack->setPrice(Writer::key(), *usd);
        auto product = std::make_shared<BankProductData>();
        product->setBankProto(Writer::key(), pack);
        product->setCurrencyAndPrice(Writer::key(), "EUR", price);
        product->setQuantity(Writer::key(), quantity);
        products[ident] = product;
        packs.push_back(pack);
    }
    std::shared_ptr<IBankProductData> getProductByUniqueIdent(const std::string& ident, bool) override {
        auto it = products.find(ident);
        return it != products.end() ? it->second : nullptr;
    }
    void loadExternalProducts(std::function<void()> done) override { done(); }
    std::map<std::string, std::shared_ptr<BankProductData>> products;
    std::vector<std::shared_ptr<BankPackProto>> packs;
};

struct Events : BaseController, IAppEventsController {
    Events() : BaseController(nullptr) {}
    void sendClickBtnOpenBank() override {}
    void sendLevelsAchieved(const std::string&) override {}
    void sendCompletedTutorial() override {}
    void sendInitiatedCheckout(const std::string& ident) override { checkouts.push_back(ident); }
    std::vector<std::string> checkouts;
};

struct Flow : ::testing::Test {
    Flow() {
        std::filesystem::create_directories(folder);
        config = std::make_unique<KeyValueStore>(folder, "WPDConfig");
        make();
    }
    ~Flow() override {
        controller.reset();
        config.reset();
        std::filesystem::remove_all(folder);
    }
    void make() {
        PurchaseController::Services s;
        s.user = &user;
        s.userController = &users;
        s.statistics = &statistics;
        s.scheduler = &scheduler;
        AndroidPurchaseController::BillingServices b;
        b.billing = [this]() -> InAppBilling* { return hasBilling ? &store : nullptr; };
        b.bank = [this] { return &bank; };
        b.packs = [this] { return bank.packs; };
        b.validate = [this] { return &validator; };
        b.appEvents = [this] { return &events; };
        b.config = [this] { return config.get(); };
        b.verifier = std::make_shared<ReceiptVerifier>(TestKey::get().publicKey);
        b.dialogs = &dialogs;
        b.alert = [this](const std::string& title, const std::string& message, const std::string& button) {
            alerts.push_back(title + "|" + message + "|" + button);
        };
        b.serverTime = [] { return 1.5e12; };
        controller.reset();
        controller = std::make_unique<AndroidPurchaseController>(nullptr, s, std::move(b));
    }
    void buy(const std::string& ident) {
        controller->purchaseProduct(ident, [this](bool ok) { outcomes.push_back(ok); });
    }
    void tick(double seconds) { scheduler.advanceTime(seconds); }
    // Answers the owned purchases with none, so the purchase itself is asked.
    void nothingOwned() { ASSERT_TRUE(store.answerOwned({true, {}, ""})); }
    Value queue() const { return config->get(AndroidPurchaseController::QUEUE_KEY); }
    double cash() { return user.getCash().getValue(); }
    const UserStatisticData& stats() { return user.getStatisticData(); }
    // Grants the purchase the store reports, writes the save and answers the consume.
    void completePurchase(const std::string& order, const std::string& product) {
        ASSERT_TRUE(store.report(updated({purchased(order, product)})));
        users.writeAll();
        ASSERT_TRUE(store.answerConsume(true));
    }

    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("wsp-android-purchase-" + std::to_string(::getpid()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<KeyValueStore> config;
    UserData user;
    Users users{user};
    Statistics statistics;
    Validator validator;
    Bank bank;
    Events events;
    ScriptedBilling store;
    ScriptedDialogService dialogs;
    Scheduler scheduler;
    bool hasBilling = true;
    std::vector<std::string> alerts;
    std::vector<bool> outcomes;
    std::unique_ptr<AndroidPurchaseController> controller;
};

TEST_F(Flow, UnsupportedBillingShowsOneAlertAndFailsAHundredthOfASecondLater) {
    struct Case {
        bool hasBilling, supported, payments;
    };
    for (const Case& c : std::vector<Case>{{false, true, true}, {true, false, true}, {true, true, false}}) {
        SCOPED_TRACE(std::to_string(c.hasBilling) + std::to_string(c.supported) + std::to_string(c.payments));
        hasBilling = c.hasBilling;
        store.supported = c.supported;
        store.payments = c.payments;
        alerts.clear();
        outcomes.clear();
        store.calls.clear();
        buy("bank_small");
        EXPECT_EQ(alerts, std::vector<std::string>{"connection_lost_window_title|connection_lost_window_text|"
                                                   "connection_lost_window_title"});
        EXPECT_TRUE(outcomes.empty());
        EXPECT_FALSE(dialogs.activityIndicatorShown());
        tick(0.009);
        EXPECT_TRUE(outcomes.empty());
        tick(0.002);
        EXPECT_EQ(outcomes, std::vector<bool>{false});
        EXPECT_TRUE(store.calls.empty());
    }
    EXPECT_GE(dialogs.activityIndicatorShows(), 1u);
}

TEST_F(Flow, APurchaseCreditsBooksSavesThenConsumesOnceOnDisk) {
    buy("bank_small");
    EXPECT_TRUE(dialogs.activityIndicatorShown());
    EXPECT_EQ(events.checkouts, std::vector<std::string>{"bank_small"});
    EXPECT_EQ(store.calls, std::vector<std::string>{"owned"});
    nothingOwned();
    EXPECT_EQ(store.calls.back(), "purchase:store_small");
    // The ident is on disk before the store is asked.
    EXPECT_EQ(KeyValueStore(folder, "WPDConfig").get(AndroidPurchaseController::QUEUE_KEY),
              Value(Value::Array{Value("bank_small")}));

    ASSERT_TRUE(store.report(updated({purchased("GPA.1", "store_small")})));
    EXPECT_EQ(cash(), 500);
    EXPECT_EQ(stats().getPaymentQuantity(), 499);
    EXPECT_EQ(stats().m_transactionCount(), 1);
    EXPECT_EQ(stats().m_grantedOrderIds(), std::vector<std::string>{"GPA.1"});
    EXPECT_EQ(stats().getLastRealPurchaseDate(), 1.5e12);
    EXPECT_EQ(queue(), Value(Value::Array{}));
    EXPECT_FALSE(dialogs.activityIndicatorShown());
    // Not consumed before the credit is written.
    EXPECT_EQ(store.calls.back(), "purchase:store_small");
    tick(0.011);
    EXPECT_EQ(outcomes, std::vector<bool>{true});

    users.writeAll();
    EXPECT_EQ(store.calls.back(), "consume:store_small");
    ASSERT_TRUE(store.answerConsume(true));
    EXPECT_EQ(store.calls.back(), "finish:store_small");
    EXPECT_TRUE(stats().m_grantedOrderIds().empty());

    ASSERT_EQ(statistics.realpurchases.size(), 1u);
    const Value& r = statistics.realpurchases[0];
    EXPECT_EQ(r["realpurchase_goods_id"].asString(), "bank_small");
    EXPECT_EQ(r["pack_id"].asString(), "store_small");
    EXPECT_DOUBLE_EQ(r["realpurchase_cash"].asNumber(), 4.99);
    EXPECT_EQ(r["currency"].asString(), "EUR");
    EXPECT_EQ(r["received_cash"].asNumber(), 500);
    EXPECT_EQ(r["realpurchase_count"].asNumber(), 1);
    EXPECT_DOUBLE_EQ(r["price_in_USD"].asNumber(), 4.99);
    ASSERT_EQ(validator.reports.size(), 1u);
    EXPECT_EQ(validator.reports[0].second, "GPA.1");
    EXPECT_EQ(statistics.steps, std::vector<std::string>{"purchaseSuccess"});
}

TEST_F(Flow, WithoutADollarPriceThePaymentIsBookedAsNothingNotAsCash) {
    buy("bank_nodollar");
    nothingOwned();
    completePurchase("GPA.2", "store_nodollar");
    EXPECT_EQ(cash(), 5500);
    EXPECT_EQ(stats().getPaymentQuantity(), 0);
    EXPECT_EQ(stats().m_transactionCount(), 1);
    EXPECT_EQ(statistics.realpurchases.at(0)["price_in_USD"].asNumber(), 0);
}

TEST_F(Flow, CancelAndFailureReportsFailTheCallback) {
    // Cancelled in the store's sheet: the ident stays queued.
    buy("bank_small");
    nothingOwned();
    InAppBilling::Purchase cancelled = purchased("GPA.3", "store_small");
    cancelled.state = "cancelled";
    ASSERT_TRUE(store.report(updated({cancelled})));
    tick(0.011);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(statistics.steps, std::vector<std::string>{"purchaseCancel"});
    EXPECT_EQ(queue(), Value(Value::Array{Value("bank_small")}));
    EXPECT_FALSE(dialogs.activityIndicatorShown());
    EXPECT_EQ(cash(), 0);

    // Code "7", already owned: both records, the owned purchases are read again, and false.
    outcomes.clear();
    statistics.steps.clear();
    buy("bank_small");
    nothingOwned();
    InAppBilling::PurchaseReport owned;
    owned.failed = true;
    owned.errorCode = "7";
    owned.message = "item already owned";
    store.calls.clear();
    ASSERT_TRUE(store.report(owned));
    EXPECT_EQ(statistics.steps, (std::vector<std::string>{"purchaseFail", "consumeFail"}));
    EXPECT_EQ(store.calls, std::vector<std::string>{"owned"});
    tick(0.011);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(queue(), Value(Value::Array{}));
}

TEST_F(Flow, AnOwnedUnconsumedPurchaseIsGrantedOnceAndConsumedBeforeTheNewOne) {
    buy("bank_small");
    EXPECT_EQ(store.calls, std::vector<std::string>{"owned"});
    ASSERT_TRUE(store.answerOwned({true, {purchased("GPA.old", "store_small")}, ""}));
    EXPECT_EQ(cash(), 500);
    // Nothing new is asked before the old copy is written and consumed.
    EXPECT_EQ(store.calls, std::vector<std::string>{"owned"});
    users.writeAll();
    EXPECT_EQ(store.calls.back(), "consume:store_small");
    ASSERT_TRUE(store.answerConsume(true));
    EXPECT_EQ(store.calls.back(), "purchase:store_small");
    completePurchase("GPA.new", "store_small");
    tick(0.011);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(cash(), 1000);
    EXPECT_EQ(stats().m_transactionCount(), 2);

    // A copy whose order was granted but whose consumption was lost is consumed, not paid again.
    user.getStatisticData().m_grantedOrderIds(Writer::key()).push_back("GPA.lost");
    controller->checkPending();
    ASSERT_TRUE(store.answerOwned({true, {purchased("GPA.lost", "store_small")}, ""}));
    EXPECT_EQ(store.calls.back(), "consume:store_small");
    ASSERT_TRUE(store.answerConsume(true));
    EXPECT_EQ(cash(), 1000);
    EXPECT_TRUE(stats().m_grantedOrderIds().empty());

    // Consumed by a run that ended before its save: the store holds it no more, so it is forgotten.
    user.getStatisticData().m_grantedOrderIds(Writer::key()).push_back("GPA.gone");
    controller->checkPending();
    ASSERT_TRUE(store.answerOwned({true, {}, ""}));
    EXPECT_TRUE(stats().m_grantedOrderIds().empty());
    EXPECT_EQ(cash(), 1000);
}

TEST_F(Flow, ADeferredPurchaseFreesThePlayerAndIsGrantedWhenItComes) {
    buy("bank_small");
    nothingOwned();
    InAppBilling::Purchase deferred = purchased("GPA.d", "store_small");
    deferred.state = "deferred";
    ASSERT_TRUE(store.report(updated({deferred})));
    tick(0.011);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_FALSE(dialogs.activityIndicatorShown());
    EXPECT_EQ(queue(), Value(Value::Array{Value("bank_small")}));
    completePurchase("GPA.d", "store_small");
    EXPECT_EQ(cash(), 500);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
}

TEST_F(Flow, ALateReportIsGrantedAsItsOwnProduct) {
    buy("bank_small");
    nothingOwned();
    // The store reports a deferred purchase of another product completing now.
    ASSERT_TRUE(store.report(updated({purchased("GPA.late", "store_nodollar")})));
    EXPECT_EQ(cash(), 5500);
    EXPECT_EQ(statistics.realpurchases.at(0)["realpurchase_goods_id"].asString(), "bank_nodollar");
    tick(0.011);
    // The purchase under way still waits for its own report.
    EXPECT_TRUE(outcomes.empty());
    completePurchase("GPA.mine", "store_small");
    tick(0.011);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(cash(), 6000);
}

TEST_F(Flow, ABrokenReceiptOrAnUnknownProductGrantsNothing) {
    struct Case {
        const char* name;
        std::function<void(InAppBilling::Purchase&)> spoil;
        bool dropProduct = false;
    };
    const std::vector<Case> cases{
        {"changed receipt byte", [](InAppBilling::Purchase& p) { p.receipt[p.receipt.size() / 2] ^= 1; }},
        {"signature of another receipt", [](InAppBilling::Purchase& p) { p.signature = purchased("X", "store_small").signature; }},
        {"signature not base64", [](InAppBilling::Purchase& p) { p.signature = "%%%"; }},
        {"no signature", [](InAppBilling::Purchase& p) { p.signature.clear(); }},
        {"signed receipt of another product", [](InAppBilling::Purchase& p) {
             p = purchased("GPA.5", "store_nodollar");
             p.productId = "store_small";
         }},
        {"receipt not JSON", [](InAppBilling::Purchase& p) {
             p.receipt = "orderId=GPA.5";
             p.signature = TestKey::get().sign(p.receipt);
         }},
        {"product gone from the bank", [](InAppBilling::Purchase&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bank fresh;
        bank.products = fresh.products;
        bank.packs = fresh.packs;
        outcomes.clear();
        statistics.steps.clear();
        buy("bank_small");
        nothingOwned();
        InAppBilling::Purchase p = purchased("GPA.5", "store_small");
        c.spoil(p);
        if (c.dropProduct) {
            bank.products.erase("bank_small");
            bank.packs.clear();
        }
        ASSERT_TRUE(store.report(updated({p})));
        tick(0.011);
        EXPECT_EQ(outcomes, std::vector<bool>{false});
        EXPECT_EQ(statistics.steps, std::vector<std::string>{"FATAL_ERROR"});
        EXPECT_EQ(cash(), 0);
        EXPECT_EQ(stats().m_transactionCount(), 0);
        EXPECT_TRUE(users.pendingWrites.empty());
        EXPECT_FALSE(dialogs.activityIndicatorShown());
        // Kept owned in the store: nothing consumes it.
        EXPECT_EQ(store.calls.back(), "purchase:store_small");
    }
}

TEST_F(Flow, AStoreThatNeverListsTheOwnedPurchasesStillLetsThePurchaseGoOn) {
    buy("bank_small");
    EXPECT_EQ(store.calls, std::vector<std::string>{"owned"});
    tick(AndroidPurchaseController::CHECK_TIMEOUT - 0.1);
    EXPECT_EQ(store.calls.size(), 1u);
    tick(0.2);
    EXPECT_EQ(store.calls.back(), "purchase:store_small");
    // The late listing changes nothing more.
    EXPECT_TRUE(store.answerOwned({true, {purchased("GPA.x", "store_small")}, ""}));
    EXPECT_EQ(cash(), 0);

    // A store that refuses the listing and the purchase: false.
    store.acceptOwned = false;
    store.acceptPurchase = false;
    outcomes.clear();
    buy("bank_small");
    tick(0.011);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(queue(), Value(Value::Array{}));
}

TEST_F(Flow, APurchaseAskedWhileTheOwnedOnesAreReadReplacesTheFirst) {
    buy("bank_small");
    controller->purchaseProduct("bank_nodollar", nullptr);
    EXPECT_EQ(store.calls, std::vector<std::string>{"owned"});
    nothingOwned();
    EXPECT_EQ(store.calls, (std::vector<std::string>{"owned", "purchase:store_nodollar"}));
    completePurchase("GPA.n", "store_nodollar");
    EXPECT_EQ(cash(), 5500);
}

TEST_F(Flow, TheQueueHoldsEachIdentOnce) {
    buy("bank_small");
    nothingOwned();
    InAppBilling::Purchase cancelled = purchased("GPA.3", "store_small");
    cancelled.state = "cancelled";
    ASSERT_TRUE(store.report(updated({cancelled})));
    buy("bank_small");
    nothingOwned();
    EXPECT_EQ(queue(), Value(Value::Array{Value("bank_small")}));
}

TEST_F(Flow, AListingReadBeforeTheConsumeAnsweredGrantsNothingAgain) {
    // The next purchase's listing is asked while the last one's consume is under way; the store may
    // read the listing before it consumes, and its answers may arrive in either order.
    for (const bool consumeAnsweredFirst : {true, false}) {
        SCOPED_TRACE(consumeAnsweredFirst ? "consume answered first" : "listing answered first");
        const double cashBefore = cash();
        const std::int32_t countBefore = stats().m_transactionCount();
        store.calls.clear();
        statistics.realpurchases.clear();
        const std::string order = consumeAnsweredFirst ? "GPA.c" : "GPA.l";
        buy("bank_small");
        nothingOwned();
        ASSERT_TRUE(store.report(updated({purchased(order, "store_small")})));
        users.writeAll();
        ASSERT_EQ(store.calls.back(), "consume:store_small");
        buy("bank_small");
        ASSERT_EQ(store.calls.back(), "owned");
        if (consumeAnsweredFirst) {
            ASSERT_TRUE(store.answerConsume(true));
        }
        ASSERT_TRUE(store.answerOwned({true, {purchased(order, "store_small")}, ""}));
        if (!consumeAnsweredFirst) {
            ASSERT_TRUE(store.answerConsume(true));
        }
        users.writeAll();

        EXPECT_EQ(cash() - cashBefore, 500);
        EXPECT_EQ(stats().m_transactionCount() - countBefore, 1);
        EXPECT_EQ(statistics.realpurchases.size(), 1u);
        EXPECT_TRUE(stats().m_grantedOrderIds().empty());
        // Consumed once, and the new purchase is asked.
        EXPECT_EQ(std::count(store.calls.begin(), store.calls.end(), "consume:store_small"), 1);
        EXPECT_EQ(std::count(store.calls.begin(), store.calls.end(), "purchase:store_small"), 2);
    }
}

} // namespace
} // namespace wsp::test
