/*
 * Runs the start-up against profiles written to a temporary storage and follows the cash value
 * from file to memory and back. A profile is put in place before the runner starts, frames are
 * ticked until the loading screen is gone, and the user controller is then read. One test changes
 * the cash and waits for both saved files, the other starts from the backup alone.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "StartupFixture.h"
#include "level/GameController.h"
#include "core/IGameController.h"
#include "core/ISystemController.h"
#include "core/support/LogCapture.h"
#include "data/UserData.h"
#include "data/state/SortedJsonEncoder.h"
#include "data/user/UserController.h"

namespace wsp {
namespace {

// The shipped base state with the player's cash and three opened levels, two of them won.
std::string savedProfile(int cash) {
    Value state = Value::parseJson(Files::readText(std::string(WISPENDALE_SOURCE_DIR) + "/data/state"));
    state.objectRef()["cash"].set("value", cash);
    Value levels = Value::array();
    for (const char* ident : {"001", "002", "003"}) levels.push(Value::object({{"attempts", 1}, {"ident", ident}}));
    state.objectRef()["levelsCollection"].set("userLevels", levels);
    // Three levels are listed and 003 is also the last one, which the tests below expect to load
    // as two completed levels.
    state.objectRef()["levelsCollection"].set("lastUserLevels", Value::array({"003"}));
    return SortedJsonEncoder::encode(state);
}

// The file has to exist and parse. The fallback of -1 for a value that is not a number matches
// none of the amounts expected here.
double cashIn(const std::filesystem::path& file) {
    return Value::parseJson(Files::readText(file))["cash"]["value"].asNumber(-1);
}

// Gives null if the system controller, the game controller or its expected type is missing, so
// tests assert on the result before using it.
UserController* userController(StartupRunner& runner) {
    ISystemController* system = runner.systemController();
    auto* game = system != nullptr ? dynamic_cast<GameController*>(system->gameController()) : nullptr;
    return game != nullptr ? game->user() : nullptr;
}

// Frames until done() holds; the saves' disk work runs on threads of its own, so this also
// waits a little real time between frames, within a deadline.
template <class F>
bool framesUntil(test::StartupFixture& f, F done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        // The deadline is looked at only after done() has failed, and a steady clock keeps changes
        // of the system time out of it.
        if (std::chrono::steady_clock::now() > end) return false;
        f.tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(ProfileStartup, AStartLoadsTheSavedProfileAndAChangeIsSavedToBothStateFiles) {
    // Capturing begins before the runner is made, so the line logged while the profile loads is
    // caught.
    test::LogCapture logs;
    test::StartupFixture f(false, "profile_load");
    test::writeFile(f.storage() / "state", savedProfile(444));
    StartupRunner& runner = f.make(f.config());
    runner.start();
    // Waiting for failure too ends the wait early and lets the next assertion report the reason.
    ASSERT_TRUE(f.tickUntil([&] { return runner.loadingScreen() == nullptr || runner.failed(); })) << runner.failure();
    ASSERT_FALSE(runner.failed()) << runner.failure();

    UserController* users = userController(runner);
    ASSERT_NE(users, nullptr);
    EXPECT_EQ(users->user().getCash().getValue(), 444);
    EXPECT_EQ(users->user().getLevelsCollection().completedLevelCount(), 2);
    const bool logged = std::any_of(logs.lines().begin(), logs.lines().end(), [](const std::string& line) {
        return line.find("[UserController] profile loaded: cash 444 levels 3 completed 2") != std::string::npos;
    });
    EXPECT_TRUE(logged) << "the log names the profile's cash and level count";

    users->changeGodMoney("cash", 6, false);
    users->saveUser();
    // 444 plus 6 makes 450. The backup's existence is tested before it is read, because the first
    // polls may come before it is written.
    ASSERT_TRUE(framesUntil(f, [&] {
        return cashIn(f.storage() / "state") == 450 && Files::exists(f.storage() / "state_backup") &&
               cashIn(f.storage() / "state_backup") == 450;
    }));
    for (const char* file : {"state", "state_backup"}) {
        const std::string text = Files::readText(f.storage() / file);
        // Decoding and encoding again must give the same bytes, so a file with other key order or
        // spacing fails even if its values are right.
        EXPECT_EQ(text, SortedJsonEncoder::encode(Value::parseJson(text))) << file << " in the state file layout";
    }
}

TEST(ProfileStartup, AStartWithStateMissingKeepsTheBackupsProfile) {
    test::StartupFixture f(false, "profile_backup");
    test::writeFile(f.storage() / "state_backup", savedProfile(444));
    StartupRunner& runner = f.make(f.config());
    runner.start();
    // No "state": the loading screen takes it for a first run and offers the play button.
    if (runner.loadingScreen() != nullptr && runner.loadingScreen()->playButtonShown()) runner.loadingScreen()->pressPlay();
    ASSERT_TRUE(f.tickUntil([&] { return runner.loadingScreen() == nullptr || runner.failed(); })) << runner.failure();
    ASSERT_FALSE(runner.failed()) << runner.failure();

    UserController* users = userController(runner);
    ASSERT_NE(users, nullptr);
    EXPECT_EQ(users->user().getCash().getValue(), 444);
    // The start had no state file to read, so this one was written during the run, with the
    // backup's 444 and not the base state's cash.
    EXPECT_EQ(cashIn(f.storage() / "state"), 444);
}

} // namespace
} // namespace wsp
