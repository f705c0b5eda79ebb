#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/animation/Library.h"
#include "core/animation/LibraryMold.h"

namespace wsp {

class IAssetLoader;

// The library of one loaded bundle B: the description under B + "_config" and the atlas texture
// under B in the asset loader. Image symbols are regions of that one texture, chosen from the
// texture group that fits the content scale factor; movie symbols are made after them, so a
// movie replaces an image of the same id.
//
// dispose() drops the bundle from the loader. The texture itself is shared by reference, so
// images made earlier keep drawing until the last of them goes; only then are the pixels freed.
class LibraryAssetManager : public Library {
public:
    LibraryAssetManager(IAssetLoader& loader, std::string bundleName, double contentScaleFactor = 1.0);

    std::vector<std::string> movieSymbols() const override;
    std::vector<std::string> imageSymbols() const override;
    bool isNamespaced() const override { return false; }
    const SymbolCreator& getSymbolCreator(const std::string& id) const override;
    std::shared_ptr<Movie> createMovie(const std::string& id) override;
    std::shared_ptr<Image> createImage(const std::string& id) override;
    TexturePtr getImageTexture(const std::string& id) override;
    DisplayObjectPtr createDisplayObject(const std::string& id) override;
    void dispose() override;

    bool checkMovieExists(const std::string& id) const { return _creators.contains(id); }
    const LibraryMold& mold() const { return _mold; }
    const std::string& bundleName() const { return _bundleName; }

private:
    IAssetLoader& _loader;
    std::string _bundleName;
    LibraryMold _mold;
    std::map<std::string, std::unique_ptr<SymbolCreator>> _creators;
    std::vector<std::string> _building; // movie ids being built, outermost first
};

} // namespace wsp
