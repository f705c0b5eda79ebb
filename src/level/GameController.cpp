/*
 * Creates the game's controllers from the registry, owns them and connects them in stages. The
 * constructor makes only the user controller, and init loads the user through it.
 * userControllerInited then fills the remaining slots, links user saves to the notifications, runs
 * the engine preparation and finally reports to the system controller.
 */
#include "level/GameController.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ApplicationServices.h"
#include "core/ILocalNotificationController.h"
#include "core/IPurchaseController.h"
#include "core/ISystemController.h"
#include "core/Logger.h"
#include "core/localization/LocalizationController.h"
#include "core/registry/ClassRegistry.h"
#include "core/registry/ControllerRegistry.h"
#include "data/user/UserController.h"
#include "level/IStartBoostersController.h"
#include "level/LevelClassNames.h"
#include "level/StartLevelController.h"

namespace wsp {

GameController::GameController(IBaseController* parent, const ControllerRegistry& registry, ApplicationServices* services)
    : BaseController(parent), _registry(registry), _services(services) {
    _userController = _registry.getController("user_controller", baseController());
    // A borrowed view of the object _userController owns. A controller of another type leaves it
    // null, which surfaces as the exception in init.
    _user = dynamic_cast<UserController*>(_userController.get());
}

// The level start and its overlay are gone before the controllers they reach.
GameController::~GameController() {
    _startLevelController.reset();
    _startBoostersController.reset();
}

IUserController* GameController::userController() const { return dynamic_cast<IUserController*>(_userController.get()); }

void GameController::init() {
    if (_user == nullptr) throw std::logic_error("the controller under 'user_controller' is no UserController");
    _user->loadUser();
}

// Returns the slot by reference so the creation loop can assign into it. Any key not listed falls
// through to _purchase, so a new entry in GAME_LEVEL_CONTROLLERS needs its own branch here or it
// would replace the purchase controller.
std::unique_ptr<IBaseController>& GameController::slotOf(std::string_view key) {
    if (key == "local_notification_controller") return _localNotificationController;
    if (key == "tutorial_controller") return _tutorialController;
    if (key == "reward_controller") return _rewardController;
    if (key == "sale_controller") return _saleController;
    if (key == "video_ad_controller") return _videoAdController;
    if (key == "app_events_controller") return _appEventsController;
    if (key == "start_level_controller") return _startLevelController;
    if (key == "start_boosters_controller") return _startBoostersController;
    if (key == "hard_update_controller") return _hardUpdateController;
    return _purchase;
}

void GameController::userControllerInited() {
    if (_userControllerInited) return;
    // Set before any work, so a repeated or nested call cannot rebuild controllers that others
    // already point to.
    _userControllerInited = true;
    IBaseController* system = systemController();
    // The chain of a logic test may end without a system controller; the parent stands for it.
    IBaseController* parent = system != nullptr ? static_cast<IBaseController*>(system) : baseController();
    const std::vector<std::string> keys = _registry.keys();
    // Localization is optional: without a registered key the slot is left as it was.
    if (std::find(keys.begin(), keys.end(), "localization_controller") != keys.end()) {
        std::unique_ptr<IBaseController> made = _registry.getController("localization_controller", parent);
        if (auto* localization = dynamic_cast<LocalizationController*>(made.get())) {
            // Ownership moves only after the cast succeeds; an object of another type stays in
            // made and is destroyed at the end of this block.
            made.release();
            _localizationController.reset(localization);
        }
    }
    for (const char* key : GAME_LEVEL_CONTROLLERS) {
        std::unique_ptr<IBaseController>& slot = slotOf(key);
        slot = _registry.getController(key, parent);
    }
    _purchaseController = dynamic_cast<IPurchaseController*>(_purchase.get());
    // Every later save tells the notifications when lives are full again.
    if (auto* notifications = dynamic_cast<ILocalNotificationController*>(_localNotificationController.get()); notifications && _user) {
        // The callback captures a raw pointer, so the notification controller must outlive any
        // save that can still call it.
        _user->setFullLivesNotification([notifications](double time) { notifications->requestScheduleFullLivesNotification(time); });
    }
    _startLevel = dynamic_cast<StartLevelController*>(_startLevelController.get());
    _startBoosters = dynamic_cast<IStartBoostersController*>(_startBoostersController.get());
    // Runs after the slots and typed pointers are filled, and before the system controller is told
    // that the game controller is ready.
    prepareEngineBridge();
    if (ISystemController* s = systemController()) s->gameControllerInited();
}

void GameController::prepareEngineBridge() {
    if (_services == nullptr || _services->classes == nullptr) return;
    const std::string_view name = LevelClassNames::GAME_FIELD_LOGIC_CONTROLLER;
    using Prepare = void(ApplicationServices&);
    // The lookup includes the call signature. A missing registration is logged and startup carries
    // on, while absent services skip the step silently.
    if (!_services->classes->has<Prepare>(name)) {
        log(*this, "no class-level preparation registered for", name);
        return;
    }
    _services->classes->call<Prepare>(name, *_services);
}

} // namespace wsp
