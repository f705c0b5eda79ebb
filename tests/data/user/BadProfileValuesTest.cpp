#include <gtest/gtest.h>

#include <functional>

#include "data/BalancePrototype.h"
#include "data/UserData.h"
#include "data/server/DesktopServerController.h"
#include "data/state/SortedJsonEncoder.h"
#include "data/support/SteppedClock.h"
#include "data/user/UserController.h"
#include "platform/anim/Scheduler.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/files/Files.h"
#include "platform/testsupport/Drain.h"

namespace wsp {
namespace {

struct Access : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// The value at a path of keys ("cash", "value").
using Path = std::vector<const char*>;

const Value& at(const Value& root, const Path& path) {
    const Value* v = &root;
    for (const char* key : path) v = &(*v)[key];
    return *v;
}

struct BadValue {
    const char* name;
    std::vector<std::pair<Path, Value>> changes; // set in the base state
    Path path;                                   // the key to look at
    Value loaded;                                // the default it loads with
    std::function<void(UserController&, UserData&)> change;
    Value saved; // in "state" and "state_backup" after the change
};

void PrintTo(const BadValue& c, std::ostream* out) { *out << c.name; }

class BadProfileValues : public ::testing::TestWithParam<BadValue> {};

// A value of the wrong type in a saved profile loads as its field's default, and the record is
// saved again like any other: a change made afterwards reaches both state files.
TEST_P(BadProfileValues, LoadWithTheDefaultAndAreSavedAgainAfterAChange) {
    const BadValue& c = GetParam();
    testing::TempFolder storage;
    Value state = Value::parseJson(Files::readText(std::string(WISPENDALE_SOURCE_DIR) + "/data/state"));
    for (const auto& [path, value] : c.changes) {
        Value* v = &state;
        for (const char* key : path) v = &v->objectRef()[key];
        *v = value;
    }
    Files::writeAtomically(storage / "state", SortedJsonEncoder::encode(state));

    test::SteppedClock clock;
    MainThreadQueue queue;
    Scheduler scheduler;
    BalancePrototype balance;
    balance.readExternal(Value::object({{"maxLives", Value(5)}, {"live_recharge_ms", Value(1800000)}}));
    auto user = std::make_shared<UserData>();
    DesktopServerController store({clock, queue, scheduler, storage.path(), nullptr, nullptr, nullptr, nullptr, {}, {},
                                   {}, {}});
    UserController controller(nullptr, {user, &balance, &store, nullptr, {}, {}});
    controller.loadUser();

    Value loaded = Value::object();
    user->writeExternal(loaded);
    EXPECT_EQ(at(loaded, c.path), c.loaded) << "loaded as " << at(loaded, c.path).toJson();

    c.change(controller, *user);
    controller.saveUser();
    for (int frame = 0; frame < 20 && store.process() != DesktopServerController::NO_PROCESS; ++frame) {
        queue.drain();
        scheduler.advanceTime(1.0 / 60);
        ASSERT_TRUE(testing::drainUntil(queue, [&] { return !store.writeInFlight(); }));
    }
    ASSERT_EQ(store.process(), DesktopServerController::NO_PROCESS);
    for (const char* file : {"state", "state_backup"}) {
        const std::string text = Files::readText(storage / file);
        const Value saved = Value::parseJson(text);
        EXPECT_EQ(at(saved, c.path), c.saved) << file << " holds " << at(saved, c.path).toJson();
        EXPECT_EQ(text, SortedJsonEncoder::encode(saved)) << file << " in the state file layout";
    }
}

const Value kUserBooster = Value::object(
    {{"free", Value(1)}, {"starting", Value(0)}, {"subtype", Value("9")}, {"type", Value("booster")}, {"value", Value(2)}});

INSTANTIATE_TEST_SUITE_P(
    Table, BadProfileValues,
    ::testing::Values(
        BadValue{"text for the cash record", {{{"cash"}, Value("lots")}}, {"cash", "value"}, Value(0),
                 [](UserController& u, UserData&) { u.changeGodMoney("cash", 5, false); }, Value(5)},
        BadValue{"text for the lives record", {{{"lives"}, Value("five")}}, {"lives", "value"}, Value(0),
                 [](UserController&, UserData& d) { d.getLives().setValueQuietly(Access::key(), 3); }, Value(3)},
        BadValue{"number for the boosters", {{{"boostersCollection"}, Value(5)}}, {"boostersCollection", "userBoosters"},
                 Value::array(),
                 [](UserController&, UserData& d) {
                     d.getBoostersCollection().readExternal(
                         Value::object({{"userBoosters", Value::array({kUserBooster})}}));
                 },
                 Value::array({kUserBooster})},
        BadValue{"text that is no number in the cash value", {{{"cash", "value"}, Value("abc")}}, {"cash", "value"},
                 Value(0), [](UserController& u, UserData&) { u.changeGodMoney("cash", 7, false); }, Value(7)},
        BadValue{"NaN for a number", {{{"wheelOfFortuneRewardId"}, Value("NaN")}},
                 {"wheelOfFortuneRewardId"}, Value(-1),
                 [](UserController&, UserData& d) { d.setWheelOfFortuneRewardId(Access::key(), 4); }, Value(4)},
        BadValue{"text for a count", {{{"countOfPaidSpins"}, Value("three")}}, {"countOfPaidSpins"}, Value(0),
                 [](UserController&, UserData& d) { d.setCountOfPaidSpins(Access::key(), 2); }, Value(2)},
        BadValue{"an object for a list", {{{"statistic", "purchases"}, Value::object({{"a", Value(1)}})}},
                 {"statistic", "purchases"}, Value::array(),
                 [](UserController&, UserData& d) { d.getStatisticData().m_purchases(Access::key()).push_back(99); },
                 Value::array({99})},
        BadValue{"an object for the open levels",
                 {{{"levelsCollection", "lastUserLevels"}, Value::object()}},
                 {"levelsCollection", "lastUserLevels"}, Value::array(),
                 [](UserController&, UserData& d) { d.getLevelsCollection().pushUncompletedLevelIdent("002"); },
                 Value::array({"002"})}));

} // namespace
} // namespace wsp
