#pragma once

#include <string>
#include <vector>

#include "core/animation/MovieMold.h"
#include "core/animation/TextureGroupMold.h"

namespace wsp {

// A whole library description. Every library plays at 30 frames per second whatever it says.
class LibraryMold {
public:
    static constexpr double FRAME_RATE = 30;

    static LibraryMold fromJSON(const Value& object);

    // Sorts the groups by scale factor (ascending, in place) and takes the last one at or below
    // the factor, else the smallest; null without groups.
    const TextureGroupMold* bestTextureGroupForScaleFactor(std::int32_t factor);

    double frameRate = FRAME_RATE;
    std::string md5;
    std::string textureFormat = "png";
    bool isNamespaced = false;
    std::vector<MovieMold> movies;
    std::vector<TextureGroupMold> textureGroups;
};

} // namespace wsp
