#pragma once

#include "board/MatchSearcher.h"
#include "engine/states/AbstractState.h"

namespace wsp {

// Finds the matches and shapes of the board and hits the obstacles beside matched chips; finding
// nothing sends the turn to the returner. Right after a player's swap the special pair rules run
// first, so a pair of special chips combines before the board is searched.
class MatcherState : public AbstractState {
public:
    explicit MatcherState(ThreadedGameFieldLogicController& controller);
    void run(int32_t) override;
    void destroy() override;
    std::string getName() const override { return "MatcherState"; }

private:
    MatchSearcher m_matchSearcher;
};

} // namespace wsp
