/*
 * Brings up the user controller first and the remaining game-level controllers only after the
 * profile is in. The constructor creates the former, init() starts the load, and
 * userControllerInited() creates the rest and reports readiness.
 */
#include "app/placeholders/PlaceholderGameController.h"

#include <stdexcept>

#include "core/IPurchaseController.h"
#include "core/ISystemController.h"
#include "core/registry/ControllerRegistry.h"
#include "data/user/UserController.h"

namespace wsp {

PlaceholderGameController::PlaceholderGameController(IBaseController* parent, const ControllerRegistry& registry)
    : BaseController(parent), _registry(registry) {
    _userController = _registry.getController("user_controller", baseController());
    // Borrowed from _userController, which keeps ownership; null when the cast fails, which init()
    // turns into an exception.
    _user = dynamic_cast<UserController*>(_userController.get());
}

void PlaceholderGameController::init() {
    if (_user == nullptr) throw std::logic_error("the controller under 'user_controller' is no UserController");
    _user->loadUser();
}

void PlaceholderGameController::userControllerInited() {
    // A repeated report would otherwise create a second set of controllers.
    if (_userInited) return;
    _userInited = true;
    for (const char* key : GAME_LEVEL_CONTROLLERS) {
        _controllers.push_back(_registry.getController(key, baseController()));
        if (auto* purchases = dynamic_cast<IPurchaseController*>(_controllers.back().get())) _purchaseController = purchases;
    }
    if (ISystemController* system = systemController()) system->gameControllerInited();
}

} // namespace wsp
