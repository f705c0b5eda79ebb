#pragma once

#include <nlohmann/json.hpp>

namespace wsp {

// What the runner asks of a level beyond the engine's own check: moves to play and goals to play
// for. The engine plays a level without goals or moves (its tests use such boards), but for a
// designer running a level such a file is a mistake, and its games would end at once.
class PlayableLevel {
public:
    // level: a level the engine's check has passed. Throws std::invalid_argument naming the key.
    static void check(const nlohmann::json& level);
};

} // namespace wsp
