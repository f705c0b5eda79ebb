#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/ITweenTarget.h"
#include "platform/anim/InlineFunction.h"
#include "platform/anim/SchedulerId.h"
#include "platform/anim/Transitions.h"

namespace wsp {

class Scheduler;

// Moves numeric properties of one object from the values they have when the tween starts to end
// values over a time, through a named transition. Made by Scheduler::tween and configured right
// away through the returned reference (keep the id, not the reference: tweens are pooled and the
// object is reused once the tween has ended).
//
// Start values are read at the first update after the delay, so a tween scheduled ahead of time
// starts from wherever an earlier animation left the object. The target is held weakly: if it is
// destroyed the tween ends without calling anything. A property the target does not have is
// dropped when the tween starts. Properties of objects that are not ITweenTargets are driven
// through a getter/setter pair; such a tween has an owner key instead of a target, and its owner
// must remove its tweens before it dies.
//
// Callbacks (with arguments copied when set) run in this order on a frame: onStart (once, at the
// first update), onUpdate (every update), then onRepeat (end of a play that is followed by
// another) or onComplete (end of the last play).
class Tween {
public:
    using Getter = InlineFunction<double(), 32>;
    using Setter = InlineFunction<void(double), 32>;

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    SchedulerId id() const { return _id; }
    // Length of one play in seconds.
    double time() const { return _time; }
    bool isRunning() const { return _running; }

    Tween& animate(std::string_view property, double endValue);
    Tween& animate(Getter get, Setter set, double endValue);
    Tween& setDelay(double seconds);
    // Number of plays: 1 plays once, 0 repeats without end.
    Tween& setRepeatCount(int count);
    // Pause between plays.
    Tween& setRepeatDelay(double seconds);
    // Every second play runs backwards (with repeatCount 2: there and back).
    Tween& setReverse(bool reverse);
    // An unknown name falls back to "linear"; Transitions::contains tells beforehand.
    Tween& setTransition(std::string_view name);

    template <class F, class... Args>
    Tween& onStart(F&& fn, Args&&... args) {
        _onStart = bindCallback(std::forward<F>(fn), std::forward<Args>(args)...);
        return *this;
    }
    template <class F, class... Args>
    Tween& onUpdate(F&& fn, Args&&... args) {
        _onUpdate = bindCallback(std::forward<F>(fn), std::forward<Args>(args)...);
        return *this;
    }
    template <class F, class... Args>
    Tween& onRepeat(F&& fn, Args&&... args) {
        _onRepeat = bindCallback(std::forward<F>(fn), std::forward<Args>(args)...);
        return *this;
    }
    template <class F, class... Args>
    Tween& onComplete(F&& fn, Args&&... args) {
        _onComplete = bindCallback(std::forward<F>(fn), std::forward<Args>(args)...);
        return *this;
    }

private:
    friend class Scheduler;

    struct Property {
        std::string name; // empty for getter/setter properties
        Getter get;
        Setter set;
        double start = 0.0;
        double end = 0.0;
        bool present = true;
    };

    explicit Tween(const Transitions& transitions);

    void begin(SchedulerId id, std::weak_ptr<ITweenTarget> target, const void* owner, double time,
               std::string_view transition);
    void advanceTime(double dt);
    // Jumps to the end of the last play and runs the completion.
    void finish();
    void cancel() { _running = false; }
    // Drops the target and callbacks so the pool keeps nothing alive.
    void release();

    bool lockTarget(std::shared_ptr<ITweenTarget>& target);
    bool start(ITweenTarget* target);
    void apply(ITweenTarget* target, double progress, bool reversed);
    bool fire(Callback& callback);

    const Transitions& _transitions;
    const TransitionFunc* _transition = nullptr;
    std::weak_ptr<ITweenTarget> _target;
    bool _hasTarget = false;
    const void* _owner = nullptr;
    SchedulerId _id = 0;
    std::vector<Property> _properties;
    double _time = 0.0;
    double _current = 0.0; // time into the current play; negative while waiting
    double _repeatDelay = 0.0;
    int _playsLeft = 1; // including the current one; 0 = without end
    int _cycle = 0;
    bool _reverse = false;
    bool _started = false;
    bool _running = false;
    bool _finishing = false; // a completion that finishes its own object again is not re-entered
    Callback _onStart;
    Callback _onUpdate;
    Callback _onRepeat;
    Callback _onComplete;
};

} // namespace wsp
