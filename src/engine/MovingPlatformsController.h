#pragma once

#include "engine/MovingPlatformData.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace wsp {

// The moving platforms of the level in play, in the order of the level's "movingPlatforms" list:
// that order decides which platform steps first in a turn. One per logic controller, so several
// levels can run side by side.
class MovingPlatformsController {
public:
    // Reads every entry of "movingPlatforms" that is not empty (null or {}); the level validator
    // has checked them.
    explicit MovingPlatformsController(const nlohmann::json& level);

    std::vector<MovingPlatformData>& movingPlatforms() { return m_movingPlatforms; }
    void destroy() { m_movingPlatforms.clear(); }

    // An entry of the list that stands for no platform.
    static bool isEmptyEntry(const nlohmann::json& entry) { return entry.is_null() || (entry.is_object() && entry.empty()); }

private:
    std::vector<MovingPlatformData> m_movingPlatforms;
};

} // namespace wsp
