#pragma once

#include <memory>
#include <string>

namespace wsp {

class ComponentRegistryInfo;
struct StartupContext;

// The registry records of the thematic sale windows, one per theme key: the platform's with the
// base window, the game's with the map's (its close button brings the map button back). Their
// halves reach the sales, the bank, the buyer and the profile through the controller chain of
// the parent they are made with, asked at each use: the game controller is made after the records.
class ThematicSaleRecords {
public:
    static std::shared_ptr<ComponentRegistryInfo> window(const std::string& key, StartupContext& context, bool onMap);
};

} // namespace wsp
