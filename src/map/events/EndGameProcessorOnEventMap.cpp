/*
 * Runs the base step first, then reads the end reason from the current game and takes one of three
 * branches; a reason outside them goes straight on to onProcessEnd. Screens are reached through
 * the application's component manager and events through the events controller, and a missing one
 * skips just its own steps. Without a user the method returns before the base step and before
 * onProcessEnd.
 */
#include "map/events/EndGameProcessorOnEventMap.h"

#include <memory>
#include <string>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/components/BaseComponentController.h"
#include "core/components/ComponentManager.h"
#include "level/IGameScreenController.h"
#include "level/LevelClassNames.h"
#include "map/IEventsController.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventData.h"

namespace wsp {

namespace {

constexpr char COMPONENT_MAP_TRAVEL[] = "component_map_travel";
constexpr char COMPONENT_GET_MOVES[] = "component_get_moves_2";
constexpr char COMPONENT_END_LEVEL_MESSAGE[] = "component_end_level_message";
constexpr char COMPONENT_GAME_SETTINGS[] = "component_game_settings";
constexpr char COMPONENT_CHARACTER_ABOVE_WINDOW[] = "component_character_above_window";

} // namespace

void EndGameProcessorOnEventMap::processEndGame() {
    // The cast gives null for a profile of another class; a win then finds no entered event and
    // pays the explosions alone.
    if (_e.user == nullptr) _e.user = dynamic_cast<MapModuleUserData*>(_s.user);
    if (_s.user == nullptr) return;
    // The platform's level-finish record and moves-purchase date.
    EndGameProcessorBase::processEndGame();
    CurrentGameData& game = _s.user->m_currentGame();
    const std::string reason = game.endGameReason().value_or("");
    ComponentManager* manager = _s.app != nullptr ? _s.app->componentManager : nullptr;
    // A win pays the stage's cash; giving up goes back to the map; out of moves offers moves.
    if (reason == "win") {
        const std::shared_ptr<EventData> entered = _e.user != nullptr ? _e.user->enteredMapEvent : nullptr;
        std::int32_t cash = 0;
        if (entered && _e.events != nullptr) {
            // Worked out before handleLevelEnd below, because that call moves the events on.
            cash = _e.events->calcCashForEventLevel(*entered, game.levelIdent().value_or(""));
        } else {
            log(*this, "an event-map win without an entered event pays no stage cash");
        }
        // Stage cash of 50 with 7 explosions gives 57, both recorded as the reward and added to
        // the balance; a replayed stage with 0 still pays the 7.
        cash += game.magicTimeExplosionsCount();
        game.m_cashReward(modelKey(), cash);
        _s.user->increaseCash(modelKey(), cash, true);
        if (_e.events != nullptr) _e.events->handleLevelEnd();
    } else if (reason == "refuseBuyMoves" || reason == "exit") {
        if (manager != nullptr) manager->hide(COMPONENT_CHARACTER_ABOVE_WINDOW);
        if (_e.events != nullptr) _e.events->handleLevelEnd();
        if (manager != nullptr) {
            if (auto* screen = dynamic_cast<IGameScreenController*>(manager->takeController(LevelClassNames::COMPONENT_GAME).get())) {
                screen->closeGame();
            }
            manager->show(COMPONENT_MAP_TRAVEL);
        }
    } else if (reason == "noMoves") {
        // handleLevelEnd is not called here, as the level stays undecided while moves are on
        // offer; a refusal has its own reason above.
        if (manager != nullptr) {
            manager->hide(COMPONENT_END_LEVEL_MESSAGE);
            manager->hide(COMPONENT_GAME_SETTINGS);
            manager->show(COMPONENT_GET_MOVES);
        }
    }
    // The profile is saved whatever the end.
    onProcessEnd();
}

} // namespace wsp
