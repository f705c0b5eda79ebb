/*
 * Tests the four corner orientations one by one, in the order of the header's ORIENTATIONS table
 * but with the offsets written out here, so keep both in step.
 */
#include "board/L_shapeSearcher.h"

namespace wsp {

void L_shapeSearcher::find(const GamePrototypeConfig& config, const std::vector<uint32_t>& field, int32_t index,
                           int32_t x, int32_t y, std::vector<Shape>& result)
{
    const uint32_t color = anchorColor(field, index);
    if (color == 0) {
        return;
    }
    const int32_t w = config.FIELD_WIDTH_CELLS;
    const int32_t h = config.FIELD_HEIGHT_CELLS;
    // Bounds come first because appendIfShape gets no column: on a nine-wide board, index + 2 from
    // column 7 would land in the next row.
    if (x + 2 < w && y + 2 < h) {
        appendIfShape(field, w, index, color, std::array<Offset, 4>{{{1, 0}, {2, 0}, {0, 1}, {0, 2}}}, result);
    }
    if (x + 2 < w && y >= 2) {
        appendIfShape(field, w, index, color, std::array<Offset, 4>{{{0, -1}, {0, -2}, {1, 0}, {2, 0}}}, result);
    }
    if (x >= 2 && y + 2 < h) {
        appendIfShape(field, w, index, color, std::array<Offset, 4>{{{-1, 0}, {-2, 0}, {0, 1}, {0, 2}}}, result);
    }
    if (x >= 2 && y >= 2) {
        appendIfShape(field, w, index, color, std::array<Offset, 4>{{{-1, 0}, {-2, 0}, {0, -1}, {0, -2}}}, result);
    }
}

} // namespace wsp
