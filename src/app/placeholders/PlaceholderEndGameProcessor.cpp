/*
 * Carries out what follows the end of a level, chosen by the end reason stored in the user's
 * current game. A win changes the level collection, running out of moves opens a window, and a
 * loss changes the lives and either restarts the level or leaves it. The closing step
 * onProcessEnd() comes last whatever the reason, after the data has been changed.
 */
#include "app/placeholders/PlaceholderEndGameProcessor.h"

#include "core/ApplicationServices.h"
#include "core/components/BaseComponentController.h"
#include "core/components/ComponentManager.h"
#include "data/GameData.h"
#include "data/ILevelPrototypeCollection.h"
#include "data/UserData.h"
#include "data/UserLevelData.h"
#include "data/user/IUserController.h"
#include "level/GameController.h"
#include "level/IGameScreenController.h"
#include "level/LevelClassNames.h"
#include "level/StartLevelController.h"

namespace wsp {

void PlaceholderEndGameProcessor::processEndGame() {
    EndGameProcessorBase::processEndGame();
    const std::string reason = _s.user != nullptr ? _s.user->m_currentGame().endGameReason().value_or("") : "";
    ComponentManager* manager = _s.app != nullptr ? _s.app->componentManager : nullptr;
    if (reason == "win") {
        win();
    } else if (reason == "noMoves") {
        if (manager != nullptr) manager->show("component_get_moves_2");
    } else if (reason == "exit" || reason == "refuseBuyMoves") {
        lose();
    }
    onProcessEnd();
}

// Only a level still on the uncompleted list counts. Winning an already completed level again
// returns early, so it neither completes twice nor opens another level.
void PlaceholderEndGameProcessor::win() {
    if (_s.user == nullptr) return;
    const std::string ident = _s.user->m_currentGame().levelIdent().value_or("");
    UserLevelCollectionData& levels = _s.user->getLevelsCollection();
    if (levels.indexOfUncompletedLevelByIdent(ident) < 0) return;
    levels.removeUncompletedLevelByIdent(ident);
    const std::optional<std::string> next =
        _s.game != nullptr ? _s.game->getLevelPrototypesCollection().getNextIdent(ident) : std::nullopt;
    // The chain may end here, or the next level may already have a record, which must not be
    // replaced or doubled.
    if (!next || levels.getByIdent(*next) != nullptr) return;
    // A newly opened level needs both a record, starting at zero attempts, and an entry on the
    // uncompleted list, which the check above relies on at its own win.
    auto record = std::make_shared<UserLevelData>();
    record->readExternal(Value::object({{"ident", *next}, {"attempts", 0}}));
    levels.push(std::move(record));
    levels.pushUncompletedLevelIdent(*next);
}

void PlaceholderEndGameProcessor::lose() {
    if (_s.user == nullptr) return;
    const CurrentGameData& game = _s.user->m_currentGame();
    // The test for a positive count keeps the decrement from taking the lives below zero.
    if (!game.m_startedWithUnlim() && _s.user->getLives().getValue() > 0) {
        _s.user->getLives().increment(modelKey(), -1);
        if (_s.userController != nullptr) _s.userController->checkLives();
    }
    StartLevelController* start = _s.gameController != nullptr ? _s.gameController->startLevelController() : nullptr;
    // The count is read again after the decrement: starting from 2 lives leaves 1 and restarts the
    // level, while starting from 1 leaves 0 and goes on to the get-lives window.
    if (_s.user->getLives().getValue() > 0 && start != nullptr) {
        start->restartLevel();
        return;
    }
    ComponentManager* manager = _s.app != nullptr ? _s.app->componentManager : nullptr;
    if (manager == nullptr) return;
    manager->show("component_get_lives");
    if (auto* screen = dynamic_cast<IGameScreenController*>(manager->takeController(LevelClassNames::COMPONENT_GAME).get())) {
        screen->closeGame();
    }
}

} // namespace wsp
