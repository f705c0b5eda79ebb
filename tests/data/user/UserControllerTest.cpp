/*
 * Drives the user controller against a store held in memory and checks what it changes in the
 * user, what it saves and which callbacks it calls. A test loads a state built from the base file,
 * moves the clock or calls the controller, then reads the user and the list of saves. Loading
 * itself saves, so tests that count saves clear the list first or compare with its earlier size.
 * Calling SetUp() again with a new user plays another start of the game.
 */
#include <gtest/gtest.h>

#include "data/BalancePrototype.h"
#include "data/UserData.h"
#include "data/server/ServerController.h"
#include "data/support/ModelEvents.h"
#include "data/support/SteppedClock.h"
#include "data/user/UserController.h"
#include "platform/files/Files.h"

namespace wsp {
namespace {

constexpr double MIN = 60'000;
constexpr double PERIOD = 30 * MIN;

// The store as the user controller sees it: saves are kept, loads answer with a given state.
class FakeStore : public ServerController {
public:
    using ServerController::ServerController;
    std::vector<Value> saves;
    Value stateToLoad;
    // Kept and not called, so a test can stand in the middle of a removal and choose its outcome
    // later.
    std::function<void()> dropSuccess, dropFail;

    void savePlayerInfo(const Value& state, std::function<void()>) override { saves.push_back(state); }
    // Answers within the call, so a load has finished by the time loadUser() returns. The state
    // arrives as the one entry of an array.
    void loadPlayerInfo(LoadCallback callback) override { callback(Value::Array{stateToLoad}); }
    void dropPlayerInfo(std::function<void()> success, std::function<void()> fail) override {
        dropSuccess = std::move(success);
        dropFail = std::move(fail);
    }
};

// The clock and store stay the same when a test calls SetUp() again; the balance is read anew and
// the controller is replaced. A test that wants a fresh user must assign it before SetUp(), which
// hands the current one to the controller.
class Users : public ::testing::Test {
protected:
    test::SteppedClock clock;
    FakeStore store{clock};
    BalancePrototype balance;
    std::shared_ptr<UserData> user = std::make_shared<UserData>();
    int inited = 0;
    std::vector<double> notifications;
    // The value of `inited` at each attribution session start.
    std::vector<int> sessions;
    std::unique_ptr<UserController> controller;
    Value base = Value::parseJson(Files::readText(std::string(WISPENDALE_SOURCE_DIR) + "/data/state"));

    // How often the player was told that a level left open cost a life.
    int toldOfLostLife = 0;

    void SetUp() override {
        balance.readExternal(Value::object({{"maxLives", Value(5)}, {"live_recharge_ms", Value(PERIOD)}}));
        controller = std::make_unique<UserController>(
            nullptr, UserController::Services{user, &balance, &store, nullptr, [this] { ++inited; },
                                              [this](double t) { notifications.push_back(t); },
                                              [this] { sessions.push_back(inited); }, [this] { ++toldOfLostLife; }});
    }
    // The store's time, which stands still until a test passes time on the clock, so exact
    // comparisons hold.
    double now() const { return store.serverTime(); }

    // The base state with some fields replaced.
    Value state(std::initializer_list<std::pair<const char*, Value>> changes) {
        // Replaces whole top-level fields without merging: a given "statistic" holds just the keys
        // listed in the test.
        Value::Object fields = base.asObject();
        for (const auto& [k, v] : changes) fields.set(k, v);
        return Value(fields);
    }
    // The last two arguments differ in kind: unlimEnd is a point in time, parked is a length still
    // to be granted.
    static Value lives(int value, double last, double unlimEnd = 0, double parked = 0) {
        return Value::object({{"value", Value(value)},
                              {"lastLifeTimer", Value(last)},
                              {"unlimLifeTimer", Value::object({{"value", Value(unlimEnd)}})},
                              {"savedUnlimLifeTimer", Value(parked)}});
    }
    void load(Value s) {
        store.stateToLoad = std::move(s);
        controller->loadUser();
    }
};

// One load meets several conditions at once. The open level turns 5 lives into 4 with a recharge
// that began 7 minutes ago, the old payment total moves into cents and is reset to 0, and an
// install date of 0 becomes the present time.
TEST_F(Users, LoadingAppliesTheStartUpFixUpsAndSavesThem) {
    const double t = now();
    load(state({{"hasOpenLevel", Value(true)},
                {"openedLevelTime", Value(t - 7 * MIN)},
                {"lives", lives(5, 0)},
                {"saveDate", Value(t - 60 * MIN)},
                {"installDate", Value(0)},
                {"statistic", Value::object({{"paymentQuantity", Value::object({{"value", Value(1000)}})},
                                             {"paymentQuantityInCent", Value(0)}})}}));
    EXPECT_EQ(inited, 1);
    EXPECT_EQ(sessions, std::vector<int>{0}) << "the attribution session starts once, before the game goes on";
    EXPECT_FALSE(user->m_hasOpenLevel());
    EXPECT_EQ(user->getLives().getValue(), 4);
    EXPECT_EQ(user->getLives().getLastLifeTimer(), t - 7 * MIN);
    EXPECT_EQ(user->getStatisticData().getPaymentQuantity(), 99);
    EXPECT_EQ(user->getStatisticData().paymentQuantity().getValue(), 0);
    EXPECT_EQ(user->getInstallDate(), t);
    EXPECT_EQ(user->getSaveDate(), t - 60 * MIN) << "memory shows the previous run's save";
    // Ends the test here if nothing was saved, since back() on an empty vector is undefined.
    ASSERT_FALSE(store.saves.empty());
    const Value& saved = store.saves.back();
    EXPECT_EQ(saved["saveDate"].asNumber(), t);
    EXPECT_EQ(saved["hasOpenLevel"].asBool(true), false);
    EXPECT_EQ(saved["lives"]["value"].asNumber(), 4);
    EXPECT_EQ(saved["statistic"]["paymentQuantityInCent"].asNumber(), 99);
}

// A level still open at start costs a life and the player is told so once: the next start loads
// the saved profile, whose flag is gone, and says nothing. No life taken, nothing said.
TEST_F(Users, ALevelLeftOpenIsToldOnceWhenItCostALife) {
    struct Case {
        bool open;
        int lives;
        int told;
    };
    // With one life the count drops to 0 and the player is told; with none there is nothing to
    // take, so the open level passes in silence.
    for (const Case& c : {Case{true, 5, 1}, Case{true, 1, 1}, Case{true, 0, 0}, Case{false, 5, 0}}) {
        user = std::make_shared<UserData>();
        toldOfLostLife = 0;
        store.saves.clear();
        SetUp();
        load(state({{"hasOpenLevel", Value(c.open)}, {"openedLevelTime", Value(now() - MIN)}, {"lives", lives(c.lives, 0)}}));
        EXPECT_EQ(toldOfLostLife, c.told) << c.open << " " << c.lives;
        ASSERT_FALSE(store.saves.empty());
        // A copy, because the next load adds to the saves and may move the vector's contents.
        const Value next = store.saves.back();
        user = std::make_shared<UserData>();
        SetUp();
        load(next);
        // The counter is not reset between the two starts, so an unchanged value proves the second
        // one silent.
        EXPECT_EQ(toldOfLostLife, c.told) << "the next start says nothing: " << c.open << " " << c.lives;
    }
}

TEST_F(Users, LoadingKeepsWhatNeedsNoFixing) {
    struct Case {
        double oldTotal;
        double cents;
    };
    // The state holds 250 cents in both rows. An old total of 15 still replaces them and gives 1,
    // while an old total of 0 leaves the 250 alone.
    for (const Case& c : {Case{15, 1}, Case{0, 250}}) {
        user = std::make_shared<UserData>();
        SetUp();
        load(state({{"installDate", Value(123)},
                    {"statistic", Value::object({{"paymentQuantity", Value::object({{"value", Value(c.oldTotal)}})},
                                                 {"paymentQuantityInCent", Value(250)}})}}));
        EXPECT_EQ(user->getInstallDate(), 123);
        EXPECT_EQ(user->getStatisticData().getPaymentQuantity(), c.cents) << c.oldTotal;
    }
}

TEST_F(Users, AParkedUnlimitedGrantIsAppliedAtLoad) {
    load(state({{"lives", lives(1, now() - MIN, 0, 60 * MIN)}}));
    EXPECT_EQ(user->getLives().getSavedUnlimLifeTimer(), 0);
    EXPECT_EQ(user->getLives().unlimLifeTimer().getValue(), now() + 60 * MIN);
    EXPECT_EQ(user->getLives().getValue(), 5);
    // The cleared grant has to reach the save too, or the next start would apply it a second time.
    EXPECT_EQ(store.saves.back()["lives"]["savedUnlimLifeTimer"].asNumber(-1), 0);
}

TEST_F(Users, UnlimitedGrantsStartThenExtendThePeriod) {
    load(state({{"lives", lives(2, now() - MIN)}}));
    const double first = now();
    const std::size_t saves = store.saves.size();
    controller->addUnlimLifeTimer(60 * MIN);
    EXPECT_EQ(user->getLives().unlimLifeTimer().getValue(), first + 60 * MIN);
    EXPECT_EQ(user->getLives().getValue(), 5);
    EXPECT_EQ(user->getLives().getLastLifeTimer(), 0);
    EXPECT_GT(store.saves.size(), saves);
    clock.pass(10 * MIN);
    controller->addUnlimLifeTimer(60 * MIN);
    // The second grant counts from the end of the first, not from now: 60 + 60 gives 120 minutes
    // after the start, where counting from now would give 70. Ten minutes have passed, so 110
    // remain.
    EXPECT_EQ(user->getLives().unlimLifeTimer().getValue(), first + 120 * MIN);
    EXPECT_EQ(controller->calcTimeForNextLife(), 110 * MIN);
}

TEST_F(Users, SavingStampsTheDateAndFollowsUpTheLives) {
    load(state({{"lives", lives(3, now() - 20 * MIN)}}));
    store.saves.clear();
    // 20 + 5 minutes stay below the 30-minute period. The later step of 10 brings it to 35, which
    // makes one life due.
    clock.pass(5 * MIN);
    controller->saveUser();
    ASSERT_EQ(store.saves.size(), 1u) << "no life was due, so one write";
    EXPECT_EQ(store.saves[0]["saveDate"].asNumber(), now());

    clock.pass(10 * MIN); // the period is over: the follow-up adds a life and saves it
    store.saves.clear();
    controller->saveUser();
    // The first save is the one asked for. The follow-up then adds the due life and has to save
    // again, or the file would stay behind memory.
    ASSERT_EQ(store.saves.size(), 2u);
    EXPECT_EQ(store.saves[1]["lives"]["value"].asNumber(), 4);

    // Full lives with a recharge still set: the follow-up clears it and saves again.
    user->getLives().m_value(test::ModelWriter::key(), 5);
    store.saves.clear();
    controller->saveUser();
    ASSERT_EQ(store.saves.size(), 2u);
    EXPECT_EQ(store.saves[1]["lives"]["lastLifeTimer"].asNumber(-1), 0);
}

// After the profile on disk was replaced or deleted, no save, direct or a follow-up, reaches it.
TEST_F(Users, BlockedSavesReachNoStore) {
    load(state({{"lives", lives(3, now() - 20 * MIN)}}));
    store.saves.clear();
    controller->blockSaves();
    controller->saveUser();
    // Granting unlimited lives saves by itself, which covers a path other than a direct
    // saveUser().
    controller->addUnlimLifeTimer(60 * MIN);
    EXPECT_TRUE(store.saves.empty());
}

TEST_F(Users, TheFullLivesNotificationIsCancelledAtOrAboveTheMaximum) {
    load(state({{"lives", lives(3, now() - 20 * MIN)}}));
    struct Case {
        const char* name;
        int lives;
        bool cancelled;
    };
    for (const Case& c : {Case{"below", 3, false}, Case{"at", 5, true}, Case{"above after a lives reward", 8, true}}) {
        SCOPED_TRACE(c.name);
        user->getLives().m_value(test::ModelWriter::key(), c.lives);
        user->m_hasOpenLevel(test::ModelWriter::key(), true); // keeps the recharge time in place
        // Set again for every row, so a save in an earlier row cannot affect the time expected
        // here.
        user->getLives().setLastLifeTimer(test::ModelWriter::key(), now() - 20 * MIN);
        notifications.clear();
        controller->saveUser();
        ASSERT_FALSE(notifications.empty());
        if (c.cancelled) {
            // A time of 0 cancels the notification.
            EXPECT_EQ(notifications.back(), 0);
        } else {
            // Two lives are missing, so the time is two periods after the recharge began: 60
            // minutes less the 20 already gone is 40 minutes from now.
            EXPECT_EQ(notifications.back(), now() - 20 * MIN + 2 * PERIOD);
        }
    }
}

TEST_F(Users, NothingIsSavedWhileARemovalRuns) {
    load(state({}));
    struct Case {
        const char* name;
        bool succeed;
    };
    // The refused removal comes first and both rows share one controller, so the second also shows
    // that a removal can be started again after a failure.
    for (const Case& c : {Case{"refused", false}, Case{"done", true}}) {
        SCOPED_TRACE(c.name);
        int successes = 0, failures = 0;
        controller->deleteUser([&] { ++successes; }, [&] { ++failures; });
        // Cleared after deleteUser(), so just the save tried during the removal is counted.
        store.saves.clear();
        controller->saveUser();
        EXPECT_TRUE(store.saves.empty());
        (c.succeed ? store.dropSuccess : store.dropFail)();
        EXPECT_EQ(successes, c.succeed ? 1 : 0);
        EXPECT_EQ(failures, c.succeed ? 0 : 1);
        controller->saveUser();
        EXPECT_EQ(store.saves.size(), 1u) << "the mark is lifted either way; the store keeps its own block";
    }
}

TEST_F(Users, GodMoneyChangesOnlyCashAndCoin) {
    load(state({}));
    // Read first, because the starting amount comes from the state file and the check below is
    // relative to it.
    const std::int32_t cash = static_cast<std::int32_t>(user->getCash().getValue());
    controller->changeGodMoney("cash", 30, true);
    controller->changeGodMoney("coin", 4, false);
    EXPECT_EQ(user->getCash().getValue(), cash + 30);
    // With true as the last argument the amount counts as free as well.
    EXPECT_EQ(user->getCash().getFree(), 30);
    EXPECT_EQ(user->getCoin().getValue(), 4);
    // A name other than the two currencies returns two zeros and leaves the lives as they were.
    const auto taken = controller->changeGodMoney("lives", 3, true);
    EXPECT_EQ(taken, (std::array<std::int32_t, 2>{0, 0}));
    EXPECT_EQ(user->getLives().getValue(), 5);
}

} // namespace
} // namespace wsp
