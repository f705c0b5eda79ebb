#include "platform/events/EventDispatcher.h"

#include <algorithm>

namespace wsp {

EventDispatcher::TypeListeners* EventDispatcher::find(std::string_view type) {
    for (auto& t : _listeners) {
        if (t.type == type) return &t;
    }
    return nullptr;
}

const EventDispatcher::TypeListeners* EventDispatcher::find(std::string_view type) const {
    for (const auto& t : _listeners) {
        if (t.type == type) return &t;
    }
    return nullptr;
}

ListenerId EventDispatcher::addEventListener(std::string_view type, Listener listener) {
    if (!listener) return 0;
    TypeListeners* t = find(type);
    if (t == nullptr) {
        _listeners.push_back({std::string(type), {}});
        t = &_listeners.back();
    }
    const ListenerId id = _nextId++;
    t->entries.push_back({id, std::move(listener)});
    return id;
}

void EventDispatcher::removeEventListener(std::string_view type, ListenerId id) {
    TypeListeners* t = find(type);
    if (t == nullptr) return;
    for (auto& e : t->entries) {
        if (e.id == id && e.listener) {
            e.listener = nullptr;
            _needsCompact = true;
        }
    }
    if (_dispatchDepth == 0) compact();
}

void EventDispatcher::removeEventListeners(std::optional<std::string_view> type) {
    for (auto& t : _listeners) {
        if (type && t.type != *type) continue;
        for (auto& e : t.entries) e.listener = nullptr;
        _needsCompact = true;
    }
    if (_dispatchDepth == 0) compact();
}

bool EventDispatcher::hasEventListener(std::string_view type, ListenerId id) const {
    const TypeListeners* t = find(type);
    if (t == nullptr) return false;
    return std::any_of(t->entries.begin(), t->entries.end(),
                       [id](const Entry& e) { return e.listener && (id == 0 || e.id == id); });
}

void EventDispatcher::compact() {
    if (!_needsCompact) return;
    for (auto& t : _listeners) {
        std::erase_if(t.entries, [](const Entry& e) { return !e.listener; });
    }
    std::erase_if(_listeners, [](const TypeListeners& t) { return t.entries.empty(); });
    _needsCompact = false;
}

void EventDispatcher::invokeListeners(const Event& event) {
    TypeListeners* t = find(event.type());
    if (t == nullptr) return;
    event._currentTarget = this;
    // Restored on every exit: after a listener that throws, removals must still be swept.
    struct Depth {
        EventDispatcher& self;
        explicit Depth(EventDispatcher& d) : self(d) { ++self._dispatchDepth; }
        ~Depth() {
            if (--self._dispatchDepth == 0) self.compact();
        }
    } depth(*this);
    // Index-based: listeners may add (not called now) or remove (skipped) entries meanwhile.
    const std::size_t count = t->entries.size();
    const std::string type = t->type;
    for (std::size_t i = 0; i < count; ++i) {
        t = find(type); // the type table may have grown
        if (t == nullptr || i >= t->entries.size()) break;
        if (!t->entries[i].listener) continue;
        // Copy: the listener may remove itself, which clears the stored function.
        Listener call = t->entries[i].listener;
        call(event);
        if (event.stopsImmediatePropagation()) break;
    }
}

void EventDispatcher::dispatchEvent(Event& event) {
    event._target = this;
    event._stopsPropagation = false;
    event._stopsImmediatePropagation = false;
    if (!event.bubbles()) {
        invokeListeners(event);
        return;
    }
    // The chain is fixed before any listener runs, so a listener that moves an object in the tree
    // does not change where this event goes.
    std::vector<EventDispatcher*> chain;
    for (EventDispatcher* d = this; d != nullptr; d = d->bubbleParent()) chain.push_back(d);
    for (EventDispatcher* d : chain) {
        d->invokeListeners(event);
        if (event.stopsPropagation()) break;
    }
}

void EventDispatcher::dispatchEventWith(std::string type, bool bubbles, Value data) {
    Event event(std::move(type), bubbles, std::move(data));
    dispatchEvent(event);
}

} // namespace wsp
