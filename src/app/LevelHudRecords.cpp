/*
 * Builds the registry records for the parts and windows of the level HUD and stores them in a
 * registry under their component names. A record holds a viewer factory and a controller factory,
 * so install makes no window itself. For the records built here, the record template supplies both
 * factories. Where a controller needs a context, it is gathered through the parent when that
 * controller is made, not at registration.
 */
#include "app/LevelHudRecords.h"

#include <chrono>
#include <memory>
#include <random>

#include "app/MapHudRecords.h"
#include "core/registry/ComponentRegistry.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "data/user/IUserController.h"
#include "level/ExitLevelAlertComponentController.h"
#include "level/ExitLevelAlertComponentViewer.h"
#include "level/GameBoostersComponentController.h"
#include "level/GameBoostersComponentViewer.h"
#include "level/GameTargetsComponentController.h"
#include "level/GameTargetsComponentViewer.h"
#include "level/HintComponentController.h"
#include "level/HintComponentViewer.h"
#include "level/LevelHudContext.h"
#include "level/LevelServices.h"
#include "level/SplashStartComponentController.h"
#include "level/SplashStartComponentViewer.h"

namespace wsp {

namespace {

const char WINDOW[] = "window";

// What a HUD half reads, found through the chain its parent belongs to.
LevelHudContext hudContext(IBaseController* parent) {
    const LevelServices found = LevelServices::resolve(parent, nullptr);
    LevelHudContext hud;
    hud.user = found.user;
    hud.game = found.game;
    hud.statistics = found.statistics;
    IUserController* users = found.userController;
    // The profile's owner is looked up once, here, and the callback keeps that pointer; when none
    // was found, saving does nothing.
    hud.saveUser = [users] {
        if (users != nullptr) users->saveUser();
    };
    // The engine sits behind a shared pointer because copying a std::function copies its callable:
    // the copies then draw on one sequence, where engines held by value would repeat the same
    // numbers.
    auto engine = std::make_shared<std::minstd_rand>(
        static_cast<std::minstd_rand::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()));
    hud.random = [engine] { return std::uniform_real_distribution<double>(0, 1)(*engine); };
    return hud;
}

// WithContext picks the controller's constructor at compile time: true passes the viewer, the
// parent and a hudContext, false only the first two. The branch not taken is not instantiated, so
// a controller needs just the constructor its record uses.
template <class Viewer, class Controller, bool WithContext>
std::shared_ptr<ComponentRegistryInfo> record(const char* key, std::int32_t depth, bool dim, bool orient,
                                             std::optional<std::string> sound = std::nullopt) {
    return std::make_shared<ComponentRegistryInfo>(
        key,
        [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            if constexpr (WithContext) {
                return std::make_shared<Controller>(static_cast<Viewer&>(viewer), parent, hudContext(parent));
            } else {
                return std::make_shared<Controller>(static_cast<Viewer&>(viewer), parent);
            }
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<Viewer>(args); },
        depth, 0, dim, orient, std::nullopt, std::move(sound));
}

} // namespace

void LevelHudRecords::install(ComponentRegistry& registry) {
    const ControllerAccessLevel::Key key = controllerKey();
    registry.setInfo(key, "component_game_goals",
                     record<GameTargetsComponentViewer, GameTargetsComponentController, true>("component_game_goals", 999, false, true));
    registry.setInfo(key, "component_game_boosters",
                     record<GameBoostersComponentViewer, GameBoostersComponentController, true>("component_game_boosters", 1100, false, false));
    registry.setInfo(key, "component_splash_start",
                     record<SplashStartComponentViewer, SplashStartComponentController, true>("component_splash_start", 30030, false, false));
    // The exit alert is the one record built here whose controller takes no HUD context.
    registry.setInfo(key, "component_end_level_message",
                     record<ExitLevelAlertComponentViewer, ExitLevelAlertComponentController, false>("component_end_level_message", 20005,
                                                                                                  true, false, WINDOW));
    registry.setInfo(key, "component_hint",
                     record<HintComponentViewer, HintComponentController, true>("component_hint", 10003, true, false, WINDOW));
    registry.setInfo(key, "component_game_settings", MapHudRecords::gameSettings());
}

} // namespace wsp
