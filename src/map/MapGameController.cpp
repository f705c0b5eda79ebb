/*
 * Builds the map's controllers when the user is ready and then runs the inherited set-up between
 * their creation and their first update. Registry-made controllers are held by owning base
 * pointers, with typed raw pointers beside them for the accessors.
 */
#include "map/MapGameController.h"

#include <stdexcept>
#include <string>

#include "core/registry/ControllerRegistry.h"
#include "map/MapControllerRegistry.h"

namespace wsp {

namespace {

template <class I>
I* as(const std::unique_ptr<IBaseController>& controller, const char* key) {
    // The cast gives null for an absent controller as well as for one of another type, so both end
    // in the exception.
    auto* typed = dynamic_cast<I*>(controller.get());
    if (typed == nullptr) throw std::logic_error(std::string("MapGameController: '") + key + "' is not the right controller");
    return typed;
}

} // namespace

MapGameController::MapGameController(IBaseController* parent, const ControllerRegistry& registry,
                                     ApplicationServices* services, Factories factories)
    : GameController(parent, registry, services), _factories(std::move(factories)) {}

void MapGameController::userControllerInited() {
    if (_mapInited) return;
    // Set before the work starts, so a repeated or nested call returns at once.
    _mapInited = true;
    IBaseController* parent = baseController();
    if (_factories.events) _eventsController = _factories.events(parent);
    _scenarios = registry().getController(MapControllerRegistry::CONTROLLER_SCENARIOS, parent);
    _scenariosController = as<IScenariosController>(_scenarios, MapControllerRegistry::CONTROLLER_SCENARIOS);
    _quests = registry().getController(MapControllerRegistry::CONTROLLER_QUESTS, parent);
    _questsController = as<IQuestsController>(_quests, MapControllerRegistry::CONTROLLER_QUESTS);
    if (_factories.backgrounds) _backgroundsController = _factories.backgrounds(parent);
    GameController::userControllerInited();
    // Events are optional and checked for null; quests are not, because as() would have thrown.
    if (_eventsController) _eventsController->handleUserInit();
    _questsController->handleUserInit();
}

} // namespace wsp
