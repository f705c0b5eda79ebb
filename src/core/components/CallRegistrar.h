#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "core/components/RegisteredCalls.h"

namespace wsp {

// The registering operations that both halves of a component give their subclasses: every tween
// and delayed call made through them is cancelled when the half hides.
class CallRegistrar {
protected:
    explicit CallRegistrar(Scheduler* scheduler) : _registered(scheduler) {}

    void registerTween(SchedulerId id) { _registered.add(id); }
    void registerDelay(SchedulerId id) { _registered.add(id); }
    Tween* doTween(const std::shared_ptr<ITweenTarget>& target, double time,
                   std::string_view transition = Transitions::kLinear) {
        return _registered.tween(target, time, transition);
    }
    template <class F, class... Args>
    SchedulerId doDelay(F&& call, double delay, Args&&... args) {
        return _registered.delay(std::forward<F>(call), delay, std::forward<Args>(args)...);
    }
    template <class F, class... Args>
    SchedulerId doDelayByFrames(F&& call, double frames, Args&&... args) {
        return _registered.delayByFrames(std::forward<F>(call), frames, std::forward<Args>(args)...);
    }
    template <class F, class... Args>
    SchedulerId doRepeatCall(F&& call, double delay, int repeatCount, Args&&... args) {
        return _registered.repeat(std::forward<F>(call), delay, repeatCount, std::forward<Args>(args)...);
    }

    RegisteredCalls _registered;
};

} // namespace wsp
