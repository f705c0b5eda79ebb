#include <gtest/gtest.h>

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
    gate.runWhenActive([this](const std::string& w) { log.push_back(w); }, word);
    gate.runWhenActive([this] {
        log.push_back("third");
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
        gate.setActive(false);
    });
    gate.runWhenActive(logger("second"));

    gate.setActive(true);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
    gate.runWhenActive(logger("third"));

    gate.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third"}));
}

} // namespace
} // namespace wsp
