#pragma once

#include <memory>
#include <vector>

namespace wsp {

class ComponentRegistryInfo;
class IBaseController;
class SaleBtnTypeComponentController;
struct StartupContext;
class ClassRegistry;

// The registry records of the sales' map buttons, one per sale key. Their halves reach the sales,
// the profile and the analytics through the controller chain of the parent they are made with,
// asked at each use: the game controller is made after the records.
class SaleWindowRecords {
public:
    static std::vector<std::shared_ptr<ComponentRegistryInfo>> buttons(StartupContext& context);
    // The cash sale window; the map's record brings the map button back on closing.
    static std::shared_ptr<ComponentRegistryInfo> virtualWindow(StartupContext& context, bool map);
    // The real-money sale window; the map's record brings the map button back on closing.
    static std::shared_ptr<ComponentRegistryInfo> realWindow(StartupContext& context, bool map);
    // The reward slots' control class, made whatever class the sale's layout names.
    static void registerClasses(ClassRegistry& classes);
};

} // namespace wsp
