#pragma once

#include <string>

namespace wsp {

class Library;

// What the map view needs of the scenario resources: the animation library of a map
// character's clip, or null when none is loaded.
class IScenarioResourcesStorage {
public:
    virtual ~IScenarioResourcesStorage() = default;
    virtual Library* getMapCharLibraryAsset(const std::string& clip) = 0;
};

} // namespace wsp
