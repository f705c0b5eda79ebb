/*
 * Collects every candidate shape first and settles overlaps afterwards. find marks the chips taken
 * by earlier shapes in m_claimed, lets findMasked (boards up to 128 positions) or findEach (larger
 * ones) append candidates to the six lists, then runs resolve on each list. Both searches list a
 * kind's candidates by rising anchor, because resolve keeps whichever comes first. The masked path
 * joins kKinds, kOrientations, kSlots, m_fits and the found masks by position alone, so they must
 * share one kind and orientation order.
 */
#include "board/ShapeSearcher.h"

#include "board/BoardDataError.h"
#include "board/ChipColourBytes.h"
#include "board/CUBE_shapeSearcher.h"
#include "board/I_4_shapeSearcher.h"
#include "board/I_5_shapeSearcher.h"
#include "board/L_shapeSearcher.h"
#include "board/PLUS_shapeSearcher.h"
#include "board/T_shapeSearcher.h"

#include <algorithm>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <span>
#include <string>

namespace wsp {

// Only the address is kept, so config must outlive this object, and the board size is read afresh
// at each search.
ShapeSearcher::ShapeSearcher(const GamePrototypeConfig& config) : m_config(&config) {}

bool ShapeSearcher::isOff(std::string_view name) const
{
    // The lookup inserts nothing. A name missing from the map counts as switched on, as does one
    // mapped to false.
    const auto it = DEPRECATED_SHAPES.find(name);
    return it != DEPRECATED_SHAPES.end() && it->second;
}

void ShapeSearcher::prepare(int32_t area)
{
    // A negative area reserves nothing instead of turning into a huge unsigned size.
    const auto positions = static_cast<std::size_t>(std::max(0, area));
    m_claimed.reserve(positions);
    // Rounds up to whole 64-bit words: 81 positions need (81 + 63) / 64 = 2.
    m_matched.reserve((positions + 63) / 64);
    // Masks are made ahead only if area agrees with the configured width and height. Otherwise
    // findMasked makes them on first use, since it calls prepareMasks too.
    if (area > 0 && area <= 128 && area == m_config->FIELD_WIDTH_CELLS * m_config->FIELD_HEIGHT_CELLS) {
        prepareMasks(m_config->FIELD_WIDTH_CELLS, m_config->FIELD_HEIGHT_CELLS);
    }
}

namespace {

using Mask = BoardMask;
using Orientation = BaseShapeSearcher::Orientation;

// A kind's name, its orientations and its list in the turn record.
struct Kind {
    std::string_view name;
    std::span<const Orientation> orientations;
    // A pointer to member, so one constant table serves whichever result is passed in.
    std::vector<Shape> StatesResultData::*list;
};

const std::array<Kind, 6> kKinds{{
    {ShapeSearcher::I_5, I_5_shapeSearcher::ORIENTATIONS, &StatesResultData::I_5_shapes},
    {ShapeSearcher::T, T_shapeSearcher::ORIENTATIONS, &StatesResultData::T_shapes},
    {ShapeSearcher::L, L_shapeSearcher::ORIENTATIONS, &StatesResultData::L_shapes},
    {ShapeSearcher::PLUS, PLUS_shapeSearcher::ORIENTATIONS, &StatesResultData::PLUS_shapes},
    {ShapeSearcher::I_4, I_4_shapeSearcher::ORIENTATIONS, &StatesResultData::I_4_shapes},
    {ShapeSearcher::CUBE, CUBE_shapeSearcher::ORIENTATIONS, &StatesResultData::CUBE_shapes},
}};

// Every kind's orientations in kind order, as in kKinds.
constexpr auto kOrientations = [] {
    // The size is written by hand. One orientation too many fails to compile, as this runs at
    // compile time, and the static_assert in prepareMasks checks that the kinds add up to
    // ORIENTATION_COUNT.
    std::array<Orientation, 14> all{};
    std::size_t at = 0;
    const auto add = [&](const auto& orientations) {
        for (const Orientation& o : orientations) {
            all[at++] = o;
        }
    };
    add(I_5_shapeSearcher::ORIENTATIONS);
    add(T_shapeSearcher::ORIENTATIONS);
    add(L_shapeSearcher::ORIENTATIONS);
    add(PLUS_shapeSearcher::ORIENTATIONS);
    add(I_4_shapeSearcher::ORIENTATIONS);
    add(CUBE_shapeSearcher::ORIENTATIONS);
    return all;
}();

// The distinct offsets of all orientations, and for each orientation the slots of its offsets
// in that list; an orientation of three offsets repeats its first for the fourth.
struct OffsetSlots {
    std::array<BaseShapeSearcher::Offset, 4 * kOrientations.size()> offsets{};
    std::size_t count = 0;
    std::array<std::array<std::size_t, 4>, kOrientations.size()> slots{};
};
constexpr OffsetSlots kSlots = [] {
    OffsetSlots table;
    for (std::size_t o = 0; o < kOrientations.size(); ++o) {
        for (std::size_t j = 0; j < 4; ++j) {
            // And-ing the same mask twice changes nothing, so the repeated offset lets findMasked
            // combine four masks without looking at count.
            const BaseShapeSearcher::Offset offset = kOrientations[o].offsets[j < kOrientations[o].count ? j : 0];
            std::size_t slot = 0;
            // Looks for an equal offset already listed. {0, -1} occurs in several T orientations
            // but gets one slot, so its mask is shifted once per colour.
            while (slot < table.count &&
                   (table.offsets[slot].dx != offset.dx || table.offsets[slot].dy != offset.dy)) {
                ++slot;
            }
            if (slot == table.count) {
                table.offsets[table.count++] = offset;
            }
            table.slots[o][j] = slot;
        }
    }
    return table;
}();

// Bit i of the result is bit i + d of mask.
Mask step(Mask mask, int32_t d)
{
    // Shifting a 128-bit value by 128 or more is undefined, and no board position lies that far
    // away.
    if (d >= 128 || d <= -128) {
        return 0;
    }
    // With d = 9, bit 22 of the result is bit 31 of mask; with d = -9, bit 31 is bit 22.
    return d >= 0 ? mask >> d : mask << -d;
}

} // namespace

void ShapeSearcher::find(const std::vector<uint32_t>& field, StatesResultData& result)
{
    const int32_t area = m_config->FIELD_AREA;
    // Tested before anything is written, so result is unchanged when this throws. The searches
    // index field by position and rely on the sizes agreeing.
    if (field.size() != static_cast<std::size_t>(area)) {
        throw BoardDataError("shape search: " + std::to_string(field.size()) + " chips for a board of " +
                             std::to_string(area) + " positions");
    }
    // A pass that matched nothing, with no shapes listed before, finds and keeps nothing: the
    // last pass of every turn.
    const auto onBoard = [area](int32_t index) { return index >= 0 && index < area; };
    if (std::none_of(result.matchResults.begin(), result.matchResults.end(), onBoard) && result.I_5_shapes.empty() &&
        result.T_shapes.empty() && result.L_shapes.empty() && result.PLUS_shapes.empty() &&
        result.I_4_shapes.empty() && result.CUBE_shapes.empty()) {
        return;
    }
    // shapesIndexes lasts until the record is reset, so chips of shapes accepted by an earlier
    // search stay taken and no new shape can use them.
    m_claimed.assign(static_cast<std::size_t>(area), 0);
    for (int32_t index : result.shapesIndexes) {
        if (index >= 0 && index < area) {
            m_claimed[static_cast<std::size_t>(index)] = 1;
        }
    }
    if (area <= 128) {
        findMasked(field, result);
    } else {
        findEach(field, result);
    }

    // The order of these calls is the priority of the kinds, because all six share m_claimed: when
    // a T and a plus share a chip, the T is kept and the plus dropped.
    resolve(result.I_5_shapes, result);
    resolve(result.T_shapes, result);
    resolve(result.L_shapes, result);
    resolve(result.PLUS_shapes, result);
    resolve(result.I_4_shapes, result);
    resolve(result.CUBE_shapes, result);
    // Added rather than assigned, so the count runs on over several searches until the record is
    // reset.
    result.shapesCounter += static_cast<int32_t>(result.I_5_shapes.size() + result.T_shapes.size() +
                                                 result.L_shapes.size() + result.PLUS_shapes.size() +
                                                 result.I_4_shapes.size() + result.CUBE_shapes.size());
}

void ShapeSearcher::findEach(const std::vector<uint32_t>& field, StatesResultData& result)
{
    const int32_t width = m_config->FIELD_WIDTH_CELLS;
    const int32_t area = m_config->FIELD_AREA;
    // The matched positions as bits, so the walk passes over unmatched ones a word at a time.
    m_matched.assign((static_cast<std::size_t>(area) + 63) / 64, 0);
    for (int32_t index : result.matchResults) {
        if (index >= 0 && index < area) {
            // Position 130 becomes bit 2 of word 2. A position listed twice in matchResults sets
            // the same bit, so its anchor is tried once.
            m_matched[static_cast<std::size_t>(index) / 64] |= uint64_t{1} << (index % 64);
        }
    }
    // Looked up once here, not in the map again for each anchor.
    const bool i5 = !isOff(I_5), t = !isOff(T), l = !isOff(L), plus = !isOff(PLUS), i4 = !isOff(I_4),
               cube = !isOff(CUBE);
    const GamePrototypeConfig& config = *m_config;
    // Index order, not matchResults order: the lower anchor must win an overlap.
    for (std::size_t word = 0; word < m_matched.size(); ++word) {
        for (uint64_t bits = m_matched[word]; bits != 0; bits &= bits - 1) {
            // countr_zero gives the lowest set bit and the loop's bits & (bits - 1) clears it, so
            // anchors come out in rising order: word 2, bit 2 gives 130 again.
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
}

void ShapeSearcher::prepareMasks(int32_t width, int32_t height)
{
    // Fit masks depend only on the board's size, so they are kept until it changes.
    if (m_maskWidth == width && m_maskHeight == height) {
        return;
    }
    static_assert(I_5_shapeSearcher::ORIENTATIONS.size() + T_shapeSearcher::ORIENTATIONS.size() +
                      L_shapeSearcher::ORIENTATIONS.size() + PLUS_shapeSearcher::ORIENTATIONS.size() +
                      I_4_shapeSearcher::ORIENTATIONS.size() + CUBE_shapeSearcher::ORIENTATIONS.size() ==
                  ORIENTATION_COUNT);
    m_maskWidth = width;
    m_maskHeight = height;
    // The 16 extra bytes let findMasked read whole blocks: on 81 positions the last block starts
    // at 80 and reads up to 95.
    m_colours.assign(static_cast<std::size_t>(width * height + 16), 0);
    // Per count k, the positions with at least k columns to their left, right, and rows above, below.
    std::array<Mask, 5> left{}, right{}, up{}, down{};
    for (int32_t i = 0; i < width * height; ++i) {
        const int32_t x = i % width;
        const int32_t y = i / width;
        for (int32_t k = 0; k < 5; ++k) {
            const Mask bit = Mask{1} << i;
            const auto at = static_cast<std::size_t>(k);
            // For width 9 and k = 2, left holds columns 2 to 8 and right holds columns 0 to 6.
            left[at] |= x >= k ? bit : 0;
            right[at] |= x + k < width ? bit : 0;
            up[at] |= y >= k ? bit : 0;
            down[at] |= y + k < height ? bit : 0;
        }
    }
    const auto of = [](const std::array<Mask, 5>& masks, int32_t k) {
        // A reach outside 0 to 4 yields an empty mask, so such an orientation would fit nowhere.
        return k >= 0 && k < 5 ? masks[static_cast<std::size_t>(k)] : Mask{0};
    };
    std::size_t at = 0;
    for (const Kind& kind : kKinds) {
        for (const Orientation& o : kind.orientations) {
            // A shifted mask knows nothing of rows: at width 9, the right neighbour of position 8
            // would be 9, the start of the next row. This mask removes such anchors. A T reaches
            // one cell each way, which leaves columns 1 to 7.
            m_fits[at++] = of(left, o.left) & of(right, o.right) & of(up, o.up) & of(down, o.down);
        }
    }
}

void ShapeSearcher::findMasked(const std::vector<uint32_t>& field, StatesResultData& result)
{
    const int32_t width = m_config->FIELD_WIDTH_CELLS;
    const int32_t area = m_config->FIELD_AREA;
    Mask matched = 0;
    for (int32_t index : result.matchResults) {
        if (index >= 0 && index < area) {
            matched |= Mask{1} << index;
        }
    }
    // Reached when a list already held shapes but nothing on the board matched; find still runs
    // resolve afterwards.
    if (matched == 0) {
        return;
    }
    prepareMasks(width, m_config->FIELD_HEIGHT_CELLS);
    // Each position under the colour it may make a shape of: the anchor test of the kinds'
    // searchers, which is also the test of every other position of a shape.
    uint8_t* colours = m_colours.data();
    chipColourBytes(field.data(), area, colours, true);
    // Bit c means that some matched chip has colour c, so colour bytes must stay below 32. Bit 0
    // gathers chips that can make no shape and is dropped below.
    uint32_t seen = 0;
    for (int32_t index : result.matchResults) {
        if (index >= 0 && index < area) {
            seen |= 1u << colours[index];
        }
    }
    std::array<bool, kKinds.size()> on{};
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
        on[k] = !isOff(kKinds[k].name);
    }
    std::array<Mask, ORIENTATION_COUNT> found{};
    // Only the colours of matched chips anchor a shape.
    for (uint32_t pending = seen & ~1u; pending != 0; pending &= pending - 1) {
        const auto colour = static_cast<uint8_t>(std::countr_zero(pending));
        Mask chips = 0;
        // The last block may run past the board into the zero tail, which adds no bits because
        // colour is never 0 here.
        for (int32_t i = 0; i < area; i += 16) {
#if defined(__SSE2__)
            // Yields one bit per byte, lowest position first, just as the plain loop below does.
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + i));
            const auto bits = static_cast<uint32_t>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(here, _mm_set1_epi8(static_cast<char>(colour)))));
#else
            uint32_t bits = 0;
            for (int32_t k = 0; k < 16; ++k) {
                bits |= static_cast<uint32_t>(colours[i + k] == colour) << k;
            }
#endif
            chips |= Mask{bits} << i;
        }
        // Only the anchor has to be a matched position; the other chips of a shape need just the
        // colour.
        const Mask anchors = chips & matched;
        // The colour's chips at every offset any orientation has, then each orientation at once.
        std::array<Mask, kSlots.count> shifted;
        for (std::size_t slot = 0; slot < kSlots.count; ++slot) {
            shifted[slot] = step(chips, kSlots.offsets[slot].dy * width + kSlots.offsets[slot].dx);
        }
        for (std::size_t o = 0; o < kOrientations.size(); ++o) {
            const auto& slots = kSlots.slots[o];
            // Take the T with its bar above, at width 9 and anchor 31: the four masks test
            // positions 21, 22, 23 and 40. Or-ing gathers the anchors of all colours, and since a
            // position has one colour, they cannot clash.
            found[o] |= anchors & m_fits[o] & shifted[slots[0]] & shifted[slots[1]] & shifted[slots[2]] &
                        shifted[slots[3]];
        }
    }
    // Per kind, its anchors in index order and at each its orientations in order, as trying
    // every matched anchor would list them: the lower anchor must win an overlap.
    std::size_t first = 0;
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
        const Kind& kind = kKinds[k];
        const std::size_t count = kind.orientations.size();
        if (!on[k]) {
            // A kind that is off still owns its places in found; without this step later kinds
            // would read the wrong masks.
            first += count;
            continue;
        }
        // The union visits each anchor once, with the orientations tried inside, so a lower anchor
        // comes before an earlier orientation.
        Mask any = 0;
        for (std::size_t o = 0; o < count; ++o) {
            any |= found[first + o];
        }
        std::vector<Shape>& list = result.*kind.list;
        forEachPosition(any, [&](int32_t anchor) {
            for (std::size_t o = 0; o < count; ++o) {
                if (((found[first + o] >> anchor) & 1) == 0) {
                    continue;
                }
                const Orientation& orientation = kind.orientations[o];
                // Anchor first, then the offsets in table order, as in {31, 21, 22, 23, 40}. Shape
                // compares index by index, so this order is part of its equality.
                Shape shape;
                shape.push_back(anchor);
                for (std::size_t j = 0; j < orientation.count; ++j) {
                    shape.push_back(anchor + orientation.offsets[j].dy * width + orientation.offsets[j].dx);
                }
                list.push_back(shape);
            }
        });
        first += count;
    }
}

// Keeps, in list order, each shape that shares no chip with a shape accepted before it.
void ShapeSearcher::resolve(std::vector<Shape>& shapes, StatesResultData& result)
{
    // Compacts in place: kept never passes the shape being read, so no unread entry is
    // overwritten. If the second of three shapes overlaps the first, the third moves to slot 1 and
    // two remain.
    std::size_t kept = 0;
    for (const Shape& shape : shapes) {
        const bool overlaps = std::any_of(shape.begin(), shape.end(),
                                          [&](int32_t index) { return m_claimed[static_cast<std::size_t>(index)]; });
        if (overlaps) {
            continue;
        }
        // Chips are claimed only on acceptance, so a dropped shape leaves its free chips to later
        // ones.
        for (int32_t index : shape) {
            m_claimed[static_cast<std::size_t>(index)] = 1;
            result.shapesIndexes.push_back(index);
        }
        shapes[kept++] = shape;
    }
    shapes.resize(kept);
}

} // namespace wsp
