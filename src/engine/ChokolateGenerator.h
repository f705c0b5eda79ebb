#pragma once

#include <array>
#include <cstdint>
#include <utility>

namespace wsp {

class ThreadedGameFieldLogicController;

// Turns one neighbour of a chocolate source into chocolate. The neighbours are tried left, right,
// up, down; the first that holds a coloured chip nobody still needs (no open goal counts it, no
// creature, box, bed, bouquet or countdown bomb) on a bare cell (no glass, layers or water) is
// taken. The chip goes without being collected, so chocolate never feeds a goal.
class ChokolateGenerator {
public:
    // Neighbour offsets as (column, row): left, right, up, down.
    static constexpr std::array<std::pair<int32_t, int32_t>, 4> GENERATOR_INDEXES{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

    // The cell that turned into chocolate, or -1 when no neighbour of index qualifies.
    int32_t generate(int32_t index, ThreadedGameFieldLogicController& controller) const;
};

} // namespace wsp
