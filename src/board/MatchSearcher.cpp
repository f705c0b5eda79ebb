#include "board/MatchSearcher.h"

#include "board/BitwiseMasksThread.h"
#include "board/BoardDataError.h"

#include <string>

namespace wsp {

namespace {

using BM = BitwiseMasksThread;

bool takesPart(uint32_t chip, uint32_t color) { return BM::getChipColor(chip) == color && BM::hasColor(chip); }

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

    for (int32_t i = 0; i < area; ++i) {
        const uint32_t chip = field[static_cast<std::size_t>(i)];
        if (chip == 0 || !BM::hasColor(chip) || BM::getChipColor(chip) == 0) {
            continue;
        }
        const uint32_t color = BM::getChipColor(chip);
        const int32_t x = i % width;
        const int32_t y = i / width;
        auto at = [&](int32_t index) { return field[static_cast<std::size_t>(index)]; };

        if (x < width - 1 && y < height - 1 && takesPart(at(i + 1), color) && takesPart(at(i + width), color) &&
            takesPart(at(i + width + 1), color)) {
            addToResult(i, result);
            addToResult(i + 1, result);
            addToResult(i + width, result);
            addToResult(i + width + 1, result);
        }

        // Row run. A walk of fewer than two undoes exactly what it appended: the list is append-only
        // during the call, so those are its last entries.
        int walked = 0;
        std::size_t appended = 0;
        for (int32_t j = i + 1, column = x + 1; column < width && takesPart(at(j), color); ++j, ++column) {
            ++walked;
            appended += static_cast<std::size_t>(addToResult(j, result));
        }
        if (walked < 2) {
            dropLast(appended, result);
        } else {
            addToResult(i, result);
        }

        walked = 0;
        appended = 0;
        for (int32_t j = i + width; j < area && takesPart(at(j), color); j += width) {
            ++walked;
            appended += static_cast<std::size_t>(addToResult(j, result));
        }
        if (walked < 2) {
            dropLast(appended, result);
        } else {
            addToResult(i, result);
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

void MatchSearcher::dropLast(std::size_t count, std::vector<int32_t>& result)
{
    for (; count > 0; --count) {
        m_inResult[static_cast<std::size_t>(result.back())] = 0;
        result.pop_back();
    }
}

} // namespace wsp
