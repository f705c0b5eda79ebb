#pragma once

#include <string>

namespace wsp {

class IAssetLoader;
class LibraryAssetManager;
class UiBuilder;
struct ApplicationServices;

// The five things every component viewer is made from, in the order the manager and the
// multiplex controller pass them, and the application's services. Nothing here is owned by the
// viewer.
struct ComponentViewerArgs {
    std::string componentName;
    UiBuilder* uiBuilder = nullptr;
    IAssetLoader* assetManager = nullptr;
    LibraryAssetManager* animations = nullptr;
    bool dependsOnOrientation = false;
    ApplicationServices* services = nullptr;
};

} // namespace wsp
