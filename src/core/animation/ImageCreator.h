#pragma once

#include <string>

#include "core/animation/SymbolCreator.h"
#include "platform/geom/Point.h"
#include "platform/texture/Texture.h"

namespace wsp {

// Images of one image symbol: all share the one sub-texture, pivoted at the symbol's origin and
// named by the symbol id.
class ImageCreator : public SymbolCreator {
public:
    ImageCreator(TexturePtr texture, Point origin, std::string symbol)
        : texture(std::move(texture)), origin(origin), symbol(std::move(symbol)) {}

    DisplayObjectPtr create(Library& library) const override;

    TexturePtr texture;
    Point origin;
    std::string symbol;
};

} // namespace wsp
