/*
 * Tests one anchor for the four T orientations and appends those whose chips all share its colour.
 */
#include "board/T_shapeSearcher.h"

namespace wsp {

void T_shapeSearcher::find(const GamePrototypeConfig& config, const std::vector<uint32_t>& field, int32_t index,
                           int32_t x, int32_t y, std::vector<Shape>& result)
{
    const uint32_t color = anchorColor(field, index);
    const int32_t w = config.FIELD_WIDTH_CELLS;
    const int32_t h = config.FIELD_HEIGHT_CELLS;
    // Every orientation reaches one cell each way, so one border test serves all four: width 9
    // allows columns 1 to 7.
    if (color == 0 || x < 1 || x > w - 2 || y < 1 || y > h - 2) {
        return;
    }
    // Must agree with ORIENTATIONS in offsets and order, or small and large boards would list
    // different shapes.
    static constexpr std::array<std::array<Offset, 4>, 4> orientations{{
        {{{-1, -1}, {0, -1}, {1, -1}, {0, 1}}}, // bar above
        {{{-1, 0}, {-1, -1}, {-1, 1}, {1, 0}}}, // bar left
        {{{0, -1}, {0, 1}, {-1, 1}, {1, 1}}},   // bar below
        {{{-1, 0}, {1, 0}, {1, -1}, {1, 1}}},   // bar right
    }};
    for (const auto& offsets : orientations) {
        appendIfShape(field, w, index, color, offsets, result);
    }
}

} // namespace wsp
