#pragma once

#include <memory>

namespace wsp {

class ComponentRegistryInfo;

// The registry records of the windows before a level: the pre-level window over the chain's
// profile, start-boosters logic, level start, level prototypes, events and level addresses; the
// start-booster purchase over the store and segmentation; the new-start-booster and
// need-more-stars windows over the level start. Each service is asked of the chain at use (the
// profile's owner and the level start come after the records).
class PreLevelRecords {
public:
    static std::shared_ptr<ComponentRegistryInfo> startBoosters();
    static std::shared_ptr<ComponentRegistryInfo> buyStartBoosters();
    static std::shared_ptr<ComponentRegistryInfo> newStartBoosters();
    static std::shared_ptr<ComponentRegistryInfo> moreStars();
};

} // namespace wsp
