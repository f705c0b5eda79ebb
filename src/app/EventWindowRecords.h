#pragma once

#include <memory>

namespace wsp {

class ClassRegistry;
class ComponentRegistryInfo;
struct StartupContext;

// The registry records of the ruler, safe and level-cap event windows over the map game's
// profile, events controller and level start, and the classes of the ruler's two controls.
class EventWindowRecords {
public:
    static std::shared_ptr<ComponentRegistryInfo> rulerWindow(StartupContext& context);
    static void registerClasses(ClassRegistry& classes);
};

} // namespace wsp
