/*
 * Reads one layer from JSON and answers which keyframe covers a frame. Both lookups rest on the
 * ascending keyframe order that fromJSON enforces.
 */
#include "core/animation/LayerMold.h"

#include <stdexcept>

#include "core/animation/MoldRequire.h"

namespace wsp {

LayerMold LayerMold::fromJSON(const Value& object) {
    LayerMold mold;
    mold.name = require(object, "name").asString();
    for (const Value& keyframe : require(object, "keyframes").asArray()) {
        // Gaps are accepted, overlaps are not: after index 0 with duration 3, a keyframe at 3 or 5
        // passes and one at 2 throws.
        KeyframeMold next = KeyframeMold::fromJSON(keyframe);
        // Frames are counted from the last keyframe, so keyframes must follow one another.
        if (!mold.keyframes.empty() && next.index < mold.keyframes.back().index + mold.keyframes.back().duration) {
            throw std::runtime_error("Keyframes overlap or are out of order in layer '" + mold.name + "'");
        }
        mold.keyframes.push_back(std::move(next));
    }
    mold.flipbook = object.contains("flipbook");
    return mold;
}

const KeyframeMold* LayerMold::keyframeForFrame(std::int32_t frame) const {
    if (keyframes.empty()) return nullptr;
    std::size_t found = 0;
    // Ascending order lets the scan stop early: with starts 0, 5, 9, frame 7 gives the keyframe at
    // 5.
    for (std::size_t i = 1; i < keyframes.size() && keyframes[i].index <= frame; ++i) found = i;
    return &keyframes[found];
}

std::int32_t LayerMold::frames() const {
    if (keyframes.empty()) return 0;
    return keyframes.back().index + keyframes.back().duration;
}

} // namespace wsp
