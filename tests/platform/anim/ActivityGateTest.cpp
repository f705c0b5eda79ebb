/*
 * Checks a gate that runs requested calls at once while active and holds them in request order
 * while inactive. Each test drives the fixture's gate and compares the shared log, filled by the
 * logger callables, with an exact sequence. The cases that matter most change the gate from inside
 * its own flush or let a call throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/anim/ActivityGate.h"

namespace wsp {
namespace {

class ActivityGateTest : public testing::Test {
protected:
    auto logger(std::string text) {
        return [this, text] { log.push_back(text); };
    }
    ActivityGate gate;
    std::vector<std::string> log;
};

TEST_F(ActivityGateTest, RunsAtOnceWhileActive) {
    gate.runWhenActive(logger("now"));
    EXPECT_EQ(log, std::vector<std::string>{"now"});
}

TEST_F(ActivityGateTest, QueuesWhileInactiveAndRunsInRequestOrderOnActivation) {
    std::string word = "copied";
    gate.setActive(false);
    gate.runWhenActive(logger("first"));
    // The argument has to be copied when the call is requested: word changes before activation,
    // yet the log must show "copied".
    gate.runWhenActive([this](const std::string& w) { log.push_back(w); }, word);
    gate.runWhenActive([this] {
        log.push_back("third");
        // Requested in the middle of the flush, so it must line up behind "fourth", which was
        // queued earlier.
        gate.runWhenActive(logger("asked during the flush"));
    });
    gate.runWhenActive(logger("fourth"));
    word = "changed";
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(gate.pendingCount(), 4u);

    gate.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "copied", "third", "fourth",
                                             "asked during the flush"}));
    EXPECT_EQ(gate.pendingCount(), 0u);
}

TEST_F(ActivityGateTest, DeactivatingDuringTheFlushKeepsTheRestWaiting) {
    gate.setActive(false);
    gate.runWhenActive([this] {
        log.push_back("first");
        // Must end the running flush before "second", which then waits for the next activation.
        gate.setActive(false);
    });
    gate.runWhenActive(logger("second"));

    gate.setActive(true);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    gate.runWhenActive(logger("third"));

    gate.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(ActivityGateTest, ACallThatThrowsLosesNoLaterRequest) {
    struct Case {
        const char* name;
        bool throwWhileQueued; // the throwing call waited for activation, else it ran at once
    };
    for (const Case c : {Case{"queued", true}, Case{"at once", false}}) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The gate carries over from the previous case, so each case sets its own starting state.
        gate.setActive(!c.throwWhileQueued);
        auto thrower = [] { throw std::runtime_error("show failed"); };
        if (c.throwWhileQueued) {
            gate.runWhenActive(thrower);
            gate.runWhenActive(logger("waiting behind it"));
            EXPECT_THROW(gate.setActive(true), std::runtime_error);
        } else {
            EXPECT_THROW(gate.runWhenActive(thrower), std::runtime_error);
        }
        gate.runWhenActive(logger("later"));
        gate.setActive(false);
        gate.runWhenActive(logger("after a pause"));
        gate.setActive(true);
        std::vector<std::string> expected = {"later", "after a pause"};
        // Only the queued case has a call stuck behind the thrower, and it must still come out
        // ahead of "later".
        if (c.throwWhileQueued) expected.insert(expected.begin(), "waiting behind it");
        EXPECT_EQ(log, expected);
        EXPECT_EQ(gate.pendingCount(), 0u);
    }
}

} // namespace
} // namespace wsp
