#pragma once

#include <memory>
#include <vector>

#include "core/BaseController.h"
#include "core/IGameController.h"
#include "platform/anim/SchedulerId.h"

namespace wsp {

class ControllerRegistry;
class Scheduler;

// PLACEHOLDER for "game_controller" until the level flow exists. It keeps the shape of the real
// one: on construction it asks for "user_controller"; init() counts the user as loaded one
// scheduler pass later (there is no profile loading yet), asks the registry for the game-level
// controllers with its own parent, as siblings, and tells the system controller it is ready.
class PlaceholderGameController : public BaseController, public IGameController {
public:
    static constexpr const char* GAME_LEVEL_CONTROLLERS[] = {
        "local_notification_controller", "tutorial_controller", "reward_controller",  "sale_controller",
        "video_ad_controller",           "app_events_controller", "start_level_controller",
        "start_boosters_controller",     "hard_update_controller", "purchase_controller"};

    PlaceholderGameController(IBaseController* parent, const ControllerRegistry& registry, Scheduler& scheduler);
    ~PlaceholderGameController() override;

    void init() override;
    IPurchaseController* purchaseController() override { return _purchaseController; }

    const std::vector<std::unique_ptr<IBaseController>>& gameLevelControllers() const { return _controllers; }

protected:
    // The user is in: the game-level controllers are made and the system controller is told.
    virtual void userControllerInited();

private:
    const ControllerRegistry& _registry;
    Scheduler& _scheduler;
    std::unique_ptr<IBaseController> _userController;
    std::vector<std::unique_ptr<IBaseController>> _controllers;
    IPurchaseController* _purchaseController = nullptr;
    bool _userInited = false;
    SchedulerId _pending = 0;
};

} // namespace wsp
