#pragma once

#include <functional>
#include <memory>

#include "app/placeholders/PlaceholderGameController.h"
#include "map/ICustomBackgroundsController.h"
#include "map/IEventsController.h"
#include "map/IQuestsController.h"
#include "map/IScenariosController.h"

namespace wsp {

class Scheduler;

// The game controller of the map game. Once the user is loaded it makes the map's four
// game-level controllers (events and backgrounds directly, scenarios and quests from the
// registry, all with its own parent, so each reaches the system controller like every platform
// controller), runs the platform's set-up, then brings events and then quests up to date with the
// profile. The four therefore exist before any platform controller or start window.
//
// It stands on the placeholder game controller until the level flow's game controller exists.
// The events and backgrounds controllers are made by injected factories, stand-ins by default.
class MapGameController : public PlaceholderGameController {
public:
    struct Factories {
        std::function<std::unique_ptr<IEventsController>(IBaseController* parent)> events;
        std::function<std::unique_ptr<ICustomBackgroundsController>(IBaseController* parent)> backgrounds;
    };

    MapGameController(IBaseController* parent, const ControllerRegistry& registry, Scheduler& scheduler,
                      Factories factories = {});
    std::string_view logName() const { return "MapGameController"; }

    IEventsController* eventsController() const { return _eventsController.get(); }
    IScenariosController* scenariosController() const { return _scenariosController; }
    IQuestsController* questsController() const { return _questsController; }
    ICustomBackgroundsController* backgroundsController() const { return _backgroundsController.get(); }

protected:
    void userControllerInited() override;

private:
    const ControllerRegistry& _registry;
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
