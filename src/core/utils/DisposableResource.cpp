/*
 * Builds tagged records of loaded resources and later releases what each one stands for. The
 * factories set the type together with the name or library that belongs to it, and dispose()
 * switches on that type to choose what to drop. The released mark belongs to each object, so a
 * copy made earlier carries its own.
 */
#include "core/utils/DisposableResource.h"

#include "core/animation/Library.h"
#include "core/assets/IAssetLoader.h"

namespace wsp {

DisposableResource DisposableResource::createForAtlas(std::string atlasName, std::string disposeTag) {
    DisposableResource r;
    r.type = TYPE_ATLAS;
    r._name = std::move(atlasName);
    r.disposeTag = std::move(disposeTag);
    return r;
}

DisposableResource DisposableResource::createForAnimationAtlas(std::string atlasName, std::string disposeTag) {
    DisposableResource r = createForAtlas(std::move(atlasName), std::move(disposeTag));
    r.type = TYPE_ANIMATION_ATLAS;
    return r;
}

DisposableResource DisposableResource::createForLibraryAsset(std::shared_ptr<Library> library, std::string disposeTag) {
    DisposableResource r;
    r.type = TYPE_ANIMATION_LIBRARY;
    r._library = std::move(library);
    r.disposeTag = std::move(disposeTag);
    return r;
}

void DisposableResource::dispose(IAssetLoader& loader) {
    // Released once: a tag and a prefix release can both reach the same resource.
    if (_disposed) return;
    _disposed = true;
    switch (type) {
    case TYPE_ATLAS:
        loader.removeTexture(_name);
        loader.removeObject(_name);
        break;
    case TYPE_ANIMATION_ATLAS:
        loader.removeTexture(_name);
        loader.removeObject(_name + "_config");
        break;
    case TYPE_ANIMATION_LIBRARY:
        if (_library) _library->dispose();
        // Gives up this object's share, so the library can be freed once nobody else holds it.
        _library.reset();
        break;
    default:
        break;
    }
}

bool DisposableResource::checkPreffix(std::string_view prefix) const {
    // Libraries are ruled out by type, since an empty search text would match even their empty
    // name.
    return type != TYPE_ANIMATION_LIBRARY && _name.find(prefix) != std::string::npos;
}

} // namespace wsp
