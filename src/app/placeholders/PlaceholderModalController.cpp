#include "app/placeholders/PlaceholderModalController.h"

#include "app/placeholders/PlaceholderModalViewer.h"
#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"

namespace wsp {

PlaceholderModalController::PlaceholderModalController(BaseComponentViewer& viewer, IBaseController* parent)
    : BaseComponentController(viewer, parent) {
    // The viewer lives as long as this controller; its listener goes with it.
    viewer.addEventListener(PlaceholderModalViewer::CLOSE, [this](const Event&) { close(); });
}

void PlaceholderModalController::close() {
    ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr;
    if (manager != nullptr) manager->hide(component().componentName());
}

} // namespace wsp
