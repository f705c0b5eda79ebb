/*
 * Looks for a one-coloured square whose top-left chip is the given anchor.
 */
#include "board/CUBE_shapeSearcher.h"

namespace wsp {

void CUBE_shapeSearcher::find(const GamePrototypeConfig& config, const std::vector<uint32_t>& field, int32_t index,
                              int32_t x, int32_t y, std::vector<Shape>& result)
{
    const uint32_t color = anchorColor(field, index);
    const int32_t w = config.FIELD_WIDTH_CELLS;
    // With width 9, index 8 (x = 8) would otherwise take index 9, in the next row, as its right
    // neighbour.
    if (color == 0 || x + 1 >= w || y + 1 >= config.FIELD_HEIGHT_CELLS) {
        return;
    }
    appendIfShape(field, w, index, color, std::array<Offset, 3>{{{1, 0}, {0, 1}, {1, 1}}}, result);
}

} // namespace wsp
