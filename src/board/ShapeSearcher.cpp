#include "board/ShapeSearcher.h"

#include "board/BoardDataError.h"
#include "board/CUBE_shapeSearcher.h"
#include "board/I_4_shapeSearcher.h"
#include "board/I_5_shapeSearcher.h"
#include "board/L_shapeSearcher.h"
#include "board/PLUS_shapeSearcher.h"
#include "board/T_shapeSearcher.h"

#include <algorithm>
#include <bit>
#include <string>

namespace wsp {

ShapeSearcher::ShapeSearcher(const GamePrototypeConfig& config) : m_config(&config) {}

bool ShapeSearcher::isOff(std::string_view name) const
{
    const auto it = DEPRECATED_SHAPES.find(name);
    return it != DEPRECATED_SHAPES.end() && it->second;
}

void ShapeSearcher::prepare(int32_t area)
{
    const auto positions = static_cast<std::size_t>(std::max(0, area));
    m_claimed.reserve(positions);
    m_matched.reserve((positions + 63) / 64);
}

void ShapeSearcher::find(const std::vector<uint32_t>& field, StatesResultData& result)
{
    const int32_t width = m_config->FIELD_WIDTH_CELLS;
    const int32_t area = m_config->FIELD_AREA;
    if (field.size() != static_cast<std::size_t>(area)) {
        throw BoardDataError("shape search: " + std::to_string(field.size()) + " chips for a board of " +
                             std::to_string(area) + " positions");
    }
    auto markAll = [area](std::vector<uint8_t>& marks, const std::vector<int32_t>& indexes) {
        marks.assign(static_cast<std::size_t>(area), 0);
        for (int32_t index : indexes) {
            if (index >= 0 && index < area) {
                marks[static_cast<std::size_t>(index)] = 1;
            }
        }
    };
    markAll(m_claimed, result.shapesIndexes);
    // The matched positions as bits, so the walk passes over unmatched ones a word at a time.
    m_matched.assign((static_cast<std::size_t>(area) + 63) / 64, 0);
    for (int32_t index : result.matchResults) {
        if (index >= 0 && index < area) {
            m_matched[static_cast<std::size_t>(index) / 64] |= uint64_t{1} << (index % 64);
        }
    }

    const bool i5 = !isOff(I_5), t = !isOff(T), l = !isOff(L), plus = !isOff(PLUS), i4 = !isOff(I_4),
               cube = !isOff(CUBE);
    const GamePrototypeConfig& config = *m_config;
    // Index order, not matchResults order: the lower anchor must win an overlap.
    for (std::size_t word = 0; word < m_matched.size(); ++word) {
        for (uint64_t bits = m_matched[word]; bits != 0; bits &= bits - 1) {
            const auto i = static_cast<int32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
            const int32_t x = i % width;
            const int32_t y = i / width;
            if (i5) {
                I_5_shapeSearcher::find(config, field, i, x, y, result.I_5_shapes);
            }
            if (t) {
                T_shapeSearcher::find(config, field, i, x, y, result.T_shapes);
            }
            if (l) {
                L_shapeSearcher::find(config, field, i, x, y, result.L_shapes);
            }
            if (plus) {
                PLUS_shapeSearcher::find(config, field, i, x, y, result.PLUS_shapes);
            }
            if (i4) {
                I_4_shapeSearcher::find(config, field, i, x, y, result.I_4_shapes);
            }
            if (cube) {
                CUBE_shapeSearcher::find(config, field, i, x, y, result.CUBE_shapes);
            }
        }
    }

    resolve(result.I_5_shapes, result);
    resolve(result.T_shapes, result);
    resolve(result.L_shapes, result);
    resolve(result.PLUS_shapes, result);
    resolve(result.I_4_shapes, result);
    resolve(result.CUBE_shapes, result);
    result.shapesCounter += static_cast<int32_t>(result.I_5_shapes.size() + result.T_shapes.size() +
                                                 result.L_shapes.size() + result.PLUS_shapes.size() +
                                                 result.I_4_shapes.size() + result.CUBE_shapes.size());
}

// Keeps, in list order, each shape that shares no chip with a shape accepted before it.
void ShapeSearcher::resolve(std::vector<Shape>& shapes, StatesResultData& result)
{
    std::size_t kept = 0;
    for (const Shape& shape : shapes) {
        const bool overlaps = std::any_of(shape.begin(), shape.end(),
                                          [&](int32_t index) { return m_claimed[static_cast<std::size_t>(index)]; });
        if (overlaps) {
            continue;
        }
        for (int32_t index : shape) {
            m_claimed[static_cast<std::size_t>(index)] = 1;
            result.shapesIndexes.push_back(index);
        }
        shapes[kept++] = shape;
    }
    shapes.resize(kept);
}

} // namespace wsp
