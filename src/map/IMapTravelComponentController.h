#pragma once

#include <memory>

namespace wsp {

class ScenarioPrototype;

// What the quests reach of the map screen's controller ("component_map_travel"): the queue of
// scenarios it plays one at a time. A scenario of none ends at once, reported like any other.
class IMapTravelComponentController {
public:
    virtual ~IMapTravelComponentController() = default;
    virtual void addScenarioProcess(std::shared_ptr<const ScenarioPrototype> scenario) = 0;
};

} // namespace wsp
