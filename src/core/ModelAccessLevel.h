#pragma once

#include "platform/events/EventDispatcher.h"

namespace wsp {

// Root of every model and controller: an event dispatcher, so any of them can announce a change by
// a plain type string.
//
// The model access level is a passkey. A writable model field takes a ModelAccessLevel::Key as its
// first argument, and only code inside a ModelAccessLevel subclass (models, and controllers through
// ControllerAccessLevel) can make one with modelKey(). Viewers are not access levels, so they can
// read models but not write them.
class ModelAccessLevel : public EventDispatcher {
public:
    class Key {
        friend class ModelAccessLevel;
        Key() = default;
    };

protected:
    ModelAccessLevel() = default;
    static Key modelKey() { return Key(); }
};

} // namespace wsp
