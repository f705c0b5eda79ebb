#include "platform/anim/DelayedCall.h"

#include <utility>

namespace wsp {

namespace {
// Sums of 1/60 steps never land exactly on a delay; within this they count as there.
constexpr double kEpsilon = 1e-9;
} // namespace

void DelayedCall::begin(SchedulerId id, const void* key, Callback call, double delay,
                        double interval, int calls, bool byFrames) {
    _call = std::move(call);
    _id = id;
    _key = key;
    _remaining = delay;
    _interval = interval > 0.0 ? interval : 0.0;
    _callsLeft = calls > 0 ? calls : 0;
    _byFrames = byFrames;
    _running = true;
}

void DelayedCall::release() {
    _running = false;
    _call.reset();
}

void DelayedCall::advanceTime(double dt) {
    if (!_running) return;
    _remaining -= _byFrames ? 1.0 : dt;
    if (_remaining > kEpsilon) return;
    if (_callsLeft == 1) {
        _running = false;
    } else {
        if (_callsLeft > 1) --_callsLeft;
        _remaining += _interval;
    }
    if (_call) _call();
}

} // namespace wsp
