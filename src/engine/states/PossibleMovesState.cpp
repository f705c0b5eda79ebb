/*
 * Rebuilds the turn record's move lists for the current board. They are emptied before the search
 * so that no swap found on an earlier board is left in them; ShuffleState does the same before its
 * own searches.
 */
#include "engine/states/PossibleMovesState.h"

#include "engine/ThreadedGameFieldLogicController.h"

namespace wsp {

void PossibleMovesState::run(int32_t)
{
    ThreadedGameFieldLogicController* c = controller();
    if (!c) {
        return;
    }
    StatesResultData& result = c->statesResult();
    result.possibleMoves.clear();
    result.possibleGoalMoves.clear();
    for (auto& list : result.possibleMovesWithSpecChip) {
        list.clear();
    }
    for (auto& list : result.possibleMakeFiguresMatches) {
        list.clear();
    }
    for (auto& list : result.possibleSuperChipsMatches) {
        list.clear();
    }
    m_searcher.find(c->cells(), c->chips(), result, c->goalsColors(), c->noSwaps());
    next();
}

} // namespace wsp
