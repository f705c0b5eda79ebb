/*
 * Lists the layout files start-up would queue and builds the launcher's own layouts by name. The
 * list comes from registries filled by the same tables and application set-up, then read by the
 * system controller's path routine.
 */
#include "app/PackLayouts.h"

#include "app/MapTravelLayout.h"
#include "app/RegistrationTables.h"
#include "app/StartupContext.h"
#include "app/FinaleLayouts.h"
#include "app/TutorialLayouts.h"
#include "app/WispendaleApplication.h"
#include "core/registry/ComponentRegistry.h"
#include "core/registry/ControllerRegistry.h"
#include "core/registry/ModelRegistry.h"
#include "core/startup/SystemController.h"

namespace wsp {

std::vector<std::string> PackLayouts::paths(const std::string& layoutRoot) {
    // A throwaway set of registries filled as the application fills them; nothing is made.
    StartupContext context;
    // The factories in these registries keep a reference to the context, so it is declared before
    // them and destroyed after them.
    RegistrationTables::Registries registries = RegistrationTables::makeRegistries(context);
    RegistrationTables::registerPlatformApplicationControllers(*registries.controllers, context);
    WispendaleApplication(context).init();
    return SystemController::layoutPaths(*registries.components, layoutRoot);
}

std::optional<Value> PackLayouts::layout(const std::string& resourceName) {
    if (resourceName == MapTravelLayout::NAME) return MapTravelLayout::make();
    if (std::optional<Value> tutorial = TutorialLayouts::make(resourceName)) return *tutorial;
    if (std::optional<Value> finale = FinaleLayouts::make(resourceName)) return *finale;
    return std::nullopt;
}

} // namespace wsp
