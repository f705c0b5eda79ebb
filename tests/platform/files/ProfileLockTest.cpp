#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/files/ProfileLock.h"
#include "platform/testsupport/Drain.h"

namespace wsp {
namespace {

using Outcome = ProfileLock::Outcome;

// One game on a folder at a time; a fresh folder is made and taken; the hold ends with its owner,
// a killed process included, since the kernel lets the lock go.
TEST(ProfileLock, OneHolderAtATimeUntilItsProcessEndsInAnyWay) {
    testing::TempFolder root;
    Outcome outcome = Outcome::Unavailable;
    auto first = ProfileLock::acquire(root / "fresh" / "profile", &outcome);
    ASSERT_TRUE(first);
    EXPECT_EQ(outcome, Outcome::Held);

    std::string error;
    EXPECT_FALSE(ProfileLock::acquire(root / "fresh" / "profile", &outcome, &error));
    EXPECT_EQ(outcome, Outcome::Busy);
    EXPECT_NE(error.find("profile"), std::string::npos) << error;
    first.reset();
    EXPECT_TRUE(ProfileLock::acquire(root / "fresh" / "profile", &outcome));

    // A child takes the folder and is killed while it holds it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Outcome o{};
        auto held = ProfileLock::acquire(root / "other", &o);
        const char byte = held ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        for (;;) ::pause();
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    EXPECT_FALSE(ProfileLock::acquire(root / "other", &outcome));
    EXPECT_EQ(outcome, Outcome::Busy);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(ProfileLock::acquire(root / "other", &outcome));
    EXPECT_EQ(outcome, Outcome::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

// The folder holds the lock, not only the file in it: deleting the file while a game runs must
// not let a second game in.
TEST(ProfileLock, ADeletedLockFileLetsNoSecondGameIn) {
    testing::TempFolder root;
    Outcome outcome = Outcome::Unavailable;
    auto first = ProfileLock::acquire(root / "profile", &outcome);
    ASSERT_TRUE(first);
    ASSERT_TRUE(std::filesystem::remove(root / "profile" / ProfileLock::FILE_NAME));
    EXPECT_FALSE(ProfileLock::acquire(root / "profile", &outcome));
    EXPECT_EQ(outcome, Outcome::Busy);
    first.reset();
    EXPECT_TRUE(ProfileLock::acquire(root / "profile", &outcome));
}

// After a data removal the lock file goes at the end of the run, and the folder with it when
// nothing else is left; a file of someone else's keeps the folder.
TEST(ProfileLock, AfterARemovalTheLockFileAndTheEmptiedFolderGoAtTheEnd) {
    namespace fs = std::filesystem;
    testing::TempFolder root;
    Outcome outcome = Outcome::Unavailable;
    for (const bool foreign : {false, true}) {
        SCOPED_TRACE(foreign ? "a foreign file" : "nothing else");
        const fs::path folder = root / (foreign ? "shared" : "own");
        auto lock = ProfileLock::acquire(folder, &outcome);
        ASSERT_TRUE(lock);
        if (foreign) std::ofstream(folder / "notes.txt") << "keep";
        lock->removeWhenReleased();
        EXPECT_TRUE(fs::exists(folder / ProfileLock::FILE_NAME)) << "held until the run ends";
        lock.reset();
        EXPECT_FALSE(fs::exists(folder / ProfileLock::FILE_NAME));
        EXPECT_EQ(fs::exists(folder), foreign);
    }
    // Without a removal the file stays for the next run.
    ProfileLock::acquire(root / "kept", &outcome).reset();
    EXPECT_TRUE(fs::exists(root / "kept" / ProfileLock::FILE_NAME));
}

} // namespace
} // namespace wsp
