/*
 * Checks how a Signal calls its listeners: their order, what a connect or disconnect made during
 * an emission does, removal by owner or id, and what happens when listeners throw. Listeners
 * record their calls in locals captured by reference, so a test compares the whole sequence.
 * Changes asked for inside emit wait until the outermost emission ends and are then applied in the
 * order they were made.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/signals/Signal.h"

namespace wsp {
namespace {

TEST(Signal, ListenersRunInConnectionOrderWithTheArgument) {
    Signal<std::string> labels;
    std::vector<std::string> calls;
    labels.connect([&](const std::string& s) { calls.push_back("a:" + s); });
    labels.connect([&](const std::string& s) { calls.push_back("b:" + s); });
    labels.emit("Idle");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:Idle", "b:Idle"}));
}

TEST(Signal, ChangesDuringAnEmissionApplyInOrderWhenItEnds) {
    Signal<int> signal;
    std::vector<std::string> calls;
    int owner = 0, other = 0;
    signal.connect([&](const int&) { calls.push_back("first"); }, &owner);
    signal.connect(
        [&](const int& v) {
            calls.push_back("second");
            if (v == 1) {
                // Disconnect the first and a later listener, then connect one: none of this
                // changes the running emission.
                signal.disconnect(&owner);
                signal.disconnect(&other);
                signal.connect([&](const int&) { calls.push_back("added"); }, &other);
            }
        },
        nullptr);
    signal.connect([&](const int&) { calls.push_back("third"); }, &other);
    signal.emit(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    // Three listeners, less the two disconnected, plus the one added: the ownerless "second" and
    // "added" remain.
    EXPECT_EQ(signal.numListeners(), 2u);
    calls.clear();
    // The connect came after the disconnect of the same owner, so it survives.
    signal.emit(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "added"}));
}

TEST(Signal, NestedEmissionAppliesChangesOnlyAtTheOutermostEnd) {
    Signal<int> signal;
    std::vector<int> seen;
    int late = 0;
    signal.connect([&](const int& v) {
        seen.push_back(v);
        if (v == 0) {
            signal.connect([&](const int& w) { seen.push_back(100 + w); }, &late);
            signal.emit(1);
            // The inner emission is over but the outer one still runs, so the late listener is not
            // counted yet. It hears neither value, and no 100 or 101 appears in seen.
            EXPECT_EQ(signal.numListeners(), 1u);
        }
    });
    signal.emit(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
    EXPECT_EQ(signal.numListeners(), 2u);
}

TEST(Signal, DisconnectRemovesEveryConnectionOfTheOwnerOrOneById) {
    Signal<int> signal;
    int calls = 0, owner = 0;
    signal.connect([&](const int&) { ++calls; }, &owner);
    signal.connect([&](const int&) { ++calls; }, &owner);
    // It has no owner, so disconnecting &owner must leave it. Adding 10 rather than 1 shows which
    // listeners ran.
    const SlotId id = signal.connect([&](const int&) { calls += 10; });
    signal.disconnect(&owner);
    signal.emit(0);
    EXPECT_EQ(calls, 10);
    signal.disconnectId(id);
    signal.emit(0);
    EXPECT_EQ(calls, 10);
}

TEST(Signal, AListenerErrorIsRaisedAfterTheOthersRan) {
    Signal<int> signal;
    std::vector<int> seen;
    signal.connect([&](const int&) { throw std::runtime_error("first"); });
    signal.connect([&](const int&) { throw std::runtime_error("second"); });
    signal.connect([&](const int& v) { seen.push_back(v); });
    try {
        signal.emit(7);
        FAIL() << "expected the listener's error";
    } catch (const std::runtime_error& e) {
        // The texts differ so that the check can tell which of the two errors emit raises.
        EXPECT_STREQ(e.what(), "first");
    }
    EXPECT_EQ(seen, std::vector<int>{7});
    // Leaving emit by an exception must still end the emission.
    EXPECT_FALSE(signal.emitting());
}

} // namespace
} // namespace wsp
