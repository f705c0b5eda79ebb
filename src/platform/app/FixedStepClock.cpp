#include "platform/app/FixedStepClock.h"

#include <algorithm>
#include <cmath>

namespace wsp {

FixedStepClock::FixedStepClock(double stepSeconds, int maxTicksPerAdvance)
    : _step(stepSeconds > 0 ? stepSeconds : 1.0 / 60.0), _maxTicks(std::max(1, maxTicksPerAdvance)) {}

int FixedStepClock::advance(double elapsedSeconds) {
    if (!(elapsedSeconds > 0)) return 0;
    _owed += elapsedSeconds;
    // The small slack keeps sixty additions of 1/60 from coming out one tick short.
    const double due = std::floor(_owed / _step + 1e-9);
    if (due > _maxTicks) {
        _owed = std::fmod(_owed, _step);
        return _maxTicks;
    }
    _owed = std::max(0.0, _owed - due * _step);
    return static_cast<int>(due);
}

} // namespace wsp
