#pragma once

#include "board/BaseShapeSearcher.h"
#include "board/GamePrototypeConfig.h"

#include <array>
#include <cstdint>
#include <vector>

namespace wsp {

// L shapes, anchored at the corner with two chips on each arm. Orientations are tried right and down,
// up and right, left and down, left and up.
class L_shapeSearcher : public BaseShapeSearcher {
public:
    static constexpr std::array<Orientation, 4> ORIENTATIONS{{
        {{{{1, 0}, {2, 0}, {0, 1}, {0, 2}}}, 4, 0, 2, 0, 2},
        {{{{0, -1}, {0, -2}, {1, 0}, {2, 0}}}, 4, 0, 2, 2, 0},
        {{{{-1, 0}, {-2, 0}, {0, 1}, {0, 2}}}, 4, 2, 0, 0, 2},
        {{{{-1, 0}, {-2, 0}, {0, -1}, {0, -2}}}, 4, 2, 0, 2, 0},
    }};

    // Appends to result every shape of this kind anchored at index (column x, row y).
    static void find(const GamePrototypeConfig& config, const std::vector<uint32_t>& field, int32_t index, int32_t x,
                     int32_t y, std::vector<Shape>& result);
};

} // namespace wsp
