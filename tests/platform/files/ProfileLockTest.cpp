#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
    EXPECT_NE(error.find(ProfileLock::FILE_NAME), std::string::npos) << error;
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

} // namespace
} // namespace wsp
