#pragma once

namespace wsp {

// Turns real elapsed time into a count of fixed ticks. What is left over carries to the next call;
// when the loop falls far behind (a debugger stop, a slow frame) at most `maxTicksPerAdvance`
// ticks are owed and the rest of the backlog is dropped, so a slow machine runs the game slower
// instead of spending ever longer catching up.
class FixedStepClock {
public:
    explicit FixedStepClock(double stepSeconds = 1.0 / 60.0, int maxTicksPerAdvance = 4);

    // Ticks due after `elapsedSeconds` more real time. Negative or NaN time counts as none.
    int advance(double elapsedSeconds);
    double secondsUntilNextTick() const { return _step - _owed; }
    double stepSeconds() const { return _step; }

private:
    double _step;
    int _maxTicks;
    double _owed = 0;
};

} // namespace wsp
