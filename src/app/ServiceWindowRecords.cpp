/*
 * Builds the registry records of five window components and installs the factory of one
 * controller. Each record pairs a lambda that makes the controller half with one that makes the
 * viewer half, and these run later than the functions here. Where a lambda needs the context it
 * holds its address and reads the fields when it runs, so values filled in after registration are
 * still seen. Profile, level and URL objects come from LevelServices::resolve with the parent and
 * the context's services. A piece that cannot be reached turns into a null pointer, a zero or an
 * unset field, not an error.
 */
#include "app/ServiceWindowRecords.h"

#include <string>

#include "app/StartupContext.h"
#include "core/ApplicationServices.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/animation/PoolsGuiAnimations.h"
#include "core/animation/QuavlePlayer.h"
#include "core/environment/EnvironmentURLs.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "core/registry/ControllerRegistry.h"
#include "data/BalancePrototype.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "data/UserLevelCollectionData.h"
#include "level/GameController.h"
#include "level/LevelServices.h"
#include "scene/Pools.h"
#include "service_windows/BackgroundComponentController.h"
#include "service_windows/BackgroundComponentViewer.h"
#include "service_windows/CharacterAboveWindowsComponentController.h"
#include "service_windows/CharacterAboveWindowsComponentViewer.h"
#include "service_windows/HardUpdateController.h"
#include "service_windows/NoInternetComponentController.h"
#include "service_windows/NoInternetComponentViewer.h"
#include "service_windows/PreloaderComponentController.h"
#include "service_windows/PreloaderComponentViewer.h"
#include "service_windows/PrizeForHardUpdateComponentController.h"
#include "service_windows/PrizeForHardUpdateComponentViewer.h"

namespace wsp {

namespace {

// Closing argument of the no-internet and prize records; the other three records leave that
// argument at its default.
const char WINDOW[] = "window";

// Goes from the parent to its system data and casts the balance found there. The result is null
// for a null parent, for a parent without system data and for a balance of another type, so a
// caller has to test it before reading a number.
const BalancePrototype* balanceOf(IBaseController* parent) {
    SystemData* root = parent != nullptr ? parent->systemData() : nullptr;
    return root != nullptr ? dynamic_cast<const BalancePrototype*>(&root->balance()) : nullptr;
}

} // namespace

// Neither half takes anything from the context, so the parameter has no name and both lambdas
// capture nothing.
std::shared_ptr<ComponentRegistryInfo> ServiceWindowRecords::background(StartupContext&) {
    return std::make_shared<ComponentRegistryInfo>(
        "component_background",
        [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            return std::make_shared<BackgroundComponentController>(viewer, parent);
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<BackgroundComponentViewer>(args);
        },
        1);
}

std::shared_ptr<ComponentRegistryInfo> ServiceWindowRecords::characterAboveWindow(StartupContext& context) {
    StartupContext* ctx = &context;
    return std::make_shared<ComponentRegistryInfo>(
        "component_character_above_window",
        [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            // The cast is unchecked: it holds only because the viewer lambda of this same record
            // makes that very class. Change the viewer's class in one lambda and the other has to
            // follow.
            return std::make_shared<CharacterAboveWindowsComponentController>(
                static_cast<CharacterAboveWindowsComponentViewer&>(viewer), parent);
        },
        [ctx](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            // Services passed in the viewer's arguments win over the context's. The choice is made
            // once per viewer, but the pools behind it are looked up on every clip request, so
            // pools that appear later are found by a viewer made earlier.
            ApplicationServices* services = args.services != nullptr ? args.services : ctx->services;
            // The level's GUI pool exists once a level has been played.
            return std::make_shared<CharacterAboveWindowsComponentViewer>(
                args, [services](const std::string& clip) -> std::shared_ptr<QuavlePlayer> {
                    // Each link is tested in turn, and a missing one makes the request return a
                    // null player.
                    if (services == nullptr || !services->pools || !services->pools->guiAnimations) return nullptr;
                    return services->pools->guiAnimations->animationFromPOOL(clip);
                });
        },
        21000);
}

std::shared_ptr<ComponentRegistryInfo> ServiceWindowRecords::preloader(StartupContext& context) {
    StartupContext* ctx = &context;
    return std::make_shared<ComponentRegistryInfo>(
        "component_preloader",
        [ctx](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            // The hint count goes in as a function, not as a number, because the game data may
            // change or arrive after the controller is made. The function keeps the raw parent
            // pointer, so it may be called only while the parent lives.
            return std::make_shared<PreloaderComponentController>(
                static_cast<PreloaderComponentViewer&>(viewer), parent, [parent, ctx]() -> std::int32_t {
                    const LevelServices level = LevelServices::resolve(parent, ctx->services);
                    // With no game data in reach the count is 0.
                    return level.game != nullptr ? level.game->getPreloaderHintsCount() : 0;
                });
        },
        [ctx](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            ApplicationServices* services = args.services != nullptr ? args.services : ctx->services;
            // Without services or pools the random source is the constant 0.0.
            return std::make_shared<PreloaderComponentViewer>(
                args, [services] { return services != nullptr && services->pools ? services->pools->random() : 0.0; });
        },
        2147483647);
}

std::shared_ptr<ComponentRegistryInfo> ServiceWindowRecords::noInternet(StartupContext& context) {
    StartupContext* ctx = &context;
    return std::make_shared<ComponentRegistryInfo>(
        NoInternetComponentController::COMPONENT_NAME,
        [ctx](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            // The services are resolved once, while the controller is being made. User, statistics
            // and share are therefore those of that moment, unlike the preloader's hint count,
            // which resolves again at every call.
            const LevelServices level = LevelServices::resolve(parent, ctx->services);
            NoInternetComponentController::Services s;
            s.user = level.user;
            s.statistics = level.statistics;
            // With no URLs the share field keeps its default value.
            if (level.urls != nullptr) s.share = level.urls->share();
            return std::make_shared<NoInternetComponentController>(static_cast<NoInternetComponentViewer&>(viewer), parent,
                                                                   std::move(s));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<NoInternetComponentViewer>(args);
        },
        30009, 0, true, false, std::nullopt, std::string(WINDOW));
}

std::shared_ptr<ComponentRegistryInfo> ServiceWindowRecords::prizeForHardUpdate(StartupContext& context) {
    StartupContext* ctx = &context;
    return std::make_shared<ComponentRegistryInfo>(
        "component_prize_for_hard_update",
        [ctx](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            const LevelServices level = LevelServices::resolve(parent, ctx->services);
            PrizeForHardUpdateComponentController::Services s;
            s.config = ctx->config;
            const BalancePrototype* balance = balanceOf(parent);
            // The amount is copied as a plain number, 0 when there is no balance, so the
            // controller does not follow the balance afterwards.
            s.amount = balance != nullptr ? balance->getCashForHardUpdateCount() : 0;
            s.users = level.userController;
            GameController* game = level.gameController;
            // The hard-update controller is looked up at each call through the captured game
            // controller, so it need not exist yet when the prize window's controller is made.
            s.hardUpdate = [game]() -> IHardUpdateController* {
                // The cast gives null both for a missing controller and for one without this
                // interface, so the caller tests a single pointer for all the cases.
                return game != nullptr ? dynamic_cast<IHardUpdateController*>(game->hardUpdateController()) : nullptr;
            };
            return std::make_shared<PrizeForHardUpdateComponentController>(static_cast<PrizeForHardUpdateComponentViewer&>(viewer),
                                                                           parent, std::move(s));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<PrizeForHardUpdateComponentViewer>(args);
        },
        20005, 0, true, false, std::nullopt, std::string(WINDOW));
}

// Writes a factory straight into the controller registry instead of returning a record. The lambda
// holds the context by reference, so the context must live for as long as the registry can call
// the factory.
void ServiceWindowRecords::hardUpdateController(ControllerRegistry& registry, StartupContext& context) {
    registry.setController("hard_update_controller", [&context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        const LevelServices level = LevelServices::resolve(parent, context.services);
        HardUpdateController::Services s;
        s.config = context.config;
        // The loader and the component manager are null when the context has no services, while
        // the controller is made all the same.
        s.loader = context.services != nullptr ? context.services->loader : nullptr;
        s.components = context.services != nullptr ? context.services->componentManager : nullptr;
        if (level.urls != nullptr) s.share = level.urls->share();
        UserData* user = level.user;
        // Counted anew at each call through the captured profile pointer, so levels completed
        // later are included; without a profile the count is 0.
        s.completedLevelCount = [user]() -> std::int32_t {
            return user != nullptr ? user->getLevelsCollection().completedLevelCount() : 0;
        };
        return std::make_unique<HardUpdateController>(parent, std::move(s));
    });
}

} // namespace wsp
