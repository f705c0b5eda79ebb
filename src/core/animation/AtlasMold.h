#pragma once

#include <string>
#include <vector>

#include "core/animation/AtlasTextureMold.h"

namespace wsp {

// One atlas image of a texture group and the symbols placed on it.
class AtlasMold {
public:
    static AtlasMold fromJSON(const Value& object);

    std::string file;
    std::vector<AtlasTextureMold> textures;
};

} // namespace wsp
