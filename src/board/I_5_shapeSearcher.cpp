/*
 * Holds no geometry itself: findOrientations gets the ORIENTATIONS table and the caller's result
 * list to append to.
 */
#include "board/I_5_shapeSearcher.h"

namespace wsp {

void I_5_shapeSearcher::find(const GamePrototypeConfig& config, const std::vector<uint32_t>& field, int32_t index,
                             int32_t x, int32_t y, std::vector<Shape>& result)
{
    findOrientations(config, field, index, x, y, ORIENTATIONS, result);
}

} // namespace wsp
