#pragma once

#include <memory>
#include <vector>

namespace wsp {

class ComponentRegistryInfo;
struct StartupContext;

// The registry records of the wheel of fortune: its window, its map button and its odds window,
// over the chain's profile, balance, rewards, statistics, purchases and notifications, on the
// device clock and the run's random source.
class WheelRecords {
public:
    static std::vector<std::shared_ptr<ComponentRegistryInfo>> records(StartupContext& context);
};

} // namespace wsp
