#pragma once

#include <memory>

namespace wsp {

class ClassRegistry;
class ComponentRegistryInfo;
struct StartupContext;

// The registry records of the store's windows: the busy overlay above everything and the
// get-lives window, whose halves reach the profile, the balance, the purchase queue, the lives
// counter and the video ads through the controller chain of the parent they are made with.
class StoreRecords {
public:
    static std::shared_ptr<ComponentRegistryInfo> bankPreloader();
    static std::shared_ptr<ComponentRegistryInfo> getLives();
    // The bank window; the game's table takes the map's controller, the platform's the plain one.
    static std::shared_ptr<ComponentRegistryInfo> newBank(bool map);
    // The bank's pack rows under their control keys.
    static void registerClasses(ClassRegistry& classes);
};

} // namespace wsp
