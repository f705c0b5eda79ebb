#pragma once

#include <memory>
#include <string_view>

namespace wsp {

struct ApplicationServices;
class IBaseController;
class IGameScene;

// The names under which the level flow finds the board presentation's classes in the class
// registry, and the keys of the level's components that the two sides call on each other.
struct LevelClassNames {
    static constexpr std::string_view GAME_SCENE = "GameScene";
    static constexpr std::string_view GAME_FIELD_LOGIC_CONTROLLER = "GameFieldLogicController";
    static constexpr std::string_view COMPONENT_GAME = "component_game";
    static constexpr std::string_view COMPONENT_GAME_GOALS = "component_game_goals";
    static constexpr std::string_view COMPONENT_GAME_BOOSTERS = "component_game_boosters";

    // The registry signatures, written once so both sides agree:
    //   classes.create<IGameScene, ApplicationServices&, IBaseController*>(GAME_SCENE, services, parent)
    // makes a scene whose parent is the system controller (or any controller of its chain);
    //   classes.call<GameFieldInit>(GAME_FIELD_LOGIC_CONTROLLER, services)
    // builds the field's libraries and starts filling the field pools, once per run after the
    // user is in (the asset loader of the services must hold the field libraries by then).
    using GameSceneFactory = std::shared_ptr<IGameScene>(ApplicationServices&, IBaseController*);
    using GameFieldInit = void(ApplicationServices&);
};

} // namespace wsp
