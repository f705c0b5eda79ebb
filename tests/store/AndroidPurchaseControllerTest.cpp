// The real-money flow over a scripted store whose receipts are signed with a key made for the test.
#include "store/AndroidPurchaseController.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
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
#include "data/BalancePrototype.h"
#include "data/RewardPrototypeCollection.h"
#include "data/bank/BankData.h"
#include "data/bank/BankPrice.h"
#include "data/bank/BankPackProto.h"
#include "data/reward/RewardController.h"
#include "data/bank/BankProductData.h"
#include "data/user/IUserController.h"
#include "platform/anim/Scheduler.h"
#include "platform/native/DialogService.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/store/ReceiptVerifier.h"
#include "platform/store/ScriptedBilling.h"

namespace wsp::test {
namespace {

// Derives from ModelAccessLevel to reach modelKey(). The models' writing methods ask for this key,
// and the doubles and tests below pass it to set prices, change money and edit the granted orders.
struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// Base64 makes 4 characters of each 3 bytes begun, and EVP_EncodeBlock adds a terminating zero,
// hence the extra 1. A 256-byte signature needs 4 * 86 + 1 = 345 characters of room; the call
// returns 344, and the resize drops the zero.
std::string base64(const unsigned char* data, std::size_t size) {
    std::string out(4 * ((size + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

// An RSA-2048 key pair made once for the whole test program.
struct TestKey {
    // Makes the key and keeps its public half as base64 of the DER form, which is what the
    // ReceiptVerifier is built from in Flow::make.
    TestKey() {
        key = EVP_RSA_gen(2048);
        unsigned char* der = nullptr;
        // Given a null pointer, i2d_PUBKEY allocates the buffer itself, so it has to be released
        // with OPENSSL_free after the encoding.
        const int size = i2d_PUBKEY(key, &der);
        publicKey = base64(der, static_cast<std::size_t>(size));
        OPENSSL_free(der);
    }
    ~TestKey() { EVP_PKEY_free(key); }
    // Signs the exact bytes of the text with SHA-256 and returns the signature in base64, the form
    // in which a purchase carries it.
    std::string sign(const std::string& text) const {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        std::size_t size = 0;
        EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key);
        // Called twice: with no buffer it reports the room needed, and the second call writes the
        // signature and sets size to its real length.
        EVP_DigestSign(ctx, nullptr, &size, reinterpret_cast<const unsigned char*>(text.data()), text.size());
        std::vector<unsigned char> signature(size);
        EVP_DigestSign(ctx, signature.data(), &size, reinterpret_cast<const unsigned char*>(text.data()), text.size());
        EVP_MD_CTX_free(ctx);
        return base64(signature.data(), size);
    }
    // Built on first use and then shared, because making an RSA key is slow. It is freed when the
    // program ends.
    static const TestKey& get() {
        static const TestKey k;
        return k;
    }
    EVP_PKEY* key = nullptr;
    std::string publicKey;
};

// Builds a purchase that passes the receipt check as it stands; tests that need another kind
// change its fields afterwards. The token is derived from the order, so "GPA.1" has "tok-GPA.1".
InAppBilling::Purchase purchased(const std::string& order, const std::string& product) {
    InAppBilling::Purchase p;
    p.state = "purchased";
    p.orderId = order;
    p.productId = product;
    // The signed text repeats the order and product found in the plain fields, which lets a test
    // make the two disagree. It is joined without escaping, so the arguments must not contain
    // quotes or backslashes.
    p.receipt = R"({"orderId":")" + order + R"(","productId":")" + product + R"(","purchaseToken":"tok-)" + order +
                R"(","purchaseTime":1})";
    // Signed last, over the finished text. A test that changes the receipt and still wants a valid
    // signature has to sign it again.
    p.signature = TestKey::get().sign(p.receipt);
    return p;
}

// Wraps purchases in a report and leaves its failure fields at their defaults; a failed report is
// filled in by hand in CancelAndFailureReportsFailTheCallback.
InAppBilling::PurchaseReport updated(std::vector<InAppBilling::Purchase> purchases) {
    InAppBilling::PurchaseReport r;
    r.purchases = std::move(purchases);
    return r;
}

// A profile store whose saves are "on disk" when the test says so.
struct Users : IUserController {
    explicit Users(UserData& user) : user(user) {}
    void saveUser() override { ++saves; }
    // Holds the callback back instead of running it, so that a test can look at the state between
    // the credit in memory and the save on disk.
    void saveUserAndThen(std::function<void()> written) override {
        ++saves;
        if (written) pendingWrites.push_back(std::move(written));
    }
    void writeAll() {
        // The list is emptied before the callbacks run. One that saves again then queues for the
        // next writeAll and does not alter the vector being walked.
        auto writes = std::exchange(pendingWrites, {});
        for (auto& w : writes) w();
    }
    void deleteUser(std::function<void()>, std::function<void()>) override {}
    // Changes the real balance through the model, so the tests can read the effect in the profile.
    // An unknown type changes nothing and gives two zeros.
    std::array<std::int32_t, 2> changeGodMoney(std::string_view type, std::int32_t delta, bool isFree) override {
        auto money = user.getMoneyDataBySubType(Writer::key(), type);
        return money ? money->increase(Writer::key(), delta, isFree) : std::array<std::int32_t, 2>{0, 0};
    }
    void addUnlimLifeTimer(double) override {}
    double calcTimeForNextLife() override { return 0; }
    void checkLives() override {}
    UserData& user;
    // Counts both kinds of save, with and without a callback, so a second save of either kind
    // shows up.
    int saves = 0;
    std::vector<std::function<void()>> pendingWrites;
};

struct Statistics : BaseController, IStatisticController {
    Statistics() : BaseController(nullptr) {}
    void gameControllerInited() override {}
    void sendLoadingEvent(const std::string&) override {}
    void sendBoosterUsageEvent(const Value&) override {}
    // Keeps the step name alone, such as "purchaseSuccess"; the rest of the record is dropped.
    void sendExtraEvent(Value record) override { steps.push_back(record["str2"].asString()); }
    void sendRealPurchaseEvent(const Value& data) override { realpurchases.push_back(data); }
    // Hands the data back unchanged, so what reaches sendRealPurchaseEvent is what the controller
    // itself filled in.
    Value realPurchaseDataBuilder(const Value& data) override { return data; }
    std::vector<std::string> steps;
    std::vector<Value> realpurchases;
};

struct Validator : BaseController, IValidateController {
    Validator() : BaseController(nullptr) {}
    // The second argument is called store, but the purchase test finds the order id in it.
    void validateRealPurchase(const Value& data, const std::string& store) override { reports.emplace_back(data, store); }
    std::vector<std::pair<Value, std::string>> reports;
};

// The real pack's bank, sales and rewards (data/main_config.json), its products priced in euros by
// the store, and "bank_nodollar", a pack without a dollar price. No product carries its cash:
// the grant reads every reward from the configuration.
struct Bank : BaseController, IBankController {
    // Loads the rewards, the balance and the bank from the shipped configuration, then makes a
    // product for each pack of the first collection. The amounts expected in the tests depend on
    // that file.
    Bank() : BaseController(nullptr) {
        std::ifstream in(std::filesystem::path(WISPENDALE_SOURCE_DIR) / "data" / "main_config.json");
        const Value config = Value::parseJson(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        rewards.readExternal(config["game"]["rewardPrototypesCollection"]);
        balance.readExternal(config["balance"]);
        data.readExternal(config["bankData"]);
        // The euro price takes over the pack's own number: a pack at 4.99 becomes 4.99 EUR. A pack
        // without a price gets 0.
        for (const auto& pack : data.bankPrototypeCollection().packs().at(0)->protos()) add(pack, pack->getPrice().value_or(0));
        auto extra = std::make_shared<BankPackProto>();
        // The JSON has no price, which is the point of this pack: the store's 1.99 EUR is then the
        // one amount known for it.
        extra->readExternal(Value::parseJson(R"({"id": "store_nodollar", "uniqueIdent": "bank_nodollar", "rewardProtoIdents": ["cash_5000"]})"));
        add(extra, 1.99);
    }
    // Registers a pack in both places the controller looks: products by ident, and the plain list
    // handed over as b.packs.
    void add(const std::shared_ptr<BankPackProto>& pack, double euros) {
        auto product = std::make_shared<BankProductData>();
        product->setBankProto(Writer::key(), pack);
        product->setCurrencyAndPrice(Writer::key(), "EUR", euros);
        products[pack->getUniqueIdent()] = product;
        packs.push_back(pack);
    }
    // Gives null for an ident that is not sold, which a test brings about by erasing the entry.
    std::shared_ptr<IBankProductData> getProductByUniqueIdent(const std::string& ident, bool) override {
        auto it = products.find(ident);
        return it != products.end() ? it->second : nullptr;
    }
    // Answers at once, so the products count as loaded without a tick of the scheduler.
    void loadExternalProducts(std::function<void()> done) override { done(); }
    // The result points into this object, so the bank must outlive whoever holds it.
    PaidOrderCatalogue::Sources sources() const { return {{}, &data, &balance, &rewards}; }
    RewardPrototypeCollection rewards;
    BalancePrototype balance;
    BankData data;
    std::map<std::string, std::shared_ptr<BankProductData>> products;
    std::vector<std::shared_ptr<BankPackProto>> packs;
};

struct Events : BaseController, IAppEventsController {
    Events() : BaseController(nullptr) {}
    void sendClickBtnOpenBank() override {}
    void sendLevelsAchieved(const std::string&) override {}
    void sendCompletedTutorial() override {}
    // The one event recorded here: it shows which pack a checkout was begun for.
    void sendInitiatedCheckout(const std::string& ident) override { checkouts.push_back(ident); }
    std::vector<std::string> checkouts;
};

// A new player: the shipped base state, with every booster slot.
std::shared_ptr<UserData> newPlayer() {
    auto user = std::make_shared<UserData>();
    // The file has no extension but holds JSON, the same form that UserData reads.
    std::ifstream in(std::filesystem::path(WISPENDALE_SOURCE_DIR) / "data" / "state");
    user->readExternal(Value::parseJson(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>())));
    return user;
}

// Wires a real AndroidPurchaseController to the doubles above, with a scripted store that answers
// when told to. GoogleTest builds a new fixture for each test, so profile, store and saved queue
// start afresh.
struct Flow : ::testing::Test {
    Flow() {
        // The folder has to exist before the store that keeps its file there.
        std::filesystem::create_directories(folder);
        config = std::make_unique<KeyValueStore>(folder, "WPDConfig");
        make();
    }
    ~Flow() override {
        // The controller goes first, because its services and lambdas point at the other members.
        // The config store follows, and its folder is removed last.
        controller.reset();
        config.reset();
        std::filesystem::remove_all(folder);
    }
    // Also called in the middle of a test to stand for a new session: the controller is new, while
    // the profile, the config and the store stay as they were.
    void make() {
        PurchaseController::Services s;
        s.user = &user;
        s.userController = &users;
        s.statistics = &statistics;
        s.scheduler = &scheduler;
        AndroidPurchaseController::BillingServices b;
        // The lambdas read their members at each call, so a test can change hasBilling or
        // sellsNothing after the controller has been built.
        b.billing = [this]() -> InAppBilling* { return hasBilling ? &store : nullptr; };
        b.bank = [this] { return &bank; };
        b.packs = [this] { return bank.packs; };
        b.validate = [this] { return &validator; };
        b.appEvents = [this] { return &events; };
        b.config = [this] { return config.get(); };
        b.catalogue = [this] { return sellsNothing ? PaidOrderCatalogue::Sources{} : bank.sources(); };
        b.rewards = [this]() -> IRewardController* { return &rewardController; };
        // Holds the public half of the key that purchased() signs with, so the signature check
        // here is the real one.
        b.verifier = std::make_shared<ReceiptVerifier>(TestKey::get().publicKey);
        b.dialogs = &dialogs;
        b.alert = [this](const std::string& title, const std::string& message, const std::string& button) {
            alerts.push_back(title + "|" + message + "|" + button);
        };
        // A fixed time, found again in getLastRealPurchaseDate.
        b.serverTime = [] { return 1.5e12; };
        // The old controller is destroyed before the new one is built. The assignment below would
        // by itself build the new one first, and two would be alive together.
        controller.reset();
        controller = std::make_unique<AndroidPurchaseController>(nullptr, s, std::move(b));
    }
    // Each call of the callback appends to outcomes, so the tests can see a missing or a repeated
    // answer as well as a wrong one.
    void buy(const std::string& ident) {
        controller->purchaseProduct(ident, [this](bool ok) { outcomes.push_back(ok); });
    }
    // Delayed callbacks and timeouts run from here alone; no real time is waited for.
    void tick(double seconds) { scheduler.advanceTime(seconds); }
    // Answers the owned purchases with none, so the purchase itself is asked.
    void nothingOwned() { ASSERT_TRUE(store.answerOwned({true, {}, ""})); }
    // Reads the live config store, not the file.
    Value queue() const { return config->get(AndroidPurchaseController::QUEUE_KEY); }
    // The cash bought: the new player starts with some.
    double cash() { return user.getCash().getValue() - startCash; }
    const UserStatisticData& stats() { return user.getStatisticData(); }
    // Grants the purchase the store reports, writes the save and answers the consume.
    void completePurchase(const std::string& order, const std::string& product) {
        // The order is the flow's own: the report grants, the written save releases the consume,
        // and the consume can then be answered. A failed ASSERT leaves this helper, while the
        // calling test goes on.
        ASSERT_TRUE(store.report(updated({purchased(order, product)})));
        users.writeAll();
        ASSERT_TRUE(store.answerConsume(true));
    }

    // Process id and test name together keep runs in parallel from sharing a folder.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("wsp-android-purchase-" + std::to_string(::getpid()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<KeyValueStore> config;
    // Members are initialised in the order they are declared: user refers to the profile, users to
    // user, and rewardController needs profile, users and bank. Moving one above what it uses
    // would bind it to an object not yet built.
    std::shared_ptr<UserData> profile = newPlayer();
    UserData& user = *profile;
    Users users{user};
    // Read before any purchase, so that cash() gives the bought amount alone.
    const double startCash = user.getCash().getValue();
    Statistics statistics;
    Validator validator;
    Bank bank;
    RewardController rewardController{nullptr, {profile, &users, &bank.rewards}};
    Events events;
    // Notes each request as text, such as "purchase:wispendale.cash.small", and answers when a
    // test calls one of its answer or report methods.
    ScriptedBilling store;
    ScriptedDialogService dialogs;
    Scheduler scheduler;
    bool hasBilling = true;
    bool sellsNothing = false;
    std::vector<std::string> alerts;
    std::vector<bool> outcomes;
    std::unique_ptr<AndroidPurchaseController> controller;
};

TEST_F(Flow, UnsupportedBillingShowsOneAlertAndFailsAHundredthOfASecondLater) {
    struct Case {
        bool hasBilling, supported, payments;
    };
    // The three ways billing can be missing: no billing object, a store that does not support it,
    // and a player who may not pay.
    for (const Case& c : std::vector<Case>{{false, true, true}, {true, false, true}, {true, true, false}}) {
        SCOPED_TRACE(std::to_string(c.hasBilling) + std::to_string(c.supported) + std::to_string(c.payments));
        hasBilling = c.hasBilling;
        store.supported = c.supported;
        store.payments = c.payments;
        alerts.clear();
        outcomes.clear();
        store.calls.clear();
        buy("bank_pack_1");
        EXPECT_EQ(alerts, std::vector<std::string>{"connection_lost_window_title|connection_lost_window_text|"
                                                   "connection_lost_window_title"});
        EXPECT_TRUE(outcomes.empty());
        EXPECT_FALSE(dialogs.activityIndicatorShown());
        // 0.009 s is short of the hundredth and 0.009 + 0.002 = 0.011 is past it, so the two ticks
        // show that the answer comes late and comes once.
        tick(0.009);
        EXPECT_TRUE(outcomes.empty());
        tick(0.002);
        EXPECT_EQ(outcomes, std::vector<bool>{false});
        // The refusal comes before any request, so the owned purchases are not asked for either.
        EXPECT_TRUE(store.calls.empty());
    }
    EXPECT_GE(dialogs.activityIndicatorShows(), 1u);
}

TEST_F(Flow, APurchaseCreditsBooksSavesThenConsumesOnceOnDisk) {
    buy("bank_pack_1");
    EXPECT_TRUE(dialogs.activityIndicatorShown());
    EXPECT_EQ(events.checkouts, std::vector<std::string>{"bank_pack_1"});
    // The owned purchases are listed first, since one that was paid for but not consumed has to be
    // settled before a new one is asked.
    EXPECT_EQ(store.calls, std::vector<std::string>{"owned"});
    nothingOwned();
    EXPECT_EQ(store.calls.back(), "purchase:wispendale.cash.small");
    // The ident is on disk before the store is asked.
    EXPECT_EQ(KeyValueStore(folder, "WPDConfig").get(AndroidPurchaseController::QUEUE_KEY),
              Value(Value::Array{Value("bank_pack_1")}));

    ASSERT_TRUE(store.report(updated({purchased("GPA.1", "wispendale.cash.small")})));
    EXPECT_EQ(cash(), 500);
    // Payments are booked in cents of the dollar price: 4.99 becomes 499.
    EXPECT_EQ(stats().getPaymentQuantity(), 499);
    EXPECT_EQ(stats().m_transactionCount(), 1);
    EXPECT_EQ(stats().m_grantedOrderIds(), std::vector<std::string>{"GPA.1"});
    EXPECT_EQ(stats().getLastRealPurchaseDate(), 1.5e12);
    EXPECT_EQ(queue(), Value(Value::Array{}));
    EXPECT_FALSE(dialogs.activityIndicatorShown());
    // Not consumed before the credit is written.
    EXPECT_EQ(store.calls.back(), "purchase:wispendale.cash.small");
    // The player gets the answer as soon as the credit is made, a hundredth of a second later and
    // without waiting for the save.
    tick(0.011);
    EXPECT_EQ(outcomes, std::vector<bool>{true});

    // Nothing is reported before the grant is on disk.
    EXPECT_TRUE(statistics.realpurchases.empty());
    EXPECT_TRUE(validator.reports.empty());
    // Runs the callback kept since the grant, which reports the payment and asks the store to
    // consume. Consuming earlier could lose the goods if the save failed.
    users.writeAll();
    EXPECT_EQ(store.calls.back(), "consume:wispendale.cash.small");
    EXPECT_EQ(store.consumedTokens.back(), "tok-GPA.1");
    // The store's answer to the consume lets the transaction be finished; "finish" is the last
    // request of a purchase.
    ASSERT_TRUE(store.answerConsume(true));
    EXPECT_EQ(store.calls.back(), "finish:wispendale.cash.small");
    // Kept after consumption, so the receipt is refused in later sessions.
    EXPECT_EQ(stats().m_grantedOrderIds(), std::vector<std::string>{"GPA.1"});

    ASSERT_EQ(statistics.realpurchases.size(), 1u);
    const Value& r = statistics.realpurchases[0];
    EXPECT_EQ(r["realpurchase_goods_id"].asString(), "bank_pack_1");
    EXPECT_EQ(r["pack_id"].asString(), "wispendale.cash.small");
    // The amount and currency are the store's, in euros. price_in_USD below comes from the pack
    // and is equal here because the Bank double reuses the number.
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
    // The goods are granted in full and the transaction is counted. Just the money booked is 0, as
    // 1.99 EUR must not be taken for dollars.
    EXPECT_EQ(cash(), 5000);
    EXPECT_EQ(stats().getPaymentQuantity(), 0);
    EXPECT_EQ(stats().m_transactionCount(), 1);
    EXPECT_EQ(statistics.realpurchases.at(0)["price_in_USD"].asNumber(), 0);
}

TEST_F(Flow, CancelAndFailureReportsFailTheCallback) {
    // Cancelled in the store's sheet: the ident stays queued.
    buy("bank_pack_1");
    nothingOwned();
    // Order, receipt and signature stay valid, so the state alone decides that nothing is granted.
    InAppBilling::Purchase cancelled = purchased("GPA.3", "wispendale.cash.small");
    cancelled.state = "cancelled";
    ASSERT_TRUE(store.report(updated({cancelled})));
    tick(0.011);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(statistics.steps, std::vector<std::string>{"purchaseCancel"});
    EXPECT_EQ(queue(), Value(Value::Array{Value("bank_pack_1")}));
    EXPECT_FALSE(dialogs.activityIndicatorShown());
    EXPECT_EQ(cash(), 0);

    // Code "7", already owned: both records, the owned purchases are read again, and false.
    outcomes.clear();
    statistics.steps.clear();
    // The ident is still queued from the cancelled attempt when it is bought again.
    buy("bank_pack_1");
    nothingOwned();
    InAppBilling::PurchaseReport owned;
    owned.failed = true;
    owned.errorCode = "7";
    owned.message = "item already owned";
    // Cleared so that the next check shows what the failure report alone sets off.
    store.calls.clear();
    ASSERT_TRUE(store.report(owned));
    EXPECT_EQ(statistics.steps, (std::vector<std::string>{"purchaseFail", "consumeFail"}));
    EXPECT_EQ(store.calls, std::vector<std::string>{"owned"});
    tick(0.011);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    // A failure takes the ident out of the queue, where the cancel above left it in.
    EXPECT_EQ(queue(), Value(Value::Array{}));
}

TEST_F(Flow, AnOwnedUnconsumedPurchaseIsGrantedOnceAndConsumedBeforeTheNewOne) {
    buy("bank_pack_1");
    EXPECT_EQ(store.calls, std::vector<std::string>{"owned"});
    // The listing answers with a paid copy from an earlier run. It is granted like a new purchase,
    // but the callback waits for the one asked now.
    ASSERT_TRUE(store.answerOwned({true, {purchased("GPA.old", "wispendale.cash.small")}, ""}));
    EXPECT_EQ(cash(), 500);
    // Nothing new is asked before the old copy is written and consumed.
    EXPECT_EQ(store.calls, std::vector<std::string>{"owned"});
    // The old copy's save is written, then its consume answered, and that answer starts the new
    // purchase. A store can refuse to sell a product again while a copy of it is still unconsumed.
    users.writeAll();
    EXPECT_EQ(store.calls.back(), "consume:wispendale.cash.small");
    ASSERT_TRUE(store.answerConsume(true));
    EXPECT_EQ(store.calls.back(), "purchase:wispendale.cash.small");
    completePurchase("GPA.new", "wispendale.cash.small");
    tick(0.011);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    // 500 from the old copy and 500 from the new one, under two order ids.
    EXPECT_EQ(cash(), 1000);
    EXPECT_EQ(stats().m_transactionCount(), 2);

    // A copy whose order was granted but whose consumption was lost is consumed, not paid again.
    user.getStatisticData().m_grantedOrderIds(Writer::key()).push_back("GPA.lost");
    controller->checkPending();
    ASSERT_TRUE(store.answerOwned({true, {purchased("GPA.lost", "wispendale.cash.small")}, ""}));
    // Asked without writeAll(): the order is already among the saved ones, so there is nothing to
    // write first.
    EXPECT_EQ(store.calls.back(), "consume:wispendale.cash.small");
    ASSERT_TRUE(store.answerConsume(true));
    EXPECT_EQ(cash(), 1000);
    EXPECT_EQ(stats().m_grantedOrderIds(), (std::vector<std::string>{"GPA.old", "GPA.new", "GPA.lost"}));
}

TEST_F(Flow, ADeferredPurchaseFreesThePlayerAndIsGrantedWhenItComes) {
    buy("bank_pack_1");
    nothingOwned();
    InAppBilling::Purchase deferred = purchased("GPA.d", "wispendale.cash.small");
    // Paid for but not yet settled, so no goods are given and the wait ends with false.
    deferred.state = "deferred";
    ASSERT_TRUE(store.report(updated({deferred})));
    tick(0.011);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_FALSE(dialogs.activityIndicatorShown());
    EXPECT_EQ(queue(), Value(Value::Array{Value("bank_pack_1")}));
    // The same order arrives again, now as "purchased", and is granted although no purchase is
    // waiting for it.
    completePurchase("GPA.d", "wispendale.cash.small");
    EXPECT_EQ(cash(), 500);
    // Still one entry: the callback was used up by the deferral and is not called a second time.
    EXPECT_EQ(outcomes, std::vector<bool>{false});
}

TEST_F(Flow, ALateReportIsGrantedAsItsOwnProduct) {
    buy("bank_pack_1");
    nothingOwned();
    // The store reports a deferred purchase of another product completing now.
    ASSERT_TRUE(store.report(updated({purchased("GPA.late", "store_nodollar")})));
    EXPECT_EQ(cash(), 5000);
    users.writeAll();
    EXPECT_EQ(statistics.realpurchases.at(0)["realpurchase_goods_id"].asString(), "bank_nodollar");
    tick(0.011);
    // The purchase under way still waits for its own report.
    EXPECT_TRUE(outcomes.empty());
    completePurchase("GPA.mine", "wispendale.cash.small");
    tick(0.011);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    // 5000 from the late product and 500 from the player's own purchase.
    EXPECT_EQ(cash(), 5500);
}

TEST_F(Flow, ABrokenReceiptOrAnUnknownProductGrantsNothing) {
    // spoil changes the purchase before it is reported; dropProduct takes the product out of the
    // bank after it has been asked for.
    struct Case {
        const char* name;
        std::function<void(InAppBilling::Purchase&)> spoil;
        bool dropProduct = false;
    };
    // The first four cases fail on the signature. The next two are correctly signed, so they have
    // to be stopped by what follows: a product that differs from the signed one, and a receipt
    // that cannot be read as JSON.
    const std::vector<Case> cases{
        {"changed receipt byte", [](InAppBilling::Purchase& p) { p.receipt[p.receipt.size() / 2] ^= 1; }},
        {"signature of another receipt", [](InAppBilling::Purchase& p) { p.signature = purchased("X", "wispendale.cash.small").signature; }},
        {"signature not base64", [](InAppBilling::Purchase& p) { p.signature = "%%%"; }},
        {"no signature", [](InAppBilling::Purchase& p) { p.signature.clear(); }},
        {"signed receipt of another product", [](InAppBilling::Purchase& p) {
             p = purchased("GPA.5", "store_nodollar");
             p.productId = "wispendale.cash.small";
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
        // Takes products and packs from a new Bank, so that each case starts with the full offer.
        bank.products = fresh.products;
        bank.packs = fresh.packs;
        outcomes.clear();
        statistics.steps.clear();
        buy("bank_pack_1");
        nothingOwned();
        InAppBilling::Purchase p = purchased("GPA.5", "wispendale.cash.small");
        c.spoil(p);
        // The product disappears from all three sources: products, packs and the catalogue.
        // sellsNothing is not set back in this loop, so a case that drops the product belongs at
        // its end.
        if (c.dropProduct) {
            bank.products.erase("bank_pack_1");
            bank.packs.clear();
            sellsNothing = true;
        }
        ASSERT_TRUE(store.report(updated({p})));
        tick(0.011);
        EXPECT_EQ(outcomes, std::vector<bool>{false});
        EXPECT_EQ(statistics.steps, std::vector<std::string>{"FATAL_ERROR"});
        EXPECT_EQ(cash(), 0);
        EXPECT_EQ(stats().m_transactionCount(), 0);
        // No save is waiting, so there is also nothing whose writing could release a consume
        // later.
        EXPECT_TRUE(users.pendingWrites.empty());
        EXPECT_FALSE(dialogs.activityIndicatorShown());
        // Kept owned in the store: nothing consumes it.
        EXPECT_EQ(store.calls.back(), "purchase:wispendale.cash.small");
    }
}

TEST_F(Flow, AStoreThatNeverListsTheOwnedPurchasesStillLetsThePurchaseGoOn) {
    buy("bank_pack_1");
    EXPECT_EQ(store.calls, std::vector<std::string>{"owned"});
    // A tenth of a second before the limit the listing is still waited for; the next tick ends a
    // tenth after it.
    tick(AndroidPurchaseController::CHECK_TIMEOUT - 0.1);
    EXPECT_EQ(store.calls.size(), 1u);
    tick(0.2);
    EXPECT_EQ(store.calls.back(), "purchase:wispendale.cash.small");
    // The late listing changes nothing more.
    EXPECT_TRUE(store.answerOwned({true, {purchased("GPA.x", "wispendale.cash.small")}, ""}));
    EXPECT_EQ(cash(), 0);

    // A store that refuses the listing and the purchase: false.
    store.acceptOwned = false;
    store.acceptPurchase = false;
    outcomes.clear();
    buy("bank_pack_1");
    tick(0.011);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(queue(), Value(Value::Array{}));
}

TEST_F(Flow, APurchaseAskedWhileTheOwnedOnesAreReadReplacesTheFirst) {
    buy("bank_pack_1");
    // A purchase may be asked without a callback. The listing already under way serves this one
    // too, and no second one is asked.
    controller->purchaseProduct("bank_nodollar", nullptr);
    EXPECT_EQ(store.calls, std::vector<std::string>{"owned"});
    nothingOwned();
    EXPECT_EQ(store.calls, (std::vector<std::string>{"owned", "purchase:store_nodollar"}));
    completePurchase("GPA.n", "store_nodollar");
    EXPECT_EQ(cash(), 5000);
}

TEST_F(Flow, TheQueueHoldsEachIdentOnce) {
    buy("bank_pack_1");
    nothingOwned();
    InAppBilling::Purchase cancelled = purchased("GPA.3", "wispendale.cash.small");
    cancelled.state = "cancelled";
    ASSERT_TRUE(store.report(updated({cancelled})));
    // The cancelled attempt left the ident in the queue, so adding it again must not make a second
    // entry.
    buy("bank_pack_1");
    nothingOwned();
    EXPECT_EQ(queue(), Value(Value::Array{Value("bank_pack_1")}));
}

TEST_F(Flow, AListingReadBeforeTheConsumeAnsweredGrantsNothingAgain) {
    // The next purchase's listing is asked while the last one's consume is under way; the store may
    // read the listing before it consumes, and its answers may arrive in either order.
    for (const bool consumeAnsweredFirst : {true, false}) {
        SCOPED_TRACE(consumeAnsweredFirst ? "consume answered first" : "listing answered first");
        // The checks compare against these values, because the fixture, with its cash and counts,
        // is shared by both rounds.
        const double cashBefore = cash();
        const std::int32_t countBefore = stats().m_transactionCount();
        store.calls.clear();
        statistics.realpurchases.clear();
        // A new order for each round: the first one is already among the granted ids and would be
        // refused in the second.
        const std::string order = consumeAnsweredFirst ? "GPA.c" : "GPA.l";
        buy("bank_pack_1");
        nothingOwned();
        ASSERT_TRUE(store.report(updated({purchased(order, "wispendale.cash.small")})));
        users.writeAll();
        ASSERT_EQ(store.calls.back(), "consume:wispendale.cash.small");
        // Bought again while the consume is unanswered, so two requests are open at once, the
        // consume and the listing.
        buy("bank_pack_1");
        ASSERT_EQ(store.calls.back(), "owned");
        if (consumeAnsweredFirst) {
            ASSERT_TRUE(store.answerConsume(true));
        }
        // The listing still holds the order just granted, as a store would give it if it read its
        // records before consuming.
        ASSERT_TRUE(store.answerOwned({true, {purchased(order, "wispendale.cash.small")}, ""}));
        if (!consumeAnsweredFirst) {
            ASSERT_TRUE(store.answerConsume(true));
        }
        // Runs any save that a second grant would have queued, so that its report would show in
        // the checks below.
        users.writeAll();

        EXPECT_EQ(cash() - cashBefore, 500);
        EXPECT_EQ(stats().m_transactionCount() - countBefore, 1);
        EXPECT_EQ(statistics.realpurchases.size(), 1u);
        // Consumed once, and the new purchase is asked.
        EXPECT_EQ(std::count(store.calls.begin(), store.calls.end(), "consume:wispendale.cash.small"), 1);
        // One request from each of the two calls to buy; the stale listing does not block the
        // second.
        EXPECT_EQ(std::count(store.calls.begin(), store.calls.end(), "purchase:wispendale.cash.small"), 2);
    }
}

// What a player holds of everything a paid product can give.
struct Holdings {
    double cash = 0;
    std::map<std::string, double> boosters;
    std::map<std::string, double> startBoosters;
    double unlimMs = 0;
    // Compares all members, so goods given beyond the product fail the test just like goods left
    // out.
    bool operator==(const Holdings&) const = default;
};

Holdings holdings(const UserData& user) {
    Holdings h;
    h.cash = user.getCash().getValue();
    // A slot the player does not have is left out of the map, which makes it differ from a slot
    // holding 0.
    for (const char* subtype : {"1", "2", "3", "4", "5"}) {
        if (auto b = user.getBoostersCollection().getUseBoosterBySubtype(subtype)) h.boosters[subtype] = b->getValue();
    }
    for (const char* ident : {"1", "2", "3"}) {
        if (auto b = user.getStartBoostersCollection().getBoosterByIdent(ident)) h.startBoosters[ident] = b->getValue();
    }
    // Granted time may sit in the saved value or in the running timer. Their sum is the same
    // wherever it is kept.
    h.unlimMs = user.getLives().getSavedUnlimLifeTimer() + user.getLives().unlimLifeTimer().getValue();
    return h;
}

TEST_F(Flow, EveryPaidProductOfTheRealPackIsGrantedInFullWithItsOrderInOneSaveBeforeItIsConsumed) {
    // Recovered at start, no window open: the whole product comes from the configuration.
    struct Case {
        const char* storeId;
        const char* ident;
        double charged;
        double cash;
        std::map<std::string, double> boosters, startBoosters;
        double unlimMs;
    };
    // Amounts are what one product adds, and 3600000 ms is one hour of unlimited lives. They
    // follow data/main_config.json and have to change with it.
    const std::vector<Case> cases{
        {"wispendale.cash.small", "bank_pack_1", 4.99, 500, {}, {}, 0},
        {"wispendale.cash.large", "bank_pack_3", 55, 5000, {{"2", 2}}, {}, 3600000},
        {"wispendale.cash.basket", "bank_pack_4", 14.99, 1200, {{"3", 1}}, {{"1", 1}}, 0},
        {"wispendale.sale.real_offer_1", "real_offer_1", 9.99, 1500, {{"1", 1}, {"2", 1}}, {}, 0},
        {"wispendale.sale.autumn_pack_3", "autumn_pack_3", 19.99, 4500, {{"1", 2}}, {{"2", 1}}, 3600000},
        {"wispendale.sale.valentin_real", "valentin_real", 1.99, 500, {{"3", 1}}, {}, 0},
    };
    int order = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storeId);
        // The store's answer of this run: the booked payment is what it charges.
        bank.data.addBankPrice(std::make_shared<BankPrice>(c.storeId, "USD", c.charged));
        // Taken from the player's present holdings, because the cases run on one profile and their
        // goods add up.
        Holdings expected = holdings(user);
        expected.cash += c.cash;
        for (const auto& [k, v] : c.boosters) expected.boosters[k] += v;
        for (const auto& [k, v] : c.startBoosters) expected.startBoosters[k] += v;
        expected.unlimMs += c.unlimMs;
        const double paidBefore = stats().getPaymentQuantity();
        const int savesBefore = users.saves;
        statistics.realpurchases.clear();
        store.calls.clear();
        const std::string id = "GPA.r" + std::to_string(++order);

        // No purchase is asked for: checkPending lists the owned ones, and the grant has to work
        // from the store's product id alone.
        controller->checkPending();
        ASSERT_TRUE(store.answerOwned({true, {purchased(id, c.storeId)}, ""}));
        EXPECT_EQ(holdings(user), expected);
        EXPECT_EQ(stats().m_grantedOrderIds().back(), id);
        // Goods and order id must go out in the same save. With two, a stop in between could leave
        // the goods without the id, and the purchase would be paid out again.
        EXPECT_EQ(users.saves - savesBefore, 1);
        // Rounded because a product such as 14.99 * 100 need not come out as a whole number in
        // floating point.
        EXPECT_EQ(stats().getPaymentQuantity() - paidBefore, std::round(c.charged * 100));
        // Not consumed, nor reported, before that one save is on disk.
        EXPECT_EQ(store.calls, std::vector<std::string>{"owned"});
        users.writeAll();
        EXPECT_EQ(store.calls.back(), std::string("consume:") + c.storeId);
        ASSERT_TRUE(store.answerConsume(true));
        ASSERT_EQ(statistics.realpurchases.size(), 1u);
        EXPECT_EQ(statistics.realpurchases[0]["realpurchase_goods_id"].asString(), c.ident);
        EXPECT_EQ(statistics.realpurchases[0]["received_cash"].asNumber(), c.cash);
        EXPECT_DOUBLE_EQ(statistics.realpurchases[0]["realpurchase_cash"].asNumber(), c.charged);

        // Listed again (the consume's answer lost): consumed only, nothing more.
        controller->checkPending();
        ASSERT_TRUE(store.answerOwned({true, {purchased(id, c.storeId)}, ""}));
        // Would write out a second grant's save, if there were one, before the holdings are
        // compared.
        users.writeAll();
        EXPECT_EQ(holdings(user), expected);
        EXPECT_EQ(statistics.realpurchases.size(), 1u);
    }
}

TEST_F(Flow, AReplayedReceiptIsRefusedInALaterSessionAndTheKeptOrdersAreBounded) {
    buy("bank_pack_1");
    nothingOwned();
    completePurchase("GPA.once", "wispendale.cash.small");
    tick(0.011);
    EXPECT_EQ(outcomes, std::vector<bool>{true});

    // A later session: the store answers a new purchase with the same signed receipt.
    make();
    outcomes.clear();
    buy("bank_pack_1");
    nothingOwned();
    // The signature is still valid, so the refusal has to come from the order id.
    ASSERT_TRUE(store.report(updated({purchased("GPA.once", "wispendale.cash.small")})));
    users.writeAll();
    tick(0.011);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(cash(), 500);
    EXPECT_EQ(stats().m_transactionCount(), 1);
    EXPECT_EQ(statistics.realpurchases.size(), 1u);

    // The last GRANTED_ORDERS_KEPT ids are kept, the oldest dropped first.
    auto& ids = user.getStatisticData().m_grantedOrderIds(Writer::key());
    ids.clear();
    // Fills the list exactly to its limit, from GPA.old0 upwards, so the next grant is the first
    // that has to drop one.
    for (std::size_t i = 0; i < AndroidPurchaseController::GRANTED_ORDERS_KEPT; ++i) ids.push_back("GPA.old" + std::to_string(i));
    controller->checkPending();
    ASSERT_TRUE(store.answerOwned({true, {purchased("GPA.newest", "wispendale.cash.small")}, ""}));
    EXPECT_EQ(ids.size(), AndroidPurchaseController::GRANTED_ORDERS_KEPT);
    // GPA.old0 made room for GPA.newest, and the size stays at the limit.
    EXPECT_EQ(ids.front(), "GPA.old1");
    EXPECT_EQ(ids.back(), "GPA.newest");
}

} // namespace
} // namespace wsp::test
