/*
 * Checks which chips the move and shape searchers accept, using tiny boards written out as vectors
 * of packed words. The first test runs each kind of chip through four separate questions, because
 * a chip may count for its colour and yet be unable to swap, or stand in a figure without making
 * one. The second looks at the swap test together with closed edges, and the third at how a found
 * move is filed by the special type involved.
 */
#include "BoardText.h"

#include "board/BaseShapeSearcher.h"
#include "board/BitwiseMasks.h"
#include "board/PossibleMovesSearcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wsp {
namespace {

using BM = BitwiseMasks;
using test::chipOf;

// Which chips may move, stand in a figure, count for their colour and make a shape, by kind; the
// cell has no layers and the chip no rope unless the case says so.
TEST(BoardEligibility, ByKindOfChip)
{
    struct Case {
        std::string name;
        uint32_t chip;
        uint32_t cellBlocks;
        // In order: counts for its colour, may be swapped, may stand in a figure, may make a
        // shape. Each is answered by a different call below.
        bool counts, swaps, stands, shapes;
    };
    const std::vector<Case> cases = {
        {"plain", chipOf(3), 0, true, true, true, true},
        {"cross bomb", chipOf(3, 1), 0, true, true, true, true},
        {"owl", chipOf(3, 5), 0, true, true, true, true},
        {"linear bomb", chipOf(3, 6), 0, true, true, true, true},
        {"boxed gem", chipOf(3, 19), 0, true, true, true, true},
        {"two-stage chip", chipOf(3, 20), 0, false, true, true, false},
        {"bouquet", chipOf(3, 21), 0, true, false, true, true},
        {"box", chipOf(3, 22), 0, true, true, true, false},
        {"heavy frog", chipOf(3, 23), 0, false, true, true, false},
        {"light frog", chipOf(3, 24), 0, false, false, false, false},
        {"unwatered bed", chipOf(3, 25), 0, false, false, false, false},
        {"watered bed", chipOf(3, 25, 0, 3), 0, true, false, true, true},
        {"uncoloured countdown bomb", chipOf(0, 26), 0, false, true, true, false},
        {"coloured countdown bomb", chipOf(3, 26, 0, 2), 0, true, true, true, true},
        {"nut", chipOf(3, 27), 0, false, true, true, false},
        {"candy gem", chipOf(3, 30), 0, false, true, true, false},
        {"colour bomb", chipOf(3, 31), 0, false, true, true, false},
        {"dragon", chipOf(3, 29), 0, true, true, true, true},
        {"roped plain", chipOf(3, 0, 2), 0, true, false, true, false},
        {"plain under layers", chipOf(3), 1, true, false, false, true},
        {"roped plain under layers", chipOf(3, 0, 1), 1, true, false, true, false},
        {"no chip", 0, 0, false, false, false, false},
    };
    GamePrototypeConfig config;
    // Two cells side by side: the chip under test at index 0 and a plain neighbour at index 1.
    config.init(2, 1);
    const PossibleMovesSearcher searcher(config);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> chips = {c.chip, chipOf(1)};
        // A cell with layers is built as type 2 and a bare one as type 1, so the type and the
        // layer count agree.
        const std::vector<uint32_t> cells = {BM::getCellByComponents(c.cellBlocks ? 2 : 1, false,
                                                                     static_cast<int32_t>(c.cellBlocks), false, 0, 0,
                                                                     false),
                                             BM::CELL_TYPE_1};
        const uint32_t color = BM::getChipColor(c.chip);
        // Colour 0 means no colour, so for an empty place or an uncoloured bomb the searchers are
        // not asked and the answer is false.
        const bool colored = color != 0;
        EXPECT_EQ(colored && searcher.check(chips, 0, color, false, {}, 1), c.counts);
        EXPECT_EQ(PossibleMovesSearcher::canMove(cells, chips, 0, true), c.swaps);
        // The last argument separates swapping from standing. A roped plain chip gives false above
        // and true here: it cannot be moved, but others can be brought to it.
        EXPECT_EQ(PossibleMovesSearcher::canMove(cells, chips, 0, false), c.stands);
        // This check sees the chip word and not the cell, so a plain chip under layers still
        // passes although it can neither swap nor stand.
        EXPECT_EQ(colored && BaseShapeSearcher::check(c.chip, color), c.shapes);
    }
}

TEST(BoardEligibility, ColourTestForASwap)
{
    GamePrototypeConfig config;
    config.init(3, 3);
    const PossibleMovesSearcher searcher(config);
    const std::vector<uint32_t> chips = {chipOf(2), chipOf(2, 22), chipOf(2, 0, 1), chipOf(3), chipOf(2, 21),
                                         chipOf(2), chipOf(2), chipOf(2), chipOf(2)};
    // Counting for a colour: the exact colour, whatever the chip's mobility.
    EXPECT_TRUE(searcher.check(chips, 0, 2, false, {}, -1));
    EXPECT_FALSE(searcher.check(chips, 3, 2, false, {}, -1));
    EXPECT_TRUE(searcher.check(chips, 2, 2, false, {}, -1));
    // Swapping: a box may move, a roped chip or a bouquet may not, and a closed edge stops it.
    EXPECT_TRUE(searcher.check(chips, 1, 2, true, {}, 0));
    EXPECT_FALSE(searcher.check(chips, 2, 2, true, {}, 5));
    EXPECT_FALSE(searcher.check(chips, 4, 2, true, {}, 5));
    EXPECT_TRUE(searcher.check(chips, 0, 2, true, {2 * 0}, 1));
    // Edge 2 * i + 1 lies between cell i and the cell to its right, so 1 closes the way from 0 to
    // 1, while edge 0 in the line above does not.
    EXPECT_FALSE(searcher.check(chips, 0, 2, true, {2 * 0 + 1}, 1));
    EXPECT_FALSE(searcher.check(chips, 3, 2, true, {2 * 0}, 0));
    // The same kind of edge met from the right: 2 * 5 - 1 is 9, which is 2 * 4 + 1, the edge
    // between cells 4 and 5.
    EXPECT_FALSE(searcher.check(chips, 5, 2, true, {2 * 5 - 1}, 4));
}

TEST(BoardEligibility, FilingBySpecialType)
{
    struct Case {
        uint32_t type;
        // Index into possibleMovesWithSpecChip: types 1 to 4 go to list 0, type 6 to list 1 and
        // type 5 to list 2.
        int list; // -1 none
    };
    const Case cases[] = {{0, -1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 2}, {6, 1},
                          {7, -1}, {19, -1}, {29, -1}, {31, -1}};
    for (const Case& c : cases) {
        for (bool isGoal : {false, true}) {
            // A fresh record each time, so a list holds either the single move 12 or nothing.
            BaseStatesResultData record;
            PossibleMovesSearcher::checkSpecChip(record, 12, c.type, isGoal);
            // All three lists are looked at, so a move filed twice or in the wrong list is caught
            // as well as a missing one.
            for (int list = 0; list < 3; ++list) {
                EXPECT_EQ(record.possibleMovesWithSpecChip[static_cast<std::size_t>(list)],
                          list == c.list ? std::vector<int32_t>{12} : std::vector<int32_t>{})
                    << "type " << c.type << ", list " << list;
            }
            // Goal moves are filed regardless of type: type 7 with isGoal set enters none of the
            // three lists but still appears here.
            EXPECT_EQ(record.possibleGoalMoves, isGoal ? std::vector<int32_t>{12} : std::vector<int32_t>{});
        }
    }
}

} // namespace
} // namespace wsp
