#include "engine/states/FallState.h"

#include "board/BitwiseMasksThread.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <algorithm>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wsp {

namespace {

using BM = BitwiseMasksThread;

} // namespace

FallState::FallState(ThreadedGameFieldLogicController& controller) : AbstractState(controller)
{
    // Made once the board size is known: a path is at most a column long, and the queues are per
    // position, so both have their room before the level's first fall.
    const auto area = static_cast<std::size_t>(std::max(0, controller.gamePrototypeConfig().FIELD_AREA));
    _motionPath.reserve(area);
    _generatorQueues.reserve(area);
    const std::size_t words = (area + 63) / 64;
    const auto width = static_cast<std::size_t>(std::max(0, controller.gamePrototypeConfig().FIELD_WIDTH_CELLS));
    m_filled.reserve(words + width / 64 + 2);
    m_candidates.reserve(words);
}

void FallState::run(int32_t)
{
    ThreadedGameFieldLogicController* c = controller();
    if (!c) {
        return;
    }
    m_width = c->gamePrototypeConfig().FIELD_WIDTH_CELLS;
    m_area = static_cast<int32_t>(c->chips().size());
    _generatorQueues.assign(static_cast<std::size_t>(m_area), 0);
    _fallCounter = 0;
    processHoles();
    next();
}

void FallState::exit()
{
    if (ThreadedGameFieldLogicController* c = controller()) {
        c->statesResult().fallResult = _fallCounter;
    }
}

bool FallState::receiving(int32_t index, bool holesCount) const
{
    ThreadedGameFieldLogicController& c = *controller();
    const auto at = static_cast<std::size_t>(index);
    if (c.chips()[at] != 0) {
        return false;
    }
    const uint32_t cell = c.cells()[at];
    if (BM::isEmptyCell(cell)) {
        return holesCount;
    }
    return BM::isSimpleCell(cell) && BM::getCellBlockCount(cell) == 0;
}

bool FallState::fallReady(int32_t index) const
{
    ThreadedGameFieldLogicController& c = *controller();
    const auto at = static_cast<std::size_t>(index);
    const uint32_t cell = c.cells()[at];
    return BM::isSimpleCell(cell) && BM::getCellBlockCount(cell) == 0 && BM::canMove(c.chips()[at]);
}

int32_t FallState::getNextHole(int32_t index, bool singleLine) const
{
    const int32_t below = index + m_width;
    if (below >= m_area) {
        return -1;
    }
    if (singleLine || receiving(below, false)) {
        return below;
    }
    const int32_t column = index % m_width;
    if (column > 0 && receiving(below - 1, false)) {
        return below - 1;
    }
    if (column < m_width - 1 && receiving(below + 1, false)) {
        return below + 1;
    }
    return below;
}

void FallState::markCandidates()
{
    // Bit i: a chip with an empty place below, or an empty generator. The scan acts nowhere else,
    // so only these cells are looked at; the full tests still run on each.
    ThreadedGameFieldLogicController& c = *controller();
    const uint32_t* chips = c.chips().data();
    const uint32_t* cells = c.cells().data();
    const auto area = static_cast<std::size_t>(m_area);
    const std::size_t words = (area + 63) / 64;
    const auto shift = static_cast<std::size_t>(m_width);
    // Past the board counts as filled, so the bottom row never shows an empty place below; the
    // words after the board's keep their bits from here on.
    if (m_filled.size() != words + shift / 64 + 2) {
        m_filled.assign(words + shift / 64 + 2, ~0ull);
    }
    m_candidates.resize(words);
    for (std::size_t k = 0; k < words; ++k) {
        const std::size_t begin = k * 64;
        const std::size_t end = std::min(area, begin + 64);
        uint64_t filled = 0;
        uint64_t makes = 0;
        std::size_t i = begin;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i generatorBits = _mm_set1_epi32(0x1FF);
        // A plain cell (type 1, no layers) with the generator bit.
        const __m128i generator = _mm_set1_epi32(0x21);
        const auto empties = [&](std::size_t at) {
            return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(chips + at)), zero);
        };
        const auto generators = [&](std::size_t at) {
            const __m128i cell = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + at));
            return _mm_cmpeq_epi32(_mm_and_si128(cell, generatorBits), generator);
        };
        // Sixteen cells a step: the four compares are packed down to one byte a cell, in order.
        for (; i + 16 <= end; i += 16) {
            const auto empty = static_cast<uint64_t>(_mm_movemask_epi8(
                _mm_packs_epi16(_mm_packs_epi32(empties(i), empties(i + 4)), _mm_packs_epi32(empties(i + 8), empties(i + 12)))));
            const auto plainGenerator = static_cast<uint64_t>(_mm_movemask_epi8(
                _mm_packs_epi16(_mm_packs_epi32(generators(i), generators(i + 4)),
                                _mm_packs_epi32(generators(i + 8), generators(i + 12)))));
            filled |= (~empty & 0xFFFF) << (i - begin);
            makes |= (empty & plainGenerator) << (i - begin);
        }
        for (; i + 4 <= end; i += 4) {
            const __m128i chip = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chips + i));
            const __m128i cell = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells + i));
            const auto empty =
                static_cast<uint64_t>(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(chip, zero))));
            const auto plainGenerator = static_cast<uint64_t>(
                _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_and_si128(cell, generatorBits), generator))));
            filled |= (~empty & 0xF) << (i - begin);
            makes |= (empty & plainGenerator) << (i - begin);
        }
#endif
        for (; i < end; ++i) {
            if (chips[i] != 0) {
                filled |= 1ull << (i - begin);
            } else if ((cells[i] & 0x1FF) == 0x21) {
                makes |= 1ull << (i - begin);
            }
        }
        if (end - begin < 64) {
            filled |= ~0ull << (end - begin);
        }
        m_filled[k] = filled;
        m_candidates[k] = makes;
    }
    const std::size_t skip = shift / 64;
    const std::size_t rest = shift % 64;
    for (std::size_t k = 0; k < words; ++k) {
        uint64_t below = m_filled[k + skip] >> rest;
        if (rest != 0) {
            below |= m_filled[k + skip + 1] << (64 - rest);
        }
        m_candidates[k] |= m_filled[k] & ~below;
    }
}

int32_t FallState::nextCandidate(int32_t from) const
{
    for (int32_t k = from / 64; k >= 0; --k) {
        uint64_t word = m_candidates[static_cast<std::size_t>(k)];
        if (k == from / 64 && from % 64 != 63) {
            word &= (2ull << (from % 64)) - 1;
        }
        if (word != 0) {
            return k * 64 + 63 - std::countl_zero(word);
        }
    }
    return -1;
}

bool FallState::fallAt(int32_t i)
{
    ThreadedGameFieldLogicController& c = *controller();
    const auto at = static_cast<std::size_t>(i);
    if (c.chips()[at] != 0) {
        return c.chips()[at + static_cast<std::size_t>(m_width)] == 0 && receiving(i + m_width, true) && fallReady(i) &&
               fallChip1(i, false);
    }
    const uint32_t cell = c.cells()[at];
    if (BM::isSimpleCell(cell) && BM::isGenerator(cell)) {
        ++_generatorQueues[at];
        return fallChip1(i, true);
    }
    return false;
}

void FallState::processHoles()
{
    const int32_t last = m_area - m_width - 1;
    // The scan goes from the bottom row up; after a move from cell i it looks at i again instead
    // of starting over: a move changes only i and cells below it in its own column, which no cell
    // after i in the scan looks at, so a rescan would find nothing before i and the records come
    // out the same. Of the cells after i, only the one above i can have become a candidate.
    do {
        markCandidates();
        for (int32_t i = last; i >= 0; --i) {
            i = nextCandidate(i);
            if (i < 0) {
                break;
            }
            bool moved = false;
            while (fallAt(i)) {
                moved = true;
            }
            if (moved && i >= m_width) {
                const auto above = static_cast<std::size_t>(i - m_width);
                m_candidates[above / 64] |= 1ull << (above % 64);
            }
        }
    } while (processFall());
}

int32_t FallState::processFallThrowVacuum(int32_t hole)
{
    const ThreadedGameFieldLogicController& c = *controller();
    const std::size_t length = _motionPath.size();
    _motionPath.push_back(hole);
    for (int32_t below = hole + m_width; below < m_area; below += m_width) {
        if (c.getChipByIndex(below) != 0) {
            break;
        }
        const uint32_t cell = c.getCellByIndex(below);
        if (BM::isEmptyCell(cell)) {
            _motionPath.push_back(below);
            continue;
        }
        if (BM::isSimpleCell(cell) && BM::getCellBlockCount(cell) == 0) {
            return below;
        }
        break;
    }
    _motionPath.resize(length);
    return -1;
}

bool FallState::fallChip1(int32_t start, bool creation)
{
    ThreadedGameFieldLogicController& c = *controller();
    StatesResultData& r = c.statesResult();
    const uint32_t* chips = c.chips().data();
    const uint32_t* cells = c.cells().data();
    _motionPath.clear();
    _motionPath.push_back(start);
    // Straight down while the place below receives: no chip, and a plain cell without layers, or a
    // hole with such a place under it.
    for (int32_t target = start + m_width; target < m_area && chips[target] == 0;) {
        const uint32_t cell = cells[target];
        if (BM::isEmptyCell(cell)) {
            target = processFallThrowVacuum(target);
            if (target < 0) {
                break;
            }
            continue;
        }
        if (!BM::isSimpleCell(cell) || BM::getCellBlockCount(cell) != 0) {
            break;
        }
        _motionPath.push_back(target);
        target += m_width;
    }
    if (auto frog = std::find(r.activatedFrogs.begin(), r.activatedFrogs.end(), start); frog != r.activatedFrogs.end()) {
        r.activatedFrogs.erase(frog);
        r.activatedFrogs.push_back(_motionPath.back());
    }
    if (_motionPath.size() == 1 && !creation) {
        return false;
    }
    if (creation) {
        c.generateChip(start, _generatorQueues[static_cast<std::size_t>(start)], 0, &_motionPath);
        ++_fallCounter;
        // A basket entry of colour 0 creates nothing; going round again would never end.
        const uint32_t made = chips[start];
        if (_motionPath.size() == 1 || made == 0) {
            return false;
        }
        // The new chip goes the path it came in on, as the scan would find at once when it looks at
        // this cell again: nothing on the path changed, and the generator cell is plain.
        if (BM::canMove(made)) {
            if (auto frog = std::find(r.activatedFrogs.begin(), r.activatedFrogs.end(), start);
                frog != r.activatedFrogs.end()) {
                r.activatedFrogs.erase(frog);
                r.activatedFrogs.push_back(_motionPath.back());
            }
            c.moveChipThrowPath(_motionPath, r.animationDelay);
            ++_fallCounter;
        }
        return true;
    }
    c.moveChipThrowPath(_motionPath, r.animationDelay);
    ++_fallCounter;
    return true;
}

bool FallState::processFall()
{
    // The open diagonal is tested first: on a settled board the cells below are full, which
    // rejects a cell without looking at its own chip.
    // Only an empty cell receives, so the cells above the row before the first empty one below
    // the top row are skipped at once (on a full board, all of them), and the rest on two loads.
    const std::vector<uint32_t>& chips = controller()->chips();
    const auto firstEmpty = std::find(chips.begin() + std::min<std::ptrdiff_t>(m_width, m_area), chips.end(), 0u);
    if (firstEmpty == chips.end()) {
        return false;
    }
    const int32_t start = std::max(0, static_cast<int32_t>(firstEmpty - chips.begin()) - m_width - 1);
    int32_t column = start % m_width;
    for (int32_t i = start; i < m_area - m_width; ++i, column = column + 1 == m_width ? 0 : column + 1) {
        const int32_t below = i + m_width;
        const bool leftEmpty = column > 0 && chips[static_cast<std::size_t>(below - 1)] == 0;
        const bool rightEmpty = column < m_width - 1 && chips[static_cast<std::size_t>(below + 1)] == 0;
        if (!leftEmpty && !rightEmpty) {
            continue;
        }
        const bool left = leftEmpty && receiving(below - 1, false);
        if (!left && !(rightEmpty && receiving(below + 1, false))) {
            continue;
        }
        if (fallReady(i)) {
            fallChip2(i, left ? below - 1 : below + 1);
            return true;
        }
    }
    return false;
}

void FallState::fallChip2(int32_t start, int32_t diagonal)
{
    ThreadedGameFieldLogicController& c = *controller();
    _motionPath.clear();
    _motionPath.push_back(start);
    int32_t target = diagonal;
    while (target >= 0 && receiving(target, true)) {
        if (BM::isEmptyCell(c.getCellByIndex(target))) {
            target = processFallThrowVacuum(target);
            continue;
        }
        _motionPath.push_back(target);
        target = getNextHole(target, false);
    }
    c.moveChipThrowPath(_motionPath, c.statesResult().animationDelay);
    ++_fallCounter;
}

} // namespace wsp
