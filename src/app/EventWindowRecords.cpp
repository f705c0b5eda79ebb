/*
 * Describes the event windows and panels of the map to the component registry. Each record joins a
 * name with two factories, one for the viewer and one for the controller that drives it, plus the
 * depth and display options. Services are looked up through the parent when a controller is made,
 * not when its record is, so records can be built early in start-up. The records from the template
 * share one EventWindowContext filled by contextOf, while the ruler, safe and level cap windows
 * each fill their controller's own Services struct.
 */
#include "app/EventWindowRecords.h"

#include <optional>
#include <string>
#include <vector>

#include "app/StartupContext.h"
#include "core/IGameController.h"
#include "core/ISystemController.h"
#include "core/registry/ClassRegistry.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "data/user/IUserController.h"
#include "level/GameController.h"
#include "level/LevelServices.h"
#include "level/StartLevelController.h"
#include "map/MapGameController.h"
#include "map/MapGameData.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventButtonControl.h"
#include "map/events/EventWindowContext.h"
#include "map/events/GetMoreLivesEventComponentController.h"
#include "map/events/GetMoreLivesMapComponentViewer.h"
#include "map/events/MapEventEndComponentController.h"
#include "map/events/MapEventEndComponentViewer.h"
#include "map/events/MapEventHelpComponentController.h"
#include "map/events/MapEventHelpComponentViewer.h"
#include "map/events/MapEventLivesComponentController.h"
#include "map/events/MapEventLivesComponentViewer.h"
#include "map/events/MapEventStartComponentController.h"
#include "map/events/MapEventStartComponentViewer.h"
#include "map/events/MapEventsButtonsComponentController.h"
#include "map/events/MapEventsButtonsComponentViewer.h"
#include "map/events/MapEventsPanelComponentController.h"
#include "map/events/MapEventsPanelComponentViewer.h"
#include "map/events/LevelCapEventComponentController.h"
#include "map/events/LevelCapEventComponentViewer.h"
#include "map/events/RulerControl.h"
#include "map/events/RulerEventWindowComponentController.h"
#include "map/events/RulerEventWindowComponentViewer.h"
#include "map/events/RulerHatchMarkControl.h"
#include "map/events/SafeEventComponentController.h"
#include "map/events/SafeEventComponentViewer.h"

namespace wsp {

namespace {

// Shared by the ruler, safe and level cap windows; the start and end records in records() spell
// out the same 20002, so a change here does not move them.
constexpr std::int32_t DEPTH = 20002;
const char WINDOW[] = "window";

// Gives null both when there is no game controller and when it is not the map's, since
// dynamic_cast of a null pointer is null too.
IEventsController* eventsOf(const LevelServices& level) {
    auto* map = dynamic_cast<MapGameController*>(level.gameController);
    return map != nullptr ? map->eventsController() : nullptr;
}

// A record whose halves are made over the chain's events context.
template <class Controller, class Viewer>
std::shared_ptr<ComponentRegistryInfo> record(const char* key, std::int32_t depth, bool dim,
                                              std::optional<std::vector<std::string>> above = std::nullopt,
                                              std::optional<std::string> sound = std::nullopt) {
    // The lambdas capture nothing: the two types are fixed by the template arguments, and
    // everything else a controller needs comes from its parent.
    return std::make_shared<ComponentRegistryInfo>(
        key,
        [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            // The cast is unchecked, so the viewer must be one made by this same record's viewer
            // factory; pairing a controller with another viewer type would be undefined behaviour.
            return std::make_shared<Controller>(static_cast<Viewer&>(viewer), parent, EventWindowRecords::contextOf(parent));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<Viewer>(args); },
        depth, 0, dim, false, std::move(above), std::move(sound));
}

} // namespace

// The record keeps a bare pointer to the context and reads its services whenever a window is made,
// so the context must outlive the record.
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
            // The game controller is fixed when the window is made, but its level start is asked
            // for at the call; if either is null the call does nothing.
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

// Collects what is reachable from the parent at this moment. User, statistics, prototypes, events
// and purchases are taken once, whereas the two callbacks repeat the lookup at each call. They
// hold the parent as a bare pointer, so it must still be alive when they run.
EventWindowContext EventWindowRecords::contextOf(IBaseController* parent) {
    EventWindowContext c;
    const LevelServices level = LevelServices::resolve(parent, nullptr);
    c.user = dynamic_cast<MapModuleUserData*>(level.user);
    c.statistics = level.statistics;
    // Points into the game data and does not copy it, so that data must live as long as the
    // context is used.
    if (const auto* game = dynamic_cast<const MapGameData*>(level.game)) c.prototypes = &game->events();
    if (auto* map = dynamic_cast<MapGameController*>(level.gameController)) c.events = map->eventsController();
    // Each step of parent, system, game is checked before the next: with no parent, system is
    // null, then game is null, and purchases is left untouched.
    ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
    if (IGameController* game = system != nullptr ? system->gameController() : nullptr) c.purchases = game->purchaseController();
    // Asked at each use: the profile's owner and the level start are made after the records.
    c.saveUser = [parent] {
        if (IUserController* users = LevelServices::resolve(parent, nullptr).userController) users->saveUser();
    };
    c.startNextMainLevel = [parent] {
        GameController* game = LevelServices::resolve(parent, nullptr).gameController;
        if (StartLevelController* start = game != nullptr ? game->startLevelController() : nullptr) start->startNextMainLevel();
    };
    return c;
}

// The sound is the last parameter, so a record that sets it without an above list must pass
// std::nullopt explicitly. Start, end and get-lives set a sound; help, lives, panel and buttons
// leave it out. Get-lives alone fills the above list, naming "component_event_lives", whose own
// depth of 30001 is already greater than its 20005.
std::vector<std::shared_ptr<ComponentRegistryInfo>> EventWindowRecords::records() {
    return {
        record<MapEventStartComponentController, MapEventStartComponentViewer>("component_event_start", 20002, true, std::nullopt, WINDOW),
        record<MapEventEndComponentController, MapEventEndComponentViewer>("component_event_end", 20002, true, std::nullopt, WINDOW),
        record<MapEventHelpComponentController, MapEventHelpComponentViewer>("component_event_help", 30002, true),
        record<MapEventLivesComponentController, MapEventLivesComponentViewer>("component_event_lives", 30001, false),
        record<GetMoreLivesEventComponentController, GetMoreLivesMapComponentViewer>(
            "component_event_get_lives", 20005, true, std::vector<std::string>{"component_event_lives"}, WINDOW),
        record<MapEventsPanelComponentController, MapEventsPanelComponentViewer>("component_events_panel", 14000, false),
        record<MapEventsButtonsComponentController, MapEventsButtonsComponentViewer>("component_event_map_buttons", 19999, false),
    };
}

// Bound to the context's lifetime like rulerWindow, and the only window here whose controller also
// gets the bank.
std::shared_ptr<ComponentRegistryInfo> EventWindowRecords::safeWindow(StartupContext& context) {
    StartupContext* c = &context;
    return std::make_shared<ComponentRegistryInfo>(
        SafeEventComponentController::COMPONENT_NAME,
        [c](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            const LevelServices level = LevelServices::resolve(parent, c->services);
            SafeEventComponentController::Services s;
            s.user = dynamic_cast<MapModuleUserData*>(level.user);
            s.events = eventsOf(level);
            s.statistics = level.statistics;
            // The bank needs only a system controller, while purchases also need a game
            // controller, so the bank can be present without purchases.
            if (ISystemController* system = parent != nullptr ? parent->systemController() : nullptr) {
                s.bank = system->bankController();
                if (IGameController* game = system->gameController()) s.purchases = game->purchaseController();
            }
            // The profile's owner is asked at each save: it is made after the windows' records.
            s.saveUser = [parent] {
                if (IUserController* users = LevelServices::resolve(parent, nullptr).userController) users->saveUser();
            };
            return std::make_shared<SafeEventComponentController>(static_cast<SafeEventComponentViewer&>(viewer), parent, std::move(s));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<SafeEventComponentViewer>(args);
        },
        DEPTH, 0, true, false, std::nullopt, std::string(WINDOW));
}

// Filled like safeWindow but without the bank; user and events become null if the level's objects
// are not the map's types.
std::shared_ptr<ComponentRegistryInfo> EventWindowRecords::levelCapWindow(StartupContext& context) {
    StartupContext* c = &context;
    return std::make_shared<ComponentRegistryInfo>(
        LevelCapEventComponentController::COMPONENT_NAME,
        [c](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            const LevelServices level = LevelServices::resolve(parent, c->services);
            LevelCapEventComponentController::Services s;
            s.user = dynamic_cast<MapModuleUserData*>(level.user);
            s.events = eventsOf(level);
            s.statistics = level.statistics;
            ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
            if (IGameController* game = system != nullptr ? system->gameController() : nullptr) s.purchases = game->purchaseController();
            // Captures the parent and not the level found above, so the user controller is looked
            // up afresh at each save, and with none the save is skipped.
            s.saveUser = [parent] {
                if (IUserController* users = LevelServices::resolve(parent, nullptr).userController) users->saveUser();
            };
            return std::make_shared<LevelCapEventComponentController>(static_cast<LevelCapEventComponentViewer&>(viewer), parent,
                                                                      std::move(s));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<LevelCapEventComponentViewer>(args);
        },
        DEPTH, 0, true, false, std::nullopt, std::string(WINDOW));
}

// Stores each control under its own CONTROL_NAME, to be made as a BaseControl from ControlArgs;
// this has to run before the registry is asked for one of these names.
void EventWindowRecords::registerClasses(ClassRegistry& classes) {
    classes.setClass<BaseControl, RulerControl, const ControlArgs&>(RulerControl::CONTROL_NAME);
    classes.setClass<BaseControl, RulerHatchMarkControl, const ControlArgs&>(RulerHatchMarkControl::CONTROL_NAME);
    classes.setClass<BaseControl, EventButtonControl, const ControlArgs&>(EventButtonControl::CONTROL_NAME);
}

} // namespace wsp
