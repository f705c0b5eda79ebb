#pragma once

#include <memory>

namespace wsp {

class ComponentRegistryInfo;
struct StartupContext;

// The registry records of the store's windows: the busy overlay above everything and the
// get-lives window, whose halves reach the profile, the balance, the purchase queue, the lives
// counter and the video ads through the controller chain of the parent they are made with.
class StoreRecords {
public:
    static std::shared_ptr<ComponentRegistryInfo> bankPreloader();
    static std::shared_ptr<ComponentRegistryInfo> getLives();
};

} // namespace wsp
