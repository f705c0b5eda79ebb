/*
 * Bridges the map's windows and the shared level start. Asking for a level opens the boosters
 * window with the level's ident and restart mode; its play callback runs onPreGameWindowEnd.
 * Opening the game hides the map's windows before the base class takes over.
 */
#include "map/quests/StartLevelControllerMapPlatform.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "map/CustomComponentNames.h"
#include "platform/anim/Scheduler.h"

namespace wsp {

void StartLevelControllerMapPlatform::showPreGameWindows() {
    ComponentManager* manager = _s.app != nullptr ? _s.app->componentManager : nullptr;
    if (manager == nullptr) return;
    // Counted only once a manager is known to exist, so the early return leaves the count
    // untouched.
    _preGameWindowsCount += 1;
    Value params = Value::object({{"levelIdent", _startingLevelIdent}, {"restartMode", _restartMode}});
    params.set("playCallback", Value::Callable([this](const Value::Array&) {
                   onPreGameWindowEnd();
                   return Value();
               }));
    manager->show(CustomComponentNames::COMPONENT_START_BOOSTERS, std::move(params));
}

void StartLevelControllerMapPlatform::openGame() {
    ComponentManager* manager = _s.app != nullptr ? _s.app->componentManager : nullptr;
    if (manager != nullptr) {
        if (_s.app->scheduler != nullptr) {
            // The delayed lambda holds the manager pointer, not this; the controller serves only
            // as the call's key.
            _s.app->scheduler->delayCall(Scheduler::CallKey(this), HIDE_MAP_DELAY,
                                         [manager] { manager->hide(CustomComponentNames::MAP_TRAVEL_COMPONENT); });
        }
        manager->hide(CustomComponentNames::COMPONENT_MORE_STARS);
        manager->hide(CustomComponentNames::COMPONENT_STARS);
        manager->hide(CustomComponentNames::COMPONENT_EVENTS_PANEL);
        if (manager->isOpened(CustomComponentNames::COMPONENT_WHEEL_OF_FORTUNE)) {
            manager->hide(CustomComponentNames::COMPONENT_WHEEL_OF_FORTUNE);
        }
    }
    // Runs even without a manager, when there are no windows to hide.
    StartLevelController::openGame();
}

} // namespace wsp
