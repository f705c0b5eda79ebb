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

#include "data/server/DesktopServerController.h"
#include "data/state/DesktopStateResolver.h"
#include "data/support/SteppedClock.h"
#include "platform/anim/Scheduler.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/files/Files.h"
#include "platform/testsupport/Drain.h"

namespace wsp {
namespace {

// A profile big enough that a write takes a while, so kills land inside writes too.
Value profile(int n) {
    Value::Array levels;
    for (int i = 0; i < 300; ++i) {
        levels.push_back(Value::object({{"ident", Value("level_" + std::to_string(i))}, {"attempts", Value(n + i)}}));
    }
    return Value::object({{"version", Value(200)}, {"n", Value(n)}, {"levels", Value(std::move(levels))}});
}

// The child: saves profiles n, n+1, ... through the store for ever, telling the parent each
// number whose pair of writes has completed.
[[noreturn]] void saveForever(const std::filesystem::path& storage, int n, int reportFd) {
    test::SteppedClock clock;
    MainThreadQueue queue;
    Scheduler scheduler;
    DesktopServerController store({clock, queue, scheduler, storage, nullptr, nullptr, nullptr, nullptr, {}, {}, {}, {}});
    for (;; ++n) {
        store.savePlayerInfo(profile(n), {});
        while (store.process() != DesktopServerController::NO_PROCESS) {
            queue.drain();
            scheduler.advanceTime(1.0 / 60);
            testing::drainUntil(queue, [&] { return !store.writeInFlight(); }, std::chrono::milliseconds(5000));
        }
        if (::write(reportFd, &n, sizeof n) != sizeof n) _exit(3);
    }
}

TEST(StateCrash, AProfileKilledAtAnyMomentLoadsTheLastOrThePreviousSave) {
    testing::TempFolder app, storage;
    std::filesystem::create_directories(app / "data");
    std::ofstream(app / "data" / "state") << "{\"version\":200}";
    std::mt19937 random(1414);
    std::uniform_int_distribution<int> delayUs(0, 15000);

    int lastDone = 0; // the last number whose save completed; 0: none yet
    int kills = 0;
    for (; kills < 200; ++kills) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            saveForever(storage.path(), lastDone + 1, fds[1]);
        }
        ::close(fds[1]);
        // Every other child is first let finish one save, so kills fall between completed saves
        // however slow the machine is; the others may die before their first save.
        if (kills % 2 == 0) {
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

        bool resolved = false;
        DesktopStateResolver resolver({app.path(), storage.path()});
        resolver.resolveState(nullptr, [&] { resolved = true; }, {}, {});
        ASSERT_TRUE(resolved);
        const Value state = Value::parseJson(Files::readText(storage / "state"));
        const int loaded = state["n"].asInt(0);
        ASSERT_TRUE(loaded == lastDone || loaded == lastDone + 1)
            << "kill " << kills << ": loaded " << loaded << ", last completed save " << lastDone;
        if (loaded != 0) {
            EXPECT_EQ(state, profile(loaded)) << "kill " << kills;
        }
        // The next child goes on from what loaded, as the game would.
        lastDone = loaded;
    }
    std::printf("%d kills, %d saves completed\n", kills, lastDone);
    EXPECT_GT(lastDone, 10) << "the kills should fall between many completed saves";
}

} // namespace
} // namespace wsp
