#pragma once

#include <string>

#include "platform/core/Value.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace wsp {

// One image symbol: its region in the library's atlas and its pivot.
class AtlasTextureMold {
public:
    static AtlasTextureMold fromJSON(const Value& object);

    std::string symbol;
    Rectangle bounds;
    Point origin;
};

} // namespace wsp
