/*
 * Moves a set of properties from their start to their end values along an easing curve, with
 * optional delay, repeats and reversed plays. begin() resets a pooled tween, the setters configure
 * it, advanceTime() or finish() drives it, and release() drops its target and callbacks. Both
 * drivers lock the target, read start values once through start(), write through apply() and
 * report through fire(). _current is the shared clock: below zero the tween is waiting, from zero
 * to _time it is playing.
 */
#include "platform/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace wsp {

namespace {
// Sums of 1/60 steps never land exactly on a delay or a duration; within this they count as there.
constexpr double kEpsilon = 1e-9;
} // namespace

Tween::Tween(const Transitions& transitions) : _transitions(transitions) { _properties.reserve(4); }

void Tween::begin(SchedulerId id, std::weak_ptr<ITweenTarget> target, const void* owner,
                  double time, std::string_view transition) {
    _id = id;
    // Kept apart from the weak pointer because a tween without a target must run on, while one
    // whose target has died must stop; lock() fails for both.
    _hasTarget = !target.expired();
    _target = std::move(target);
    _owner = owner;
    _properties.clear();
    _time = std::max(time, 0.0);
    _current = 0.0;
    _repeatDelay = 0.0;
    _playsLeft = 1;
    _cycle = 0;
    _reverse = false;
    _started = false;
    _running = true;
    _finishing = false;
    setTransition(transition);
}

void Tween::release() {
    _running = false;
    _target.reset();
    _hasTarget = false;
    _properties.clear();
    _onStart.reset();
    _onUpdate.reset();
    _onRepeat.reset();
    _onComplete.reset();
}

Tween& Tween::animate(std::string_view property, double endValue) {
    Property& p = _properties.emplace_back();
    p.name = property;
    p.end = endValue;
    return *this;
}

Tween& Tween::animate(Getter get, Setter set, double endValue) {
    if (!get || !set) return *this;
    Property& p = _properties.emplace_back();
    p.get = std::move(get);
    p.set = std::move(set);
    p.end = endValue;
    return *this;
}

Tween& Tween::setDelay(double seconds) {
    if (!_started) _current = -std::max(seconds, 0.0);
    return *this;
}

Tween& Tween::setRepeatCount(int count) {
    // 0 means without end: advanceTime() completes only at 1 and counts down only above 1.
    _playsLeft = std::max(count, 0);
    return *this;
}

Tween& Tween::setRepeatDelay(double seconds) {
    _repeatDelay = std::max(seconds, 0.0);
    return *this;
}

Tween& Tween::setReverse(bool reverse) {
    _reverse = reverse;
    return *this;
}

Tween& Tween::setTransition(std::string_view name) {
    const TransitionFunc* curve = _transitions.find(name);
    _transition = curve ? curve : &_transitions.linear();
    return *this;
}

bool Tween::lockTarget(std::shared_ptr<ITweenTarget>& target) {
    if (!_hasTarget) return true;
    target = _target.lock();
    if (!target) _running = false;
    return target != nullptr;
}

// A callback may end this very tween, for instance through finish(), so callers must stop when
// this returns false.
bool Tween::fire(Callback& callback) {
    if (callback) callback();
    return _running;
}

// Start values are read once the delay is over, not at configuration, so the motion begins from
// whatever the property holds by then. A named property the target doesn't supply is skipped by
// apply().
bool Tween::start(ITweenTarget* target) {
    _started = true;
    for (Property& p : _properties) {
        if (p.get) {
            p.start = p.get();
        } else {
            p.present = target && target->getTweenProperty(p.name, p.start);
        }
    }
    return fire(_onStart);
}

// A reversed play feeds the curve 1 - progress, so it retraces the forward motion exactly
// backwards.
void Tween::apply(ITweenTarget* target, double progress, bool reversed) {
    const double eased = (*_transition)(reversed ? 1.0 - progress : progress);
    // Land exactly on the start or end value, not a rounding error away from it.
    const bool atEnd = std::abs(eased - 1.0) < kEpsilon;
    const bool atStart = std::abs(eased) < kEpsilon;
    for (Property& p : _properties) {
        if (!p.present) continue;
        const double value = atEnd     ? p.end
                             : atStart ? p.start
                                       : p.start + (p.end - p.start) * eased;
        if (p.set) {
            p.set(value);
        } else {
            target->setTweenProperty(p.name, value);
        }
    }
}

void Tween::advanceTime(double dt) {
    double budget = std::max(dt, 0.0);
    while (_running) {
        // Holds the target for the whole round, so a callback that drops its last other owner
        // can't destroy it mid-step.
        std::shared_ptr<ITweenTarget> target;
        if (!lockTarget(target)) return;

        if (_current < 0.0) { // delay or pause between plays
            _current += budget;
            if (_current < -kEpsilon) return;
            budget = std::max(_current, 0.0);
            _current = 0.0;
        }
        if (!_started && !start(target.get())) return;

        _current += budget;
        budget = 0.0;
        if (_current >= _time - kEpsilon) {
            budget = _current - _time;
            _current = _time;
        }
        const double progress = _time > 0.0 ? _current / _time : 1.0;
        apply(target.get(), progress, _reverse && _cycle % 2 == 1);
        if (!fire(_onUpdate) || _current < _time) return;

        if (_playsLeft == 1) {
            _running = false;
            fire(_onComplete);
            return;
        }
        if (_playsLeft > 1) --_playsLeft;
        ++_cycle;
        // Without a repeat delay this isn't below zero, so the next play begins with no pause.
        _current = -_repeatDelay;
        if (!fire(_onRepeat)) return;
        // Leftover time runs into the next play, but a play that takes no time gets one per frame.
        if (budget <= kEpsilon || (_time <= kEpsilon && _repeatDelay <= kEpsilon)) return;
    }
}

void Tween::finish() {
    if (!_running || _finishing) return;
    // _running stays true until the values are written, so this flag stops a setter or callback
    // from re-entering.
    _finishing = true;
    std::shared_ptr<ITweenTarget> target;
    if (!lockTarget(target)) return;
    if (!_started && !start(target.get())) return;
    // The last play's direction decides the final value: with _cycle 0 and 2 plays left it is
    // cycle 1, so a reversing tween lands on its start values. An endless tween ends with its
    // current cycle.
    const int lastCycle = _playsLeft == 0 ? _cycle : _cycle + _playsLeft - 1;
    _current = _time;
    apply(target.get(), 1.0, _reverse && lastCycle % 2 == 1);
    if (!fire(_onUpdate)) return;
    _running = false;
    fire(_onComplete);
}

} // namespace wsp
