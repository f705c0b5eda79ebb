#include "board/I_4_shapeSearcher.h"

namespace wsp {

void I_4_shapeSearcher::find(const GamePrototypeConfig& config, const std::vector<uint32_t>& field, int32_t index,
                             int32_t x, int32_t y, std::vector<Shape>& result)
{
    const uint32_t color = anchorColor(field, index);
    if (color == 0) {
        return;
    }
    const int32_t w = config.FIELD_WIDTH_CELLS;
    if (x + 3 < w) {
        appendIfShape(field, w, index, color, std::array<Offset, 3>{{{1, 0}, {2, 0}, {3, 0}}}, result);
    }
    if (y + 3 < config.FIELD_HEIGHT_CELLS) {
        appendIfShape(field, w, index, color, std::array<Offset, 3>{{{0, 1}, {0, 2}, {0, 3}}}, result);
    }
}

} // namespace wsp
