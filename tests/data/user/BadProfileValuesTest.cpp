/*
 * Writes damaged profiles to a temporary folder, loads them through the desktop store and the user
 * controller, and checks what the changed record holds afterwards. Both suites start from the
 * state file in the source tree and change one key in it, so a failure points at that key. The
 * first suite then changes the loaded record, saves, and reads both state files back. The second
 * may put a backup beside the state and checks whether the value came from there or from the
 * default. The files must be on disk before a LoadedProfile is built, because its constructor
 * loads them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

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

// Passes on modelKey(), which the guarded setters ask for, so the table rows can write model
// fields directly.
struct Access : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// The value at a path of keys ("cash", "value").
using Path = std::vector<const char*>;

// Follows object keys only; paths with array positions need locate() below. The result is a
// reference, so root must outlive it, and an empty path gives root itself.
const Value& at(const Value& root, const Path& path) {
    const Value* v = &root;
    for (const char* key : path) v = &(*v)[key];
    return *v;
}

// The user controller over a profile folder, loaded as the game loads it at start-up.
struct LoadedProfile {
    explicit LoadedProfile(const std::filesystem::path& storage)
        : store({clock, queue, scheduler, storage, nullptr, nullptr, nullptr, nullptr, {}, {}, {}, {}}),
          controller(nullptr, {user, &balance, &store, nullptr, {}, {}, {}, {}}) {
        // Must come before loadUser(), which already applies the lives rules and needs the maximum
        // and the recharge period (1800000 ms are 30 minutes).
        balance.readExternal(Value::object({{"maxLives", Value(5)}, {"live_recharge_ms", Value(1800000)}}));
        controller.loadUser();
    }

    // Serialises the user in memory under the same keys as the state file, so a loaded value can
    // be checked without saving first.
    Value written() const {
        Value out = Value::object();
        user->writeExternal(out);
        return out;
    }

    // Members are built in this order: the store takes the clock, queue and scheduler, and the
    // controller takes the user, balance and store, so those must stay declared above their users.
    test::SteppedClock clock;
    MainThreadQueue queue;
    Scheduler scheduler;
    BalancePrototype balance;
    std::shared_ptr<UserData> user = std::make_shared<UserData>();
    DesktopServerController store;
    UserController controller;
};

// One row of the first table. In the rows below, loaded and saved differ, so the check after the
// save cannot pass unless the change really reached the files.
struct BadValue {
    const char* name;
    // A path may name a whole record or a field inside it: {"cash"} replaces the record with a
    // text, {"cash", "value"} spoils just the amount.
    std::vector<std::pair<Path, Value>> changes; // set in the base state
    Path path;                                   // the key to look at
    Value loaded;                                // the default it loads with
    std::function<void(UserController&, UserData&)> change;
    Value saved; // in "state" and "state_backup" after the change
};

// GoogleTest finds this by argument lookup and prints the row's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const BadValue& c, std::ostream* out) { *out << c.name; }

class BadProfileValues : public ::testing::TestWithParam<BadValue> {};

// A value of the wrong type in a saved profile loads as its field's default, and the record is
// saved again like any other: a change made afterwards reaches both state files.
TEST_P(BadProfileValues, LoadWithTheDefaultAndAreSavedAgainAfterAChange) {
    const BadValue& c = GetParam();
    // Declared before the profile, so it is destroyed after it and the folder outlives the store
    // that writes there.
    testing::TempFolder storage;
    Value state = Value::parseJson(Files::readText(std::string(WISPENDALE_SOURCE_DIR) + "/data/state"));
    for (const auto& [path, value] : c.changes) {
        Value* v = &state;
        // Walks by pointer so that the assignment after the loop replaces the value inside state
        // and not a copy. Every key before the last must lead to an object.
        for (const char* key : path) v = &v->objectRef()[key];
        *v = value;
    }
    Files::writeAtomically(storage / "state", SortedJsonEncoder::encode(state));

    LoadedProfile profile(storage.path());
    // Taken before the change below, so it shows what loading alone produced.
    Value loaded = profile.written();
    EXPECT_EQ(at(loaded, c.path), c.loaded) << "loaded as " << at(loaded, c.path).toJson();

    c.change(profile.controller, *profile.user);
    profile.controller.saveUser();
    DesktopServerController& store = profile.store;
    // Plays the game loop by hand, because the save advances through queued tasks and scheduler
    // time. Twenty frames of 1/60 s give it a third of a second of scheduler time, and the bound
    // keeps a stuck save from hanging the test.
    for (int frame = 0; frame < 20 && store.process() != DesktopServerController::NO_PROCESS; ++frame) {
        profile.queue.drain();
        profile.scheduler.advanceTime(1.0 / 60);
        // Waits for the write in flight to finish before the next frame, since file writing does
        // not follow the stepped frames.
        ASSERT_TRUE(testing::drainUntil(profile.queue, [&] { return !store.writeInFlight(); }));
    }
    // The loop also ends when its frames run out, so this tells a finished save from one that is
    // still under way.
    ASSERT_EQ(store.process(), DesktopServerController::NO_PROCESS);
    for (const char* file : {"state", "state_backup"}) {
        const std::string text = Files::readText(storage / file);
        const Value saved = Value::parseJson(text);
        EXPECT_EQ(at(saved, c.path), c.saved) << file << " holds " << at(saved, c.path).toJson();
        // Encoding the parsed text again must give the same characters, which pins key order and
        // number format as well as the values.
        EXPECT_EQ(text, SortedJsonEncoder::encode(saved)) << file << " in the state file layout";
    }
}

// Carries the full set of fields a saved booster has here, since the row that uses it compares the
// whole list for equality.
const Value kUserBooster = Value::object(
    {{"free", Value(1)}, {"starting", Value(0)}, {"subtype", Value("9")}, {"type", Value("booster")}, {"value", Value(2)}});

// Every row spoils one key, expects the default, then makes a change whose result depends on that
// default. With a text as the cash record, the amount loads as 0, adding 5 gives 5, and both files
// must hold 5. The reward id shows that a default need not be 0: it loads as -1.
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
                     // Fills the collection through its own reader, so the record that failed to
                     // load is shown to accept good data afterwards.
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

// A path of keys and array positions ("levelsCollection", "userLevels", "0", "attempts").
using Steps = std::vector<std::string>;

// Unlike at(), this gives a writable reference and enters arrays, where the step is read as a
// decimal position: "0" is the first entry. A position past the end or a step that is no number
// throws, which fails the test. It serves both to spoil a state and to look up the result.
Value& locate(Value& root, const Steps& steps) {
    Value* v = &root;
    for (const std::string& step : steps) {
        if (v->isArray()) {
            v = &v->arrayRef().at(std::stoul(step));
        } else {
            v = &v->objectRef()[step];
        }
    }
    return *v;
}

struct HostileValue {
    const char* name;
    std::vector<std::pair<Steps, Value>> state;  // set in "state"
    // Separate from the list below, because an empty list with true means a backup without
    // changes, not a missing one.
    bool withBackup;                             // a "state_backup" beside it
    std::vector<std::pair<Steps, Value>> backup; // set in that backup
    Steps path;                                  // the key to look at
    Value loaded;                                // what it loads as
};

void PrintTo(const HostileValue& c, std::ostream* out) { *out << c.name; }

class HostileProfileValues : public ::testing::TestWithParam<HostileValue> {};

// A saved number out of its type's range or below its minimum is refused like a wrong type: the
// record is taken from the backup when that holds a good one, else it keeps its default, and the
// rest of the profile loads; nothing wraps.
TEST_P(HostileProfileValues, AreRefusedAndTheRecordComesFromTheBackupOrItsDefault) {
    const HostileValue& c = GetParam();
    testing::TempFolder storage;
    const Value base = Value::parseJson(Files::readText(std::string(WISPENDALE_SOURCE_DIR) + "/data/state"));
    // Each call starts from a fresh copy of base, so what is spoilt in the state does not leak
    // into the backup.
    auto write = [&](const char* file, const std::vector<std::pair<Steps, Value>>& changes) {
        Value state = base;
        // Loads whatever happens to the record looked at.
        locate(state, {"soundMuted"}) = Value(true);
        for (const auto& [steps, value] : changes) locate(state, steps) = value;
        Files::writeAtomically(storage / file, SortedJsonEncoder::encode(state));
    };
    write("state", c.state);
    if (c.withBackup) write("state_backup", c.backup);

    LoadedProfile profile(storage.path());
    Value loaded = profile.written();
    // locate() takes a non-const root, which is why loaded is not const.
    EXPECT_EQ(locate(loaded, c.path), c.loaded) << "loaded as " << locate(loaded, c.path).toJson();
    EXPECT_EQ(loaded["soundMuted"], Value(true)) << "the rest of the profile loads";
}

// Used both as the backup's list and as the expected result, so the whole list has to come over,
// not just its first entry.
const Value kTwoLevels = Value::array({Value::object({{"attempts", Value(2)}, {"ident", Value("001")}}),
                                       Value::object({{"attempts", Value(0)}, {"ident", Value("002")}})});

// Rows without a backup expect the field's default; rows with one mostly expect a value that
// differs from it, so the source can be told apart: cash of -1000000 loads as 0 alone, but as 250
// beside a backup holding 250. Attempts of 5e9 exceed the 32-bit maximum of 2147483647 and must
// give 0, where wrapping would give 705032704. In the last row both files are bad, so the default
// 0 remains.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileProfileValues,
    ::testing::Values(
        HostileValue{"negative cash", {{{"cash", "value"}, Value(-1000000)}}, false, {}, {"cash", "value"}, Value(0)},
        HostileValue{"negative cash beside a good backup", {{{"cash", "value"}, Value(-1000000)}}, true,
                     {{{"cash", "value"}, Value(250)}}, {"cash", "value"}, Value(250)},
        HostileValue{"text for the cash beside a good backup", {{{"cash"}, Value("lots")}}, true,
                     {{{"cash", "value"}, Value(250)}}, {"cash", "value"}, Value(250)},
        HostileValue{"negative coins", {{{"coin", "value"}, Value(-3)}}, false, {}, {"coin", "value"}, Value(0)},
        HostileValue{"a negative booster count", {{{"boostersCollection", "userBoosters", "0", "value"}, Value(-100)}},
                     false, {}, {"boostersCollection", "userBoosters", "0", "value"}, Value(0)},
        HostileValue{"negative attempts", {{{"levelsCollection", "userLevels", "0", "attempts"}, Value(-5)}}, false, {},
                     {"levelsCollection", "userLevels", "0", "attempts"}, Value(0)},
        HostileValue{"attempts beyond 32 bits", {{{"levelsCollection", "userLevels", "0", "attempts"}, Value(5e9)}},
                     false, {}, {"levelsCollection", "userLevels", "0", "attempts"}, Value(0)},
        HostileValue{"an id beyond 32 bits", {{{"wheelOfFortuneRewardId"}, Value(-1e18)}}, false, {},
                     {"wheelOfFortuneRewardId"}, Value(-1)},
        HostileValue{"a negative spin count beside a good backup", {{{"countOfPaidSpins"}, Value(-3)}}, true,
                     {{{"countOfPaidSpins"}, Value(4)}}, {"countOfPaidSpins"}, Value(4)},
        HostileValue{"a negative purchase count", {{{"statistic", "transactionCount"}, Value(-1)}}, false, {},
                     {"statistic", "transactionCount"}, Value(0)},
        HostileValue{"an object for the level records beside a good backup",
                     {{{"levelsCollection", "userLevels"}, Value::object({{"a", Value(1)}})}}, true,
                     {{{"levelsCollection", "userLevels"}, kTwoLevels}}, {"levelsCollection", "userLevels"}, kTwoLevels},
        // Null, a boolean and a text are no numbers, whatever they would convert to.
        HostileValue{"null cash beside a good backup", {{{"cash", "value"}, Value()}}, true,
                     {{{"cash", "value"}, Value(250)}}, {"cash", "value"}, Value(250)},
        HostileValue{"a text number for the cash beside a good backup", {{{"cash", "value"}, Value("12")}}, true,
                     {{{"cash", "value"}, Value(250)}}, {"cash", "value"}, Value(250)},
        HostileValue{"null lives beside a good backup", {{{"lives", "value"}, Value()}}, true,
                     {{{"lives", "value"}, Value(4)}}, {"lives", "value"}, Value(4)},
        HostileValue{"true for the spin count beside a good backup", {{{"countOfPaidSpins"}, Value(true)}}, true,
                     {{{"countOfPaidSpins"}, Value(4)}}, {"countOfPaidSpins"}, Value(4)},
        // A broken entry of a list of records takes the list from the backup.
        HostileValue{"a fraction of a booster beside a good backup",
                     {{{"boostersCollection", "userBoosters", "0", "free"}, Value(1.5)}}, true, {},
                     {"boostersCollection", "userBoosters", "0", "free"}, Value(1)},
        HostileValue{"a broken backup leaves the default", {{{"cash"}, Value("lots")}}, true,
                     {{{"cash", "value"}, Value(-5)}}, {"cash", "value"}, Value(0)}));

} // namespace
} // namespace wsp
