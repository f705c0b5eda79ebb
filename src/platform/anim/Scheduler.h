#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/anim/DelayedCall.h"
#include "platform/anim/IAnimatable.h"
#include "platform/anim/ITweenTarget.h"
#include "platform/anim/InlineFunction.h"
#include "platform/anim/SchedulerId.h"
#include "platform/anim/Transitions.h"
#include "platform/anim/Tween.h"
#include "platform/core/ErrorBoundary.h"

namespace wsp {

// The application's frame clock for animation: tweens, delayed calls (in seconds or in frames),
// repeated calls and hand-added animatables, all advanced by advanceTime(dt) once per frame. It
// never reads a clock itself, so a test steps it frame by frame and every timeline is exact.
//
// Order rules: on one pass everything runs in the order it was scheduled. Whatever is scheduled
// during a pass (from any callback) first runs on the next pass, so a zero delay never runs
// inside the call that made it. Callbacks may schedule, cancel or finish anything, themselves
// included: ended items are only marked during a pass and swept out afterwards.
//
// Delayed calls copy their arguments when scheduled. C++ functions have no identity to match on,
// so "remove every delayed call of this function" works on a key the caller gives when
// scheduling: any stable address, usually the owning object or a static tag per function.
// Tweens are keyed by their target (or, for getter/setter tweens, by the owner given), which is
// what removeTweens and finishTweens match; pass the object itself, its ITweenTarget base is
// found for you.
//
// prefill() sizes the pools up front; after that scheduling allocates nothing (callables bigger
// than Callback's inline space aside). An item that ends on its own returns to its pool at once;
// one cancelled or finished from a callback returns after the pass, so heavy replacement within
// one frame can need a few more than the number alive at once. The pools grow to that and stay.
//
// With an error handler set, a tween, call or animatable that throws is reported there and the
// pass goes on with the next item (the item that threw is over when it was a one-shot); without
// one the error leaves advanceTime, the scheduler still consistent.
class Scheduler {
public:
    // Tag for delayed calls that removeDelayedCalls can find again.
    struct CallKey {
        explicit CallKey(const void* key) : value(key) {}
        const void* value;
    };

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void prefill(std::size_t delayedCalls, std::size_t tweens);

    // Ends every tween, delayed call and animatable without running it and lets go of what they
    // hold, so an owner can do this before the objects those captures point into are gone.
    // Whatever their destructors schedule meanwhile goes the same way. Nothing happens while a
    // pass runs: the caller is one of the items.
    void clear();

    void setErrorHandler(ErrorHandler handler) { _onError = std::move(handler); }

    // One frame: dt seconds since the previous one. Calls made from inside a pass do nothing.
    void advanceTime(double dt);

    Transitions& transitions() { return _transitions; }

    // A tween of target's named properties; configure it through the reference right away.
    Tween& tween(const std::shared_ptr<ITweenTarget>& target, double time,
                 std::string_view transition = Transitions::kLinear);
    // A tween of getter/setter properties, found again by owner.
    template <class T>
    Tween& tween(const T* owner, double time, std::string_view transition = Transitions::kLinear) {
        static_assert(!std::is_base_of_v<ITweenTarget, T>,
                      "pass the tween target's shared_ptr: a raw pointer tween has no target, so "
                      "its named properties would do nothing");
        return makeTween({}, ownerKey(owner), time, transition);
    }

    template <class F, class... Args>
    SchedulerId delayCall(double seconds, F&& fn, Args&&... args) {
        return addCall(nullptr, seconds, 0.0, 1, false,
                       bindCallback(std::forward<F>(fn), std::forward<Args>(args)...));
    }
    template <class F, class... Args>
    SchedulerId delayCall(CallKey key, double seconds, F&& fn, Args&&... args) {
        return addCall(key.value, seconds, 0.0, 1, false,
                       bindCallback(std::forward<F>(fn), std::forward<Args>(args)...));
    }
    // Runs after that many frames (passes); a fractional count rounds up, 0 means the next pass.
    template <class F, class... Args>
    SchedulerId delayCallByFrames(double frames, F&& fn, Args&&... args) {
        return addCall(nullptr, frames, 0.0, 1, true,
                       bindCallback(std::forward<F>(fn), std::forward<Args>(args)...));
    }
    template <class F, class... Args>
    SchedulerId delayCallByFrames(CallKey key, double frames, F&& fn, Args&&... args) {
        return addCall(key.value, frames, 0.0, 1, true,
                       bindCallback(std::forward<F>(fn), std::forward<Args>(args)...));
    }
    // Runs every interval seconds, the first time one interval from now; count 0 = without end.
    template <class F, class... Args>
    SchedulerId repeatCall(double interval, int count, F&& fn, Args&&... args) {
        return addCall(nullptr, interval, interval, count, false,
                       bindCallback(std::forward<F>(fn), std::forward<Args>(args)...));
    }
    template <class F, class... Args>
    SchedulerId repeatCall(CallKey key, double interval, int count, F&& fn, Args&&... args) {
        return addCall(key.value, interval, interval, count, false,
                       bindCallback(std::forward<F>(fn), std::forward<Args>(args)...));
    }

    // Advanced every pass until removed or destroyed; adding one that is already in does nothing
    // and returns its id.
    SchedulerId add(const std::weak_ptr<IAnimatable>& animatable);
    void remove(const IAnimatable* animatable);

    // Any id this scheduler gave out; unknown, ended or 0 ids are ignored.
    void cancel(SchedulerId id);
    // True while the item behind id is still scheduled.
    bool contains(SchedulerId id) const;

    // Stops the owner's tweens where they are, without callbacks.
    template <class T>
    void removeTweens(const T* owner) {
        removeTweensOf(ownerKey(owner));
    }
    template <class T>
    void removeTweens(const std::shared_ptr<T>& owner) {
        removeTweens(owner.get());
    }
    // Sets the owner's tweens to their final values at once and runs their onComplete.
    template <class T>
    void finishTweens(const T* owner) {
        finishTweensOf(ownerKey(owner));
    }
    template <class T>
    void finishTweens(const std::shared_ptr<T>& owner) {
        finishTweens(owner.get());
    }
    void removeDelayedCalls(CallKey key);

private:
    enum class Kind : unsigned char { Tween, Call, Animatable };

    struct Entry {
        SchedulerId id = 0;
        Kind kind = Kind::Call;
        bool alive = true;           // animatables only; pooled items know it themselves
        Tween* tween = nullptr;      // null once ended and back in the pool
        DelayedCall* call = nullptr; // likewise
        std::weak_ptr<IAnimatable> animatable;
        const IAnimatable* animatableKey = nullptr;
    };

    // Counts the stack frames that are running callbacks; the entries are only swept at zero.
    class Busy {
    public:
        explicit Busy(int& depth) : _depth(depth) { ++_depth; }
        ~Busy() { --_depth; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        int& _depth;
    };

    template <class T>
    static const void* ownerKey(const T* owner) {
        if constexpr (std::is_base_of_v<ITweenTarget, T>) {
            return static_cast<const ITweenTarget*>(owner);
        } else {
            return owner;
        }
    }

    Tween& makeTween(std::weak_ptr<ITweenTarget> target, const void* owner, double time,
                     std::string_view transition);
    SchedulerId addCall(const void* key, double delay, double interval, int calls, bool byFrames,
                        Callback call);
    void removeTweensOf(const void* owner);
    void finishTweensOf(const void* owner);

    SchedulerId nextId();
    Entry* find(SchedulerId id);
    const Entry* find(SchedulerId id) const;
    static bool isLive(const Entry& entry);
    static void kill(Entry& entry);
    Tween* acquireTween();
    DelayedCall* acquireCall();
    void recycle(Tween* tween);
    void recycle(DelayedCall* call);
    void sweep();
    void reserveLists();
    template <class F>
    void guarded(F&& step) {
        runAtErrorBoundary(_onError, std::forward<F>(step));
    }

    // Declared first: tweens point at it, so it outlives them.
    Transitions _transitions;
    std::vector<std::unique_ptr<Tween>> _tweenStore;
    std::vector<std::unique_ptr<DelayedCall>> _callStore;
    std::vector<Tween*> _freeTweens;
    std::vector<DelayedCall*> _freeCalls;
    std::vector<Tween*> _sweptTweens; // ended, waiting to be released in sweep()
    std::vector<DelayedCall*> _sweptCalls;
    // In scheduling order, which is ascending id order until the ids wrap around.
    std::vector<Entry> _entries;
    SchedulerId _lastId = 0;
    bool _idsWrapped = false;
    bool _dirty = false;
    ErrorHandler _onError;
    int _depth = 0;
};

} // namespace wsp
