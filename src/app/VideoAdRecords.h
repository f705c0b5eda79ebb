#pragma once

#include <memory>
#include <vector>

namespace wsp {

class ComponentRegistryInfo;

// The registry records of the rewarded videos' two components: the map's video button (depth
// 104, which asks the game's video-ad controller for a "map" video) and the window that says a
// video did not start (depth 20005, dimming, with the "window" sound).
class VideoAdRecords {
public:
    static std::vector<std::shared_ptr<ComponentRegistryInfo>> records();
};

} // namespace wsp
