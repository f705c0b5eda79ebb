#pragma once

#include <string>
#include <vector>

#include "core/animation/KeyframeMold.h"

namespace wsp {

// One layer of a movie: its keyframes in frame order. The mere presence of "flipbook" marks a
// flipbook layer, whatever its value.
class LayerMold {
public:
    static LayerMold fromJSON(const Value& object);

    // The last keyframe starting at or before the frame, searched from the second keyframe on;
    // the first keyframe when none is. Null for a layer without keyframes.
    const KeyframeMold* keyframeForFrame(std::int32_t frame) const;
    // Last keyframe's index plus its duration; 0 without keyframes.
    std::int32_t frames() const;

    std::string name;
    bool flipbook = false;
    std::vector<KeyframeMold> keyframes;
};

} // namespace wsp
