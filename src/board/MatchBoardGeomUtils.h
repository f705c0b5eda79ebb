#pragma once

#include "board/GamePrototypeConfig.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wsp {

// Board geometry over one board's configuration: index to column and row, board-local pixels to
// column and row, and the neighbour list of a position.
//
// The neighbour list belongs to this object, not to the process: each searcher owns its own
// geometry, so boards on different threads never refill each other's list. A caller reads the list
// right after findNeighboards, before anything refills it. Like the searchers, it reads the board
// size from a configuration that must outlive it, so a new level's init is seen at once.
//
// globalXtoIndexedX and globalYtoIndexedY truncate toward zero, so a point just left of or above the
// board gives column or row 0. Touch code must use globalXYtoIndex, which tests for that first.
class MatchBoardGeomUtils {
public:
    static constexpr int32_t SEARCH_MODE_1 = 1; // the four orthogonal neighbours
    static constexpr int32_t SEARCH_MODE_2 = 2; // and the four diagonals

    explicit MatchBoardGeomUtils(const GamePrototypeConfig& config);

    int32_t indexToIndexedX(int32_t index) const { return index % m_config->FIELD_WIDTH_CELLS; }
    int32_t indexToIndexedY(int32_t index) const
    {
        return (index - index % m_config->FIELD_WIDTH_CELLS) / m_config->FIELD_WIDTH_CELLS;
    }
    // No bounds test.
    int32_t indexedXYtoIndex(int32_t x, int32_t y) const { return y * m_config->FIELD_WIDTH_CELLS + x; }
    int32_t indexToGlobalX(int32_t index) const { return indexToIndexedX(index) * m_config->CELL_WIDTH; }
    int32_t indexToGlobalY(int32_t index) const { return indexToIndexedY(index) * m_config->CELL_HEIGHT; }
    int32_t globalXtoIndexedX(int32_t x) const;
    int32_t globalYtoIndexedY(int32_t y) const;
    // The position under a board-local pixel, or -1 when the pixel lies off the board.
    int32_t globalXYtoIndex(int32_t x, int32_t y) const;

    // At most eight positions, held by value: a caller that asks per hit grows and refills nothing.
    struct Neighbours {
        std::array<int32_t, 8> at{};
        std::size_t count = 0;
        const int32_t* begin() const { return at.data(); }
        const int32_t* end() const { return at.data() + count; }
    };

    // The on-board neighbours of index: left, up, right, down, then for mode 2 upper-left,
    // lower-left, upper-right, lower-right. Holes are included: the list is purely geometric.
    Neighbours neighbours(int32_t index, int32_t mode = SEARCH_MODE_1) const
    {
        Neighbours n;
        const int32_t width = m_config->FIELD_WIDTH_CELLS;
        const int32_t height = m_config->FIELD_HEIGHT_CELLS;
        const int32_t x = indexToIndexedX(index);
        const int32_t y = indexToIndexedY(index);
        const bool left = x > 0;
        const bool up = y > 0;
        const bool right = x < width - 1;
        const bool down = y < height - 1;
        auto add = [&n](bool on, int32_t position) {
            n.at[n.count] = position;
            n.count += on ? 1 : 0;
        };
        add(left, index - 1);
        add(up, index - width);
        add(right, index + 1);
        add(down, index + width);
        if (mode == SEARCH_MODE_2) {
            add(left && up, index - width - 1);
            add(left && down, index + width - 1);
            add(right && up, index - width + 1);
            add(right && down, index + width + 1);
        }
        return n;
    }

    // Refills neighboards with neighbours(index, mode).
    void findNeighboards(int32_t index, int32_t mode = SEARCH_MODE_1);

    std::vector<int32_t> neighboards;

private:
    const GamePrototypeConfig* m_config;
};

} // namespace wsp
