#pragma once

#include "board/BaseShapeSearcher.h"
#include "board/GamePrototypeConfig.h"

#include <array>
#include <cstdint>
#include <vector>

namespace wsp {

// T shapes, anchored at the middle of the two-chip stem, next to the middle of the three-chip bar.
// Bars are tried above, left, below, right.
class T_shapeSearcher : public BaseShapeSearcher {
public:
    static constexpr std::array<Orientation, 4> ORIENTATIONS{{
        {{{{-1, -1}, {0, -1}, {1, -1}, {0, 1}}}, 4, 1, 1, 1, 1}, // bar above
        {{{{-1, 0}, {-1, -1}, {-1, 1}, {1, 0}}}, 4, 1, 1, 1, 1}, // bar left
        {{{{0, -1}, {0, 1}, {-1, 1}, {1, 1}}}, 4, 1, 1, 1, 1},   // bar below
        {{{{-1, 0}, {1, 0}, {1, -1}, {1, 1}}}, 4, 1, 1, 1, 1},   // bar right
    }};

    // Appends to result every shape of this kind anchored at index (column x, row y).
    static void find(const GamePrototypeConfig& config, const std::vector<uint32_t>& field, int32_t index, int32_t x,
                     int32_t y, std::vector<Shape>& result);
};

} // namespace wsp
