/*
 * Records the end of a level according to its reason, and leaves saving to onProcessEnd, which
 * processEndGame does not call itself.
 */
#include "level/EndGameProcessorBase.h"

#include "core/IStatisticController.h"
#include "data/UserData.h"
#include "data/server/IServerController.h"
#include "data/user/IUserController.h"

namespace wsp {

void EndGameProcessorBase::processEndGame() {
    if (_s.user == nullptr) return;
    const CurrentGameData& game = _s.user->m_currentGame();
    const std::string reason = game.endGameReason().value_or("");
    // A missing reason was turned into an empty string above, so it leaves here like any unlisted
    // one, with nothing recorded.
    if (reason != "win" && reason != "exit" && reason != "refuseBuyMoves") return;
    if (game.turns_PurchasingCounter() > 0 && _s.clock != nullptr) {
        _s.user->setLastTurnsPurchaseDate(modelKey(), _s.clock->serverTime());
    }
    if (_s.statistics != nullptr) _s.statistics->sendLevelFinishEvent();
}

void EndGameProcessorBase::onProcessEnd() {
    if (_s.userController != nullptr) _s.userController->saveUser();
}

} // namespace wsp
