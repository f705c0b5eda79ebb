#pragma once

#include <memory>

namespace wsp {

class ComponentRegistryInfo;
struct StartupContext;

// The registry record of the developer panel, for debug builds only: its controller over the
// chain's profile, game data, map, level, clocks, stores and segments, its viewer with the run's
// font, and the debug text overlay its configuration comparison reports on. The panel draws its
// own controls, so start-up queues no layout for it.
class CheatPanelRecord {
public:
    static constexpr int DEPTH = 2000000000;

    static std::shared_ptr<ComponentRegistryInfo> record(StartupContext& context);
};

} // namespace wsp
