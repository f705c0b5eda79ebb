#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/animation/SymbolCreator.h"
#include "platform/texture/Texture.h"

namespace wsp {

class Image;
class Movie;

// An animation library: makes, by symbol id, a fresh image or movie on every request. Unknown
// ids and requests of the wrong kind raise errors; the library keeps its state.
class Library {
public:
    virtual ~Library() = default;
    virtual std::vector<std::string> movieSymbols() const = 0;
    virtual std::vector<std::string> imageSymbols() const = 0;
    virtual bool isNamespaced() const = 0;
    virtual const SymbolCreator& getSymbolCreator(const std::string& id) const = 0;
    virtual std::shared_ptr<Movie> createMovie(const std::string& id) = 0;
    virtual std::shared_ptr<Image> createImage(const std::string& id) = 0;
    virtual TexturePtr getImageTexture(const std::string& id) = 0;
    virtual DisplayObjectPtr createDisplayObject(const std::string& id) = 0;
    virtual void dispose() = 0;
};

} // namespace wsp
