/*
 * Creates the map's events, scenarios, quests and backgrounds controllers on the first call of
 * userControllerInited, lets the base class do its set-up, then has events and quests take in the
 * user. Factories make two of them and the registry the other two, whose typed pointers are
 * borrowed from the owning members.
 */
#include "app/MapGameController.h"

#include <stdexcept>

#include "app/placeholders/PlaceholderBackgroundsController.h"
#include "app/placeholders/PlaceholderEventsController.h"
#include "core/registry/ControllerRegistry.h"
#include "map/MapControllerRegistry.h"

namespace wsp {

namespace {

// Gives a controller from the registry as the interface the map needs. A null controller fails the
// cast just as a wrong type does, and both end in a logic_error naming the key.
template <class I>
I* as(const std::unique_ptr<IBaseController>& controller, const char* key) {
    auto* typed = dynamic_cast<I*>(controller.get());
    if (typed == nullptr) throw std::logic_error(std::string("MapGameController: '") + key + "' is not the right controller");
    return typed;
}

} // namespace

MapGameController::MapGameController(IBaseController* parent, const ControllerRegistry& registry, Scheduler&,
                                     Factories factories)
    : PlaceholderGameController(parent, registry), _registry(registry), _factories(std::move(factories)) {
    // The two defaults are filled in separately, so a caller may inject one factory and leave the
    // other empty.
    if (!_factories.events) {
        _factories.events = [](IBaseController* p) { return std::make_unique<PlaceholderEventsController>(p); };
    }
    if (!_factories.backgrounds) {
        _factories.backgrounds = [](IBaseController* p) { return std::make_unique<PlaceholderBackgroundsController>(p); };
    }
}

void MapGameController::userControllerInited() {
    if (_mapInited) return;
    _mapInited = true;
    IBaseController* parent = baseController();
    _eventsController = _factories.events(parent);
    _scenarios = _registry.getController(MapControllerRegistry::CONTROLLER_SCENARIOS, parent);
    _scenariosController = as<IScenariosController>(_scenarios, MapControllerRegistry::CONTROLLER_SCENARIOS);
    _quests = _registry.getController(MapControllerRegistry::CONTROLLER_QUESTS, parent);
    _questsController = as<IQuestsController>(_quests, MapControllerRegistry::CONTROLLER_QUESTS);
    _backgroundsController = _factories.backgrounds(parent);
    PlaceholderGameController::userControllerInited();
    _eventsController->handleUserInit();
    _questsController->handleUserInit();
}

} // namespace wsp
