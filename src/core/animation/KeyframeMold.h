#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace wsp {

// One keyframe of a layer: the symbol it shows (none: an empty keyframe), where and how, from
// which frame and for how long, and how the frames after its first move towards the next one.
// An index below 0 or a duration below 1 is refused: frames are counted from them.
class KeyframeMold {
public:
    static KeyframeMold fromJSON(const Value& object);

    std::int32_t index = 0;
    std::int32_t duration = 0;
    std::optional<std::string> ref;
    std::optional<std::string> label;
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double skewX = 0, skewY = 0;
    double pivotX = 0, pivotY = 0;
    double alpha = 1;
    double ease = 0;
    bool visible = true;
    bool tweened = true;
};

} // namespace wsp
