#pragma once

#include <string_view>

namespace wsp {

// The names under which the level flow finds the board presentation's classes in the class
// registry, and the keys of the level's components that the two sides call on each other.
struct LevelClassNames {
    static constexpr std::string_view GAME_SCENE = "GameScene";
    static constexpr std::string_view GAME_FIELD_LOGIC_CONTROLLER = "GameFieldLogicController";
    static constexpr std::string_view COMPONENT_GAME = "component_game";
    static constexpr std::string_view COMPONENT_GAME_GOALS = "component_game_goals";
    static constexpr std::string_view COMPONENT_GAME_BOOSTERS = "component_game_boosters";
};

} // namespace wsp
