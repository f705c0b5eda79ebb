#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/Event.h"

namespace wsp {

using ListenerId = std::uint32_t;

// Listeners per event type, called in the order they were added. A listener added during a
// dispatch first hears the next event; one removed during a dispatch is not called again, even by
// the running dispatch. Functions have no identity in C++, so adding returns an id to remove by.
// Bubbling events climb bubbleParent() (the display tree sets it) after the target's listeners.
//
// A dispatch calls the stored listeners in place, without copying them: a removed listener is
// only marked and is destroyed after the outermost dispatch, and the lists never move their
// entries while a dispatch runs (a table per type that stays, entries in a deque). So adding and
// removing the same listener again and again, and dispatching, allocate nothing after the first time.
class EventDispatcher {
public:
    using Listener = std::function<void(const Event&)>;

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    ListenerId addEventListener(std::string_view type, Listener listener);
    void removeEventListener(std::string_view type, ListenerId id);
    // Every listener of the type, or of every type when none is given.
    void removeEventListeners(std::optional<std::string_view> type = std::nullopt);
    // With id 0: whether any listener of the type is registered.
    bool hasEventListener(std::string_view type, ListenerId id = 0) const;

    virtual void dispatchEvent(Event& event);
    void dispatchEventWith(std::string type, bool bubbles = false, Value data = {});
    // The same, with type and data moved into the event for the dispatch and back afterwards
    // (a listener throwing included), so a sender that refills the two keeps their storage.
    void dispatchLentEvent(std::string& type, bool bubbles, Value& data);
    // The same for a type name that outlives the dispatch (a static constant), never copied.
    void dispatchStaticEvent(const std::string& type, bool bubbles = false);

protected:
    // The next dispatcher a bubbling event visits; none by default.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // Calls this object's own listeners with the event's current target set to it.
    void invokeListeners(const Event& event);

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool removed = false; // destroyed at the next compaction, never during a dispatch
    };
    struct TypeListeners {
        std::string type;
        std::deque<Entry> entries;
    };
    TypeListeners* find(std::string_view type);
    const TypeListeners* find(std::string_view type) const;
    void compact();

    // Kept once made, even when empty, so a type listened to again reuses its storage.
    std::vector<std::unique_ptr<TypeListeners>> _listeners;
    ListenerId _nextId = 1;
    int _dispatchDepth = 0;
    bool _needsCompact = false;
};

} // namespace wsp
