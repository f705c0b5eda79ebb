/*
 * Runs the Android purchase validation against a local HTTP server and checks which reports leave
 * the client and what follows from the answers. A test sets the server's answer, builds a
 * controller with make(), calls validateRealPurchase() and drains the queue with settle(). The
 * recording doubles Purchases and Environment then show the purchase events and revenue commands
 * that came out. Requests are asynchronous, so looking at the doubles before settle() would prove
 * nothing.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseController.h"
#include "core/IAppEventsController.h"
#include "core/IEnvironmentController.h"
#include "core/IStatisticsPreprocessor.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/net/HttpClient.h"
#include "platform/testsupport/Drain.h"
#include "platform/testsupport/LocalHttpServer.h"
#include "services/SendQueueFixture.h"
#include "services/environment/commands/AdjustCustomPurchaseEventEnvironmentCommand.h"
#include "services/validation/AndroidValidateController.h"

namespace wsp {
namespace {

// Supplies fixed session values and adds one field to the record in dataBuilder(), so the form
// test can tell that the record passed through it.
struct SessionPreprocessor : IStatisticsPreprocessor {
    void loading(const std::string&) override {}
    std::string getUID() override { return "uid"; }
    std::string sessionKey() const override { return "session-7"; }
    Value dataBuilder(Value record) override {
        record.set("device_id", "dev-1");
        return record;
    }
};

// Keeps a copy of each purchase event in order of arrival, which lets the tests check both the
// number and the sequence. The other events are ignored.
struct Purchases : BaseController, IAppEventsController {
    Purchases() : BaseController(nullptr) {}
    void sendClickBtnOpenBank() override {}
    void sendLevelsAchieved(const std::string&) override {}
    void sendCompletedTutorial() override {}
    void sendPurchase(const AppEventPurchaseData& data) override { sent.push_back(data); }
    std::vector<AppEventPurchaseData> sent;
};

struct Environment : BaseController, IEnvironmentController {
    Environment() : BaseController(nullptr) {}
    // Switches the mediator off for the test that expects a purchase event without a revenue
    // command.
    bool adjust = true;
    bool hasMediator(std::string_view name) const override { return adjust && name == ADJUST_MEDIATOR; }
    void sendCommand(const BaseEnvironmentCommand& command) override {
        // Commands arrive as a reference to the base type, so the cast picks out the revenue
        // commands and the rest are dropped. The command is copied because the reference need not
        // outlive the call.
        if (auto* purchase = dynamic_cast<const AdjustCustomPurchaseEventEnvironmentCommand*>(&command)) {
            revenue.push_back(*purchase);
        }
    }
    std::vector<AdjustCustomPurchaseEventEnvironmentCommand> revenue;
};

// The amount in EUR and the one in USD are separate arguments. Giving them different values, such
// as 4.99 and 5.25, reveals a mix-up between the purchase event and the revenue command.
Value record(const std::string& ident, double cash, double usd) {
    return Value::object({{"realpurchase_goods_id", ident},
                          {"realpurchase_cash", cash},
                          {"currency", "EUR"},
                          {"price_in_USD", usd},
                          {"realpurchase_count", 1}});
}

// Each test gets a new fixture, so requests and recorded events start empty. The queue is declared
// before the client that refers to it and is therefore destroyed after it.
struct Validation : ::testing::Test {
    MainThreadQueue queue;
    HttpClient http{queue};
    testing::LocalHttpServer server;
    SessionPreprocessor preprocessor;
    Purchases events;
    Environment environment;

    // The doubles are handed over as lookups that capture the fixture, so a controller must not
    // outlive it. The tests keep their controllers as locals, which are gone before the fixture is
    // destroyed.
    std::unique_ptr<AndroidValidateController> make(std::string url) {
        ValidateController::Services s{&http, &preprocessor, std::move(url)};
        AndroidValidateController::Lookups l{[this] { return &events; }, [this] { return &environment; }, "tok123"};
        return std::make_unique<AndroidValidateController>(nullptr, std::move(s), std::move(l));
    }
    // Drains the queue until the controller has no pending report, for at most 5000 ms. A false
    // result means the time ran out, so the tests assert on it before they check any outcome.
    bool settle(ValidateController& c) {
        return testing::drainUntil(queue, [&] { return c.pendingCount() == 0; }, std::chrono::milliseconds(5000));
    }
};

TEST_F(Validation, OnlyTheBareVerdictOneSendsThePurchaseAndItsRevenue) {
    struct Case {
        std::string body;
        int status;
        std::size_t events;
    };
    // The body has to be exactly "1": a line break, a blank on either side or a second digit makes
    // the answer a refusal. The last case has the right body but status 500, and it sends nothing
    // either.
    for (const Case& c : std::vector<Case>{{"1", 200, 1}, {"0", 200, 0}, {"", 200, 0}, {"1\n", 200, 0}, {"1 ", 200, 0},
                                           {" 1", 200, 0}, {"11", 200, 0}, {"1", 500, 0}}) {
        SCOPED_TRACE("answer '" + c.body + "' status " + std::to_string(c.status));
        // The cases share one fixture, so the records of the previous case have to go before the
        // sizes are compared.
        events.sent.clear();
        environment.revenue.clear();
        server.answer("/androidPurchaseValidate2", {c.status, c.body});
        auto controller = make(server.url("/androidPurchaseValidate2"));
        controller->validateRealPurchase(record("bank_pack_1", 4.99, 5.25), "GPA.1");
        ASSERT_TRUE(settle(*controller));
        ASSERT_EQ(events.sent.size(), c.events);
        ASSERT_EQ(environment.revenue.size(), c.events);
        // Without this the lines below would index into empty lists for the refused cases.
        if (c.events == 0) continue;
        // The event carries the amount paid in its own currency, 4.99 EUR, while the revenue
        // command carries the dollar price, 5.25 USD.
        EXPECT_EQ(events.sent[0].contentID(), "bank_pack_1");
        EXPECT_DOUBLE_EQ(events.sent[0].value(), 4.99);
        EXPECT_EQ(events.sent[0].currency(), "EUR");
        EXPECT_EQ(environment.revenue[0].token, "tok123");
        EXPECT_DOUBLE_EQ(environment.revenue[0].price, 5.25);
        EXPECT_EQ(environment.revenue[0].currency, "USD");
    }
}

TEST_F(Validation, TheFormCarriesTheRecordTheTransactionAndTheSession) {
    server.answer("/v", {200, "1"});
    auto controller = make(server.url("/v"));
    controller->validateRealPurchase(record("bank_pack_1", 4.99, 5.25), "GPA.1");
    ASSERT_TRUE(settle(*controller));
    // Asserted, not just expected, because the lines below read the first request.
    ASSERT_EQ(server.requests().size(), 1u);
    auto form = test::decodeForm(server.requests()[0].body);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_EQ(form["store_data"], "GPA.1");
    EXPECT_EQ(form["session_key"], "session-7");
    EXPECT_EQ(form["device_id"], "dev-1");
    EXPECT_EQ(form["realpurchase_goods_id"], "bank_pack_1");
    // Numbers travel as plain text: 4.99 stays "4.99", and the count of 1 is sent without a
    // decimal part.
    EXPECT_EQ(form["realpurchase_cash"], "4.99");
    EXPECT_EQ(form["realpurchase_count"], "1");
}

TEST_F(Validation, AnswersKeepTheFiguresOfTheirOwnRequest) {
    // The first answer comes last: it must still name the first purchase.
    server.answer("/slow", {200, "1", 300});
    // The two controllers share the queue and the doubles, so the recorded order is the order in
    // which the answers came in, not the order of the calls.
    server.answer("/fast", {200, "1"});
    auto slow = make(server.url("/slow"));
    auto fast = make(server.url("/fast"));
    slow->validateRealPurchase(record("first", 1.99, 2), "T1");
    fast->validateRealPurchase(record("second", 9.99, 10), "T2");
    ASSERT_TRUE(settle(*slow));
    ASSERT_TRUE(settle(*fast));
    ASSERT_EQ(events.sent.size(), 2u);
    EXPECT_EQ(events.sent[0].contentID(), "second");
    EXPECT_EQ(events.sent[1].contentID(), "first");
    // The second revenue command belongs to the slow request, whose dollar price was 2. A figure
    // taken from the later call would be 10.
    EXPECT_DOUBLE_EQ(environment.revenue[1].price, 2);

    // Two reports of one controller under way at once, the same way.
    events.sent.clear();
    server.answer("/mixed", {200, "1", 200});
    auto both = make(server.url("/mixed"));
    both->validateRealPurchase(record("a", 1, 1), "T3");
    both->validateRealPurchase(record("b", 2, 2), "T4");
    // Counted before the queue is drained, to show that the second report neither replaces the
    // first nor waits for it.
    EXPECT_EQ(both->pendingCount(), 2u);
    ASSERT_TRUE(settle(*both));
    ASSERT_EQ(events.sent.size(), 2u);
    // The order of these two answers is left open. Different idents are enough to show that
    // neither report took over the other's record.
    EXPECT_NE(events.sent[0].contentID(), events.sent[1].contentID());
}

TEST_F(Validation, NothingIsSentWithoutATransactionARecordOrASafeValidator) {
    server.answer("/v", {200, "1"});
    auto controller = make(server.url("/v"));
    // Three calls to a working validator come first, each lacking something: the transaction is
    // empty, the record is null, then the record is an object without fields.
    controller->validateRealPurchase(record("p", 1, 1), "");
    controller->validateRealPurchase(Value(), "T1");
    controller->validateRealPurchase(Value::object(), "T1");
    // This validator has an acceptable path but uses plain HTTP to a host that is not loopback.
    // Its requests would not reach the local server, so the pending count is what shows that none
    // was started.
    auto plain = make("http://validator.example.com/androidPurchaseValidate2");
    plain->validateRealPurchase(record("p", 1, 1), "T1");
    auto none = make("");
    none->validateRealPurchase(record("p", 1, 1), "T1");
    EXPECT_EQ(controller->pendingCount() + plain->pendingCount() + none->pendingCount(), 0u);
    // The condition is never true, so the queue is drained for the full 50 ms. That gives a stray
    // request time to show up before the lists are checked.
    testing::drainUntil(queue, [] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(events.sent.empty());
}

TEST_F(Validation, WithoutTheAttributionMediatorAValidAnswerStillSendsThePurchase) {
    environment.adjust = false;
    server.answer("/v", {200, "1"});
    auto controller = make(server.url("/v"));
    controller->validateRealPurchase(record("p", 1, 1), "T1");
    ASSERT_TRUE(settle(*controller));
    EXPECT_EQ(events.sent.size(), 1u);
    EXPECT_TRUE(environment.revenue.empty());
}

TEST_F(Validation, AValidatorThatIsGoneEndsTheReportQuietly) {
    // The URL is taken while the server still runs, so it names a port on which nothing listens
    // after stop().
    const std::string url = server.url("/v");
    server.stop();
    auto controller = make(url);
    controller->validateRealPurchase(record("p", 1, 1), "T1");
    // A failed connection also has to bring the pending count back to 0, otherwise settle() would
    // run into its time limit.
    ASSERT_TRUE(settle(*controller));
    EXPECT_TRUE(events.sent.empty());
}

// The check is a static function, so no server or controller is needed. Several refused hosts
// merely begin like a loopback name, so comparing prefixes would let them through. In the one with
// "@", the part before the sign is user information and the real host follows it. The scheme is
// matched without regard to case, and a scheme without a host is refused.
TEST(ValidatorUrl, HttpsOrLoopbackOnly) {
    struct Case {
        const char* url;
        bool ok;
    };
    for (const Case& c : std::vector<Case>{{"https://v.example.com/androidPurchaseValidate2", true},
                                           {"HTTPS://v.example.com/x", true},
                                           {"http://127.0.0.1:8080/x", true},
                                           {"http://localhost:8080/x", true},
                                           {"http://[::1]:8080/x", true},
                                           {"http://127.0.0.1.evil.example/x", false},
                                           {"http://localhost.evil.example/x", false},
                                           {"http://127.0.0.1@evil.example/x", false},
                                           {"http://v.example.com/x", false},
                                           {"ftp://127.0.0.1/x", false},
                                           {"https://", false},
                                           {"", false}}) {
        EXPECT_EQ(ValidateController::isAcceptableUrl(c.url), c.ok) << c.url;
    }
}

} // namespace
} // namespace wsp
