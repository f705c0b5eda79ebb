#pragma once

#include "board/BaseStatesResultData.h"
#include "board/BoardMask.h"
#include "board/GamePrototypeConfig.h"
#include "board/MatchBoardGeomUtils.h"

#include <array>
#include <cstdint>
#include <vector>

namespace wsp {

// Lists every swap on a board that would complete a line of three or more or a 2 x 2 square, or
// combine two special chips or a colour bomb with a coloured chip, and sorts the swaps into the
// hint lists of the turn record. An empty possibleMoves means the board has no move and must be
// shuffled.
//
// Every listed mover also passes the swap tests of touch input (a movable chip on a cell without
// blocking layers): a move the player cannot make would otherwise keep a stuck board from being
// shuffled.
//
// The search only appends to the record's lists (the caller empties them) and allocates nothing
// once those lists and its scratch have grown; the scratch and the neighbour list belong to this
// object, one per engine, so searches on different boards never share state. On boards of up to 128
// positions the anchors each template lists something from are found first with bit masks, sixteen
// positions at a time, from the colours and the movable chips around them; only those anchors and
// templates are walked (closed edges are left to the walk).
class PossibleMovesSearcher {
public:
    // The special types that combine in special pairs; a type's position here is its super index.
    static constexpr std::array<uint32_t, 4> superChipsForMatch{31, 2, 5, 6};

    explicit PossibleMovesSearcher(const GamePrototypeConfig& config);

    // Throws BoardDataError when cells or chips do not hold one word per board position.
    void find(const std::vector<uint32_t>& cells, const std::vector<uint32_t>& chips,
              BaseStatesResultData& stateResults, const std::vector<uint32_t>& goalsColors,
              const std::vector<int32_t>& noSwaps);

    // May the chip on index move in a swap (forSwap), or stand in a figure without moving?
    static bool canMove(const std::vector<uint32_t>& cells, const std::vector<uint32_t>& chips, int32_t index,
                        bool forSwap);
    // Does the chip on index count for color, and with forSwap may it also be swapped to
    // target_index? The mover's cell is not looked at here; see canMove.
    bool check(const std::vector<uint32_t>& chips, int32_t index, uint32_t color, bool forSwap,
               const std::vector<int32_t>& noSwaps, int32_t target_index) const;
    // Is the edge between two orthogonal neighbours closed? Code 2k + 1 closes the edge between k
    // and k + 1, code 2k the edge between k and the cell below it.
    bool blockedByNoSwaps(const std::vector<int32_t>& noSwaps, int32_t current_index, int32_t target_index) const;
    // Files the group starting at offset index by the special chip involved, and as a goal move.
    static void checkSpecChip(BaseStatesResultData& statesResult, int32_t index, uint32_t specChip, bool isGoal);

private:
    using Mask = BoardMask;
    // Sizes the tables below and the column masks for the board; does nothing for the same board.
    void prepareMasks(int32_t width, int32_t area);
    // Fills the tables and the info bytes from the board; returns the anchors that may pair as
    // special chips.
    Mask fillTables(const std::vector<uint32_t>& cells, const std::vector<uint32_t>& chips, int32_t area);
    // Fills m_templates and returns the anchors some template lists something from, but for
    // closed edges; needs the tables filled and area <= 128.
    Mask templateYields(int32_t width, int32_t area);

    const GamePrototypeConfig* m_config;
    MatchBoardGeomUtils m_geom;
    // Per position: the colour it counts for (0 for none) and whether it may move; filled at the
    // start of each search so the templates test one byte instead of two words.
    std::vector<uint8_t> m_info;
    // On boards of up to 128 positions: the anchor's own colour (0 for a position that is no
    // anchor), followed by a zero tail a block long; and the colour each position counts for and
    // 0xFF for one that may move, with zero rows before and after the board (m_pad positions
    // before it), so a template's neighbours may be read without testing the rows.
    std::vector<uint8_t> m_anchorColours;
    std::vector<uint8_t> m_colours;
    std::vector<uint8_t> m_movable;
    int32_t m_pad = 0;
    // Per anchor, one bit for each template that may list something from it.
    std::vector<uint8_t> m_templates;
    // Each position's column, followed by a tail a block long, and its row.
    std::vector<uint8_t> m_column;
    std::vector<uint8_t> m_row;
    // The board the tables and the column masks were made for.
    int32_t m_maskWidth = 0;
    int32_t m_maskArea = 0;
};

} // namespace wsp
