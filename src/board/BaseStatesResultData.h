#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace wsp {

// The hint lists of one turn, filled by the possible-move search. possibleMoves is a flat list of
// groups (mover, target, the cells the swap joins, -1); every other list holds offsets of group
// starts in it. The lists are made with the record and never replaced, and the record's reset does
// not empty them: the states that call the search do, right before it.
class BaseStatesResultData {
public:
    virtual ~BaseStatesResultData() = default;

    std::vector<int32_t> possibleMoves;
    std::vector<int32_t> possibleGoalMoves;
    // 0: cross bomb and bombs (types 1-4), 1: linear bomb (6), 2: owl (5).
    std::array<std::vector<int32_t>, 3> possibleMovesWithSpecChip;
    // 0: two colour bombs, 1: colour bomb with type 2, 5 or 6, 2: types 2 and 6,
    // 3: any other special pair and a colour bomb with a coloured neighbour.
    std::array<std::vector<int32_t>, 4> possibleSuperChipsMatches;
    // 0: five in a line, 1: T or L, 2: square, 3: four in a line.
    std::array<std::vector<int32_t>, 4> possibleMakeFiguresMatches;
};

} // namespace wsp
