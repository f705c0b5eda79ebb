#pragma once

#include <memory>

namespace wsp {

class ComponentRegistryInfo;

// The registry records of the windows before a level: the pre-level window over the chain's
// profile, start-boosters logic, level start, level prototypes, events and level addresses, each
// asked of the chain at use (the profile's owner and the level start come after the records).
class PreLevelRecords {
public:
    static std::shared_ptr<ComponentRegistryInfo> startBoosters();
};

} // namespace wsp
