#include "board/MatchSearcher.h"

#include "board/BitwiseMasksThread.h"
#include "board/BoardDataError.h"

#include <string>

namespace wsp {

namespace {

using BM = BitwiseMasksThread;

} // namespace

MatchSearcher::MatchSearcher(const GamePrototypeConfig& config) : m_config(&config) {}

void MatchSearcher::find(const std::vector<uint32_t>& field, std::vector<int32_t>& result)
{
    const int32_t width = m_config->FIELD_WIDTH_CELLS;
    const int32_t height = m_config->FIELD_HEIGHT_CELLS;
    const int32_t area = m_config->FIELD_AREA;
    if (field.size() != static_cast<std::size_t>(area)) {
        throw BoardDataError("match search: " + std::to_string(field.size()) + " chips for a board of " +
                             std::to_string(area) + " positions");
    }
    m_inResult.assign(static_cast<std::size_t>(area), 0);
    for (int32_t index : result) {
        if (index >= 0 && index < area) {
            m_inResult[static_cast<std::size_t>(index)] = 1;
        }
    }
    // Each position's matching colour, 0 for one that takes no part (empty, colourless or a chip
    // that does not match by colour), worked out once rather than at every look along a run.
    m_colours.resize(static_cast<std::size_t>(area));
    for (std::size_t i = 0; i < field.size(); ++i) {
        const uint32_t chip = field[i];
        m_colours[i] = BM::hasColor(chip) ? static_cast<uint8_t>(BM::getChipColor(chip)) : uint8_t{0};
    }
    const uint8_t* colours = m_colours.data();

    // A run is walked only when it has the two neighbours that make it one: a shorter walk would
    // append and then take back the same entries, leaving the list as it was.
    for (int32_t y = 0, i = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x, ++i) {
            const uint8_t color = colours[i];
            if (color == 0) {
                continue;
            }
            if (x < width - 1 && y < height - 1 && colours[i + 1] == color && colours[i + width] == color &&
                colours[i + width + 1] == color) {
                addToResult(i, result);
                addToResult(i + 1, result);
                addToResult(i + width, result);
                addToResult(i + width + 1, result);
            }
            if (x + 2 < width && colours[i + 1] == color && colours[i + 2] == color) {
                for (int32_t j = i + 1, column = x + 1; column < width && colours[j] == color; ++j, ++column) {
                    addToResult(j, result);
                }
                addToResult(i, result);
            }
            if (y + 2 < height && colours[i + width] == color && colours[i + 2 * width] == color) {
                for (int32_t j = i + width; j < area && colours[j] == color; j += width) {
                    addToResult(j, result);
                }
                addToResult(i, result);
            }
        }
    }
}

int MatchSearcher::addToResult(int32_t index, std::vector<int32_t>& result)
{
    uint8_t& mark = m_inResult[static_cast<std::size_t>(index)];
    if (mark) {
        return 0;
    }
    mark = 1;
    result.push_back(index);
    return 1;
}

} // namespace wsp
