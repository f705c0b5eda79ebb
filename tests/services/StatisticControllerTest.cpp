/*
 * Runs MobileStatisticController over a real user model and checks the records and reports it
 * sends out. A ControllerWorld wires the pieces: the balance JSON is read first, the preprocessor
 * makes its start records and these are cleared, then the controller is built from lambdas that
 * read the world's own members. A test changes the player's data or calls the controller, and the
 * record travels through the real preprocessor into the recording sender, where last() picks it
 * up. State reports take another way, through postReport into the `reports` list. Setters of the
 * model want an access key, which KeyMaker supplies.
 */
#include <gtest/gtest.h>

#include "StatisticsFixture.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/PlainModel.h"
#include "core/registry/ModelRegistry.h"
#include "core/SplitData.h"
#include "data/BalancePrototype.h"
#include "data/CurrentGameGoalData.h"
#include "data/UserData.h"
#include "core/IBankController.h"
#include "data/bank/BankProductData.h"
#include "services/statistics/MobileStatisticController.h"

namespace wsp {
namespace {

// Stands in for the system controller: it answers with the world's root data and with whatever
// bank a test has plugged in.
class TestSystem : public BaseController, public ISystemController {
public:
    explicit TestSystem(SystemData& root) : BaseController(this), _root(root) {}
    ISystemController* systemController() override { return this; }
    SystemData* systemData() override { return &_root; }
    IBankController* bankController() override { return bank; }

    // Not owned, and null until a test sets it, so tests that run without a sale need no bank.
    IBankController* bank = nullptr;

private:
    SystemData& _root;
};

// A bank that knows one product.
class OneProductBank : public BaseController, public IBankController {
public:
    OneProductBank() : BaseController(nullptr) {}
    // The flag is ignored, and an ident other than "real_offer_1" gives null, which is how a test
    // gets a sale whose product the bank does not know.
    std::shared_ptr<IBankProductData> getProductByUniqueIdent(const std::string& ident, bool) override {
        return ident == "real_offer_1" ? product : nullptr;
    }
    // Calls back before it returns, so a caller never has to wait for a load.
    void loadExternalProducts(std::function<void()> done) override { done(); }

    std::shared_ptr<BankProductData> product = std::make_shared<BankProductData>();
};

// Deriving from ModelAccessLevel brings modelKey() within reach, and the static key() passes its
// result on to the tests, which need it as the first argument of the keyed model calls.
struct KeyMaker : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// The mobile controller over a root model with a profile and a balance, the real preprocessor
// and a recording sender; the game's clock is `clockMs`.
struct ControllerWorld {
    // The balance is raw JSON, so a test can leave a key out altogether. With the default for the
    // last parameter the controller gets an empty std::function as its running sale source.
    explicit ControllerWorld(const std::string& name, const char* balance = R"({"poor_cash_value":900})",
                             std::function<std::optional<std::string>()> runningRealSale = {})
        : w(name) {
        root.balance().readExternal(Value::parseJson(balance));
        // The start of the preprocessor sends records of its own. They are cleared on the next
        // line, so that a test can count from zero and expect its first record at index 0.
        w.make().init();
        w.sender.sent.clear();
        // The lambdas below capture `this` and read the members when they are called, so a test
        // can move `clockMs` after construction and the controller sees the new time. For the same
        // reason a world has to stay where it was built.
        StatisticController::Services s;
        s.preprocessor = w.preprocessor.get();
        s.saveUser = [this] { ++saves; };
        s.clock = [this] { return clockMs; };
        s.runningRealSale = std::move(runningRealSale);
        s.reportFields = [] {
            return Value::object({{"project_id", "wsp.app"}, {"device_id", "SDL 2.30.0"}, {"version", "1.4.0"}, {"platform", "desktop"}});
        };
        s.deviceClockMs = [] { return 1'800'000'000'000.0; };
        s.timezoneOffsetMinutes = [] { return -120.0; };
        s.store = [this] { return Value(w.store->data()); };
        // The flag is read here, once per world. While it is off, postReport stays an empty
        // function, and turning it on later does not change a world that already exists.
        if (reporting) s.postReport = [this](const Value& form) { reports.push_back(form); };
        controller = std::make_unique<MobileStatisticController>(&system, std::move(s));
    }
    // The cast is to a reference, so a root model of another type would throw std::bad_cast here
    // instead of passing a null on to the test.
    UserData& user() { return dynamic_cast<UserData&>(root.god()); }
    CurrentGameData& game() { return user().m_currentGame(); }
    // Needs at least one sent record. The reference points into the sender's vector, so fetch it
    // again after another record has been sent.
    const Value& last() { return w.sender.sent.back().record; }
    // Replaces the whole goal list with the given tuples of ident, needed amount and amount
    // reached. An empty ident is stored as no value at all, which makes the goal an unnamed one.
    void setGoals(const std::vector<std::tuple<std::string, int, int>>& goals) {
        auto& list = game().goals(KeyMaker::key());
        list.clear();
        for (const auto& [ident, need, dialled] : goals) {
            auto g = std::make_shared<CurrentGameGoalData>();
            g->setIdent(KeyMaker::key(), ident.empty() ? std::nullopt : std::optional<std::string>(ident));
            g->need = need;
            g->dialled = dialled;
            list.push_back(g);
        }
    }

    // The order of these members matters: the root data takes the address of the registry, the
    // system takes the root, and the controller takes the system. They are destroyed in reverse,
    // so the controller goes before everything it points to.
    test::PreprocessorWorld w;
    // The model types have to be registered under these names before SystemData is built on the
    // registry.
    ModelRegistry models{[](ModelRegistry& r) {
        r.setModel<UserData>("user_data");
        r.setModel<SplitData>("split_data");
        r.setModel<BalancePrototype>("proto_balance");
        test::fillRootModels(r);
    }};
    SystemData root{&models};
    TestSystem system{root};
    std::unique_ptr<MobileStatisticController> controller;
    std::vector<Value> reports;
    // Shared by all worlds of the process, so a test that turns it off must turn it on again
    // before other worlds are built.
    static inline bool reporting = true;
    // Counts the calls of saveUser; nothing is written.
    int saves = 0;
    // Starts above zero, so that a time stamped from it can be told from a lastPoorTimer of 0.
    double clockMs = 5'000'000;
};

TEST(StatisticController, AnExtraRecordWithOnlyItsTypeGetsEverySlotAndThePlayersState) {
    ControllerWorld c("extra_only");
    c.user().readExternal(Value::parseJson(R"({"cash":{"value":1500}})"));
    // str3 and str2 are given as false and 0 to show that such values in a text slot come out as
    // the empty string, just like the slots left out.
    c.controller->sendExtraEvent(Value::object({{"event_type", "component"}, {"str3", false}, {"str2", 0}}));
    ASSERT_EQ(c.w.sender.sent.size(), 1u);
    EXPECT_EQ(c.w.sender.sent[0].type, "extra");
    const Value& r = c.last();
    for (int i = 1; i <= 15; ++i) EXPECT_EQ(r["str" + std::to_string(i)], Value("")) << i;
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(r["int" + std::to_string(i)], Value(0)) << i;
    EXPECT_EQ(r["level_segment"].asString(), "");
    EXPECT_EQ(r["level_key"].asString(), "") << "before any level of the run";
    EXPECT_EQ(r["cash"].asInt(), 1500);
    EXPECT_EQ(r["sale_status"].asInt(), 0) << "no running sale";
    EXPECT_EQ(r["time_of_poor"].asInt(), 0);
    EXPECT_TRUE(r.contains("completed_levels_count"));
}

// An uncaught error's state report is posted at once, beside the queue, with the error id in
// "user_email", the profile and the whole local store as JSON, and the time zone counted times 60.
TEST(StatisticController, TheUncaughtErrorStateReportCarriesTheProfileTheStoreAndTheErrorId) {
    ControllerWorld c("state_report");
    c.user().readExternal(Value::parseJson(R"({"cash":{"value":1500}})"));
    c.w.store->set("gdpr_accept", Value(true));
    // Set to a value other than zero so that the report's "soft_update" field shows it was taken
    // from the preprocessor.
    c.w.preprocessor->softUpdateVersion(7);
    c.controller->sendUncaughtErrorStateReport("Ab12Cd34");
    ASSERT_EQ(c.reports.size(), 1u);
    EXPECT_TRUE(c.w.sender.sent.empty()) << "the report does not go through the queue";
    const Value& f = c.reports[0];
    EXPECT_EQ(f["project_id"].asString(), "wsp.app");
    EXPECT_EQ(f["device_id"].asString(), "SDL 2.30.0");
    EXPECT_EQ(f["user_time"].asNumber(), 1'800'000'000'000.0 + 120 * 60);
    EXPECT_EQ(f["user_id"].asString(), c.w.preprocessor->getUID());
    EXPECT_FALSE(f["user_id"].asString().empty());
    EXPECT_EQ(f["user_locale"].asString(), "en-US");
    EXPECT_EQ(f["user_email"].asString(), "Ab12Cd34");
    EXPECT_EQ(f["user_message"].asString(), "");
    EXPECT_EQ(f["version"].asString(), "1.4.0");
    EXPECT_EQ(f["soft_update"].asInt(), 7);
    EXPECT_EQ(f["time"].asInt(), 0);
    EXPECT_EQ(f["platform"].asString(), "desktop");
    // The profile is a string holding JSON inside the form, not a nested object, so it has to be
    // parsed before its fields can be compared. The store in "so" works the same way.
    const Value state = Value::parseJson(f["user_state"].asString());
    EXPECT_EQ(state["cash"]["value"].asInt(), 1500) << f["user_state"].asString();
    const Value store = Value::parseJson(f["so"].asString());
    EXPECT_EQ(store["gdpr_accept"], Value(true)) << f["so"].asString();
    // The test never wrote a uid: the preprocessor put it into the store at its start, so finding
    // it shows that the whole store is sent and not just the test's own mark.
    EXPECT_EQ(store["uid"].asString(), c.w.preprocessor->getUID());
    // The checks above name all 13 fields, so a field added to the report fails here until the
    // test covers it.
    EXPECT_EQ(f.size(), 13u);

    // Without a collector nothing is posted and nothing breaks.
    ControllerWorld::reporting = false;
    // Built while the flag is off, hence without postReport. The flag goes back on before the
    // call, which leaves this world as it is and keeps later tests reporting.
    ControllerWorld quiet("state_report_quiet");
    ControllerWorld::reporting = true;
    quiet.controller->sendUncaughtErrorStateReport("Ab12Cd34");
    EXPECT_TRUE(quiet.reports.empty());
}

TEST(StatisticController, SaleStatusIsThePaymentStatisticOfTheRunningRealSalesBankProduct) {
    // Three situations: no sale runs, the running sale has a product in the bank, and the running
    // sale is one for which the bank returns null. The last must fall back to 0 like the first.
    for (const char* running : {"", "real_offer_1", "unknown_sale"}) {
        const std::string ident = running;
        ControllerWorld c("sale_status", R"({"poor_cash_value":900})", [ident]() -> std::optional<std::string> {
            return ident.empty() ? std::nullopt : std::optional<std::string>(ident);
        });
        OneProductBank bank;
        bank.product->setStatisticQuantity(KeyMaker::key(), 7);
        c.system.bank = &bank;
        c.controller->sendExtraEvent(Value::object({{"event_type", "component"}}));
        // Seven dollars, counted in cents.
        EXPECT_EQ(c.last()["sale_status"].asInt(), ident == "real_offer_1" ? 700 : 0) << ident;
    }
}

TEST(StatisticController, TheBalanceAndThePoorState) {
    ControllerWorld c("balance");
    EXPECT_EQ(c.controller->poorCashValue(), 900);
    // Starts at 1000, above the threshold of 900, with a lastPoorTimer of 0, the value that stands
    // for not being poor.
    c.user().readExternal(Value::parseJson(R"({"cash":{"type":"cash","value":1000},"lastPoorTimer":0})"));
    // One change of the cash and what it should leave behind: `count` is the new amount, `diff`
    // the size of the change without its sign, and `down` is 1 for a loss and 0 for a gain.
    struct Step {
        int delta;
        int count, diff, down;
        double poorSince; // lastPoorTimer after the change
        // The running total since the world was made, not the saves of this step.
        int saves;
    };
    // The steps build on each other: 1000 falls to 800, then to 700, then rises to 900. Being poor
    // means strictly less than the threshold, so 900 itself clears the timer.
    const Step steps[] = {
        {-200, 800, 200, 1, 5'000'000, 1}, // below 900: stamped and saved
        {-100, 700, 100, 1, 5'000'000, 1}, // still poor: left as it was
        {+200, 900, 200, 0, 0, 2},         // at the threshold: not poor
    };
    for (const Step& s : steps) {
        // The test makes no call to the controller here: the change of the model alone has to
        // bring about the balance record, the stamp and the save.
        c.user().getCash().increase(KeyMaker::key(), s.delta, false);
        const Value& r = c.last();
        EXPECT_EQ(r["event_type"].asString(), "balance");
        EXPECT_EQ(r["str1"].asString(), "cash");
        EXPECT_EQ(r["int1"].asInt(), s.count);
        EXPECT_EQ(r["int2"].asInt(), s.diff);
        EXPECT_EQ(r["int3"].asInt(), s.down);
        EXPECT_DOUBLE_EQ(c.user().getLastPoorTimer(), s.poorSince) << s.count;
        EXPECT_EQ(c.saves, s.saves) << s.count;
        // With the clock a second further on, a stamp renewed in the second step would read
        // 5,001,000 and fail the comparison.
        c.clockMs += 1000;
    }
    // 900 falls to 400, so the player is poor again and is stamped with the current clock. Moving
    // the clock on by 86,400,000 ms must then give exactly that as the time of being poor.
    c.user().getCash().increase(KeyMaker::key(), -500, false);
    c.clockMs += 86'400'000;
    EXPECT_DOUBLE_EQ(c.controller->getTimeOfPoor(), 86'400'000);

    ControllerWorld none("balance_no_key", "{}");
    EXPECT_EQ(none.controller->poorCashValue(), 0) << "a balance without the key";
}

TEST(StatisticController, TheAverageCheckOfTheLastPurchases) {
    struct Case {
        const char* purchases;
        int count;
        double average;
    };
    // The average covers the latest purchases and divides by how many there are: 3 of [100,200]
    // gives 300 / 2 = 150, and 3 of [100,200,300,400] gives 900 / 3 = 300. A count of 0 or an
    // empty list gives 0 and not a division by zero.
    const Case cases[] = {{"[100,200]", 3, 150}, {"[100,200,300,400]", 3, 300}, {"[100,200]", 0, 0}, {"[]", 2, 0}};
    for (const Case& k : cases) {
        ControllerWorld c("average");
        c.user().getStatisticData().readExternal(Value::parseJson(std::string(R"({"purchases":)") + k.purchases + "}"));
        EXPECT_DOUBLE_EQ(c.controller->getAverageCheckByLastTransactionCount(k.count), k.average) << k.purchases << " " << k.count;
    }
}

TEST(StatisticController, GoalFieldsSortedByIdentWithEmptyIdentsLast) {
    using G = std::vector<std::tuple<std::string, int, int>>;
    struct Case {
        G goals;
        std::vector<std::string> names; // plan_target_name_1..N
    };
    // The record has at least four goal slots, padded with empty names, and a fifth appears when
    // there is a fifth goal.
    const Case cases[] = {
        {G{{"b", 5, 1}, {"a", 3, 2}, {"e", 1, 0}, {"c", 9, 9}, {"d", 4, 4}}, {"a", "b", "c", "d", "e"}},
        {G{{"z", 7, 3}, {"k", 2, 2}}, {"k", "z", "", ""}},
        {G{{"", 1, 1}, {"m", 2, 0}, {"", 3, 0}, {"b", 4, 4}}, {"b", "m", "", ""}},
    };
    for (const Case& k : cases) {
        ControllerWorld c("goals");
        c.game().m_levelIdent(KeyMaker::key(), std::string("001"));
        c.setGoals(k.goals);
        c.controller->sendLevelEvent(Value::object({{"lives", 5}, {"action_type", "start_level"}, {"action_subtype", "start"}}));
        ASSERT_EQ(c.w.sender.sent.back().type, "level");
        const Value& r = c.last();
        for (std::size_t i = 0; i < k.names.size(); ++i) {
            const std::string n = std::to_string(i + 1);
            EXPECT_EQ(r["plan_target_name_" + n].asString(), k.names[i]) << n;
        }
        // Looks for the first slot that must not exist: number 6 for five goals, number 5 for two
        // or four.
        EXPECT_FALSE(r.contains("plan_target_name_" + std::to_string(std::max<std::size_t>(5, k.goals.size() + 1))));
        // The amounts must move with the names. "k" sorts before "z", so slot 1 plans k's 2 and
        // slot 2 reports z's 3, while the padded slots hold 0.
        if (k.goals.size() == 2) {
            EXPECT_EQ(r["plan_target_1"].asInt(), 2);
            EXPECT_EQ(r["fact_target_2"].asInt(), 3);
            EXPECT_EQ(r["plan_target_3"].asInt(), 0);
            EXPECT_EQ(r["fact_target_4"].asInt(), 0);
        }
        if (k.goals.size() == 4) {
            EXPECT_EQ(r["plan_target_3"].asInt(), 1) << "the two unnamed goals keep their order";
            EXPECT_EQ(r["plan_target_4"].asInt(), 3);
        }
    }
}

// The start record is chosen by the attempts stored for the level: 1 gives "start", 2 gives
// "restart". The finish record is chosen by the reason the game ended.
TEST(StatisticController, LevelStartAndFinishRecords) {
    ControllerWorld c("levels");
    c.user().readExternal(Value::parseJson(R"({"levelsCollection":{"userLevels":[{"ident":"001","attempts":1}]}})"));
    c.game().m_levelIdent(KeyMaker::key(), std::string("001"));
    c.controller->sendLevelStartEvent();
    EXPECT_EQ(c.last()["action_subtype"].asString(), "start") << "the first play";
    c.user().getLevelsCollection().getByIdent("001")->m_attempts(KeyMaker::key(), 2);
    c.controller->sendLevelStartEvent();
    EXPECT_EQ(c.last()["action_subtype"].asString(), "restart");
    EXPECT_EQ(c.last()["attempts"].asInt(), 2);

    // Each reason maps to the subtype the record carries; "loose" is the exact spelling expected
    // there.
    const std::pair<const char*, const char*> ends[] = {{"win", "win"}, {"refuseBuyMoves", "loose"}, {"exit", "quit"}};
    for (const auto& [reason, subtype] : ends) {
        c.game().m_endGameReason(KeyMaker::key(), std::string(reason));
        c.controller->sendLevelFinishEvent();
        EXPECT_EQ(c.last()["action_type"].asString(), "end_level") << reason;
        EXPECT_EQ(c.last()["action_subtype"].asString(), subtype) << reason;
    }
    // Compared as a count, because last() would still return the record of the previous reason.
    const std::size_t before = c.w.sender.sent.size();
    c.game().m_endGameReason(KeyMaker::key(), std::string("noMoves"));
    c.controller->sendLevelFinishEvent();
    EXPECT_EQ(c.w.sender.sent.size(), before) << "any other reason sends nothing";
}

TEST(StatisticController, TheThinkTimeRecordCapsTheStartingCash) {
    ControllerWorld c("time_tracker");
    // Larger than a 32-bit signed integer can hold; the record must carry the top of that range,
    // 2147483647, while the caller's own int1 passes unchanged.
    c.game().userCashValueInMomentStartLevel = 5'000'000'000.0;
    c.controller->sendExtraEvent(Value::object({{"event_type", "timeTracker"}, {"int1", 4}}));
    EXPECT_EQ(c.last()["int20"].asNumber(), 2147483647);
    EXPECT_EQ(c.last()["int1"].asInt(), 4);
}

TEST(StatisticController, AnErrorEventIsAnExtraRecordWithThePlayersState) {
    ControllerWorld c("error");
    // The three texts fill the text slots from the end, 15, 14 and 13, and the number goes into
    // int20.
    c.controller->sendErrorEvent("save failed", "{\"process\":\"main\"}", "save state io error", 7);
    const Value& r = c.last();
    EXPECT_EQ(r["event_type"].asString(), "error");
    EXPECT_EQ(r["str15"].asString(), "save failed");
    EXPECT_EQ(r["str14"].asString(), "{\"process\":\"main\"}");
    EXPECT_EQ(r["str13"].asString(), "save state io error");
    EXPECT_EQ(r["int20"].asInt(), 7);
    EXPECT_TRUE(r.contains("cash"));
}

} // namespace
} // namespace wsp
