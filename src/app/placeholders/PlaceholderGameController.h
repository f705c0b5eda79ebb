#pragma once

#include <memory>
#include <vector>

#include "core/BaseController.h"
#include "core/IGameController.h"

namespace wsp {

class ControllerRegistry;
class UserController;

// PLACEHOLDER for "game_controller" until the level flow exists. It keeps the shape of the real
// one: on construction it asks the registry for "user_controller"; init() has it load the user;
// when the user controller reports the profile in, it asks the registry for the game-level
// controllers with its own parent, as siblings, and only then tells the system controller it is
// ready.
class PlaceholderGameController : public BaseController, public IGameController {
public:
    static constexpr const char* GAME_LEVEL_CONTROLLERS[] = {
        "local_notification_controller", "tutorial_controller", "reward_controller",  "sale_controller",
        "video_ad_controller",           "app_events_controller", "start_level_controller",
        "start_boosters_controller",     "hard_update_controller", "purchase_controller"};

    PlaceholderGameController(IBaseController* parent, const ControllerRegistry& registry);

    void init() override;
    void userControllerInited() override;
    IPurchaseController* purchaseController() override { return _purchaseController; }

    // The user controller, none when the registry's entry is no UserController.
    UserController* userController() const { return _user; }
    const std::vector<std::unique_ptr<IBaseController>>& gameLevelControllers() const { return _controllers; }

private:
    const ControllerRegistry& _registry;
    std::unique_ptr<IBaseController> _userController;
    UserController* _user = nullptr;
    std::vector<std::unique_ptr<IBaseController>> _controllers;
    IPurchaseController* _purchaseController = nullptr;
    bool _userInited = false;
};

} // namespace wsp
