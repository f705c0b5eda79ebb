#include "app/EventWindowRecords.h"

#include "app/StartupContext.h"
#include "core/registry/ClassRegistry.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "level/GameController.h"
#include "level/LevelServices.h"
#include "level/StartLevelController.h"
#include "map/MapGameController.h"
#include "map/MapModuleUserData.h"
#include "map/events/RulerControl.h"
#include "map/events/RulerEventWindowComponentController.h"
#include "map/events/RulerEventWindowComponentViewer.h"
#include "map/events/RulerHatchMarkControl.h"

namespace wsp {

namespace {

constexpr std::int32_t DEPTH = 20002;
const char WINDOW[] = "window";

IEventsController* eventsOf(const LevelServices& level) {
    auto* map = dynamic_cast<MapGameController*>(level.gameController);
    return map != nullptr ? map->eventsController() : nullptr;
}

} // namespace

std::shared_ptr<ComponentRegistryInfo> EventWindowRecords::rulerWindow(StartupContext& context) {
    StartupContext* c = &context;
    return std::make_shared<ComponentRegistryInfo>(
        RulerEventWindowComponentController::COMPONENT_NAME,
        [c](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            const LevelServices level = LevelServices::resolve(parent, c->services);
            RulerEventWindowComponentController::Services s;
            s.user = dynamic_cast<MapModuleUserData*>(level.user);
            s.events = eventsOf(level);
            GameController* game = level.gameController;
            s.startNextMainLevel = [game] {
                if (StartLevelController* start = game != nullptr ? game->startLevelController() : nullptr) start->startNextMainLevel();
            };
            return std::make_shared<RulerEventWindowComponentController>(static_cast<RulerEventWindowComponentViewer&>(viewer), parent,
                                                                         std::move(s));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<RulerEventWindowComponentViewer>(args);
        },
        DEPTH, 0, true, false, std::nullopt, std::string(WINDOW));
}

void EventWindowRecords::registerClasses(ClassRegistry& classes) {
    classes.setClass<BaseControl, RulerControl, const ControlArgs&>(RulerControl::CONTROL_NAME);
    classes.setClass<BaseControl, RulerHatchMarkControl, const ControlArgs&>(RulerHatchMarkControl::CONTROL_NAME);
}

} // namespace wsp
