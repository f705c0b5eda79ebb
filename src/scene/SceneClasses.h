#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace wsp {

class ClassRegistry;
class EventDispatcher;

// The board presentation's entries in the registry of classes named by string, so the level
// flow makes them without naming their types: "Pools" (the run's field pools) and
// "VirtualQuavlePlayer" (a shared-player view, as the loading overlay's "loader"), both made
// from the services object; "GameScene" (the level scene, made with the services and its parent
// controller) and, under "GameFieldLogicController", the bridge's class-level preparation.
// Every scene made saves the profile through the user controller of its parent's chain.
class SceneClasses {
public:
    // An analytics "error" record: the error's id, its stack and a text of what failed.
    using ReportError = std::function<void(const std::string& errorID, const std::string& stack, const std::string& text)>;

    struct Options {
        // The engine's chance in every scene made (a replayable run); none: seeded from the system.
        std::optional<uint64_t> seed;
        // Announces "deactivate"/"activate"; none: the think time runs on in the background.
        EventDispatcher* runtime = nullptr;
        // Where the scenes' failed records are reported; none: only logged.
        ReportError reportError;
    };

    static void registerIn(ClassRegistry& classes, Options options);
    static void registerIn(ClassRegistry& classes) { registerIn(classes, Options()); }
};

} // namespace wsp
