#include "board/MatchSearcher.h"

#include "board/BitwiseMasksThread.h"
#include "board/BoardDataError.h"
#include "board/ChipColourBytes.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string>

namespace wsp {

namespace {

constexpr int32_t kMaxMaskedArea = 128;

} // namespace

MatchSearcher::MatchSearcher(const GamePrototypeConfig& config) : m_config(&config)
{
    // Made once the board size is known: its tables are sized here, not in the level's first turn.
    if (config.FIELD_AREA > 0 && config.FIELD_AREA <= kMaxMaskedArea) {
        m_inResult.reserve(static_cast<std::size_t>(config.FIELD_AREA));
        prepareMasks(config.FIELD_WIDTH_CELLS, config.FIELD_AREA);
    }
}

void MatchSearcher::prepareMasks(int32_t width, int32_t area)
{
    if (m_maskWidth == width && m_maskArea == area) {
        return;
    }
    m_maskWidth = width;
    m_maskArea = area;
    m_colours.assign(static_cast<std::size_t>(area + width + 16), 0);
    m_notLastColumn = 0;
    for (int32_t i = 0; i < area; ++i) {
        if (i % width != width - 1) {
            m_notLastColumn |= Mask{1} << i;
        }
    }
}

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
    uint8_t* colours = nullptr;

    // The walk from one start: its square, its row run then the start, its column run then the
    // start. A run is walked only when it has the two neighbours that make it one: a shorter walk
    // would append and then take back the same entries, leaving the list as it was.
    const auto visit = [&](int32_t i, int32_t x, int32_t y) {
        const uint8_t color = colours[i];
        if (color == 0) {
            return;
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
    };

    if (area > kMaxMaskedArea) {
        m_maskArea = -1;
        m_colours.resize(static_cast<std::size_t>(area));
        colours = m_colours.data();
        chipColourBytes(field.data(), area, colours, false);
        for (int32_t y = 0, i = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x, ++i) {
                visit(i, x, y);
            }
        }
        return;
    }

    // A board that fits one 128-bit mask: each position's colour, then whether it matches its right
    // and its lower neighbour, sixteen positions at a time; from those, the positions where a square
    // or a run of three starts. Only those are walked, in index order, which gives the same list as
    // walking every position (a position that starts nothing appends nothing). The colour table
    // has a zero tail a row and a block long, so the compares may read past the board.
    prepareMasks(width, area);
    colours = m_colours.data();
    chipColourBytes(field.data(), area, colours, false);
    Mask right = 0;
    Mask down = 0;
    for (int32_t i = 0; i < area; i += 16) {
#if defined(__SSE2__)
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + i));
        const __m128i empty = _mm_cmpeq_epi8(here, _mm_setzero_si128());
        const __m128i toRight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + i + 1));
        const __m128i toBelow = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + i + width));
        const auto r = static_cast<uint32_t>(_mm_movemask_epi8(_mm_andnot_si128(empty, _mm_cmpeq_epi8(here, toRight))));
        const auto d = static_cast<uint32_t>(_mm_movemask_epi8(_mm_andnot_si128(empty, _mm_cmpeq_epi8(here, toBelow))));
#else
        uint32_t r = 0;
        uint32_t d = 0;
        for (int32_t k = 0; k < 16; ++k) {
            const uint8_t color = colours[i + k];
            r |= static_cast<uint32_t>(color != 0 && colours[i + k + 1] == color) << k;
            d |= static_cast<uint32_t>(color != 0 && colours[i + k + width] == color) << k;
        }
#endif
        right |= Mask{r} << i;
        down |= Mask{d} << i;
    }
    right &= m_notLastColumn;
    const Mask starts = (right & (right >> 1)) | (down & (down >> width)) | (right & down & (right >> width));
    forEachPosition(starts, [&](int32_t i) { visit(i, i % width, i / width); });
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
