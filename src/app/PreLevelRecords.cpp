#include "app/PreLevelRecords.h"

#include <optional>
#include <string>

#include "core/registry/ComponentRegistryInfo.h"
#include "data/GameData.h"
#include "level/GameController.h"
#include "level/LevelServices.h"
#include "map/MapGameController.h"
#include "map/MapModuleUserData.h"
#include "map/windows/StartBoostersComponentController.h"
#include "map/windows/StartBoostersComponentViewer.h"

namespace wsp {

std::shared_ptr<ComponentRegistryInfo> PreLevelRecords::startBoosters() {
    return std::make_shared<ComponentRegistryInfo>(
        StartBoostersComponentController::COMPONENT_NAME,
        [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            StartBoostersComponentController::Services s;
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
                auto* map = dynamic_cast<MapGameController*>(LevelServices::resolve(parent, nullptr).gameController);
                return map != nullptr ? map->eventsController() : nullptr;
            };
            s.urls = LevelServices::resolve(parent, nullptr).urls;
            return std::make_shared<StartBoostersComponentController>(static_cast<StartBoostersComponentViewer&>(viewer), parent,
                                                                      std::move(s));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<StartBoostersComponentViewer>(args);
        },
        20000, 0, true, false, std::nullopt, std::string("window"));
}

} // namespace wsp
