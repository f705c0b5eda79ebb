#include "app/PackLayouts.h"

#include "app/RegistrationTables.h"
#include "app/StartupContext.h"
#include "app/WispendaleApplication.h"
#include "core/registry/ComponentRegistry.h"
#include "core/registry/ControllerRegistry.h"
#include "core/registry/ModelRegistry.h"
#include "core/startup/SystemController.h"

namespace wsp {

std::vector<std::string> PackLayouts::paths(const std::string& layoutRoot) {
    // A throwaway set of registries filled as the application fills them; nothing is made.
    StartupContext context;
    ComponentRegistry components(
        [&context](ComponentRegistry& registry) { RegistrationTables::installPlatformComponents(registry, context); });
    ControllerRegistry controllers(
        [&context](ControllerRegistry& registry) { RegistrationTables::installPlatformControllers(registry, context); });
    ModelRegistry models([&context](ModelRegistry& registry) { RegistrationTables::installPlatformModels(registry, context); });
    context.components = &components;
    context.controllers = &controllers;
    context.models = &models;
    RegistrationTables::registerPlatformApplicationControllers(controllers, context);
    WispendaleApplication(context).init();
    return SystemController::layoutPaths(components, layoutRoot);
}

Value PackLayouts::plainLayout(const std::string& resourceName) {
    return Value::object({{"version", 1}, {"layout", Value::object({{"type", "sprite"}, {"name", resourceName}})}});
}

} // namespace wsp
