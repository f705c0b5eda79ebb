/*
 * Passes this class's ORIENTATIONS table to findOrientations, so changing the shapes searched
 * means editing the table.
 */
#include "board/I_4_shapeSearcher.h"

namespace wsp {

void I_4_shapeSearcher::find(const GamePrototypeConfig& config, const std::vector<uint32_t>& field, int32_t index,
                             int32_t x, int32_t y, std::vector<Shape>& result)
{
    findOrientations(config, field, index, x, y, ORIENTATIONS, result);
}

} // namespace wsp
