#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace wsp {

class IAssetLoader;
class Library;

// A loaded resource tagged with the group its owner releases it with (a timed event's
// resources are tagged with the event's ident and released together when it ends). Named
// resources are atlases in the asset loader; a library resource is an animation library object.
class DisposableResource {
public:
    static constexpr int TYPE_ATLAS = 1;
    static constexpr int TYPE_ANIMATION_ATLAS = 2;
    static constexpr int TYPE_ANIMATION_LIBRARY = 3;

    static DisposableResource createForAtlas(std::string atlasName, std::string disposeTag);
    static DisposableResource createForAnimationAtlas(std::string atlasName, std::string disposeTag);
    static DisposableResource createForLibraryAsset(std::shared_ptr<Library> library, std::string disposeTag);

    // Atlas: its texture and data object go from the loader. Animation atlas: its texture and
    // its "_config" object. Library: the library is disposed. A second call does nothing.
    void dispose(IAssetLoader& loader);
    // Whether the resource's name contains the text anywhere; libraries have no name.
    bool checkPreffix(std::string_view prefix) const;

    int type = 0;
    std::string disposeTag;
    const std::string& name() const { return _name; }

private:
    std::string _name;
    std::shared_ptr<Library> _library;
    bool _disposed = false;
};

} // namespace wsp
