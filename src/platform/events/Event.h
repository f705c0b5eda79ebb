#pragma once

#include <string>

#include "platform/core/Value.h"

namespace wsp {

class EventDispatcher;

// An event: a type string, a bubbles flag and one untyped payload. The game dispatches almost
// everything by type string with dispatchEventWith; Event objects exist for the dispatch itself.
class Event {
public:
    // A type name that outlives every event made with it (a static constant): the event refers to
    // it instead of copying it, so a long name costs no allocation per dispatch.
    struct StaticType {
        const std::string& name;
    };

    Event(std::string type, bool bubbles = false, Value data = {})
        : _ownType(std::move(type)), _type(&_ownType), _bubbles(bubbles), _data(std::move(data)) {}
    Event(StaticType type, bool bubbles = false, Value data = {})
        : _type(&type.name), _bubbles(bubbles), _data(std::move(data)) {}
    Event(const Event& other)
        : _ownType(other._ownType),
          _type(other._type == &other._ownType ? &_ownType : other._type),
          _bubbles(other._bubbles),
          _data(other._data),
          _target(other._target),
          _currentTarget(other._currentTarget),
          _stopsPropagation(other._stopsPropagation),
          _stopsImmediatePropagation(other._stopsImmediatePropagation) {}
    Event& operator=(const Event& other) {
        if (this == &other) return *this;
        _ownType = other._ownType;
        _type = other._type == &other._ownType ? &_ownType : other._type;
        _bubbles = other._bubbles;
        _data = other._data;
        _target = other._target;
        _currentTarget = other._currentTarget;
        _stopsPropagation = other._stopsPropagation;
        _stopsImmediatePropagation = other._stopsImmediatePropagation;
        return *this;
    }
    virtual ~Event() = default;

    const std::string& type() const { return *_type; }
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
    std::string _ownType;
    const std::string* _type;
    bool _bubbles;
    Value _data;
    EventDispatcher* _target = nullptr;
    mutable EventDispatcher* _currentTarget = nullptr;
    mutable bool _stopsPropagation = false;
    mutable bool _stopsImmediatePropagation = false;
};

} // namespace wsp
