#pragma once

#include "core/ModelAccessLevel.h"

namespace wsp {

// Root of controllers, managers and registries. Members meant only for controllers (the
// registry's direct lookups, the window queue's lockers, ...) take a ControllerAccessLevel::Key,
// which only ControllerAccessLevel subclasses can make with controllerKey(); models and viewers
// cannot. A controller also holds the model level, so it may write models.
//
// The dispatcher operations are the dispatcher's own, unchanged. Listeners are functions, which
// have no identity in C++, so adding one returns a ListenerId and removing or asking by listener
// takes that id (0 asks for any listener of the type).
class ControllerAccessLevel : public ModelAccessLevel {
public:
    class Key {
        friend class ControllerAccessLevel;
        Key() = default;
    };

    using EventDispatcher::addEventListener;
    using EventDispatcher::dispatchEvent;
    using EventDispatcher::dispatchEventWith;
    using EventDispatcher::hasEventListener;
    using EventDispatcher::removeEventListener;
    using EventDispatcher::removeEventListeners;

protected:
    ControllerAccessLevel() = default;
    static Key controllerKey() { return Key(); }
};

} // namespace wsp
