#pragma once

#include <memory>
#include <vector>

namespace wsp {

class ComponentRegistryInfo;
class IBaseController;
struct StartupContext;

// The registry records of the map's HUD and the service windows over the chain's profile,
// balance, statistics and level start: the platform's lives and cash counters, settings button,
// settings window, in-level settings and coming-soon window, and the map's replacements of them
// with its play button and stars counter, at the depths, dimming and sounds each table gives.
class MapHudRecords {
public:
    static std::vector<std::shared_ptr<ComponentRegistryInfo>> platformRecords(StartupContext& context);
    static std::shared_ptr<ComponentRegistryInfo> gameSettings();
    static std::vector<std::shared_ptr<ComponentRegistryInfo>> mapRecords();
};

} // namespace wsp
