/*
 * Finds the system controller and the system data by walking up the parent chain, ending with null
 * where no other parent remains.
 */
#include "core/BaseController.h"

#include "core/ISystemController.h"

namespace wsp {

bool BaseController::hasOtherParent() const {
    return _baseController != nullptr && _baseController != static_cast<const IBaseController*>(this);
}

ISystemController* BaseController::systemController() {
    // A controller that is itself the system controller ends the walk here.
    if (ISystemController* self = asSystemController()) return self;
    if (!hasOtherParent()) return nullptr;
    if (ISystemController* parent = _baseController->asSystemController()) return parent;
    return _baseController->systemController();
}

SystemData* BaseController::systemData() {
    return hasOtherParent() ? _baseController->systemData() : nullptr;
}

} // namespace wsp
