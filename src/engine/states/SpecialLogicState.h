#pragma once

#include "engine/ChokolateGenerator.h"
#include "engine/states/AbstractState.h"

#include <cstdint>
#include <vector>

namespace wsp {

// The end of a turn, once the board has settled: dragons step the way they face, woken frogs climb,
// frogs, nuts and snakes that reach their way out leave, coloured countdown bombs count down and
// chocolate spreads by one cell.
//
// Only the first run of a move does all of it. When the exits of that run keep the turn going, the
// state runs again in the same move and then only moves the frogs and lets chips out, so a dragon
// steps, a bomb counts and chocolate spreads at most once per move. A booster turn never moves
// dragons, counts bombs or spreads chocolate.
//
// The chocolate list and the water, fluff and bed counts that the goals read are kept on the
// controller next to the board they describe; releasing the level clears them here.
//
// A countdown bomb counting down from 1 or less expires: its 5-bit counter never goes below 0.
//
// The working lists are members, emptied and refilled by every run, so a run allocates nothing once
// they have grown.
class SpecialLogicState : public AbstractState {
public:
    enum Direction : uint32_t { UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3 };

    explicit SpecialLogicState(ThreadedGameFieldLogicController& controller) : AbstractState(controller) {}

    void run(int32_t currentMove) override;
    void destroy() override;
    std::string getName() const override { return "SpecialLogicState"; }

    // The turn number of the last run, 0 before the first; the destroy pass wakes frogs silently
    // while it equals the current turn.
    int32_t currentMove() const { return _currentMove; }

    // Chocolate cells of this run not yet tried as spread sources, and the generators likewise.
    std::vector<int32_t> chokolate_clone;
    std::vector<int32_t> chokolateGenerators_clone;
    // Dragons of this run that wait behind another dragon.
    std::vector<int32_t> pausedDragons;
    std::vector<int32_t> indexesForRemoveFromPausedDragons;

private:
    // One step of a dragon or frog from base; true when it stepped or left the board.
    bool findNextCell(int32_t base, uint32_t direction, uint32_t type);
    // The mover at base leaves the board; target is the frog's exit or its own cell.
    void escapeChip(int32_t base, int32_t target, uint32_t type);
    void checkAllField(bool dropDownChipMode);
    void processPausedDragons();
    void spreadChocolate();
    // The neighbour of index in the direction, -1 off the board.
    int32_t neighbour(int32_t index, uint32_t direction) const;

    ChokolateGenerator m_generator;
    int32_t _currentMove = 0;
};

} // namespace wsp
