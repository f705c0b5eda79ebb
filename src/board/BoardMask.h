#pragma once

#include <bit>
#include <cstdint>

namespace wsp {

// One bit per board position, for boards of up to 128 positions: the match, shape and
// possible-move searches keep their tables as these and visit the set bits in position order.
__extension__ using BoardMask = unsigned __int128;

// Calls visit(position) for every set bit of mask, lowest position first.
template <class Visit>
inline void forEachPosition(BoardMask mask, Visit&& visit)
{
    for (uint64_t base = 0; base < 128; base += 64) {
        for (auto word = static_cast<uint64_t>(mask >> base); word != 0; word &= word - 1) {
            visit(static_cast<int32_t>(base + static_cast<uint64_t>(std::countr_zero(word))));
        }
    }
}

} // namespace wsp
