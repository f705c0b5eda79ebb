#pragma once

#include <memory>

namespace wsp {

class ClassRegistry;
class ComponentRegistry;
class ComponentRegistryInfo;
class IBaseController;
struct LevelShopContext;
struct StartupContext;

// The registry records of the level's shop windows and of the character above windows, and the
// classes their layouts are built with. The windows' halves reach the profile, the purchase
// queue, the segmentation, the balance and the analytics through the controller chain of the
// parent they are made with; the flying moves come from the board's pools and trails.
class LevelShopRecords {
public:
    // The out-of-moves window as the platform registers it (its own viewer, no cash counter above).
    static std::shared_ptr<ComponentRegistryInfo> platformGetMoves(StartupContext& context);
    static std::shared_ptr<ComponentRegistryInfo> getBooster(StartupContext& context);
    // This game's out-of-moves window, kept below the cash counter.
    static std::shared_ptr<ComponentRegistryInfo> getMoves(StartupContext& context);
    static std::shared_ptr<ComponentRegistryInfo> characterAboveWindow(StartupContext& context);
    static void registerClasses(ClassRegistry& classes);
    // Resolved from a controller's parent; empty slots where the chain has nothing yet.
    static LevelShopContext contextOf(IBaseController* parent);
};

} // namespace wsp
