/*
 * Switches the components around the game screen when it appears or goes, and reports an end
 * reason outside the four known ones. componentHide() does its component work first and checks the
 * reason last, so a report cannot interrupt the switch.
 */
#include "map/quests/GameComponentLogicBrancher.h"

#include <stdexcept>
#include <string>

#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "data/UserData.h"
#include "map/CustomComponentNames.h"
#include "platform/anim/Scheduler.h"

namespace wsp {

namespace {
constexpr char GAME_SETTINGS[] = "component_game_settings";
constexpr char BACKGROUND[] = "component_background";
constexpr char GAMESCENE_LOCKER[] = "gamescene";
} // namespace

void GameComponentLogicBrancher::componentShow() {
    if (_s.componentManager == nullptr) return;
    _s.componentManager->show(GAME_SETTINGS);
    _s.componentManager->show(BACKGROUND);
}

void GameComponentLogicBrancher::componentHide() {
    const CurrentGameData* game = _s.user != nullptr ? &_s.user->m_currentGame() : nullptr;
    if (_s.componentManager != nullptr) {
        // With no user there is no game to replay, so the map is shown and the lock released.
        if (game == nullptr || !game->willPlayFurther()) {
            _s.componentManager->queueManager.setLocker(controllerKey(), GAMESCENE_LOCKER, false);
            _s.componentManager->show(CustomComponentNames::MAP_TRAVEL_COMPONENT);
        }
        _s.componentManager->hide(GAME_SETTINGS);
        _s.componentManager->hide(BACKGROUND);
    }
    const std::string reason = game != nullptr ? game->endGameReason().value_or("") : std::string();
    // A missing reason reads as an empty string and is reported too.
    if (reason != "win" && reason != "refuseBuyMoves" && reason != "noMoves" && reason != "exit") {
        report(std::make_exception_ptr(std::logic_error(UNHANDLED_REASON + reason)));
    }
}

// Tries the reportError function first, then the scheduler, and falls back to a log line.
void GameComponentLogicBrancher::report(std::exception_ptr error) {
    if (_s.reportError) {
        _s.reportError(std::move(error));
        return;
    }
    if (_s.scheduler == nullptr) {
        log(*this, "an error with nowhere to report it");
        return;
    }
    // The lambda holds its own copy of the exception pointer and nothing of this object, so the
    // exception lives until it is rethrown.
    _s.scheduler->delayCall(0.0, [error] { std::rethrow_exception(error); });
}

} // namespace wsp
