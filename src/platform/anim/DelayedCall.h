#pragma once

#include "platform/anim/InlineFunction.h"
#include "platform/anim/SchedulerId.h"

namespace wsp {

class Scheduler;

// One pending call of a scheduler: after a delay in seconds or in frames, then optionally again
// every interval. Internal to the scheduler, which pools these; the game only sees the id.
//
// A repeating call runs at most once per frame even when the interval is shorter than a frame;
// it keeps its phase, so a late frame does not shift the later calls. The last run is marked
// ended before the function is called, so the function may cancel its own id harmlessly.
class DelayedCall {
public:
    DelayedCall() = default;
    DelayedCall(const DelayedCall&) = delete;
    DelayedCall& operator=(const DelayedCall&) = delete;

private:
    friend class Scheduler;

    void begin(SchedulerId id, const void* key, Callback call, double delay, double interval,
               int calls, bool byFrames);
    void advanceTime(double dt);
    void cancel() { _running = false; }
    void release();

    Callback _call;
    SchedulerId _id = 0;
    const void* _key = nullptr;
    double _remaining = 0.0; // seconds or frames until the next run
    double _interval = 0.0;
    int _callsLeft = 1; // 0 = without end
    bool _byFrames = false;
    bool _running = false;
};

} // namespace wsp
