/*
 * Turns a loaded bundle into a table of creators by symbol id and builds display objects from it.
 * The constructor parses the config, then adds image creators and after them movie creators. Every
 * later request looks its id up through getSymbolCreator, which throws for an unknown one. Movies
 * are built through createDisplayObject, whose _building stack detects cycles, while createImage
 * calls its creator directly.
 */
#include "core/animation/LibraryAssetManager.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "core/animation/ImageCreator.h"
#include "core/animation/Movie.h"
#include "core/animation/MovieCreator.h"
#include "core/assets/IAssetLoader.h"
#include "platform/display/Image.h"

namespace wsp {

LibraryAssetManager::LibraryAssetManager(IAssetLoader& loader, std::string bundleName, double contentScaleFactor)
    : _loader(loader), _bundleName(std::move(bundleName)) {
    const Value* config = _loader.getObject(_bundleName + "_config");
    if (config == nullptr) throw std::runtime_error("animation config " + _bundleName + "_config null");
    _mold = LibraryMold::fromJSON(*config);
    _mold.frameRate = LibraryMold::FRAME_RATE;

    std::map<std::string, std::unique_ptr<SymbolCreator>> creators;
    // The cast drops the fraction, so a content scale factor of 1.5 selects a group as 1 would.
    if (const TextureGroupMold* group = _mold.bestTextureGroupForScaleFactor(static_cast<std::int32_t>(contentScaleFactor))) {
        TexturePtr atlas;
        for (const AtlasMold& file : group->atlases) {
            for (const AtlasTextureMold& texture : file.textures) {
                // The atlas is fetched at the first texture entry, so a bundle that describes no
                // textures needs none in the loader. The same atlas then serves all entries of the
                // group.
                if (!atlas) atlas = _loader.getTexture(_bundleName);
                if (!atlas) throw std::runtime_error("animation texture " + _bundleName + " null");
                creators[texture.symbol] =
                    std::make_unique<ImageCreator>(Texture::fromTexture(atlas, texture.bounds), texture.origin, texture.symbol);
            }
        }
    }
    for (MovieMold& movie : _mold.movies) {
        movie.fillLabels();
        // The creator gets its own copy of the mold, so fillLabels must run before this line;
        // labels filled later would not reach the movies.
        creators[movie.id] = std::make_unique<MovieCreator>(std::make_shared<const MovieMold>(movie), LibraryMold::FRAME_RATE);
    }
    _creators = std::move(creators);
}

std::vector<std::string> LibraryAssetManager::movieSymbols() const {
    std::vector<std::string> ids;
    for (const auto& [id, creator] : _creators) {
        if (dynamic_cast<const MovieCreator*>(creator.get()) != nullptr) ids.push_back(id);
    }
    return ids;
}

std::vector<std::string> LibraryAssetManager::imageSymbols() const {
    std::vector<std::string> ids;
    for (const auto& [id, creator] : _creators) {
        if (dynamic_cast<const ImageCreator*>(creator.get()) != nullptr) ids.push_back(id);
    }
    return ids;
}

const SymbolCreator& LibraryAssetManager::getSymbolCreator(const std::string& id) const {
    const auto it = _creators.find(id);
    if (it == _creators.end()) throw std::runtime_error("No such id '" + id + "'");
    return *it->second;
}

std::shared_ptr<Movie> LibraryAssetManager::createMovie(const std::string& id) {
    // The kind is checked before building, which makes the static cast below valid: a
    // MovieCreator's create returns a Movie.
    if (dynamic_cast<const MovieCreator*>(&getSymbolCreator(id)) == nullptr) throw std::bad_cast();
    return std::static_pointer_cast<Movie>(createDisplayObject(id));
}

std::shared_ptr<Image> LibraryAssetManager::createImage(const std::string& id) {
    const auto* creator = dynamic_cast<const ImageCreator*>(&getSymbolCreator(id));
    if (creator == nullptr) throw std::runtime_error(id + " is not an Image");
    return std::static_pointer_cast<Image>(creator->create(*this));
}

TexturePtr LibraryAssetManager::getImageTexture(const std::string& id) {
    const auto* creator = dynamic_cast<const ImageCreator*>(&getSymbolCreator(id));
    if (creator == nullptr) throw std::runtime_error(id + " is not an Image");
    return creator->texture;
}

DisplayObjectPtr LibraryAssetManager::createDisplayObject(const std::string& id) {
    const SymbolCreator& creator = getSymbolCreator(id);
    // A movie that shows itself, directly or through others, would never finish building.
    if (std::find(_building.begin(), _building.end(), id) != _building.end()) {
        throw std::runtime_error("Movie '" + id + "' contains itself");
    }
    // While A builds B, the stack is A, B; a request for A then throws. Two uses of B side by side
    // are fine, because the first is popped before the second starts.
    _building.push_back(id);
    // Popping in a destructor also covers a create that throws; a leftover id would make later
    // requests for that symbol fail as cyclic.
    struct Pop {
        std::vector<std::string>& building;
        ~Pop() { building.pop_back(); }
    } pop{_building};
    return creator.create(*this);
}

void LibraryAssetManager::dispose() {
    _loader.removeTexture(_bundleName, true);
    _loader.removeObject(_bundleName + "_config");
    // From here on lookups throw "No such id", and references obtained from getSymbolCreator are
    // dangling.
    _creators.clear();
}

} // namespace wsp
