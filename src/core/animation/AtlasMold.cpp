/*
 * Reads one atlas entry from JSON; the file and the texture list are both required, and the
 * textures keep their order.
 */
#include "core/animation/AtlasMold.h"

#include "core/animation/MoldRequire.h"

namespace wsp {

AtlasMold AtlasMold::fromJSON(const Value& object) {
    AtlasMold mold;
    mold.file = require(object, "file").asString();
    for (const Value& texture : require(object, "textures").asArray()) mold.textures.push_back(AtlasTextureMold::fromJSON(texture));
    return mold;
}

} // namespace wsp
