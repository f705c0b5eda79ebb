#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/Scheduler.h"

namespace wsp {

// The tweens and delayed calls one component half scheduled through its registering operations,
// all cancelled together when the half hides. Without a scheduler nothing is scheduled and 0 is
// returned, which cancel() ignores.
class RegisteredCalls {
public:
    explicit RegisteredCalls(Scheduler* scheduler = nullptr) : _scheduler(scheduler) {}
    RegisteredCalls(const RegisteredCalls&) = delete;
    RegisteredCalls& operator=(const RegisteredCalls&) = delete;
    ~RegisteredCalls() { cancelAll(); }

    Scheduler* scheduler() const { return _scheduler; }
    void setScheduler(Scheduler* scheduler) { _scheduler = scheduler; }

    void add(SchedulerId id) {
        if (id != 0) _ids.push_back(id);
    }
    const std::vector<SchedulerId>& ids() const { return _ids; }

    // A tween of the target, registered; configure it through the reference. Null without a
    // scheduler.
    Tween* tween(const std::shared_ptr<ITweenTarget>& target, double time,
                 std::string_view transition = Transitions::kLinear) {
        if (_scheduler == nullptr || !target) return nullptr;
        Tween& tween = _scheduler->tween(target, time, transition);
        add(tween.id());
        return &tween;
    }
    template <class F, class... Args>
    SchedulerId delay(F&& call, double seconds, Args&&... args) {
        if (_scheduler == nullptr) return 0;
        const SchedulerId id = _scheduler->delayCall(seconds, std::forward<F>(call), std::forward<Args>(args)...);
        add(id);
        return id;
    }
    template <class F, class... Args>
    SchedulerId delayByFrames(F&& call, double frames, Args&&... args) {
        if (_scheduler == nullptr) return 0;
        const SchedulerId id =
            _scheduler->delayCallByFrames(frames, std::forward<F>(call), std::forward<Args>(args)...);
        add(id);
        return id;
    }
    template <class F, class... Args>
    SchedulerId repeat(F&& call, double interval, int repeatCount, Args&&... args) {
        if (_scheduler == nullptr) return 0;
        const SchedulerId id =
            _scheduler->repeatCall(interval, repeatCount, std::forward<F>(call), std::forward<Args>(args)...);
        add(id);
        return id;
    }

    void cancelAll() {
        if (_scheduler != nullptr) {
            for (SchedulerId id : _ids) _scheduler->cancel(id);
        }
        _ids.clear();
    }

private:
    Scheduler* _scheduler;
    std::vector<SchedulerId> _ids;
};

} // namespace wsp
