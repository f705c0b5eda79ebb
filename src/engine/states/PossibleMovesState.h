#pragma once

#include "board/PossibleMovesSearcher.h"
#include "engine/states/AbstractState.h"

namespace wsp {

// Lists every swap of the board that would do something, before every wait for input; an empty
// list sends the turn to the shuffle.
class PossibleMovesState : public AbstractState {
public:
    PossibleMovesState(ThreadedGameFieldLogicController& controller, const GamePrototypeConfig& config)
        : AbstractState(controller), m_searcher(config)
    {
    }
    void run(int32_t) override;
    std::string getName() const override { return "PossibleMovesState"; }

private:
    PossibleMovesSearcher m_searcher;
};

} // namespace wsp
