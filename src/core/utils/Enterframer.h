#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/anim/IAnimatable.h"
#include "platform/core/Value.h"

namespace wsp {

class Scheduler;

// A callback run on every tick of the scheduler, with an optional lifetime in seconds or frames.
// On each tick the frame and time counters grow, the callback runs, and then, once a lifetime
// above 0 is reached, the object disposes itself: the callback runs on the tick that reaches the
// lifetime and never after. With no lifetime only dispose() (from the callback or its holder)
// ends it.
//
// It keeps itself alive until it is disposed, as the scheduler holds its animatables weakly and
// callers usually start one and forget it.
class Enterframer : public IAnimatable, public std::enable_shared_from_this<Enterframer> {
public:
    // The object itself when selfToArgs, none otherwise.
    using Callback = std::function<void(Enterframer* self)>;

    static std::shared_ptr<Enterframer> create(Scheduler& scheduler, Callback callback, double cleanUpTimer = -1,
                                               bool timerByFrames = false, bool selfToArgs = false,
                                               Value userData = {});
    ~Enterframer() override;

    void advanceTime(double dt) override;
    void dispose();
    bool disposed() const { return _disposed; }

    double cleanUpTimer = -1;
    std::int32_t currentFrame = 0;
    double currentTime = 0;
    Value userData;

private:
    Enterframer(Scheduler& scheduler, Callback callback, double cleanUpTimer, bool timerByFrames, bool selfToArgs,
                Value userData);

    Scheduler& _scheduler;
    Callback _callback;
    bool _timerByFrames;
    bool _selfToArgs;
    bool _disposed = false;
    std::shared_ptr<Enterframer> _self;
};

} // namespace wsp
