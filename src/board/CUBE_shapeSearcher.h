#pragma once

#include "board/BaseShapeSearcher.h"
#include "board/GamePrototypeConfig.h"

#include <array>
#include <cstdint>
#include <vector>

namespace wsp {

// 2 x 2 squares, anchored at the top-left chip.
class CUBE_shapeSearcher : public BaseShapeSearcher {
public:
    static constexpr std::array<Orientation, 1> ORIENTATIONS{{
        {{{{1, 0}, {0, 1}, {1, 1}}}, 3, 0, 1, 0, 1},
    }};

    // Appends to result every shape of this kind anchored at index (column x, row y).
    static void find(const GamePrototypeConfig& config, const std::vector<uint32_t>& field, int32_t index, int32_t x,
                     int32_t y, std::vector<Shape>& result);
};

} // namespace wsp
