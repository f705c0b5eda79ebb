/*
 * Reads one atlas symbol from JSON, with its name, region and pivot all required.
 */
#include "core/animation/AtlasTextureMold.h"

#include "core/animation/MoldRequire.h"

namespace wsp {

AtlasTextureMold AtlasTextureMold::fromJSON(const Value& object) {
    AtlasTextureMold mold;
    mold.symbol = require(object, "symbol").asString();
    const Value& rect = require(object, "rect");
    // Read by position: [10, 20, 64, 32] is x 10, y 20, width 64, height 32.
    mold.bounds = Rectangle{rect[0].asNumber(), rect[1].asNumber(), rect[2].asNumber(), rect[3].asNumber()};
    const Value& origin = require(object, "origin");
    mold.origin = Point{origin[0].asNumber(), origin[1].asNumber()};
    return mold;
}

} // namespace wsp
