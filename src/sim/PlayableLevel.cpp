/*
 * Refuses, by throwing, a level with no moves or no goals; both messages begin with "level ",
 * which makes main put the file's name before them.
 */
#include "sim/PlayableLevel.h"

#include <stdexcept>
#include <string>

namespace wsp {

void PlayableLevel::check(const nlohmann::json& level)
{
    const nlohmann::json& moves = level.at("moves");
    if (moves.get<double>() <= 0) {
        throw std::invalid_argument("level \"moves\": " + moves.dump() + "; a level needs 1 or more moves");
    }
    if (level.at("goals").empty()) {
        throw std::invalid_argument("level \"goals\": none; a level needs at least one goal");
    }
}

} // namespace wsp
