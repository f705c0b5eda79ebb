#include "app/PackLayouts.h"

#include <cstdint>
#include <cstdio>

#include "app/MapTravelLayout.h"
#include "app/RegistrationTables.h"
#include "app/StartupContext.h"
#include "app/FinaleLayouts.h"
#include "app/TutorialLayouts.h"
#include "app/WispendaleApplication.h"
#include "app/placeholders/PlaceholderComponentViewer.h"
#include "core/registry/ComponentRegistry.h"
#include "core/registry/ControllerRegistry.h"
#include "core/registry/ModelRegistry.h"
#include "core/startup/SystemController.h"

namespace wsp {

namespace {

std::string colour(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

} // namespace

std::vector<std::string> PackLayouts::paths(const std::string& layoutRoot) {
    // A throwaway set of registries filled as the application fills them; nothing is made.
    StartupContext context;
    RegistrationTables::Registries registries = RegistrationTables::makeRegistries(context);
    RegistrationTables::registerPlatformApplicationControllers(*registries.controllers, context);
    WispendaleApplication(context).init();
    return SystemController::layoutPaths(*registries.components, layoutRoot);
}

Value PackLayouts::plainLayout(const std::string& resourceName) {
    Value panel = Value::object({{"type", "quad"},
                                 {"name", "_panel"},
                                 {"params", Value::object({{"width", PlaceholderComponentViewer::PANEL_WIDTH},
                                                           {"height", PlaceholderComponentViewer::PANEL_HEIGHT},
                                                           {"color", colour(PlaceholderComponentViewer::PANEL_COLOR)}})}});
    Value children = Value::array();
    children.push(std::move(panel));
    // The game screen's board container, on which the level scene builds the board.
    if (resourceName == "component_game") {
        children = Value::array();
        children.push(Value::object({{"type", "layoutGroup"}, {"name", "_gameContainer"}}));
    }
    Value root = Value::object({{"type", "sprite"}, {"name", resourceName}, {"children", std::move(children)}});
    return Value::object({{"version", 1}, {"layout", std::move(root)}});
}

Value PackLayouts::layout(const std::string& resourceName) {
    if (resourceName == MapTravelLayout::NAME) return MapTravelLayout::make();
    if (std::optional<Value> tutorial = TutorialLayouts::make(resourceName)) return *tutorial;
    if (std::optional<Value> finale = FinaleLayouts::make(resourceName)) return *finale;
    return plainLayout(resourceName);
}

} // namespace wsp
