#pragma once

#include <string>

#include "platform/core/Value.h"

namespace wsp {

class EventDispatcher;

// An event: a type string, a bubbles flag and one untyped payload. The game dispatches almost
// everything by type string with dispatchEventWith; Event objects exist for the dispatch itself.
class Event {
public:
    Event(std::string type, bool bubbles = false, Value data = {})
        : _type(std::move(type)), _bubbles(bubbles), _data(std::move(data)) {}
    virtual ~Event() = default;

    const std::string& type() const { return _type; }
    bool bubbles() const { return _bubbles; }
    const Value& data() const { return _data; }
    // The object the event was dispatched on, and the one whose listeners run now.
    EventDispatcher* target() const { return _target; }
    EventDispatcher* currentTarget() const { return _currentTarget; }

    void stopPropagation() const { _stopsPropagation = true; }
    void stopImmediatePropagation() const { _stopsPropagation = _stopsImmediatePropagation = true; }
    bool stopsPropagation() const { return _stopsPropagation; }
    bool stopsImmediatePropagation() const { return _stopsImmediatePropagation; }

private:
    friend class EventDispatcher;
    std::string _type;
    bool _bubbles;
    Value _data;
    EventDispatcher* _target = nullptr;
    mutable EventDispatcher* _currentTarget = nullptr;
    mutable bool _stopsPropagation = false;
    mutable bool _stopsImmediatePropagation = false;
};

} // namespace wsp
