#pragma once

#include "engine/states/AbstractState.h"

#include <cstdint>
#include <vector>

namespace wsp {

// Settles the board after a destroy pass: chips fall straight down into empty cells, cross holes
// when there is a place to land below them and slide diagonally past obstacles, and generator
// cells create chips until their columns are full. Every move and new chip is written at the
// turn's animation clock, so the presentation animates them together.
//
// The straight pass and the diagonal pass alternate in a loop until a diagonal pass finds
// nothing, rather than one nested pass per slide, so a long settle never deepens the stack.
class FallState : public AbstractState {
public:
    explicit FallState(ThreadedGameFieldLogicController& controller);
    void run(int32_t) override;
    void exit() override;
    std::string getName() const override { return "FallState"; }

private:
    bool receiving(int32_t index, bool holesCount) const;
    bool fallReady(int32_t index) const;
    int32_t getNextHole(int32_t index, bool singleLine) const;
    void processHoles();
    // Fills m_candidates with the cells where the scan may act.
    void markCandidates();
    // The highest candidate at or below from, or -1.
    int32_t nextCandidate(int32_t from) const;
    // The scan's step at cell i; true when the cell is to be looked at again.
    bool fallAt(int32_t i);
    bool processFall();
    bool fallChip1(int32_t start, bool creation);
    void fallChip2(int32_t start, int32_t diagonal);
    // Appends the holes below hole and returns the cell the chip lands on, or -1 (path restored).
    int32_t processFallThrowVacuum(int32_t hole);

    std::vector<int32_t> _motionPath;
    std::vector<int32_t> _generatorQueues;
    // One bit per cell: chips, with the cells past the board set; and where the scan may act.
    std::vector<uint64_t> m_filled;
    std::vector<uint64_t> m_candidates;
    int32_t _fallCounter = 0;
    int32_t m_width = 0;
    int32_t m_area = 0;
};

} // namespace wsp
