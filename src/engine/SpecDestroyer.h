#pragma once

#include "board/IndexList.h"

#include <cstdint>
#include <vector>

namespace wsp {

class ThreadedGameFieldLogicController;

// Fires one queued special chip by its special type through its blast, each cell at most once
// between two runs of the matcher. A finale's chain fires dozens of bombs, each asking whether its
// cell has fired already, so the fired cells are an IndexList.
class SpecDestroyer {
public:
    explicit SpecDestroyer(ThreadedGameFieldLogicController& controller) : m_controller(&controller) {}

    // data: the chip word the cell held when it was hit; prevDelay: when the detonation starts.
    void destroy(int32_t index, uint32_t data, double prevDelay, double additionalDelay);
    // Run by the matcher, so a cell can fire again in the next pass.
    void clearProcessed() { _specChipsProcessed.clear(); }
    void dispose() { _specChipsProcessed.clear(); }
    // Room for a board of this many positions, so a level's first detonations grow nothing.
    void prepare(std::size_t positions) { _specChipsProcessed.reserve(positions); }
    const std::vector<int32_t>& specChipsProcessed() const { return _specChipsProcessed.entries(); }

private:
    ThreadedGameFieldLogicController* m_controller;
    IndexList _specChipsProcessed;
};

} // namespace wsp
