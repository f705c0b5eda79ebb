#pragma once

#include "board/BitwiseMasksThread.h"
#include "engine/BaseDestroyer.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace wsp::area {

// A roped chip or a walled cell: area blasts strike these first, so a layer they lose is shown
// before the chips around them go.
inline bool isProtected(ThreadedGameFieldLogicController& c, int32_t index)
{
    return BitwiseMasksThread::getChipBlockCounter(c.getChipByIndex(index)) > 0 ||
           BitwiseMasksThread::getCellBlockCount(c.getCellByIndex(index)) > 0;
}

inline void checkIndex(ThreadedGameFieldLogicController& c, int32_t index, const char* who)
{
    if (index < 0 || index >= static_cast<int32_t>(c.chips().size())) {
        throw std::out_of_range(std::string(who) + ": cell " + std::to_string(index) + " is off the board");
    }
}

// Sweeps the listed cells twice from the last to the first: protected cells on the first sweep,
// the rest on the second. timing(cell, isProtected) gives the hit's delay and additional delay and
// must not change anything.
//
// A hit always enters its cell in the pass's struck list, so a cell the pass has struck already
// (by this blast's first sweep, an earlier blast or the match itself) is passed over, as the hit
// would pass it over itself: in a chain of bombs most cells of a blast are.
template <typename Timing>
void sweep(ThreadedGameFieldLogicController& c, std::span<const int32_t> cells, Timing timing)
{
    BaseDestroyer& destroyer = c.baseDestroyer();
    const IndexList& struck = c.statesResult().destroyResults;
    for (std::size_t k = cells.size(); k-- > 0;) {
        if (isProtected(c, cells[k]) && !struck.contains(cells[k])) {
            const auto [delay, additional] = timing(cells[k], true);
            destroyer.destroy(cells[k], delay, additional);
        }
    }
    for (std::size_t k = cells.size(); k-- > 0;) {
        if (!struck.contains(cells[k])) {
            const auto [delay, additional] = timing(cells[k], false);
            destroyer.destroy(cells[k], delay, additional);
        }
    }
}

} // namespace wsp::area
