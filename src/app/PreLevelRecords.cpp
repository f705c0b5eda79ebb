/*
 * Builds the registry records for four windows opened around a level start. A record pairs a name
 * with two factories: one makes the viewer from its arguments, the other makes the controller from
 * that viewer and a parent. The controller factory fills a Services struct, largely with small
 * functions that hold the parent pointer and resolve the level services again when called, so a
 * window sees the profile, game controller or prototypes as they are at that time. The parent
 * therefore has to outlive the controller and its functions.
 */
#include "app/PreLevelRecords.h"

#include <optional>
#include <string>

#include "core/IGameController.h"
#include "core/ISystemController.h"
#include "core/environment/EnvironmentURLs.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "data/GameData.h"
#include "data/user/IUserController.h"
#include "level/GameController.h"
#include "level/LevelServices.h"
#include "map/MapGameController.h"
#include "map/MapModuleUserData.h"
#include "map/windows/BuyStartBoostersComponentController.h"
#include "map/windows/NeedMoreStarsComponentController.h"
#include "map/windows/NewStartBoostersComponentController.h"
#include "map/windows/StartBoostersComponentController.h"
#include "map/windows/StartBoostersComponentViewer.h"

namespace wsp {

namespace {

// Gives null while the chain has no game data. Otherwise the pointer leads into that game data,
// which is why the windows ask again at use rather than keep it.
const IStartBoosterPrototypeCollection* startBoosterPrototypes(IBaseController* parent) {
    const GameData* game = LevelServices::resolve(parent, nullptr).game;
    return game != nullptr ? &game->getStartBoosterPrototypesCollection() : nullptr;
}

// Level start as the game controller holds it now: null before a game controller exists, and also
// while the game controller has no level start to give.
StartLevelController* levelStart(IBaseController* parent) {
    GameController* game = LevelServices::resolve(parent, nullptr).gameController;
    return game != nullptr ? game->startLevelController() : nullptr;
}

} // namespace

std::shared_ptr<ComponentRegistryInfo> PreLevelRecords::startBoosters() {
    return std::make_shared<ComponentRegistryInfo>(
        StartBoostersComponentController::COMPONENT_NAME,
        [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            StartBoostersComponentController::Services s;
            // The cast gives null for a missing profile and for one that is not the map module's
            // kind, so the window has one case to test for, not two.
            s.user = [parent] { return dynamic_cast<MapModuleUserData*>(LevelServices::resolve(parent, nullptr).user); };
            s.boosters = [parent]() -> IStartBoostersController* {
                GameController* game = LevelServices::resolve(parent, nullptr).gameController;
                return game != nullptr ? game->startBoostersController() : nullptr;
            };
            s.start = [parent]() -> StartLevelController* {
                GameController* game = LevelServices::resolve(parent, nullptr).gameController;
                return game != nullptr ? game->startLevelController() : nullptr;
            };
            s.levels = [parent]() -> const ILevelPrototypeCollection* {
                const GameData* game = LevelServices::resolve(parent, nullptr).game;
                return game != nullptr ? &game->getLevelPrototypesCollection() : nullptr;
            };
            s.events = [parent]() -> IEventsController* {
                // Events are reached through the map's game controller and not through the
                // GameController type used above, so any other game controller yields null here.
                auto* map = dynamic_cast<MapGameController*>(LevelServices::resolve(parent, nullptr).gameController);
                return map != nullptr ? map->eventsController() : nullptr;
            };
            // Unlike the functions above, the addresses are looked up once, while the controller
            // is being made; the pointer may be null and is passed on as it is.
            s.urls = LevelServices::resolve(parent, nullptr).urls;
            // The static_cast holds because the viewer factory in this same record makes a
            // StartBoostersComponentViewer. Changing one factory's type means changing the other,
            // as the cast checks nothing at run time.
            return std::make_shared<StartBoostersComponentController>(static_cast<StartBoostersComponentViewer&>(viewer), parent,
                                                                      std::move(s));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<StartBoostersComponentViewer>(args);
        },
        20000, 0, true, false, std::nullopt, std::string("window"));
}

std::shared_ptr<ComponentRegistryInfo> PreLevelRecords::buyStartBoosters() {
    return std::make_shared<ComponentRegistryInfo>(
        BuyStartBoostersComponentController::COMPONENT_NAME,
        [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            BuyStartBoostersComponentController::Services s;
            s.user = [parent] { return LevelServices::resolve(parent, nullptr).user; };
            s.prototypes = [parent] { return startBoosterPrototypes(parent); };
            s.segmentation = [parent] { return LevelServices::resolve(parent, nullptr).segmentation; };
            s.purchases = [parent]() -> IPurchaseController* {
                // Purchases are reached through the system controller and not through the resolved
                // level services; a break at the parent, the system controller or the game
                // controller gives null.
                ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
                IGameController* game = system != nullptr ? system->gameController() : nullptr;
                return game != nullptr ? game->purchaseController() : nullptr;
            };
            s.statistics = [parent] { return LevelServices::resolve(parent, nullptr).statistics; };
            // Does nothing while the chain has no user controller; the caller gets no sign that
            // the save was skipped.
            s.saveUser = [parent] {
                if (IUserController* users = LevelServices::resolve(parent, nullptr).userController) users->saveUser();
            };
            return std::make_shared<BuyStartBoostersComponentController>(static_cast<BuyStartBoostersComponentViewer&>(viewer), parent,
                                                                         std::move(s));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<BuyStartBoostersComponentViewer>(args);
        },
        20005, 0, true, false, std::nullopt, std::string("window"));
}

std::shared_ptr<ComponentRegistryInfo> PreLevelRecords::newStartBoosters() {
    return std::make_shared<ComponentRegistryInfo>(
        NewStartBoostersComponentController::COMPONENT_NAME,
        [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            NewStartBoostersComponentController::Services s;
            s.user = [parent] { return LevelServices::resolve(parent, nullptr).user; };
            s.prototypes = [parent] { return startBoosterPrototypes(parent); };
            // The level start is fetched through levelStart at each call, so the window can be
            // made before the game controller has one.
            s.start = [parent] { return levelStart(parent); };
            return std::make_shared<NewStartBoostersComponentController>(static_cast<NewStartBoostersComponentViewer&>(viewer), parent,
                                                                         std::move(s));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<NewStartBoostersComponentViewer>(args);
        },
        20000, 0, true, false, std::nullopt, std::string("window"));
}

std::shared_ptr<ComponentRegistryInfo> PreLevelRecords::moreStars() {
    return std::make_shared<ComponentRegistryInfo>(
        NeedMoreStarsComponentController::COMPONENT_NAME,
        [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            NeedMoreStarsComponentController::Services s;
            s.user = [parent] { return LevelServices::resolve(parent, nullptr).user; };
            s.start = [parent] { return levelStart(parent); };
            // The share address is taken as text while the window is made. With no addresses it is
            // an empty string, which the controller receives in place of a null.
            const EnvironmentURLs* urls = LevelServices::resolve(parent, nullptr).urls;
            s.share = urls != nullptr ? urls->share() : std::string();
            return std::make_shared<NeedMoreStarsComponentController>(static_cast<NeedMoreStarsComponentViewer&>(viewer), parent,
                                                                      std::move(s));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<NeedMoreStarsComponentViewer>(args);
        },
        19000, 0, true, false, std::vector<std::string>{"component_main_star"}, std::string("window"));
}

} // namespace wsp
