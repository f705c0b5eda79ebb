/*
 * Builds the platform list from the level's JSON; a level whose "movingPlatforms" is missing or no
 * array has no platforms.
 */
#include "engine/MovingPlatformsController.h"

namespace wsp {

MovingPlatformsController::MovingPlatformsController(const nlohmann::json& level)
{
    const auto list = level.find("movingPlatforms");
    if (list == level.end() || !list->is_array()) {
        return;
    }
    for (const nlohmann::json& entry : *list) {
        if (!isEmptyEntry(entry)) {
            m_movingPlatforms.emplace_back(entry);
        }
    }
}

} // namespace wsp
