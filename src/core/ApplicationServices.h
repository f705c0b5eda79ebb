#pragma once

#include <memory>

namespace wsp {

class CheatKeySystem;
class ClassRegistry;
class ComponentManager;
class DebugAppDisplay;
class IAssetLoader;
class ILocalization;
class IProgressController;
class IStatisticsPreprocessor;
class Pools;
class Scheduler;
class SoundManager;
class Stage;
class TrailParticleEffect;

// The process-wide services every component half, control and named class reaches: the component
// manager, the asset loader, the sound manager, the analytics preprocessor, the localisation, the
// scheduler, the stage, the progress controller, the registry of classes named by string and the
// field pools. The application owns one and hands it down at construction; nothing reaches a
// global. It holds no service: each lives with its owner, which outlives every holder of this.
//
// How a component half receives it: the component manager (and a multiplex controller for its
// sub-components) puts it into the ComponentViewerArgs every viewer is made from;
// BaseComponentViewer::services() answers it, and BaseComponentController takes it from its viewer
// at construction (services()). A control is made by a viewer, which hands its own on. A class
// named by string gets it as its factory's first argument (see ClassRegistry).
//
// A slot is null until its owner exists; code that can run before that (or in a test that sets up
// only part of it) tests the slot first.
struct ApplicationServices {
    ComponentManager* componentManager = nullptr;
    IAssetLoader* loader = nullptr;
    SoundManager* sound = nullptr;
    IStatisticsPreprocessor* statistics = nullptr;
    Scheduler* scheduler = nullptr;
    Stage* stage = nullptr;
    IProgressController* progressController = nullptr;
    ClassRegistry* classes = nullptr;
    // The field pools of the board; set by whoever makes them, shared by the board's views.
    std::shared_ptr<Pools> pools;
    // The run's particle trails, made by start-up once the particle atlas is loaded; null before.
    TrailParticleEffect* trails = nullptr;
    // The debug build's typed cheat words; it registers nothing when debug tools are off.
    CheatKeySystem* cheats = nullptr;
    // The display inspector of a debug build, made once by the map screen; null in every other build.
    std::shared_ptr<DebugAppDisplay> debugDisplay;
    // Set while a level loading overlay is on the stage (cleared when the first of two leaves);
    // the map screens wait longer for their opening animations then.
    bool gamefieldLoaderDisplaying = false;

    // The component manager's localisation, made when the manager is initialised; null before.
    ILocalization* localization() const;
};

} // namespace wsp
