/*
 * Shows, hides and tears down sub-components inside a host component's viewer. The first show
 * builds a viewer and controller pair from the sub-record found in the host's own record; later
 * shows reuse that pair until it is forgotten. Two maps under the same name hold the halves, and
 * they are filled and emptied together. A hide with destroy, the host's destruct and its
 * destructor all end in the same teardown.
 */
#include "core/components/MultiplexComponentController.h"

#include <vector>

#include "core/Logger.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/UiBuilder.h"
#include "core/registry/ComponentRegistry.h"

namespace wsp {

MultiplexComponentController::~MultiplexComponentController() {
    // The names are copied first because forget erases from the map being walked. After an earlier
    // destruct the maps are empty and this does nothing.
    std::vector<std::string> names;
    for (const auto& [name, viewer] : _subViewers) names.push_back(name);
    for (const auto& name : names) forget(name);
}

// Sub-components go before the base class tears down the host's own side, so they are dismantled
// while the host is still intact.
void MultiplexComponentController::destruct() {
    std::vector<std::string> names;
    for (const auto& [name, viewer] : _subViewers) names.push_back(name);
    for (const auto& name : names) forget(name);
    BaseComponentController::destruct();
}

void MultiplexComponentController::showSubComponent(const std::string& name, DisplayObjectContainer& container) {
    UiBuilder* builder = _component.uiBuilder();
    if (builder == nullptr) {
        log(*this, "WARNING :: sub-component", name, "shown after its host was destroyed");
        return;
    }
    const auto own = builder->registry().getInfo(controllerKey(), _component.componentName());
    const auto info = own ? own->getSubComponentInfo(name) : nullptr;
    if (!info) {
        log(*this, "WARNING :: sub-component", name, "is not a sub-component of", _component.componentName());
        return;
    }

    // Both halves must be present for reuse; otherwise a new pair is made.
    std::shared_ptr<BaseComponentViewer> viewer = getSubViewer(name);
    std::shared_ptr<BaseComponentController> controller = getSubController(name);
    if (!viewer || !controller) {
        if (!info->componentClass() || !info->controllerClass()) {
            log(*this, "WARNING :: sub-component", name, "has no viewer or controller class");
            return;
        }
        // The sub-viewer shares the host's builder, loader, animations and services; only the name
        // and the orientation flag are its own.
        viewer = info->componentClass()(ComponentViewerArgs{name, builder, _component.assetManager(),
                                                            _component.animations(), info->dependsOnOrientation(),
                                                            _component.services()});
        if (!viewer) return;
        controller = info->controllerClass()(*viewer, this);
        if (!controller) return;
        // The pair is stored only after construct(), so a factory that returns null leaves no
        // half-made entry and the next show tries again. During construct() the lookups by name do
        // not find this pair yet.
        controller->construct();
        _subViewers.insert_or_assign(name, viewer);
        _subControllers.insert_or_assign(name, controller);
    }

    // The sub-component is given the host controller's own additionalControllerParams. The
    // controller sees them before its viewer is attached and shown, and post_component_show
    // follows once show() has returned.
    controller->pre_component_show(additionalControllerParams);
    container.addChild(viewer);
    viewer->show();
    controller->post_component_show();
}

void MultiplexComponentController::hideSubComponent(std::string_view name, bool destroy) {
    std::shared_ptr<BaseComponentViewer> viewer = getSubViewer(name);
    std::shared_ptr<BaseComponentController> controller = getSubController(name);
    // Hiding a name that was never shown, or already forgotten, does nothing.
    if (!viewer || !controller) return;
    viewer->hide();
    controller->component_hide();
    viewer->removeFromParent();
    if (destroy) forget(name);
}

// The local pointers keep both halves alive after the map entries go, so a lookup made during
// teardown finds nothing. The controller is destructed first, since it was built on a reference to
// the viewer and may still need it while letting go.
void MultiplexComponentController::forget(std::string_view name) {
    std::shared_ptr<BaseComponentViewer> viewer = getSubViewer(name);
    std::shared_ptr<BaseComponentController> controller = getSubController(name);
    if (auto found = _subControllers.find(name); found != _subControllers.end()) _subControllers.erase(found);
    if (auto found = _subViewers.find(name); found != _subViewers.end()) _subViewers.erase(found);
    if (controller) controller->destruct();
    if (viewer) {
        viewer->removeFromParent();
        // The viewer's own clear disposes the layout root; the dispose after it finds it gone.
        viewer->destroy();
        viewer->dispose();
    }
}

std::shared_ptr<BaseComponentViewer> MultiplexComponentController::getSubViewer(std::string_view name) const {
    const auto found = _subViewers.find(name);
    return found != _subViewers.end() ? found->second : nullptr;
}

std::shared_ptr<BaseComponentController> MultiplexComponentController::getSubController(std::string_view name) const {
    const auto found = _subControllers.find(name);
    return found != _subControllers.end() ? found->second : nullptr;
}

} // namespace wsp
