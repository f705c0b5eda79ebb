#pragma once

#include "board/BitwiseMasksThread.h"
#include "board/GamePrototypeConfig.h"
#include "board/Shape.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wsp {

// The common base of the six shape searchers: the shape test and the walk over a kind's
// orientations. Searchers hold no state; each kind's orientations are a table (ORIENTATIONS), which
// the whole-board search reads too. An orientation is tried only where it fits, so every read
// stays on the board.
class BaseShapeSearcher {
public:
    // A chip takes part in a shape of color when it counts for that colour and may give a special
    // chip (no box, no rope).
    static constexpr bool check(uint32_t chip, uint32_t color)
    {
        return BitwiseMasksThread::getChipColor(chip) == color && BitwiseMasksThread::hasColor(chip) &&
               BitwiseMasksThread::canGiveSpecChip(chip);
    }

    struct Offset {
        int32_t dx;
        int32_t dy;
    };
    // One way a shape can lie: the positions besides the anchor, and how many columns and rows
    // the anchor needs to its left, right, top and bottom.
    struct Orientation {
        std::array<Offset, 4> offsets;
        std::size_t count;
        int32_t left, right, up, down;
    };

    // Does the anchor at column x, row y leave room for the orientation on a w x h board?
    static constexpr bool fits(const Orientation& o, int32_t x, int32_t y, int32_t w, int32_t h)
    {
        return x >= o.left && x + o.right < w && y >= o.up && y + o.down < h;
    }

protected:
    // The colour that decides a shape anchored at index, or 0 when no shape can start there.
    static uint32_t anchorColor(const std::vector<uint32_t>& field, int32_t index)
    {
        const uint32_t chip = field[static_cast<std::size_t>(index)];
        const uint32_t color = BitwiseMasksThread::getChipColor(chip);
        return color != 0 && check(chip, color) ? color : 0;
    }

    // Appends, in orientation order, every orientation of a kind that the anchor at index (column
    // x, row y) completes.
    template <std::size_t N>
    static void findOrientations(const GamePrototypeConfig& config, const std::vector<uint32_t>& field, int32_t index,
                                 int32_t x, int32_t y, const std::array<Orientation, N>& orientations,
                                 std::vector<Shape>& result)
    {
        const uint32_t color = anchorColor(field, index);
        if (color == 0) {
            return;
        }
        const int32_t w = config.FIELD_WIDTH_CELLS;
        for (const Orientation& o : orientations) {
            if (fits(o, x, y, w, config.FIELD_HEIGHT_CELLS)) {
                appendIfShape(field, w, index, color, o, result);
            }
        }
    }

    // Appends anchor + offsets when every offset position passes the shape test.
    static void appendIfShape(const std::vector<uint32_t>& field, int32_t width, int32_t index, uint32_t color,
                              const Orientation& o, std::vector<Shape>& result)
    {
        Shape shape;
        shape.push_back(index);
        for (std::size_t k = 0; k < o.count; ++k) {
            const int32_t position = index + o.offsets[k].dy * width + o.offsets[k].dx;
            if (!check(field[static_cast<std::size_t>(position)], color)) {
                return;
            }
            shape.push_back(position);
        }
        result.push_back(shape);
    }
};

} // namespace wsp
