#pragma once

#include <cstdint>
#include <optional>

namespace wsp {

class ClassRegistry;

// The board presentation's entries in the registry of classes named by string, so the level
// flow makes them without naming their types: "Pools" (the run's field pools) and
// "VirtualQuavlePlayer" (a shared-player view, as the loading overlay's "loader"), both made
// from the services object; "GameScene" (the level scene, made with the services and its parent
// controller) and, under "GameFieldLogicController", the bridge's class-level preparation.
class SceneClasses {
public:
    // seed: the engine's chance in every scene made (a replayable run); none: seeded from the system.
    static void registerIn(ClassRegistry& classes, std::optional<uint64_t> seed = std::nullopt);
};

} // namespace wsp
