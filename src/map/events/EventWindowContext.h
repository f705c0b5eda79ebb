#pragma once

#include <functional>

namespace wsp {

class EventsPrototypeCollection;
class IEventsController;
class IPurchaseController;
class IStatisticController;
class MapModuleUserData;

// What the event windows reach beyond the display: the profile, the events controller, the
// events file, the purchase queue, the analytics sink, the profile's save and the start of the
// next main level. Resolved when a window's controller is made; any slot may be empty in a test,
// and every user tests it first.
struct EventWindowContext {
    MapModuleUserData* user = nullptr;
    IEventsController* events = nullptr;
    const EventsPrototypeCollection* prototypes = nullptr;
    IPurchaseController* purchases = nullptr;
    IStatisticController* statistics = nullptr;
    std::function<void()> saveUser;
    std::function<void()> startNextMainLevel;
};

} // namespace wsp
