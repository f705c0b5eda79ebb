// The purchase queue for in-game money over a real component manager with two stand-in windows,
// the bank and the take-reward window, a profile and a recording analytics sink.
#include "store/PurchaseController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IStatisticController.h"
#include "core/PurchaseQueueElement.h"
#include "core/components/ComponentFixture.h"
#include "core/support/LogCapture.h"
#include "data/UserData.h"
#include "data/UserMoneyData.h"
#include "data/user/IUserController.h"
#include "store/VirtualProductType.h"

namespace wsp::test {
namespace {

struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

struct Users : IUserController {
    explicit Users(UserData& user) : user(user) {}
    void saveUser() override {}
    void deleteUser(std::function<void()>, std::function<void()>) override {}
    std::array<std::int32_t, 2> changeGodMoney(std::string_view type, std::int32_t delta, bool isFree) override {
        auto money = user.getMoneyDataBySubType(Writer::key(), type);
        return money ? money->increase(Writer::key(), delta, isFree) : std::array<std::int32_t, 2>{0, 0};
    }
    void addUnlimLifeTimer(double) override {}
    double calcTimeForNextLife() override { return 0; }
    void checkLives() override {}
    UserData& user;
};

struct Statistics : BaseController, IStatisticController {
    Statistics() : BaseController(nullptr) {}
    void gameControllerInited() override {}
    void sendLoadingEvent(const std::string&) override {}
    void sendBoosterUsageEvent(const Value&) override {}
    void sendExtraEvent(Value) override {}
    void sendVirtualPurchaseEvent(const Value& data) override { records.push_back(data); }
    std::vector<Value> records;
};

constexpr const char* BANK = "component_new_bank";
constexpr const char* TAKE_REWARD = "component_take_reward";

struct Queue {
    Queue() {
        f.add(BANK, 20009, true);
        f.add(TAKE_REWARD, 30000, true);
        f.initManager();
        user.getCash().increase(Writer::key(), 1000, false);
        user.getCoin().increase(Writer::key(), 50, false);
        PurchaseController::Services s;
        s.user = &user;
        s.userController = &users;
        s.statistics = &statistics;
        s.componentManager = &f.manager;
        s.scheduler = &f.scheduler;
        purchases = std::make_unique<PurchaseController>(nullptr, s);
    }
    // A request whose callbacks write "<name>:success" or "<name>:fail" into calls.
    std::shared_ptr<PurchaseQueueElement> request(const std::string& name, const char* currency, std::int32_t price,
                                                  const char* type = VirtualProductType::MOVES, std::int32_t count = 5) {
        return std::make_shared<PurchaseQueueElement>([this, name] { calls.push_back(name + ":success"); },
                                                      [this, name] { calls.push_back(name + ":fail"); },
                                                      PurchaseQueueElement::Price{currency, price}, type, count);
    }
    void credit(std::int32_t cash) { user.getCash().increase(Writer::key(), cash, false); }
    bool bankOpen() const { return f.manager.isOpened(BANK); }
    void close(const char* key) {
        f.manager.hide(key);
        f.tick(30);
    }
    // A pack bought in the bank: its take-reward window opens and the bank hides behind it.
    void buyInBank(std::int32_t cash) {
        credit(cash);
        f.manager.show(TAKE_REWARD);
        f.tick(5);
        close(BANK);
    }

    ComponentFixture f;
    UserData user;
    Users users{user};
    Statistics statistics;
    std::unique_ptr<PurchaseController> purchases;
    std::vector<std::string> calls;
};

// Every outcome that is decided within the call: the callback runs before it returns and the
// stack is left as it was.
TEST(PurchaseController, ACoveredPriceOrAMissingCurrencyIsDecidedWithinTheCall) {
    struct Case {
        const char* currency;
        std::int32_t price;
        const char* call;
        double cash;
        double coin;
    } cases[] = {
        {"cash", 1000, "a:success", 0, 50}, {"cash", 300, "a:success", 700, 50}, {"coin", 50, "a:success", 1000, 0},
        {"coin", 51, "a:fail", 1000, 50},   {"gems", 10, "a:fail", 1000, 50},   {"cash", -5, "a:fail", 1000, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.currency) + " " + std::to_string(c.price));
        Queue q;
        LogCapture logs;
        q.purchases->tryPurchaseSomething(q.request("a", c.currency, c.price));
        EXPECT_EQ(q.calls, std::vector<std::string>{c.call});
        EXPECT_EQ(q.purchases->pendingCount(), 0u);
        EXPECT_EQ(q.user.getCash().getValue(), c.cash);
        EXPECT_EQ(q.user.getCoin().getValue(), c.coin);
        EXPECT_FALSE(q.bankOpen());
        if (std::string(c.currency) == "gems") {
            EXPECT_TRUE(logs.contains("no money of that kind"));
        }
    }
}

TEST(PurchaseController, ASpendingSendsTheVirtualPurchaseRecord) {
    Queue q;
    // 400 of the 1400 were given free: the spending takes them first.
    q.user.getCash().increase(Writer::key(), 400, true);
    q.purchases->tryPurchaseSomething(q.request("moves", "cash", 900, VirtualProductType::MOVES, 5));
    q.purchases->tryPurchaseSomething(q.request("cap", "coin", 20, VirtualProductType::LEVELCAP_COOLDOWN, 0));
    ASSERT_EQ(q.statistics.records.size(), 2u);
    EXPECT_EQ(q.statistics.records[0].toJson(),
              Value::parseJson(R"({"virtualpurchase_type": "moves", "virtualpurchase_subtype": "",
                                   "virtualpurchase_count": 5, "virtualpurchase_currency": "cash",
                                   "virtualpurchase_value": 900, "virtualpurchase_value_starting": 0,
                                   "virtualpurchase_value_free": 400})").toJson());
    EXPECT_EQ(q.statistics.records[1]["virtualpurchase_type"], Value("levelcap_cooldown"));
    EXPECT_EQ(q.statistics.records[1]["virtualpurchase_count"], Value(0));
    EXPECT_EQ(q.statistics.records[1]["virtualpurchase_currency"], Value("coin"));
}

// Leaving the bank without buying fails the request once; a take-reward window later retries
// nothing.
TEST(PurchaseController, ClosingTheBankFailsTheRequestOnce) {
    Queue q;
    q.purchases->tryPurchaseSomething(q.request("a", "cash", 1500));
    q.f.tick(5);
    EXPECT_TRUE(q.calls.empty());
    EXPECT_TRUE(q.bankOpen());
    EXPECT_EQ(q.purchases->pendingCount(), 1u);
    q.close(BANK);
    EXPECT_EQ(q.calls, std::vector<std::string>{"a:fail"});
    EXPECT_EQ(q.purchases->pendingCount(), 0u);
    q.credit(5000);
    q.f.manager.show(TAKE_REWARD);
    q.f.tick(5);
    q.close(TAKE_REWARD);
    EXPECT_EQ(q.calls, std::vector<std::string>{"a:fail"});
    EXPECT_FALSE(q.bankOpen());
    EXPECT_EQ(q.user.getCash().getValue(), 6000);
}

// A pack bought in the bank leaves the request waiting for its take-reward window; 0.2 s after
// that closes the request is tried again: still short, the bank opens again; covered, it is paid.
TEST(PurchaseController, ABoughtPackRetriesTheRequestAfterTheTakeRewardWindow) {
    Queue q;
    q.purchases->tryPurchaseSomething(q.request("a", "cash", 3000));
    q.f.tick(5);
    q.buyInBank(1000);
    EXPECT_TRUE(q.calls.empty()) << "the bank hid behind its take-reward window";
    EXPECT_FALSE(q.bankOpen());
    q.f.manager.hide(TAKE_REWARD);
    q.f.tick(6);
    EXPECT_FALSE(q.bankOpen()) << "not before 0.2 s";
    q.f.tick(30);
    EXPECT_TRUE(q.bankOpen()) << "2000 still does not cover 3000";
    EXPECT_TRUE(q.calls.empty());

    q.buyInBank(1000);
    q.close(TAKE_REWARD);
    EXPECT_EQ(q.calls, std::vector<std::string>{"a:success"});
    EXPECT_EQ(q.user.getCash().getValue(), 0);
    EXPECT_EQ(q.purchases->pendingCount(), 0u);
}

// A second shortfall while the bank is open hides and reshows the bank and waits; the earlier
// wait's watcher must not take that hiding for the player leaving.
TEST(PurchaseController, AShortfallWhileTheBankIsOpenReshowsItAndWaits) {
    Queue q;
    q.purchases->tryPurchaseSomething(q.request("a", "cash", 1500));
    q.f.tick(5);
    q.purchases->tryPurchaseSomething(q.request("b", "cash", 2000));
    q.f.tick(30);
    EXPECT_TRUE(q.calls.empty());
    EXPECT_TRUE(q.bankOpen());
    EXPECT_EQ(q.purchases->pendingCount(), 2u);
    q.close(BANK);
    EXPECT_EQ(q.calls, std::vector<std::string>{"b:fail"});
    EXPECT_EQ(q.purchases->pendingCount(), 1u) << "the earlier request waits beneath";
}

// A callback that makes a request of its own: the finished request leaves the stack first, so the
// new one is the one that waits, and the finished one is never called again.
TEST(PurchaseController, ARequestMadeInsideACallbackSurvives) {
    Queue q;
    auto first = q.request("a", "cash", 400);
    first->successCallback = [&q] {
        q.calls.push_back("a:success");
        q.purchases->tryPurchaseSomething(q.request("b", "cash", 5000));
    };
    q.purchases->tryPurchaseSomething(first);
    q.f.tick(5);
    EXPECT_EQ(q.purchases->pendingCount(), 1u);
    EXPECT_TRUE(q.bankOpen());
    EXPECT_FALSE(first->successCallback) << "a finished request is cleared";
    q.close(BANK);
    EXPECT_EQ(q.calls, (std::vector<std::string>{"a:success", "b:fail"}));
    EXPECT_EQ(q.purchases->pendingCount(), 0u);
}

TEST(PurchaseController, ARetryWithAnEmptyStackDoesNothing) {
    Queue q;
    q.purchases->tryPurchaseSomething(nullptr);
    q.purchases->successCallback();
    q.purchases->failCallback();
    EXPECT_TRUE(q.calls.empty());
    EXPECT_FALSE(q.bankOpen());
}

} // namespace
} // namespace wsp::test
