/*
 * Reads one keyframe from JSON, strict about the frame numbers and lenient about the rest. A bad
 * index or duration throws with the whole object in the message, while missing placement values
 * keep their defaults.
 */
#include "core/animation/KeyframeMold.h"

#include <cmath>
#include <limits>

#include "core/animation/MoldRequire.h"

namespace wsp {

namespace {

std::int32_t frameCount(const Value& object, std::string_view key) {
    const Value& value = require(object, key);
    // Falling back to NaN makes a non-number fail the check below instead of passing as 0.
    const double n = value.asNumber(std::numeric_limits<double>::quiet_NaN());
    // The upper bound also keeps the cast to int32 in range.
    if (!std::isfinite(n) || n != std::floor(n) || n < 0 || n > 1e7) {
        throw std::runtime_error("Invalid keyframe field '" + std::string(key) + "' in " + object.toJson());
    }
    return static_cast<std::int32_t>(n);
}

// Without an array both values stay as they are; a missing element keeps its own default.
void pair(const Value& object, std::string_view key, double& a, double& b) {
    const Value& value = object[key];
    if (!value.isArray()) return;
    a = value[0].asNumber(a);
    b = value[1].asNumber(b);
}

} // namespace

KeyframeMold KeyframeMold::fromJSON(const Value& object) {
    KeyframeMold mold;
    mold.index = frameCount(object, "index");
    mold.duration = frameCount(object, "duration");
    // Layer::drawFrame() divides by the duration, so 0 must not get through.
    if (mold.duration < 1) throw std::runtime_error("Invalid keyframe field 'duration' in " + object.toJson());
    if (object["ref"].isString()) mold.ref = object["ref"].asString();
    if (object["label"].isString()) mold.label = object["label"].asString();
    pair(object, "loc", mold.x, mold.y);
    pair(object, "scale", mold.scaleX, mold.scaleY);
    pair(object, "skew", mold.skewX, mold.skewY);
    pair(object, "pivot", mold.pivotX, mold.pivotY);
    mold.alpha = object["alpha"].asNumber(1);
    mold.visible = object["visible"].asBool(true);
    mold.ease = object["ease"].asNumber(0);
    mold.tweened = object["tweened"].asBool(true);
    return mold;
}

} // namespace wsp
