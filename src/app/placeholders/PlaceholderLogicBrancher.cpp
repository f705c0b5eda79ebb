/*
 * Opens and closes the components that accompany the game screen, and decides on hide whether the
 * map returns. Without a manager both calls do nothing.
 */
#include "app/placeholders/PlaceholderLogicBrancher.h"

#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "data/UserData.h"

namespace wsp {

void PlaceholderLogicBrancher::componentShow() {
    if (_manager == nullptr) return;
    _manager->show("component_game_settings");
    _manager->show("component_background");
}

void PlaceholderLogicBrancher::componentHide() {
    if (_manager == nullptr) return;
    const CurrentGameData* game = _user != nullptr ? &_user->m_currentGame() : nullptr;
    // Missing user data counts as not playing on, so the map still comes back. The locker is
    // released before the map is shown.
    if (game == nullptr || !game->willPlayFurther()) {
        _manager->queueManager.setLocker(controllerKey(), "gamescene", false);
        _manager->show("component_map_travel");
    }
    _manager->hide("component_game_settings");
    _manager->hide("component_background");
    const std::string reason = game != nullptr ? game->endGameReason().value_or("") : "";
    // An empty reason is left out of the log.
    if (!reason.empty() && reason != "win" && reason != "refuseBuyMoves" && reason != "noMoves" && reason != "exit") {
        log(*this, "not handled game stop reason " + reason);
    }
}

} // namespace wsp
