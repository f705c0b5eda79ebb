#pragma once

#include "board/BitwiseMasksThread.h"
#include "board/Shape.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wsp {

// The common base of the six shape searchers: the shape test and the walk over one orientation.
// Searchers hold no state; bounds are tested by each searcher before an orientation is tried, so
// every read stays on the board.
class BaseShapeSearcher {
public:
    // A chip takes part in a shape of color when it counts for that colour and may give a special
    // chip (no box, no rope).
    static constexpr bool check(uint32_t chip, uint32_t color)
    {
        return BitwiseMasksThread::getChipColor(chip) == color && BitwiseMasksThread::hasColor(chip) &&
               BitwiseMasksThread::canGiveSpecChip(chip);
    }

protected:
    struct Offset {
        int32_t dx;
        int32_t dy;
    };

    // The colour that decides a shape anchored at index, or 0 when no shape can start there.
    static uint32_t anchorColor(const std::vector<uint32_t>& field, int32_t index)
    {
        const uint32_t chip = field[static_cast<std::size_t>(index)];
        const uint32_t color = BitwiseMasksThread::getChipColor(chip);
        return color != 0 && check(chip, color) ? color : 0;
    }

    // Appends anchor + offsets when every offset position passes the shape test.
    template <std::size_t N>
    static void appendIfShape(const std::vector<uint32_t>& field, int32_t width, int32_t index, uint32_t color,
                              const std::array<Offset, N>& offsets, std::vector<Shape>& result)
    {
        Shape shape;
        shape.push_back(index);
        for (const Offset& offset : offsets) {
            const int32_t position = index + offset.dy * width + offset.dx;
            if (!check(field[static_cast<std::size_t>(position)], color)) {
                return;
            }
            shape.push_back(position);
        }
        result.push_back(shape);
    }
};

} // namespace wsp
