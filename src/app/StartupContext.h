#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/environment/EnvironmentSettings.h"
#include "core/localization/LocalizationController.h"
#include "core/startup/SystemController.h"
#include "data/server/DesktopServerController.h"
#include "platform/core/Value.h"
#include "platform/text/BitmapFont.h"
#include "scene/SceneClasses.h"
#include "services/environment/EnvironmentMediatorClass.h"

namespace wsp {

struct ApplicationServices;
class ClassRegistry;
class ComponentRegistry;
class ControllerRegistry;
class DialogService;
class HttpClient;
class IProgressController;
class IStatisticsPreprocessor;
class KeyValueStore;
class InAppBilling;
class ModelRegistry;
class Scheduler;

// What the registries' factories need to make their objects: the registries themselves (with the
// registry of classes named by string), the scheduler, the analytics preprocessor, the font
// the developer texts are drawn in, the application's locales, the services object
// every component half is made with and the services the system and server controllers are made
// with. The application owns it and every factory holds it by pointer, so it outlives them.
struct StartupContext {
    ControllerRegistry* controllers = nullptr;
    ModelRegistry* models = nullptr;
    ComponentRegistry* components = nullptr;
    ClassRegistry* classes = nullptr;
    ApplicationServices* services = nullptr;
    // The seed of every level scene and of the wheel's draw (--seed); none: seeded from the system.
    std::optional<std::uint64_t> sceneSeed;
    // The application's activation events and its error reports, for the level scenes.
    EventDispatcher* runtime = nullptr;
    SceneClasses::ReportError reportError;
    // The native dialogs, for what the game screen tells the player; none: logged only.
    DialogService* dialogs = nullptr;
    Scheduler* scheduler = nullptr;
    IStatisticsPreprocessor* statistics = nullptr;
    IProgressController* progress = nullptr;
    BitmapFontPtr font;
    std::shared_ptr<LocalizationController::Locales> locales = std::make_shared<LocalizationController::Locales>();
    std::function<SystemController::Services()> systemServices;
    // The local "WPDConfig" store; none until the runner has its network side.
    KeyValueStore* config = nullptr;
    // The runner's HTTP client, once its network side exists; none: nothing is posted.
    HttpClient* http = nullptr;
    // The store's in-app billing; none: billing is unsupported on this run.
    InAppBilling* billing = nullptr;
    // The run's settings fixed at start, for the root model's environment.
    EnvironmentSettings settings;
    // The store of the saved state and the game clock: its clock, queue, storage and network.
    std::function<DesktopServerController::Services()> serverServices;
    // Told of the store once it is made, before anything saves; optional.
    std::function<void(DesktopServerController&)> serverMade;
    // The application's debug switch: debug builds register the developer panel.
    bool debugEnabled = false;
    // The native-service mediators of this run, in registration order; the environment
    // controller builds them.
    std::vector<EnvironmentMediatorClass> registeredMediators;
    // Opens a page in the browser (may throw), and ends the run; either may be missing.
    std::function<void(const std::string&)> openUrl;
    // Tells the player about the profile in a dialog: title and text keys, the text's values;
    // optional.
    std::function<void(const std::string& title, const std::string& text, const Value::Array& values)> profileNotice;
    std::function<void()> quit;
};

} // namespace wsp
