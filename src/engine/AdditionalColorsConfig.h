#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

namespace wsp {

// One entry of a level's "additional_colors": colour weights that replace the level's own for
// later attempts, from level start or from a given charged move on.
class AdditionalColorsConfig {
public:
    // entry: a checked element of "additional_colors".
    explicit AdditionalColorsConfig(const nlohmann::json& entry)
        : colors_weights(entry.at("colors_weights")), activateOnMove(entry.value("activate_on_move", 0))
    {
    }

    nlohmann::json colors_weights;
    // 0: in force from level start; n > 0: from the end of the turn that charges the n-th move.
    int32_t activateOnMove;
};

} // namespace wsp
