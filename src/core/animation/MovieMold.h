#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/animation/LayerMold.h"

namespace wsp {

// One movie symbol: its layers (the first drawn lowest) and, once filled, its label table with
// one entry per frame (none for a frame without labels). The last frame always carries the end
// marker first.
class MovieMold {
public:
    static constexpr const char* LAST_FRAME = "quavle.movie.LAST_FRAME";
    using Labels = std::vector<std::optional<std::vector<std::string>>>;

    static MovieMold fromJSON(const Value& object);

    void fillLabels();
    std::int32_t frames() const;
    bool flipbook() const { return !layers.empty() && layers.front().flipbook; }

    std::string id;
    std::vector<LayerMold> layers;
    Labels labels;
};

} // namespace wsp
