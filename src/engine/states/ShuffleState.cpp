/*
 * Tries random layouts of the plain chips until one offers a possible move, then writes that
 * layout to the board. Each attempt works on a copy and is judged by the same kind of search that
 * PossibleMovesState runs. _limit counts the attempts and also outlives the run: a value above
 * SHUFFLE_LIMIT means that shuffling has been given up.
 */
#include "engine/states/ShuffleState.h"

#include "board/BitwiseMasksThread.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"

namespace wsp {

namespace {

using BM = BitwiseMasksThread;

void clearPossibleMoves(StatesResultData& r)
{
    r.possibleMoves.clear();
    r.possibleGoalMoves.clear();
    for (auto& list : r.possibleMovesWithSpecChip) {
        list.clear();
    }
    for (auto& list : r.possibleMakeFiguresMatches) {
        list.clear();
    }
    for (auto& list : r.possibleSuperChipsMatches) {
        list.clear();
    }
}

} // namespace

ShuffleState::ShuffleState(ThreadedGameFieldLogicController& controller)
    : AbstractState(controller), m_searcher(controller.gamePrototypeConfig())
{
}

void ShuffleState::run(int32_t)
{
    ThreadedGameFieldLogicController* c = controller();
    if (!c) {
        return;
    }
    const int32_t limit = c->gamePrototypeConfig().SHUFFLE_LIMIT;
    // An earlier run gave up, so this one passes on without touching the board.
    if (_limit > limit) {
        next();
        return;
    }
    _limit = 0;
    m_movable.clear();
    const std::vector<uint32_t>& chips = c->chips();
    for (std::size_t i = 0; i < chips.size(); ++i) {
        if (chips[i] != 0 && BM::getChipSpecialType(chips[i]) == 0 && BM::getChipBlockCounter(chips[i]) == 0) {
            m_movable.push_back(static_cast<int32_t>(i));
        }
    }
    if (m_movable.size() < 3) {
        // Leaves the same mark as running out of attempts, so later runs stop at the check above.
        _limit = limit + 1;
        next();
        return;
    }
    // With a limit of 3, three layouts are tried; the fourth call only raises _limit to 4 and
    // fails, which ends the loop.
    while (!tryShuffle() && _limit <= limit) {
    }
    next();
}

bool ShuffleState::tryShuffle()
{
    ThreadedGameFieldLogicController& c = *controller();
    const GamePrototypeConfig& config = c.gamePrototypeConfig();
    StatesResultData& r = c.statesResult();
    if (++_limit > config.SHUFFLE_LIMIT) {
        return false;
    }
    const std::vector<uint32_t>& chips = c.chips();
    // A rejected layout leaves the real board as it was, and the next attempt starts from it
    // again.
    _new_field = chips;
    for (const int32_t i : m_movable) {
        _new_field[static_cast<std::size_t>(i)] = 0;
    }
    // Drawing empties this list, so m_movable itself has to stay whole for further attempts.
    _move_indexes = m_movable;
    m_drawn.clear();
    RandomSource& random = c.random();
    while (!_move_indexes.empty()) {
        m_drawn.push_back(random.take(_move_indexes));
    }
    _move_from_indexes_for_result.clear();
    _move_to_indexes_for_result.clear();
    for (std::size_t k = 0; k + 2 < m_drawn.size(); ++k) {
        _move_from_indexes_for_result.push_back(m_drawn[k]);
        _move_to_indexes_for_result.push_back(m_drawn[k + 1]);
        _new_field[static_cast<std::size_t>(m_drawn[k + 1])] = chips[static_cast<std::size_t>(m_drawn[k])];
    }
    // The check below relies on the lists holding this layout's moves only. After a success they
    // stay in the record.
    clearPossibleMoves(r);
    m_searcher.find(c.cells(), _new_field, r, c.goalsColors(), c.noSwaps());
    if (r.possibleMoves.empty()) {
        return false;
    }
    // The shuffle begins one swap time after the current clock: with 0.3 and a shuffle time of 1,
    // it starts at 0.3 and the clock ends at 1.3.
    r.animationDelay += config.SWAP_ANIMATION_TIME;
    c.shuffleBoard(_move_from_indexes_for_result, _move_to_indexes_for_result, r.animationDelay);
    c.host().write(GameFieldThreadProtocol::COMMAND_SOUND, GameFieldThreadProtocol::SOUND_FUNCTION_PLAY_SOUND,
                          r.animationDelay, "shuffle", 1, 1, true);
    r.animationDelay += config.SHUFFLE_ANIMATION_TIME;
    r.additionalAnimationDelay = config.SHUFFLE_ANIMATION_TIME;
    return true;
}

void ShuffleState::destroy()
{
    _move_indexes.clear();
    _new_field.clear();
    _move_from_indexes_for_result.clear();
    _move_to_indexes_for_result.clear();
    AbstractState::destroy();
}

} // namespace wsp
