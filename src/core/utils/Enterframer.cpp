/*
 * Ties a callback to the scheduler's ticks until the object is disposed. create() registers it and
 * stores a shared pointer to itself, advanceTime() counts, calls back and checks the lifetime, and
 * dispose() undoes both steps of create(). The scheduler is held by reference and must still exist
 * when dispose() runs.
 */
#include "core/utils/Enterframer.h"

#include <utility>

#include "platform/anim/Scheduler.h"

namespace wsp {

Enterframer::Enterframer(Scheduler& scheduler, Callback callback, double cleanUpTimer, bool timerByFrames,
                         bool selfToArgs, Value userData)
    : cleanUpTimer(cleanUpTimer),
      userData(std::move(userData)),
      _scheduler(scheduler),
      _callback(std::move(callback)),
      _timerByFrames(timerByFrames),
      _selfToArgs(selfToArgs) {}

std::shared_ptr<Enterframer> Enterframer::create(Scheduler& scheduler, Callback callback, double cleanUpTimer,
                                                 bool timerByFrames, bool selfToArgs, Value userData) {
    std::shared_ptr<Enterframer> enterframer(
        new Enterframer(scheduler, std::move(callback), cleanUpTimer, timerByFrames, selfToArgs, std::move(userData)));
    enterframer->_self = enterframer;
    scheduler.add(enterframer);
    return enterframer;
}

Enterframer::~Enterframer() = default;

void Enterframer::advanceTime(double dt) {
    if (_disposed) return;
    // The callback may dispose it and its holder let go: stay alive to the end of the tick.
    std::shared_ptr<Enterframer> keep = shared_from_this();
    ++currentFrame;
    currentTime += dt;
    if (_callback) _callback(_selfToArgs ? this : nullptr);
    // Checked again because the callback may have disposed the object. With a lifetime of 3 frames
    // the callback runs on ticks 1, 2 and 3.
    if (_disposed || cleanUpTimer <= 0) return;
    if (_timerByFrames ? currentFrame >= cleanUpTimer : currentTime >= cleanUpTimer) dispose();
}

void Enterframer::dispose() {
    if (_disposed) return;
    _disposed = true;
    _scheduler.remove(this);
    // Comes last: this may drop the final reference and destroy the object.
    _self.reset();
}

} // namespace wsp
