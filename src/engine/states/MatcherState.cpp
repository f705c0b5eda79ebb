/*
 * Gathers everything one pass will destroy into the turn's record, then lets the matched cells act
 * on their neighbours. The order matters: the pair rules may change the board that both searches
 * read, and the neighbour step needs the finished match list.
 */
#include "engine/states/MatcherState.h"

#include "board/BitwiseMasksThread.h"
#include "engine/NeighboardsDestroyer.h"
#include "engine/SpecDestroyer.h"
#include "engine/Swap2specialChips.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <algorithm>

namespace wsp {

MatcherState::MatcherState(ThreadedGameFieldLogicController& controller)
    : AbstractState(controller), m_matchSearcher(controller.gamePrototypeConfig())
{
}

void MatcherState::run(int32_t)
{
    ThreadedGameFieldLogicController* c = controller();
    if (!c) {
        return;
    }
    StatesResultData& r = c->statesResult();
    c->specDestroyer().clearProcessed();
    if (r.startCell >= 0 && r.endCell >= 0) {
        c->swap2specialChips().swapChips();
    }
    m_matchSearcher.find(c->chips(), r.matchResults);
    c->shapeSearcher().find(c->chips(), r);
    NeighboardsDestroyer& neighbours = c->neighboardsDestroyer();
    neighbours.clearProcessed();
    double extra = 0;
    // The size is read anew each round and cells are fetched by index, so the loop also covers
    // entries added while it runs.
    for (std::size_t i = 0; i < r.matchResults.size(); ++i) {
        const int32_t cell = r.matchResults[i];
        extra = std::max(extra, neighbours.processNeighboards(cell, r.animationDelay,
                                                              BitwiseMasksThread::getChipColor(c->getChipByIndex(cell))));
    }
    // Neighbour effects overlap: delays of 0.2 and 0.5 hold the clock back by 0.5, not 0.7.
    r.animationDelay += extra;
    next();
}

void MatcherState::destroy()
{
    if (ThreadedGameFieldLogicController* c = controller()) {
        c->shapeSearcher().destroy();
    }
    AbstractState::destroy();
}

} // namespace wsp
