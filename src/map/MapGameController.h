#pragma once

#include <functional>
#include <memory>

#include "level/GameController.h"
#include "map/ICustomBackgroundsController.h"
#include "map/IEventsController.h"
#include "map/IQuestsController.h"
#include "map/IScenariosController.h"

namespace wsp {

// The game controller of the map game. Once the user is loaded it makes the map's four
// game-level controllers (events and backgrounds directly, scenarios and quests from the
// registry, all with its own parent, so each reaches the system controller like every platform
// controller), runs the level flow's set-up, then brings events and then quests up to date with
// the profile. The four therefore exist before any platform controller or start window.
//
// The events and backgrounds controllers are made by factories the game hands in (stand-ins
// until their subsystems exist); a missing factory makes none.
class MapGameController : public GameController {
public:
    struct Factories {
        std::function<std::unique_ptr<IEventsController>(IBaseController* parent)> events;
        std::function<std::unique_ptr<ICustomBackgroundsController>(IBaseController* parent)> backgrounds;
    };

    MapGameController(IBaseController* parent, const ControllerRegistry& registry, ApplicationServices* services,
                      Factories factories);
    std::string_view logName() const { return "MapGameController"; }

    void userControllerInited() override;

    IEventsController* eventsController() const { return _eventsController.get(); }
    IScenariosController* scenariosController() const { return _scenariosController; }
    IQuestsController* questsController() const { return _questsController; }
    ICustomBackgroundsController* backgroundsController() const { return _backgroundsController.get(); }

private:
    Factories _factories;
    bool _mapInited = false;
    std::unique_ptr<IEventsController> _eventsController;
    std::unique_ptr<IBaseController> _scenarios;
    std::unique_ptr<IBaseController> _quests;
    IScenariosController* _scenariosController = nullptr;
    IQuestsController* _questsController = nullptr;
    std::unique_ptr<ICustomBackgroundsController> _backgroundsController;
};

} // namespace wsp
