#pragma once

#include <memory>
#include <string>

namespace wsp {

class ComponentRegistryInfo;
struct StartupContext;

// The game's registry records of the puzzle sale windows, one per puzzle theme key, with the
// map's window (its close button brings the map button back). Their
// halves reach the sales, the bank, the buyer and the profile through the controller chain of
// the parent they are made with, asked at each use: the game controller is made after the records.
class PuzzleSaleRecords {
public:
    static std::shared_ptr<ComponentRegistryInfo> window(const std::string& key, StartupContext& context);
};

} // namespace wsp
