#include "platform/events/EventDispatcher.h"

#include <algorithm>

namespace wsp {

EventDispatcher::TypeListeners* EventDispatcher::find(std::string_view type) {
    for (auto& t : _listeners) {
        if (t->type == type) return t.get();
    }
    return nullptr;
}

const EventDispatcher::TypeListeners* EventDispatcher::find(std::string_view type) const {
    for (const auto& t : _listeners) {
        if (t->type == type) return t.get();
    }
    return nullptr;
}

ListenerId EventDispatcher::addEventListener(std::string_view type, Listener listener) {
    if (!listener) return 0;
    TypeListeners* t = find(type);
    if (t == nullptr) {
        _listeners.push_back(std::make_unique<TypeListeners>());
        t = _listeners.back().get();
        t->type = std::string(type);
    }
    const ListenerId id = _nextId++;
    t->entries.push_back({id, std::move(listener)});
    return id;
}

void EventDispatcher::removeEventListener(std::string_view type, ListenerId id) {
    TypeListeners* t = find(type);
    if (t == nullptr) return;
    for (auto& e : t->entries) {
        if (e.id == id && !e.removed) {
            e.removed = true;
            _needsCompact = true;
        }
    }
    if (_dispatchDepth == 0) compact();
}

void EventDispatcher::removeEventListeners(std::optional<std::string_view> type) {
    for (auto& t : _listeners) {
        if (type && t->type != *type) continue;
        for (auto& e : t->entries) e.removed = true;
        _needsCompact = true;
    }
    if (_dispatchDepth == 0) compact();
}

bool EventDispatcher::hasEventListener(std::string_view type, ListenerId id) const {
    const TypeListeners* t = find(type);
    if (t == nullptr) return false;
    return std::any_of(t->entries.begin(), t->entries.end(),
                       [id](const Entry& e) { return !e.removed && (id == 0 || e.id == id); });
}

void EventDispatcher::compact() {
    if (!_needsCompact) return;
    for (auto& t : _listeners) {
        std::erase_if(t->entries, [](const Entry& e) { return e.removed; });
    }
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
    // Index-based: listeners may add (not called now) or remove (skipped) entries meanwhile; the
    // table stays where it is and no entry is erased or moved before the outermost dispatch ends.
    const std::size_t count = t->entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = t->entries[i];
        if (entry.removed) continue;
        entry.listener(event);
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
    // Held on the stack up to a depth no display tree of ours reaches; deeper chains spill to the heap.
    constexpr std::size_t kLocal = 32;
    EventDispatcher* local[kLocal];
    std::vector<EventDispatcher*> deep;
    std::size_t count = 0;
    for (EventDispatcher* d = this; d != nullptr; d = d->bubbleParent()) {
        if (count < kLocal) {
            local[count] = d;
        } else {
            if (deep.empty()) deep.assign(local, local + kLocal);
            deep.push_back(d);
        }
        ++count;
    }
    EventDispatcher* const* chain = deep.empty() ? local : deep.data();
    for (std::size_t i = 0; i < count; ++i) {
        chain[i]->invokeListeners(event);
        if (event.stopsPropagation()) break;
    }
}

void EventDispatcher::dispatchEventWith(std::string type, bool bubbles, Value data) {
    Event event(std::move(type), bubbles, std::move(data));
    dispatchEvent(event);
}

void EventDispatcher::dispatchStaticEvent(const std::string& type, bool bubbles) {
    Event event(Event::StaticType{type}, bubbles);
    dispatchEvent(event);
}

void EventDispatcher::dispatchLentEvent(std::string& type, bool bubbles, Value& data) {
    Event event(std::move(type), bubbles, std::move(data));
    struct GiveBack {
        Event& event;
        std::string& type;
        Value& data;
        ~GiveBack() {
            type = std::move(event._ownType);
            data = std::move(event._data);
        }
    } giveBack{event, type, data};
    dispatchEvent(event);
}

} // namespace wsp
