#pragma once

#include "service_windows/VideoAdController.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ControllerAccessLevel.h"
#include "level/StartLevelController.h"
#include "services/segmentation/SegmentationController.h"

namespace wsp {

class ComponentRegistry;
class ComponentRegistryInfo;
class ControllerRegistry;
class IBaseController;
class BaseComponentViewer;
class ModelRegistry;
struct StartupContext;

// The platform's entries of the three registries, installed at the first use of each, and the
// five controller types the mobile and Android platform layers put in while they are made.
class RegistrationTables : public ControllerAccessLevel {
public:
    // The three registries, each installing the platform's entries at its first use, joined to
    // the context.
    struct Registries {
        std::unique_ptr<ComponentRegistry> components;
        std::unique_ptr<ControllerRegistry> controllers;
        std::unique_ptr<ModelRegistry> models;
    };
    static Registries makeRegistries(StartupContext& context);

    static void installPlatformComponents(ComponentRegistry& registry, StartupContext& context);
    static void installPlatformControllers(ControllerRegistry& registry, StartupContext& context);
    static void installPlatformModels(ModelRegistry& registry, StartupContext& context);
    // "server_controller" and "statistic_controller" (mobile), then "bank_controller",
    // "purchase_controller" and "validate_controller" (Android).
    static void registerPlatformApplicationControllers(ControllerRegistry& registry, StartupContext& context);

    // What a level start is made with, over what the chain reaches when it is made (once the
    // profile is in); the platform's and the map's level starts share it.
    static StartLevelController::Services startLevelServices(IBaseController* parent, StartupContext& context);

    // The sale types of the two sale families, in the tables' order.
    static const std::vector<std::string>& saleTypes();
    // The segmentation controller's documents: the loader's "main_config" and "events".
    static SegmentationController::Services segmentationServices(StartupContext& context);
    // The video-ad controller's profile, configuration and services, each looked up when used.
    static VideoAdController::Services videoAdServices(IBaseController* parent, StartupContext& context);
};

} // namespace wsp
