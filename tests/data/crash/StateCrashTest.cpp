#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <thread>

#include "data/BalancePrototype.h"
#include "data/UserData.h"
#include "data/UserLevelData.h"
#include "data/server/DesktopServerController.h"
#include "data/state/DesktopStateResolver.h"
#include "data/support/SteppedClock.h"
#include "data/user/UserController.h"
#include "platform/anim/Scheduler.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/files/Files.h"
#include "platform/files/ProfileLock.h"
#include "platform/testsupport/Drain.h"

namespace wsp {
namespace {

constexpr double START_CASH = 100; // the shipped base state's
constexpr int LEVELS = 300;        // a long-played profile: about 20 KB on disk

// One run of the game as far as the profile goes: the store, the user controller over a fresh
// profile and the frames that carry the saves out.
struct GameRun {
    test::SteppedClock clock;
    MainThreadQueue queue;
    Scheduler scheduler;
    BalancePrototype balance;
    std::shared_ptr<UserData> user = std::make_shared<UserData>();
    std::unique_ptr<DesktopServerController> store;
    std::unique_ptr<UserController> controller;
    bool inited = false;

    explicit GameRun(const std::filesystem::path& storage) {
        balance.readExternal(Value::object({{"maxLives", Value(5)}, {"live_recharge_ms", Value(1800000)}}));
        store = std::make_unique<DesktopServerController>(DesktopServerController::Services{
            clock, queue, scheduler, storage, nullptr, nullptr, nullptr, nullptr, {}, {}, {}, {}});
        controller = std::make_unique<UserController>(
            nullptr, UserController::Services{user, &balance, store.get(), nullptr, [this] { inited = true; }, {}, {}, {}});
    }
    // Frames until the store is idle again.
    void settle() {
        while (store->process() != DesktopServerController::NO_PROCESS) {
            queue.drain();
            scheduler.advanceTime(1.0 / 60);
            testing::drainUntil(queue, [&] { return !store->writeInFlight(); }, std::chrono::milliseconds(5000));
        }
    }
    int savesInProfile() const { return static_cast<int>(user->getCash().getValue() - START_CASH); }
};

bool resolveAndLoad(const std::filesystem::path& app, const std::filesystem::path& storage, GameRun& run) {
    bool resolved = false;
    DesktopStateResolver resolver({app, storage});
    resolver.resolveState(nullptr, [&] { resolved = true; }, {}, {});
    if (!resolved) return false;
    run.controller->loadUser();
    return run.inited;
}

// The child: loads the profile as the game does, then earns one cash and saves, again and again,
// telling the parent each count whose pair of writes has completed.
[[noreturn]] void saveForever(const std::filesystem::path& app, const std::filesystem::path& storage, int reportFd) {
    GameRun run(storage);
    // The load's own save merges with the first one below.
    if (!resolveAndLoad(app, storage, run)) _exit(4);
    UserLevelCollectionData& levels = run.user->getLevelsCollection();
    if (levels.length() < LEVELS) {
        for (int i = static_cast<int>(levels.length()); i < LEVELS; ++i) {
            auto level = std::make_shared<UserLevelData>();
            level->readExternal(Value::object({{"ident", Value(std::to_string(1000 + i))}, {"attempts", Value(i % 7)}}));
            levels.push(level);
        }
    }
    for (;;) {
        run.controller->changeGodMoney("cash", 1, false);
        run.controller->saveUser();
        run.settle();
        const int n = run.savesInProfile();
        if (::write(reportFd, &n, sizeof n) != sizeof n) _exit(3);
    }
}

std::vector<std::string> temporaries(const std::filesystem::path& storage) {
    std::vector<std::string> names;
    for (const auto& path : Files::list(storage)) {
        const std::string name = path.filename().string();
        if (name.find(".part") != std::string::npos || name.find(".tmp") != std::string::npos) names.push_back(name);
    }
    return names;
}

// The real profile saved through the user controller and the store in a child that is killed at
// random moments: every next start loads a profile, never one older than the last completed save,
// and leaves no temporary file of a killed write behind.
TEST(StateCrash, AProfileKilledAtAnyMomentLoadsTheLastOrThePreviousSave) {
    testing::TempFolder app, storage;
    std::filesystem::create_directories(app / "data");
    std::filesystem::copy_file(std::filesystem::path(WISPENDALE_SOURCE_DIR) / "data/state", app / "data" / "state");
    std::mt19937 random(1414);
    std::uniform_int_distribution<int> delayUs(0, 15000);

    int lastDone = 0; // the count of the last completed save; 0: none yet
    int kills = 0;
    std::size_t largest = 0;
    for (; kills < 200; ++kills) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveForever(app.path(), storage.path(), fds[1]);
        }
        ::close(fds[1]);
        // Every third child is first let finish one save, so kills fall between completed saves
        // however slow the machine is; the others may die before their first save, many of
        // them while the state is being resolved or loaded.
        if (kills % 3 == 0) {
            pollfd ready{fds[0], POLLIN, 0};
            int done = 0;
            if (::poll(&ready, 1, 10000) == 1 && ::read(fds[0], &done, sizeof done) == sizeof done) lastDone = done;
        }
        // Waiting on the child process, which runs on its own.
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own: " << status;
        int done = 0;
        while (::read(fds[0], &done, sizeof done) == sizeof done) lastDone = done;
        ::close(fds[0]);

        // The next start, as the game makes it: the profile's lock, the store and its clean-up,
        // then resolution and the load.
        ProfileLock::Outcome outcome{};
        const auto lock = ProfileLock::acquire(storage.path(), &outcome);
        ASSERT_TRUE(lock) << "the killed child's lock is gone with it";
        GameRun next(storage.path());
        next.store->removeStaleTemporaries();
        EXPECT_EQ(temporaries(storage.path()), std::vector<std::string>{}) << "kill " << kills;
        ASSERT_TRUE(resolveAndLoad(app.path(), storage.path(), next)) << "kill " << kills << ": no profile loaded";
        const int loaded = next.savesInProfile();
        ASSERT_TRUE(loaded == lastDone || loaded == lastDone + 1)
            << "kill " << kills << ": loaded " << loaded << ", last completed save " << lastDone;
        if (loaded > 0) {
            EXPECT_EQ(next.user->getLevelsCollection().length(), static_cast<std::uint32_t>(LEVELS)) << "kill " << kills;
        }
        // The load's own save is left unwritten: it holds what was loaded, and the next child
        // starts from the files as they are.
        largest = std::max<std::size_t>(largest, Files::size(storage / "state"));
        // The next child goes on from what loaded, as the game would.
        lastDone = loaded;
    }
    std::printf("%d kills, %d saves completed, state up to %zu bytes\n", kills, lastDone, largest);
    EXPECT_GT(lastDone, 10) << "the kills should fall between many completed saves";
    EXPECT_GT(largest, 15000u) << "the profile should be the size of a long-played one";
}

} // namespace
} // namespace wsp
