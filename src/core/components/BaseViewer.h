#pragma once

#include "platform/display/Sprite.h"

namespace wsp {

class IAssetLoader;
class LibraryAssetManager;

// Base of component viewers and of reusable controls: a display container that knows the asset
// loader and the application's window-animation library, neither of them owned.
// The parts a layout fills in by name are protected members of subclasses (the viewer level).
class BaseViewer : public Sprite {
public:
    BaseViewer(IAssetLoader* assetManager, LibraryAssetManager* animations)
        : _assetManager(assetManager), _animations(animations) {}

    IAssetLoader* assetManager() const { return _assetManager; }
    LibraryAssetManager* animations() const { return _animations; }

    // Disposes the container with its children, then drops both references.
    void dispose() override;

protected:
    IAssetLoader* _assetManager;
    LibraryAssetManager* _animations;
};

} // namespace wsp
