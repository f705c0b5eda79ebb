/*
 * Takes a component's scheduler and services from its viewer at construction, with a null
 * scheduler when the viewer has no builder, and at hide resets the show parameter and cancels
 * registered calls.
 */
#include "core/components/BaseComponentController.h"

#include "core/components/BaseComponentViewer.h"
#include "core/components/IComponentLogicBrancher.h"
#include "core/components/UiBuilder.h"

namespace wsp {

BaseComponentController::BaseComponentController(BaseComponentViewer& viewer, IBaseController* baseController)
    : BaseController(baseController),
      CallRegistrar(viewer.uiBuilder() != nullptr ? &viewer.uiBuilder()->scheduler() : nullptr), _component(viewer),
      _services(viewer.services()) {}

void BaseComponentController::component_hide() {
    additionalControllerParams = Value();
    _registered.cancelAll();
}

} // namespace wsp
