#pragma once

#include "board/BaseShapeSearcher.h"
#include "board/GamePrototypeConfig.h"

#include <array>
#include <cstdint>
#include <vector>

namespace wsp {

// Lines of four, anchored at their left or top end; the row is tried first.
class I_4_shapeSearcher : public BaseShapeSearcher {
public:
    static constexpr std::array<Orientation, 2> ORIENTATIONS{{
        {{{{1, 0}, {2, 0}, {3, 0}}}, 3, 0, 3, 0, 0},
        {{{{0, 1}, {0, 2}, {0, 3}}}, 3, 0, 0, 0, 3},
    }};

    // Appends to result every shape of this kind anchored at index (column x, row y).
    static void find(const GamePrototypeConfig& config, const std::vector<uint32_t>& field, int32_t index, int32_t x,
                     int32_t y, std::vector<Shape>& result);
};

} // namespace wsp
