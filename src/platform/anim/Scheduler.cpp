#include "platform/anim/Scheduler.h"

#include <algorithm>

namespace wsp {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() {
    // Drop the callables while the scheduler is still whole: their captures' destructors may
    // cancel ids here.
    _depth = 1;
    for (bool first = true;; first = false) {
        // Whatever they schedule meanwhile is released on the next round.
        bool released = false;
        for (std::size_t i = 0; i < _tweenStore.size(); ++i) {
            if (first || _tweenStore[i]->isRunning()) {
                _tweenStore[i]->release();
                released = true;
            }
        }
        for (std::size_t i = 0; i < _callStore.size(); ++i) {
            if (first || _callStore[i]->_running) {
                _callStore[i]->release();
                released = true;
            }
        }
        if (!released) break;
    }
}

void Scheduler::prefill(std::size_t delayedCalls, std::size_t tweens) {
    _callStore.reserve(delayedCalls);
    _tweenStore.reserve(tweens);
    reserveLists();
    while (_callStore.size() < delayedCalls) {
        _callStore.push_back(std::make_unique<DelayedCall>());
        _freeCalls.push_back(_callStore.back().get());
    }
    while (_tweenStore.size() < tweens) {
        _tweenStore.push_back(std::unique_ptr<Tween>(new Tween(_transitions)));
        _freeTweens.push_back(_tweenStore.back().get());
    }
    // Room for everything alive plus what is replaced within one pass before the sweep.
    _entries.reserve(2 * (_callStore.size() + _tweenStore.size()));
}

void Scheduler::advanceTime(double dt) {
    if (_depth > 0) return;
    {
        Busy busy(_depth);
        // Items added during the pass sit past count and wait for the next one. The entry is
        // read again after every call because a callback can grow (and move) the vector. An item
        // that has just ended is off the stack (a pass is never nested), so it goes back to its
        // pool at once: a call that schedules its successor reuses its own object next time.
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            switch (_entries[i].kind) {
            case Kind::Tween: {
                Tween* tween = _entries[i].tween;
                if (!tween) break;
                if (tween->isRunning()) guarded([&] { tween->advanceTime(dt); });
                if (!tween->isRunning()) {
                    _entries[i].tween = nullptr;
                    recycle(tween);
                }
                break;
            }
            case Kind::Call: {
                DelayedCall* call = _entries[i].call;
                if (!call) break;
                if (call->_running) guarded([&] { call->advanceTime(dt); });
                if (!call->_running) {
                    _entries[i].call = nullptr;
                    recycle(call);
                }
                break;
            }
            case Kind::Animatable: {
                if (!_entries[i].alive) break;
                if (auto animatable = _entries[i].animatable.lock()) guarded([&] { animatable->advanceTime(dt); });
                break;
            }
            }
        }
    }
    _dirty = true;
    sweep();
}

Tween& Scheduler::tween(const std::shared_ptr<ITweenTarget>& target, double time,
                        std::string_view transition) {
    return makeTween(target, target.get(), time, transition);
}

Tween& Scheduler::makeTween(std::weak_ptr<ITweenTarget> target, const void* owner, double time,
                            std::string_view transition) {
    Tween* tween = acquireTween();
    const SchedulerId id = nextId();
    tween->begin(id, std::move(target), owner, time, transition);
    Entry& entry = _entries.emplace_back();
    entry.id = id;
    entry.kind = Kind::Tween;
    entry.tween = tween;
    return *tween;
}

SchedulerId Scheduler::addCall(const void* key, double delay, double interval, int calls,
                               bool byFrames, Callback call) {
    DelayedCall* delayed = acquireCall();
    const SchedulerId id = nextId();
    delayed->begin(id, key, std::move(call), delay, interval, calls, byFrames);
    Entry& entry = _entries.emplace_back();
    entry.id = id;
    entry.kind = Kind::Call;
    entry.call = delayed;
    return id;
}

SchedulerId Scheduler::add(const std::weak_ptr<IAnimatable>& animatable) {
    const auto locked = animatable.lock();
    if (!locked) return 0;
    for (const Entry& entry : _entries) {
        if (entry.kind == Kind::Animatable && entry.animatableKey == locked.get() &&
            isLive(entry)) {
            return entry.id;
        }
    }
    const SchedulerId id = nextId();
    Entry& entry = _entries.emplace_back();
    entry.id = id;
    entry.kind = Kind::Animatable;
    entry.animatable = animatable;
    entry.animatableKey = locked.get();
    return id;
}

void Scheduler::remove(const IAnimatable* animatable) {
    if (!animatable) return;
    for (Entry& entry : _entries) {
        if (entry.kind == Kind::Animatable && entry.animatableKey == animatable) kill(entry);
    }
    _dirty = true;
}

void Scheduler::clear() {
    if (_depth > 0) return;
    // A capture's destructor may schedule again; a few rounds take what it adds.
    for (int round = 0; round < 16 && !_entries.empty(); ++round) {
        for (Entry& entry : _entries) kill(entry);
        _dirty = true;
        sweep();
    }
}

void Scheduler::cancel(SchedulerId id) {
    if (Entry* entry = find(id)) {
        kill(*entry);
        _dirty = true;
    }
}

bool Scheduler::contains(SchedulerId id) const {
    const Entry* entry = find(id);
    return entry && isLive(*entry);
}

void Scheduler::removeTweensOf(const void* owner) {
    if (!owner) return;
    for (Entry& entry : _entries) {
        if (entry.kind == Kind::Tween && entry.tween && entry.tween->_owner == owner) kill(entry);
    }
    _dirty = true;
}

void Scheduler::finishTweensOf(const void* owner) {
    if (!owner) return;
    {
        Busy busy(_depth);
        // Only the tweens there now: ones their completions start are left to run.
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (_entries[i].kind != Kind::Tween) continue;
            Tween* tween = _entries[i].tween;
            if (tween && tween->_owner == owner) tween->finish();
        }
    }
    _dirty = true;
    sweep();
}

void Scheduler::removeDelayedCalls(CallKey key) {
    if (!key.value) return;
    for (Entry& entry : _entries) {
        if (entry.kind == Kind::Call && entry.call && entry.call->_key == key.value) kill(entry);
    }
    _dirty = true;
}

SchedulerId Scheduler::nextId() {
    if (++_lastId == 0) {
        _lastId = 1;
        _idsWrapped = true;
    }
    return _lastId;
}

Scheduler::Entry* Scheduler::find(SchedulerId id) {
    return const_cast<Entry*>(std::as_const(*this).find(id));
}

const Scheduler::Entry* Scheduler::find(SchedulerId id) const {
    if (id == 0) return nullptr;
    if (_idsWrapped) {
        // Years of play at any real rate; correctness over speed once it happens.
        auto it = std::find_if(_entries.begin(), _entries.end(),
                               [id](const Entry& e) { return e.id == id; });
        return it == _entries.end() ? nullptr : &*it;
    }
    auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                               [](const Entry& e, SchedulerId value) { return e.id < value; });
    return it != _entries.end() && it->id == id ? &*it : nullptr;
}

bool Scheduler::isLive(const Entry& entry) {
    switch (entry.kind) {
    case Kind::Tween:
        return entry.tween && entry.tween->isRunning();
    case Kind::Call:
        return entry.call && entry.call->_running;
    case Kind::Animatable:
        return entry.alive && !entry.animatable.expired();
    }
    return false;
}

void Scheduler::kill(Entry& entry) {
    switch (entry.kind) {
    case Kind::Tween:
        if (entry.tween) entry.tween->cancel();
        break;
    case Kind::Call:
        if (entry.call) entry.call->cancel();
        break;
    case Kind::Animatable:
        entry.alive = false;
        break;
    }
}

Tween* Scheduler::acquireTween() {
    if (_freeTweens.empty()) sweep();
    if (_freeTweens.empty()) {
        _tweenStore.push_back(std::unique_ptr<Tween>(new Tween(_transitions)));
        reserveLists();
        return _tweenStore.back().get();
    }
    Tween* tween = _freeTweens.back();
    _freeTweens.pop_back();
    return tween;
}

DelayedCall* Scheduler::acquireCall() {
    if (_freeCalls.empty()) sweep();
    if (_freeCalls.empty()) {
        _callStore.push_back(std::make_unique<DelayedCall>());
        reserveLists();
        return _callStore.back().get();
    }
    DelayedCall* call = _freeCalls.back();
    _freeCalls.pop_back();
    return call;
}

void Scheduler::recycle(Tween* tween) {
    tween->release();
    _freeTweens.push_back(tween);
}

void Scheduler::recycle(DelayedCall* call) {
    call->release();
    _freeCalls.push_back(call);
}

void Scheduler::sweep() {
    // Never while a callback runs: a pooled item handed out again could still be on the stack.
    if (_depth > 0 || !_dirty) return;
    Busy busy(_depth);
    _dirty = false;
    // First compact without running any game code, then release: dropping a callable can run
    // destructors that cancel or schedule, and those must find the entries sorted and whole.
    auto out = _entries.begin();
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (isLive(*it)) {
            if (out != it) *out = std::move(*it);
            ++out;
            continue;
        }
        if (it->tween) _sweptTweens.push_back(it->tween);
        if (it->call) _sweptCalls.push_back(it->call);
    }
    _entries.erase(out, _entries.end());
    for (std::size_t i = 0; i < _sweptTweens.size(); ++i) recycle(_sweptTweens[i]);
    for (std::size_t i = 0; i < _sweptCalls.size(); ++i) recycle(_sweptCalls[i]);
    _sweptTweens.clear();
    _sweptCalls.clear();
}

void Scheduler::reserveLists() {
    // Every pooled item fits in every list, so moving items between them never allocates.
    _freeTweens.reserve(_tweenStore.capacity());
    _sweptTweens.reserve(_tweenStore.capacity());
    _freeCalls.reserve(_callStore.capacity());
    _sweptCalls.reserve(_callStore.capacity());
}

} // namespace wsp
