/*
 * Reads one texture group from JSON: its scale factor, then its atlases, kept in the order of the
 * array.
 */
#include "core/animation/TextureGroupMold.h"

#include "core/animation/MoldRequire.h"

namespace wsp {

TextureGroupMold TextureGroupMold::fromJSON(const Value& object) {
    TextureGroupMold mold;
    mold.scaleFactor = require(object, "scaleFactor").asInt();
    for (const Value& atlas : require(object, "atlases").asArray()) mold.atlases.push_back(AtlasMold::fromJSON(atlas));
    return mold;
}

} // namespace wsp
