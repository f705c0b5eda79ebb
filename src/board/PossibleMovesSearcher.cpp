#include "board/PossibleMovesSearcher.h"

#include "board/BitwiseMasksThread.h"
#include "board/BoardDataError.h"

#include <algorithm>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <initializer_list>
#include <string>

namespace wsp {

namespace {

using BM = BitwiseMasksThread;

// Per position, what the templates ask of it most: its colour if it counts for one (else 0, which
// no anchor has) and whether it may move in a swap.
constexpr uint8_t kColorBits = 0x1F;
constexpr uint8_t kMovable = 0x20;
// An anchor: canMove without the swap flag, and a colour other than 0 (the raw colour bits).
constexpr uint8_t kAnchor = 0x40;
constexpr int32_t kMaxMaskedArea = 128;
// The templates, one bit each in a position's template byte.
// A pair's two ends are templates of their own.
constexpr uint8_t kSquares = 1;
constexpr uint8_t kPairLeft = 2;
constexpr uint8_t kPairRight = 4;
constexpr uint8_t kHorizontalGap = 8;
constexpr uint8_t kPairAbove = 16;
constexpr uint8_t kPairBelow = 32;
constexpr uint8_t kVerticalGap = 64;
constexpr uint8_t kAllTemplates = 127;

// The position of a special type in superChipsForMatch, or -1.
int superIndex(uint32_t specialType)
{
    switch (specialType) {
    case BM::SPEC_TYPE_1F:
        return 0;
    case BM::SPEC_TYPE_2:
        return 1;
    case BM::SPEC_TYPE_5:
        return 2;
    case BM::SPEC_TYPE_6:
        return 3;
    default:
        return -1;
    }
}
static_assert(PossibleMovesSearcher::superChipsForMatch == std::array<uint32_t, 4>{31, 2, 5, 6});

// The searcher's canMove over the two words of a position.
bool canMoveWords(uint32_t cell, uint32_t chip, bool forSwap)
{
    if (chip == 0) {
        return false;
    }
    if (BM::canMove(chip) && BM::getCellBlockCount(cell) == 0) {
        return true;
    }
    if (forSwap) {
        return false;
    }
    // Roped chips, bouquets and watered beds stand in a figure although they never move.
    const uint32_t type = BM::getChipSpecialType(chip);
    return BM::getChipBlockCounter(chip) > 0 || type == BM::SPEC_TYPE_15 ||
           (type == BM::SPEC_TYPE_19 && BM::hasColor(chip));
}

// Most positions: a plain chip without ropes on a cell without layers, which counts for its
// colour, moves in a swap and anchors a template when it has a colour.
inline bool isPlain(uint32_t cell, uint32_t chip)
{
    return chip != 0 && BM::getChipSpecialType(chip) == 0 && BM::getChipBlockCounter(chip) == 0 &&
           BM::getCellBlockCount(cell) == 0;
}

uint8_t infoOf(uint32_t cell, uint32_t chip)
{
    if (isPlain(cell, chip)) {
        const uint32_t color = BM::getChipColor(chip);
        return static_cast<uint8_t>(color | kMovable | (color != 0 ? kAnchor : 0));
    }
    const uint32_t color = BM::hasColor(chip) ? BM::getChipColor(chip) : 0;
    const bool anchor = BM::getChipColor(chip) != 0 && canMoveWords(cell, chip, false);
    return static_cast<uint8_t>(color | (canMoveWords(cell, chip, true) ? kMovable : 0) | (anchor ? kAnchor : 0));
}

// One search: the board, the record and the anchor being tried. Positions are (dx, dy) from the
// anchor; every caller tests the bound of a position before it reads it.
class Scan {
public:
    Scan(const PossibleMovesSearcher& searcher, const std::vector<uint32_t>& chips, const std::vector<uint8_t>& info,
         BaseStatesResultData& record, const std::vector<uint32_t>& goalsColors, const std::vector<int32_t>& noSwaps,
         int32_t width, int32_t height)
        : m_searcher(searcher), m_chips(chips), m_info(info.data()), m_record(record), m_noSwaps(noSwaps),
          m_closedEdges(!noSwaps.empty()), W(width), H(height)
    {
        // Chip colours have five bits, so a goal colour of 32 or more is never a mover's.
        for (uint32_t goal : goalsColors) {
            m_goalColours |= goal < 32 ? 1u << goal : 0u;
        }
    }

    void setAnchor(int32_t anchor, uint32_t color, int32_t column, int32_t row)
    {
        A = anchor;
        x = column;
        y = row;
        c = color;
    }

    int32_t at(int32_t dx, int32_t dy) const { return A + dy * W + dx; }
    uint32_t chip(int32_t index) const { return m_chips[static_cast<std::size_t>(index)]; }
    uint32_t type(int32_t index) const { return BM::getChipSpecialType(chip(index)); }

    // canMove with the swap flag.
    bool movable(int32_t index) const { return (m_info[index] & kMovable) != 0; }
    // check without the swap flag, against the anchor's colour.
    bool same(int32_t dx, int32_t dy) const { return (m_info[at(dx, dy)] & kColorBits) == c; }
    bool open(int32_t a, int32_t b) const { return !m_closedEdges || !m_searcher.blockedByNoSwaps(m_noSwaps, a, b); }
    // check with the swap flag, and the touch input's test of the mover's cell: the chip counts for
    // the colour, may move, stands on a cell without layers, and the edge is open.
    bool mover(int32_t m, int32_t t) const
    {
        return (m_info[m] & (kMovable | kColorBits)) == (kMovable | c) && open(m, t);
    }
    bool isGoal(uint32_t color) const { return color < 32 && ((m_goalColours >> color) & 1u) != 0; }

    int32_t offset() const { return static_cast<int32_t>(m_record.possibleMoves.size()); }
    void note(uint32_t specialType, uint32_t color)
    {
        PossibleMovesSearcher::checkSpecChip(m_record, offset(), specialType, isGoal(color));
    }
    // One entry at a time: a range insert of a few entries goes through the library's general
    // insert and a copy call.
    void group(int32_t m, int32_t t, std::initializer_list<int32_t> joined)
    {
        std::vector<int32_t>& moves = m_record.possibleMoves;
        moves.push_back(m);
        moves.push_back(t);
        for (int32_t j : joined) {
            moves.push_back(j);
        }
        moves.push_back(-1);
    }
    void figure(int list, int32_t m, int32_t t, std::initializer_list<int32_t> joined)
    {
        m_record.possibleMakeFiguresMatches[static_cast<std::size_t>(list)].push_back(offset());
        group(m, t, joined);
    }
    void plain(int32_t m, int32_t t, std::initializer_list<int32_t> joined)
    {
        note(type(m), c);
        group(m, t, joined);
    }

    void specialPairs(uint32_t anchorType, MatchBoardGeomUtils& geom);
    void squares();
    // The pair templates, at either end or both.
    void horizontalPair(bool left, bool right);
    void horizontalGap();
    void verticalPair(bool above, bool below);
    void verticalGap();

private:
    void pair(uint32_t anchorType, int32_t partner);
    void square(int32_t t, int32_t third, bool firstBound, int32_t first, bool secondBound, int32_t second);

    const PossibleMovesSearcher& m_searcher;
    const std::vector<uint32_t>& m_chips;
    const uint8_t* m_info;
    BaseStatesResultData& m_record;
    const std::vector<int32_t>& m_noSwaps;
    const bool m_closedEdges;
    // The goal colours, one bit each.
    uint32_t m_goalColours = 0;
    const int32_t W;
    const int32_t H;
    int32_t A = 0, x = 0, y = 0;
    uint32_t c = 0;
};

void Scan::pair(uint32_t anchorType, int32_t partner)
{
    const uint32_t partnerType = type(partner);
    const int b = superIndex(partnerType);
    if (b < 0 || !movable(partner) || !open(A, partner)) {
        return;
    }
    const int a = superIndex(anchorType);
    int list = 3;
    if (a == 0 && b == 0) {
        list = 0;
    } else if (a == 0 || b == 0) {
        list = 1;
    } else if ((a == 1 && b == 3) || (a == 3 && b == 1)) {
        list = 2;
    }
    m_record.possibleSuperChipsMatches[static_cast<std::size_t>(list)].push_back(offset());
    note(anchorType, c);
    group(A, partner, {});
}

void Scan::specialPairs(uint32_t anchorType, MatchBoardGeomUtils& geom)
{
    if (x < W - 1) {
        pair(anchorType, at(1, 0));
    }
    if (y < H - 1) {
        pair(anchorType, at(0, 1));
    }
    if (anchorType != BM::SPEC_TYPE_1F) {
        return;
    }
    geom.findNeighboards(A);
    for (int32_t neighbour : geom.neighboards) {
        const uint32_t word = chip(neighbour);
        if (movable(neighbour) && BM::hasColor(word) && open(A, neighbour)) {
            m_record.possibleSuperChipsMatches[3].push_back(offset());
            note(BM::getChipSpecialType(word), BM::getChipColor(word));
            group(A, neighbour, {});
        }
    }
}

void Scan::square(int32_t t, int32_t third, bool firstBound, int32_t first, bool secondBound, int32_t second)
{
    if (!movable(t)) {
        return;
    }
    for (const auto& [bound, m] : {std::pair{firstBound, first}, std::pair{secondBound, second}}) {
        if (bound && mover(m, t)) {
            note(type(m), c);
            figure(2, m, t, {A, A + 1, third});
        }
    }
}

// The anchor and its right neighbour, with a third chip above or below; the fourth corner is the
// target.
void Scan::squares()
{
    if (!(x < W - 1 && same(1, 0))) {
        return;
    }
    if (y < H - 1 && same(0, 1)) {
        square(at(1, 1), at(0, 1), x < W - 2, at(2, 1), y < H - 2, at(1, 2));
    }
    if (y < H - 1 && same(1, 1)) {
        square(at(0, 1), at(1, 1), x > 0, at(-1, 1), y < H - 2, at(0, 2));
    }
    if (y > 0 && same(0, -1)) {
        square(at(1, -1), at(0, -1), x < W - 2, at(2, -1), y > 1, at(1, -2));
    }
    if (y > 0 && same(1, -1)) {
        square(at(0, -1), at(1, -1), x > 0, at(-1, -1), y > 1, at(0, -2));
    }
}

// A pair A, A + 1 and a mover that completes it at either end; arms are columns through the target.
void Scan::horizontalPair(bool left, bool right)
{
    if (!(x < W - 1 && same(1, 0))) {
        return;
    }
    auto armUp = [&](int32_t m, int32_t t) {
        if (y > 1 && same(t - A, -2) && same(t - A, -1)) {
            figure(1, m, t, {A, A + 1, t - W, t - 2 * W});
        }
    };
    auto armDown = [&](int32_t m, int32_t t) {
        if (y < H - 2 && same(t - A, 2) && same(t - A, 1)) {
            figure(1, m, t, {A, A + 1, t + W, t + 2 * W});
        }
    };
    auto end = [&](int32_t t, int32_t dx, bool straightBound) {
        const int32_t straight = t + (dx < 0 ? -1 : 1);
        if (straightBound && mover(straight, t)) {
            armUp(straight, t);
            armDown(straight, t);
            plain(straight, t, {A, A + 1});
        }
        if (y > 0 && mover(t - W, t)) {
            armDown(t - W, t);
            plain(t - W, t, {A, A + 1});
        }
        if (y < H - 1 && mover(t + W, t)) {
            armUp(t + W, t);
            plain(t + W, t, {A, A + 1});
        }
    };
    if (left && x > 0 && movable(at(-1, 0))) {
        end(at(-1, 0), -1, x > 1);
    }
    if (right && x < W - 2 && movable(at(2, 0))) {
        end(at(2, 0), 2, x < W - 3);
    }
}

// A gap A, _, A + 2 filled from above or below.
void Scan::horizontalGap()
{
    if (!(x < W - 2 && movable(at(1, 0)) && same(2, 0))) {
        return;
    }
    const int32_t t = at(1, 0);
    auto lines = [&](int32_t m) {
        if (x > 0 && x < W - 3 && same(-1, 0) && same(3, 0)) {
            figure(0, m, t, {A, A + 2, A - 1, A + 3});
        }
        if (x > 0 && same(-1, 0)) {
            figure(3, m, t, {A, A + 2, A - 1});
            if (x > 1 && same(-2, 0)) {
                figure(0, m, t, {A, A + 2, A - 1, A - 2});
            }
        }
        if (x < W - 3 && same(3, 0)) {
            figure(3, m, t, {A, A + 2, A + 3});
            if (x < W - 4 && same(4, 0)) {
                figure(0, m, t, {A, A + 2, A + 3, A + 4});
            }
        }
        plain(m, t, {A, A + 2});
    };
    if (y > 0 && mover(at(1, -1), t)) {
        if (y < H - 2 && same(1, 1) && same(1, 2)) {
            figure(1, at(1, -1), t, {A, A + 2, at(1, 1), at(1, 2)});
        }
        lines(at(1, -1));
    }
    if (y < H - 1 && mover(at(1, 1), t)) {
        if (y > 1 && same(1, -2) && same(1, -1)) {
            figure(1, at(1, 1), t, {A, A + 2, at(1, -2), at(1, -1)});
        }
        lines(at(1, 1));
    }
}

// A pair A, A + W and a mover that completes it at either end; arms are rows through the target.
void Scan::verticalPair(bool above, bool below)
{
    if (!(y < H - 1 && same(0, 1))) {
        return;
    }
    auto armLeft = [&](int32_t m, int32_t t, int32_t dy) {
        if (x > 1 && same(-2, dy) && same(-1, dy)) {
            figure(1, m, t, {A, A + W, t - 2, t - 1});
        }
    };
    auto armRight = [&](int32_t m, int32_t t, int32_t dy) {
        if (x < W - 2 && same(2, dy) && same(1, dy)) {
            figure(1, m, t, {A, A + W, t + 2, t + 1});
        }
    };
    auto end = [&](int32_t dy, bool straightBound) {
        const int32_t t = at(0, dy);
        const int32_t straight = t + (dy < 0 ? -W : W);
        if (straightBound && mover(straight, t)) {
            armLeft(straight, t, dy);
            armRight(straight, t, dy);
            plain(straight, t, {A, A + W});
        }
        if (x > 0 && mover(t - 1, t)) {
            armRight(t - 1, t, dy);
            plain(t - 1, t, {A, A + W});
        }
        if (x < W - 1 && mover(t + 1, t)) {
            armLeft(t + 1, t, dy);
            plain(t + 1, t, {A, A + W});
        }
    };
    if (above && y > 0 && movable(at(0, -1))) {
        end(-1, y > 1);
    }
    if (below && y < H - 2 && movable(at(0, 2))) {
        end(2, y < H - 3);
    }
}

// A gap A, _, A + 2W filled from the left or the right.
void Scan::verticalGap()
{
    if (!(y < H - 2 && movable(at(0, 1)) && same(0, 2))) {
        return;
    }
    const int32_t t = at(0, 1);
    auto lines = [&](int32_t m) {
        if (y > 0 && y < H - 3 && same(0, -1) && same(0, 3)) {
            figure(0, m, t, {A, at(0, 2), at(0, -1), at(0, 3)});
        }
        if (y > 0 && same(0, -1)) {
            figure(3, m, t, {A, at(0, 2), at(0, -1)});
            if (y > 1 && same(0, -2)) {
                figure(0, m, t, {A, at(0, 2), at(0, -1), at(0, -2)});
            }
        }
        if (y < H - 3 && same(0, 3)) {
            figure(3, m, t, {A, at(0, 2), at(0, 3)});
            if (y < H - 4 && same(0, 4)) {
                figure(0, m, t, {A, at(0, 2), at(0, 3), at(0, 4)});
            }
        }
        plain(m, t, {A, at(0, 2)});
    };
    if (x > 0 && mover(at(-1, 1), t)) {
        if (x < W - 2 && same(2, 1) && same(1, 1)) {
            figure(1, at(-1, 1), t, {A, at(0, 2), at(2, 1), at(1, 1)});
        }
        lines(at(-1, 1));
    }
    if (x < W - 1 && mover(at(1, 1), t)) {
        if (x > 1 && same(-2, 1) && same(-1, 1)) {
            figure(1, at(1, 1), t, {A, at(0, 2), at(-2, 1), at(-1, 1)});
        }
        lines(at(1, 1));
    }
}

} // namespace

PossibleMovesSearcher::PossibleMovesSearcher(const GamePrototypeConfig& config) : m_config(&config), m_geom(config)
{
}

void PossibleMovesSearcher::find(const std::vector<uint32_t>& cells, const std::vector<uint32_t>& chips,
                                 BaseStatesResultData& stateResults, const std::vector<uint32_t>& goalsColors,
                                 const std::vector<int32_t>& noSwaps)
{
    const int32_t area = m_config->FIELD_AREA;
    if (cells.size() != static_cast<std::size_t>(area) || chips.size() != static_cast<std::size_t>(area)) {
        throw BoardDataError("possible-move search: " + std::to_string(cells.size()) + " cells and " +
                             std::to_string(chips.size()) + " chips for a board of " + std::to_string(area) +
                             " positions");
    }
    m_info.resize(static_cast<std::size_t>(area));
    const int32_t width = m_config->FIELD_WIDTH_CELLS;
    Scan scan(*this, chips, m_info, stateResults, goalsColors, noSwaps, width, m_config->FIELD_HEIGHT_CELLS);
    // templates holds the ones that may list something from this anchor.
    const auto visit = [&](int32_t anchor, int32_t column, int32_t row, unsigned templates, bool special) {
        const uint32_t chip = chips[static_cast<std::size_t>(anchor)];
        // The anchor's raw colour counts; it is not put through hasColor.
        scan.setAnchor(anchor, BM::getChipColor(chip), column, row);
        if (special) {
            const std::size_t before = stateResults.possibleMoves.size();
            scan.specialPairs(BM::getChipSpecialType(chip), m_geom);
            // A special with a partner is hinted as the pair, not as a colour.
            if (stateResults.possibleMoves.size() != before) {
                return;
            }
        }
        if (templates & kSquares) {
            scan.squares();
        }
        if (templates & (kPairLeft | kPairRight)) {
            scan.horizontalPair((templates & kPairLeft) != 0, (templates & kPairRight) != 0);
        }
        if (templates & kHorizontalGap) {
            scan.horizontalGap();
        }
        if (templates & (kPairAbove | kPairBelow)) {
            scan.verticalPair((templates & kPairAbove) != 0, (templates & kPairBelow) != 0);
        }
        if (templates & kVerticalGap) {
            scan.verticalGap();
        }
    };
    if (area > kMaxMaskedArea) {
        for (int32_t i = 0; i < area; ++i) {
            const auto at = static_cast<std::size_t>(i);
            m_info[at] = infoOf(cells[at], chips[at]);
        }
        for (int32_t anchor = 0; anchor < area; ++anchor) {
            const uint8_t info = m_info[static_cast<std::size_t>(anchor)];
            if (info & kAnchor) {
                const uint32_t type = BM::getChipSpecialType(chips[static_cast<std::size_t>(anchor)]);
                visit(anchor, anchor % width, anchor / width, kAllTemplates, (info & kMovable) && superIndex(type) >= 0);
            }
        }
        return;
    }
    prepareMasks(width, area);
    const Mask specials = fillTables(cells, chips, area);
    const Mask todo = templateYields(width, area) | specials;
    // Only anchors some template lists something from, or special pair partners, do anything;
    // they are taken in index order, as a walk over every position would.
    const uint8_t* templates = m_templates.data();
    forEachPosition(todo, [&](int32_t anchor) {
        visit(anchor, m_column[static_cast<std::size_t>(anchor)], m_row[static_cast<std::size_t>(anchor)],
              templates[anchor], ((specials >> anchor) & 1) != 0);
    });
}

PossibleMovesSearcher::Mask PossibleMovesSearcher::fillTables(const std::vector<uint32_t>& cells,
                                                             const std::vector<uint32_t>& chips, int32_t area)
{
    uint8_t* anchors = m_anchorColours.data();
    uint8_t* colours = m_colours.data() + m_pad;
    uint8_t* movable = m_movable.data() + m_pad;
    uint8_t* info = m_info.data();
    Mask specials = 0;
    // The general tests for one position; a plain chip gets the same bytes from the fast paths.
    const auto general = [&](int32_t i) {
        const auto at = static_cast<std::size_t>(i);
        const uint32_t chip = chips[at];
        const uint8_t bits = infoOf(cells[at], chip);
        info[i] = bits;
        anchors[i] = (bits & kAnchor) ? static_cast<uint8_t>(BM::getChipColor(chip)) : 0;
        colours[i] = bits & kColorBits;
        movable[i] = (bits & kMovable) ? 0xFF : 0;
        if ((bits & (kAnchor | kMovable)) == (kAnchor | kMovable) && superIndex(BM::getChipSpecialType(chip)) >= 0) {
            specials |= Mask{1} << i;
        }
    };
    int32_t filled = 0;
#if defined(__SSE2__)
    // Sixteen positions at a time as if every chip were plain, then the general tests for those
    // that are not: most boards are nearly all plain chips, and a test per position would be a
    // branch the special chips of some levels make hard to predict.
    for (; filled + 16 <= area; filled += 16) {
        __m128i colour[4];
        __m128i plain[4];
        for (int k = 0; k < 4; ++k) {
            const __m128i chip = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chips.data() + filled + 4 * k));
            const __m128i cell = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cells.data() + filled + 4 * k));
            // No special type, no ropes, no layers under it, and a chip at all.
            const __m128i typeAndRopes = _mm_and_si128(chip, _mm_set1_epi32((31 << 5) | (7 << 12)));
            const __m128i layers = _mm_and_si128(cell, _mm_set1_epi32(7 << 6));
            const __m128i zero = _mm_setzero_si128();
            plain[k] = _mm_andnot_si128(_mm_cmpeq_epi32(chip, zero),
                                        _mm_and_si128(_mm_cmpeq_epi32(typeAndRopes, zero), _mm_cmpeq_epi32(layers, zero)));
            colour[k] = _mm_and_si128(chip, _mm_set1_epi32(31));
        }
        const __m128i colourBytes =
            _mm_packus_epi16(_mm_packs_epi32(colour[0], colour[1]), _mm_packs_epi32(colour[2], colour[3]));
        const __m128i plainBytes =
            _mm_packs_epi16(_mm_packs_epi32(plain[0], plain[1]), _mm_packs_epi32(plain[2], plain[3]));
        const __m128i anchor = _mm_andnot_si128(_mm_cmpeq_epi8(colourBytes, _mm_setzero_si128()),
                                                _mm_set1_epi8(static_cast<char>(kAnchor)));
        const __m128i infoBytes = _mm_or_si128(_mm_or_si128(colourBytes, anchor), _mm_set1_epi8(kMovable));
        const auto store = [](uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); };
        store(info + filled, infoBytes);
        store(anchors + filled, colourBytes);
        store(colours + filled, colourBytes);
        store(movable + filled, _mm_set1_epi8(-1));
        for (auto rest = ~static_cast<uint32_t>(_mm_movemask_epi8(plainBytes)) & 0xFFFFu; rest != 0; rest &= rest - 1) {
            general(filled + std::countr_zero(rest));
        }
    }
#endif
    for (int32_t i = filled; i < area; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const uint32_t chip = chips[at];
        if (!isPlain(cells[at], chip)) {
            general(i);
            continue;
        }
        const auto color = static_cast<uint8_t>(BM::getChipColor(chip));
        info[i] = static_cast<uint8_t>(color | kMovable | (color != 0 ? kAnchor : 0));
        anchors[i] = color;
        colours[i] = color;
        movable[i] = 0xFF;
    }
    return specials;
}

void PossibleMovesSearcher::prepareMasks(int32_t width, int32_t area)
{
    if (m_maskWidth == width && m_maskArea == area) {
        return;
    }
    m_maskWidth = width;
    m_maskArea = area;
    // The templates reach two rows up and three rows down, a column beyond either.
    m_pad = 2 * width + 2;
    const auto rows = static_cast<std::size_t>(m_pad + area + 3 * width + 18);
    m_anchorColours.assign(static_cast<std::size_t>(area + 16), 0);
    m_templates.assign(static_cast<std::size_t>(area + 16), 0);
    m_colours.assign(rows, 0);
    m_movable.assign(rows, 0);
    m_column.assign(static_cast<std::size_t>(area + 16), 0);
    m_row.assign(static_cast<std::size_t>(area), 0);
    for (int32_t i = 0; i < area; ++i) {
        m_column[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i % width);
        m_row[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i / width);
    }
}

namespace {

#if defined(__SSE2__)
// Sixteen positions' answers to one test, 0xFF for yes.
struct Lanes {
    __m128i v;
};
#else
// Sixteen positions' answers to one test, a bit each.
struct Lanes {
    uint32_t v;
};
#endif
Lanes operator&(Lanes a, Lanes b)
{
#if defined(__SSE2__)
    return {_mm_and_si128(a.v, b.v)};
#else
    return {a.v & b.v};
#endif
}
Lanes operator|(Lanes a, Lanes b)
{
#if defined(__SSE2__)
    return {_mm_or_si128(a.v, b.v)};
#else
    return {a.v | b.v};
#endif
}

} // namespace

PossibleMovesSearcher::Mask PossibleMovesSearcher::templateYields(int32_t width, int32_t area)
{
    const int32_t W = width;
    Mask todo = 0;
    // Sixteen anchors at a time: every test is a compare of the anchors' colours with the colours
    // a fixed step away. Rows above and below the board read the zero rows around it, which no
    // anchor colour matches; steps along a row are bounded by the column.
    for (int32_t i = 0; i < area; i += 16) {
        const uint8_t* anchorsAt = m_anchorColours.data() + i;
        const uint8_t* coloursAt = m_colours.data() + m_pad + i;
        const uint8_t* movableAt = m_movable.data() + m_pad + i;
        const uint8_t* columnAt = m_column.data() + i;
#if defined(__SSE2__)
        const auto load = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
        const __m128i anchor = load(anchorsAt);
        const __m128i column = load(columnAt);
        // The anchor's colour d positions away; a movable chip there; a mover of the anchor's
        // colour there. Lanes without an anchor are cleared at the end.
        const auto same = [&](int32_t d) { return Lanes{_mm_cmpeq_epi8(anchor, load(coloursAt + d))}; };
        const auto open = [&](int32_t d) { return Lanes{load(movableAt + d)}; };
        const auto mover = [&](int32_t d) { return same(d) & open(d); };
        // At least k columns to the left, or to the right.
        const auto left = [&](int32_t k) { return Lanes{_mm_cmpgt_epi8(column, _mm_set1_epi8(static_cast<char>(k - 1)))}; };
        const auto right = [&](int32_t k) { return Lanes{_mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(W - k)), column)}; };
#else
        const auto lanes = [](auto test) {
            uint32_t out = 0;
            for (int32_t k = 0; k < 16; ++k) {
                out |= static_cast<uint32_t>(test(k)) << k;
            }
            return Lanes{out};
        };
        const auto same = [&](int32_t d) { return lanes([&](int32_t k) { return coloursAt[k + d] == anchorsAt[k]; }); };
        const auto open = [&](int32_t d) { return lanes([&](int32_t k) { return movableAt[k + d] != 0; }); };
        const auto mover = [&](int32_t d) { return same(d) & open(d); };
        const auto left = [&](int32_t k) { return lanes([&](int32_t j) { return columnAt[j] >= k; }); };
        const auto right = [&](int32_t k) { return lanes([&](int32_t j) { return columnAt[j] < W - k; }); };
#endif
        const Lanes left1 = left(1), left2 = left(2), right1 = right(1), right2 = right(2);

        const Lanes pairRight = same(1) & right1;
        const Lanes pairBelow = same(W);
        const Lanes squares =
            pairRight & ((pairBelow & open(W + 1) & ((mover(W + 2) & right2) | mover(2 * W + 1))) |
                         (same(W + 1) & open(W) & ((mover(W - 1) & left1) | mover(2 * W))) |
                         (same(-W) & open(-W + 1) & ((mover(-W + 2) & right2) | mover(-2 * W + 1))) |
                         (same(-W + 1) & open(-W) & ((mover(-W - 1) & left1) | mover(-2 * W))));
        const Lanes pairLeftEnd = pairRight & left1 & open(-1) & ((mover(-2) & left2) | mover(-1 - W) | mover(-1 + W));
        const Lanes pairRightEnd = pairRight & right2 & open(2) & ((mover(3) & right(3)) | mover(2 - W) | mover(2 + W));
        const Lanes horizontalGap = same(2) & open(1) & right2 & (mover(1 - W) | mover(1 + W));
        const Lanes pairAboveEnd = pairBelow & open(-W) & (mover(-2 * W) | (mover(-W - 1) & left1) | (mover(-W + 1) & right1));
        const Lanes pairBelowEnd =
            pairBelow & open(2 * W) & (mover(3 * W) | (mover(2 * W - 1) & left1) | (mover(2 * W + 1) & right1));
        const Lanes verticalGap = same(2 * W) & open(W) & ((mover(W - 1) & left1) | (mover(W + 1) & right1));
#if defined(__SSE2__)
        const auto tag = [](Lanes lanes, uint8_t bit) { return _mm_and_si128(lanes.v, _mm_set1_epi8(static_cast<char>(bit))); };
        __m128i flags = _mm_or_si128(_mm_or_si128(tag(squares, kSquares), tag(pairLeftEnd, kPairLeft)),
                                     _mm_or_si128(tag(pairRightEnd, kPairRight), tag(horizontalGap, kHorizontalGap)));
        flags = _mm_or_si128(flags, _mm_or_si128(_mm_or_si128(tag(pairAboveEnd, kPairAbove), tag(pairBelowEnd, kPairBelow)),
                                                 tag(verticalGap, kVerticalGap)));
        // Positions without an anchor have colour 0, which matched the zero rows.
        flags = _mm_andnot_si128(_mm_cmpeq_epi8(anchor, _mm_setzero_si128()), flags);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(m_templates.data() + i), flags);
        const uint32_t listing = ~static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(flags, _mm_setzero_si128()))) & 0xFFFFu;
#else
        uint32_t listing = 0;
        for (int32_t k = 0; k < 16; ++k) {
            const auto bit = [k](Lanes lanes, uint8_t tag) { return ((lanes.v >> k) & 1u) != 0 ? tag : uint8_t{0}; };
            const auto flags = static_cast<uint8_t>(
                anchorsAt[k] == 0 ? 0
                                  : bit(squares, kSquares) | bit(pairLeftEnd, kPairLeft) | bit(pairRightEnd, kPairRight) |
                                        bit(horizontalGap, kHorizontalGap) | bit(pairAboveEnd, kPairAbove) |
                                        bit(pairBelowEnd, kPairBelow) | bit(verticalGap, kVerticalGap));
            m_templates[static_cast<std::size_t>(i + k)] = flags;
            listing |= static_cast<uint32_t>(flags != 0) << k;
        }
#endif
        todo |= Mask{listing} << i;
    }
    return todo;
}

bool PossibleMovesSearcher::canMove(const std::vector<uint32_t>& cells, const std::vector<uint32_t>& chips,
                                    int32_t index, bool forSwap)
{
    return canMoveWords(cells[static_cast<std::size_t>(index)], chips[static_cast<std::size_t>(index)], forSwap);
}

bool PossibleMovesSearcher::check(const std::vector<uint32_t>& chips, int32_t index, uint32_t color, bool forSwap,
                                  const std::vector<int32_t>& noSwaps, int32_t target_index) const
{
    const uint32_t chip = chips[static_cast<std::size_t>(index)];
    if (!BM::hasColor(chip) || BM::getChipColor(chip) != color) {
        return false;
    }
    return !forSwap || (BM::canMove(chip) && !blockedByNoSwaps(noSwaps, index, target_index));
}

bool PossibleMovesSearcher::blockedByNoSwaps(const std::vector<int32_t>& noSwaps, int32_t current_index,
                                             int32_t target_index) const
{
    if (noSwaps.empty()) {
        return false;
    }
    const int32_t d = current_index - target_index;
    int32_t code;
    if (d == -1) {
        code = current_index * 2 + 1;
    } else if (d == 1) {
        code = current_index * 2 - 1;
    } else if (d > 0) {
        code = (current_index - m_config->FIELD_WIDTH_CELLS) * 2;
    } else if (d < 0) {
        code = current_index * 2;
    } else {
        return false;
    }
    return std::find(noSwaps.begin(), noSwaps.end(), code) != noSwaps.end();
}

void PossibleMovesSearcher::checkSpecChip(BaseStatesResultData& statesResult, int32_t index, uint32_t specChip,
                                          bool isGoal)
{
    switch (specChip) {
    case BM::SPEC_TYPE_1:
    case BM::SPEC_TYPE_2:
    case BM::SPEC_TYPE_3:
    case BM::SPEC_TYPE_4:
        statesResult.possibleMovesWithSpecChip[0].push_back(index);
        break;
    case BM::SPEC_TYPE_6:
        statesResult.possibleMovesWithSpecChip[1].push_back(index);
        break;
    case BM::SPEC_TYPE_5:
        statesResult.possibleMovesWithSpecChip[2].push_back(index);
        break;
    default:
        break;
    }
    if (isGoal) {
        statesResult.possibleGoalMoves.push_back(index);
    }
}

} // namespace wsp
