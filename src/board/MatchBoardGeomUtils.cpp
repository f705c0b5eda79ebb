/*
 * Maps board-local pixels to board positions and refills the reusable neighbour list.
 */
#include "board/MatchBoardGeomUtils.h"

#include <cassert>

namespace wsp {

MatchBoardGeomUtils::MatchBoardGeomUtils(const GamePrototypeConfig& config) : m_config(&config)
{
    // Eight is the most neighbours() can return, so later refills need no allocation.
    neighboards.reserve(8);
}

// Integer arithmetic: x / width * W in floating point can land just under a whole step.
int32_t MatchBoardGeomUtils::globalXtoIndexedX(int32_t x) const
{
    assert(m_config->GAME_FIELD.width > 0);
    // Multiplying before dividing keeps the fraction: with 9 columns over 630 pixels, x = 139
    // gives 1251 / 630, column 1.
    return static_cast<int32_t>(int64_t{x} * m_config->FIELD_WIDTH_CELLS / m_config->GAME_FIELD.width);
}

int32_t MatchBoardGeomUtils::globalYtoIndexedY(int32_t y) const
{
    assert(m_config->GAME_FIELD.height > 0);
    return static_cast<int32_t>(int64_t{y} * m_config->FIELD_HEIGHT_CELLS / m_config->GAME_FIELD.height);
}

int32_t MatchBoardGeomUtils::globalXYtoIndex(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0) {
        return -1;
    }
    const int32_t column = globalXtoIndexedX(x);
    const int32_t row = globalYtoIndexedY(y);
    // Pixel 630 of a 630-wide board gives column 9, which indexedXYtoIndex would turn into column
    // 0 of the next row.
    if (column >= m_config->FIELD_WIDTH_CELLS || row >= m_config->FIELD_HEIGHT_CELLS) {
        return -1;
    }
    return indexedXYtoIndex(column, row);
}

void MatchBoardGeomUtils::findNeighboards(int32_t index, int32_t mode)
{
    const Neighbours found = neighbours(index, mode);
    neighboards.assign(found.begin(), found.end());
}

} // namespace wsp
