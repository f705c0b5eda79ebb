#pragma once

#include "board/BaseStatesResultData.h"
#include "board/Shape.h"

#include <cstdint>
#include <vector>

namespace wsp {

// The scratch record of one turn: the matched positions and the special-chip shapes found among
// them. reset() empties the lists but keeps their storage, so a turn allocates nothing once warm.
class StatesResultData : public BaseStatesResultData {
public:
    void reset()
    {
        matchResults.clear();
        shapesIndexes.clear();
        shapesCounter = 0;
        I_5_shapes.clear();
        T_shapes.clear();
        L_shapes.clear();
        PLUS_shapes.clear();
        I_4_shapes.clear();
        CUBE_shapes.clear();
    }

    std::vector<int32_t> matchResults;
    std::vector<int32_t> shapesIndexes;
    int32_t shapesCounter = 0;
    std::vector<Shape> I_5_shapes;
    std::vector<Shape> T_shapes;
    std::vector<Shape> L_shapes;
    std::vector<Shape> PLUS_shapes;
    std::vector<Shape> I_4_shapes;
    std::vector<Shape> CUBE_shapes;
    // The two positions of the player's swap, -1 when there is none.
    int32_t startCell = -1;
    int32_t endCell = -1;
};

} // namespace wsp
