#pragma once

#include <cstdint>
#include <vector>

#include "core/animation/AtlasMold.h"

namespace wsp {

// The atlases of one content scale factor.
class TextureGroupMold {
public:
    static TextureGroupMold fromJSON(const Value& object);

    std::int32_t scaleFactor = 1;
    std::vector<AtlasMold> atlases;
};

} // namespace wsp
