/*
 * Reads a movie symbol and builds its per-frame label table. fromJSON leaves the table empty, so
 * fillLabels must run before a Movie is made from the mold.
 */
#include "core/animation/MovieMold.h"

#include <algorithm>

#include "core/animation/MoldRequire.h"

namespace wsp {

MovieMold MovieMold::fromJSON(const Value& object) {
    MovieMold mold;
    mold.id = require(object, "id").asString();
    for (const Value& layer : require(object, "layers").asArray()) mold.layers.push_back(LayerMold::fromJSON(layer));
    return mold;
}

std::int32_t MovieMold::frames() const {
    std::int32_t frames = 0;
    for (const LayerMold& layer : layers) frames = std::max(frames, layer.frames());
    return frames;
}

void MovieMold::fillLabels() {
    const std::int32_t count = frames();
    labels.assign(static_cast<std::size_t>(count), std::nullopt);
    if (count == 0) return;
    labels.front().emplace();
    // In a one-frame movie front and back are the same entry, which then holds the marker followed
    // by the keyframe labels.
    labels.back().emplace();
    // Added before the keyframe labels so that it stays first, because Movie names a sequence
    // after the first label.
    labels.back()->push_back(LAST_FRAME);
    for (const LayerMold& layer : layers) {
        for (const KeyframeMold& keyframe : layer.keyframes) {
            if (!keyframe.label) continue;
            // A keyframe starts inside its layer, and the layer inside the movie.
            auto& entry = labels[static_cast<std::size_t>(keyframe.index)];
            if (!entry) entry.emplace();
            entry->push_back(*keyframe.label);
        }
    }
}

} // namespace wsp
