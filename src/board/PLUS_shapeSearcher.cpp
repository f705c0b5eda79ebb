/*
 * Looks for a plus centred on index, whose four arms are the orthogonal neighbours.
 */
#include "board/PLUS_shapeSearcher.h"

namespace wsp {

void PLUS_shapeSearcher::find(const GamePrototypeConfig& config, const std::vector<uint32_t>& field, int32_t index,
                              int32_t x, int32_t y, std::vector<Shape>& result)
{
    const uint32_t color = anchorColor(field, index);
    const int32_t w = config.FIELD_WIDTH_CELLS;
    // The centre needs a neighbour on every side, so nine columns allow x from 1 to 7 and two
    // allow none.
    if (color == 0 || x < 1 || x > w - 2 || y < 1 || y > config.FIELD_HEIGHT_CELLS - 2) {
        return;
    }
    appendIfShape(field, w, index, color, std::array<Offset, 4>{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}}, result);
}

} // namespace wsp
