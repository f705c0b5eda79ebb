/*
 * Feeds a fixed-step clock with elapsed times and checks how many whole ticks it owes for each.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/FixedStepClock.h"

namespace wsp {
namespace {

TEST(FixedStepClockTest, OwesWholeTicksAndCapsTheBacklog) {
    constexpr double step = 1.0 / 60.0;
    struct Case {
        const char* name;
        std::vector<double> elapsed;
        std::vector<int> ticks;
    };
    // The carried remainders, in steps: 0.6 gives none, 1.2 gives one and keeps 0.2, 0.8 gives
    // none, 1.1 gives one. After the stall only 4 ticks come out; the other whole ones are dropped
    // but the 0.25 stays, so 0.75 more completes a tick.
    const Case cases[] = {
        {"exact steps", {step, step, step}, {1, 1, 1}},
        {"remainders carry", {step * 0.6, step * 0.6, step * 0.6, step * 0.3}, {0, 1, 0, 1}},
        {"two at once", {step * 2.5, step * 0.5}, {2, 1}},
        {"long stall is capped, backlog dropped", {step * 100.25, step * 0.75}, {4, 1}},
        {"time going backwards counts as none", {-1.0, step}, {0, 1}},
    };
    for (const Case& c : cases) {
        FixedStepClock clock(step, 4);
        std::vector<int> ticks;
        for (double e : c.elapsed) ticks.push_back(clock.advance(e));
        EXPECT_EQ(ticks, c.ticks) << c.name;
    }
    FixedStepClock clock(step, 4);
    int total = 0;
    for (int i = 0; i < 600; ++i) total += clock.advance(step);
    EXPECT_EQ(total, 600) << "rounding never loses a tick over ten seconds";
    EXPECT_GT(clock.secondsUntilNextTick(), 0.0);
}

} // namespace
} // namespace wsp
