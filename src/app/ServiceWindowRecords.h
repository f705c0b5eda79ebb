#pragma once

#include <memory>

namespace wsp {

class ComponentRegistryInfo;
class ControllerRegistry;
struct StartupContext;

// The registry records of the service windows (the background under a level, the character above
// windows, the loading overlay, the hard-update prize window) and the hard-update controller's
// factory. The halves reach the profile, the configuration and the balance through the controller
// chain of the parent they are made with, and the run's store of named values through the context.
class ServiceWindowRecords {
public:
    static std::shared_ptr<ComponentRegistryInfo> background(StartupContext& context);
    static std::shared_ptr<ComponentRegistryInfo> characterAboveWindow(StartupContext& context);
    static std::shared_ptr<ComponentRegistryInfo> preloader(StartupContext& context);
    static std::shared_ptr<ComponentRegistryInfo> prizeForHardUpdate(StartupContext& context);
    static std::shared_ptr<ComponentRegistryInfo> noInternet(StartupContext& context);
    static void hardUpdateController(ControllerRegistry& registry, StartupContext& context);
};

} // namespace wsp
