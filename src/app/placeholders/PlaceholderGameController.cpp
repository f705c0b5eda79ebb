#include "app/placeholders/PlaceholderGameController.h"

#include "core/IPurchaseController.h"
#include "core/ISystemController.h"
#include "core/registry/ControllerRegistry.h"
#include "platform/anim/Scheduler.h"

namespace wsp {

PlaceholderGameController::PlaceholderGameController(IBaseController* parent, const ControllerRegistry& registry,
                                                     Scheduler& scheduler)
    : BaseController(parent), _registry(registry), _scheduler(scheduler) {
    _userController = _registry.getController("user_controller", baseController());
}

PlaceholderGameController::~PlaceholderGameController() { _scheduler.cancel(_pending); }

void PlaceholderGameController::init() {
    _pending = _scheduler.delayCall(0.0, [this] { userControllerInited(); });
}

void PlaceholderGameController::userControllerInited() {
    if (_userInited) return;
    _userInited = true;
    for (const char* key : GAME_LEVEL_CONTROLLERS) {
        _controllers.push_back(_registry.getController(key, baseController()));
        if (auto* purchases = dynamic_cast<IPurchaseController*>(_controllers.back().get())) _purchaseController = purchases;
    }
    if (ISystemController* system = systemController()) system->gameControllerInited();
}

} // namespace wsp
