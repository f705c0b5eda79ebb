/*
 * Extends the base game screen with end-of-level processing and a delayed close after a win.
 */
#include "app/placeholders/PlaceholderMapGameComponentController.h"

#include "data/UserData.h"
#include "level/IEndGameProcessor.h"

namespace wsp {

void PlaceholderMapGameComponentController::tryEndGame() {
    GameComponentController::tryEndGame();
    if (_s.level.user == nullptr || !_s.level.user->m_currentGame().endGameReason()) return;
    if (endGameProcessor) endGameProcessor->processEndGame();
}

// A duration of 1 closes the game after 2.5 + 2 = 4.5 seconds; _ended keeps a repeated call from
// scheduling a second close.
void PlaceholderMapGameComponentController::onMagicTimeProcess(double duration) {
    if (_ended) return;
    _ended = true;
    doDelay([this] { closeGame(); }, WIN_FADE_START + duration * 2);
}

} // namespace wsp
