#pragma once

#include <memory>
#include <string>

namespace wsp {

class EventData;
class EventPrototype;
class ScenarioPrototype;

// What the quests and the events reach of the map screen's controller ("component_map_travel"):
// the queue of scenarios it plays one at a time, loading an event map or a main map part, and the
// events' start and end windows, which wait until the map takes input. A scenario of none ends at
// once, reported like any other.
class IMapTravelComponentController {
public:
    // The scheduler's tag of the start windows asked for a moment after a map opens; the screen
    // removes them when it hides.
    static constexpr char START_WINDOW_CALLS[] = "tryShowEventStartWindow";

    virtual ~IMapTravelComponentController() = default;
    virtual void addScenarioProcess(std::shared_ptr<const ScenarioPrototype> scenario) = 0;
    virtual void loadEventMap() {}
    virtual void loadMapByIdent(const std::string&) {}
    virtual void tryShowEventStartWindow(const std::shared_ptr<EventData>&) {}
    virtual void tryShowEventEndWindow(const std::shared_ptr<EventPrototype>&) {}
};

} // namespace wsp
