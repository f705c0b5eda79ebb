#pragma once

namespace wsp {

class ClassRegistry;

// The board presentation's entries in the registry of classes named by string, so the level
// flow makes them without naming their types: "Pools" (the run's field pools) and
// "VirtualQuavlePlayer" (a shared-player view, as the loading overlay's "loader"), both made
// from the services object.
class SceneClasses {
public:
    static void registerIn(ClassRegistry& classes);
};

} // namespace wsp
