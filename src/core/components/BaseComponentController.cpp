#include "core/components/BaseComponentController.h"

#include "core/components/BaseComponentViewer.h"
#include "core/components/IComponentLogicBrancher.h"
#include "core/components/UiBuilder.h"

namespace wsp {

BaseComponentController::BaseComponentController(BaseComponentViewer& viewer, IBaseController* baseController)
    : BaseController(baseController), _component(viewer),
      _registered(viewer.uiBuilder() != nullptr ? &viewer.uiBuilder()->scheduler() : nullptr) {}

void BaseComponentController::component_hide() {
    additionalControllerParams = Value();
    _registered.cancelAll();
}

} // namespace wsp
