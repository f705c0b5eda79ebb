#pragma once

#include "board/PossibleMovesSearcher.h"
#include "engine/states/AbstractState.h"

#include <cstdint>
#include <vector>

namespace wsp {

// Rearranges the plain chips of a board without possible moves until the new arrangement has a
// possible move, trying at most the shuffle limit of times. A try is tested on a position that
// leaves the first and last drawn cells empty, so any move it finds is also a move on the
// shuffled board.
//
// Fewer than three movable chips make no pair to shuffle, and a try could never find a move the
// board lacks: such a shuffle fails at once instead of searching, so the level ends.
class ShuffleState : public AbstractState {
public:
    explicit ShuffleState(ThreadedGameFieldLogicController& controller);
    void run(int32_t) override;
    void destroy() override;
    std::string getName() const override { return "ShuffleState"; }

    // Above the shuffle limit once a shuffle has run out of tries; the state machine reads it.
    int32_t limit() const { return _limit; }

private:
    bool tryShuffle();

    PossibleMovesSearcher m_searcher;
    int32_t _limit = 0;
    std::vector<int32_t> _move_indexes;
    std::vector<int32_t> m_movable;
    std::vector<uint32_t> _new_field;
    std::vector<int32_t> _move_from_indexes_for_result;
    std::vector<int32_t> _move_to_indexes_for_result;
    std::vector<int32_t> m_drawn;
};

} // namespace wsp
