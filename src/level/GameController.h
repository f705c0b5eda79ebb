#pragma once

#include <memory>
#include <string_view>

#include "core/BaseController.h"
#include "core/IGameController.h"

namespace wsp {

struct ApplicationServices;
class ControllerRegistry;
class IStartBoostersController;
class IUserController;
class LocalizationController;
class StartLevelController;
class UserController;

// The facade of the controllers that live for the whole run once the profile is in. It takes the
// user controller from the registry at once; init() loads the profile, and the user controller's
// report that it is in makes, once, the localisation, the ten game-level controllers (each with
// the system controller as parent, in the fixed order), runs the engine bridge's class-level
// preparation by its registered name (it fills the field pools) and tells the system controller.
//
// The controllers whose subsystems are not built yet stand in as plain controllers; the getters
// answer only what a caller can use today and none before the profile is in.
class GameController : public BaseController, public IGameController {
public:
    static constexpr std::string_view LOG_NAME = "GameController";
    static constexpr const char* GAME_LEVEL_CONTROLLERS[] = {
        "local_notification_controller", "tutorial_controller",    "reward_controller",
        "sale_controller",               "video_ad_controller",    "app_events_controller",
        "start_level_controller",        "start_boosters_controller", "hard_update_controller",
        "purchase_controller"};

    // services: the classes named by string and the loader for the bridge's preparation; none
    // skips that step (logic tests).
    GameController(IBaseController* parent, const ControllerRegistry& registry, ApplicationServices* services);
    ~GameController() override;

    void init() override;
    void userControllerInited() override;

    IUserController* userController() const;
    // The profile's owner as a UserController; none when the registry's entry is another class.
    UserController* user() const { return _user; }
    IPurchaseController* purchaseController() override { return _purchaseController; }
    IBaseController* rewardController() const { return _rewardController.get(); }
    IBaseController* tutorialController() const { return _tutorialController.get(); }
    LocalizationController* localizationController() const { return _localizationController.get(); }
    IBaseController* saleController() const { return _saleController.get(); }
    IBaseController* videoAdController() const { return _videoAdController.get(); }
    IBaseController* appEventsController() const { return _appEventsController.get(); }
    IBaseController* localNotificationController() const { return _localNotificationController.get(); }
    StartLevelController* startLevelController() const { return _startLevel; }
    IStartBoostersController* startBoostersController() const { return _startBoosters; }
    IBaseController* hardUpdateController() const { return _hardUpdateController.get(); }

    std::string_view logName() const { return LOG_NAME; }

protected:
    const ControllerRegistry& registry() const { return _registry; }

private:
    std::unique_ptr<IBaseController>& slotOf(std::string_view key);
    void prepareEngineBridge();

    const ControllerRegistry& _registry;
    ApplicationServices* _services;
    std::unique_ptr<IBaseController> _userController;
    UserController* _user = nullptr;
    std::unique_ptr<LocalizationController> _localizationController;
    std::unique_ptr<IBaseController> _localNotificationController, _tutorialController, _rewardController,
        _saleController, _videoAdController, _appEventsController, _startLevelController, _startBoostersController,
        _hardUpdateController, _purchase;
    IPurchaseController* _purchaseController = nullptr;
    StartLevelController* _startLevel = nullptr;
    IStartBoostersController* _startBoosters = nullptr;
    bool _userControllerInited = false;
};

} // namespace wsp
