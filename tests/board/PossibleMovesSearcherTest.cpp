#include "BoardText.h"

#include "board/BitwiseMasks.h"
#include "board/BoardDataError.h"
#include "board/MatchSearcher.h"
#include "board/PossibleMovesSearcher.h"
#include "board/StartSearcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace wsp {
namespace {

using BM = BitwiseMasks;
using test::chipOf;
using test::parseBoard;
using test::TextBoard;
using List = std::vector<int32_t>;

struct Lists {
    List moves;
    std::array<List, 4> super;
    std::array<List, 4> figures;
    std::array<List, 3> withSpecChip;
    List goals;
};

void expectLists(const BaseStatesResultData& r, const Lists& e, const std::string& name)
{
    SCOPED_TRACE(name);
    EXPECT_EQ(r.possibleMoves, e.moves);
    EXPECT_EQ(r.possibleSuperChipsMatches, e.super);
    EXPECT_EQ(r.possibleMakeFiguresMatches, e.figures);
    EXPECT_EQ(r.possibleMovesWithSpecChip, e.withSpecChip);
    EXPECT_EQ(r.possibleGoalMoves, e.goals);
}

// Simple cells without layers under every position, unless a test puts some there.
std::vector<uint32_t> simpleCells(const TextBoard& board)
{
    return std::vector<uint32_t>(board.chips.size(), BM::CELL_TYPE_1);
}

class BoardPossibleMoves : public ::testing::Test {
protected:
    BaseStatesResultData run(const TextBoard& board, std::vector<uint32_t> cells = {},
                             const std::vector<uint32_t>& goals = {}, const std::vector<int32_t>& noSwaps = {})
    {
        config.init(board.width, board.height);
        if (cells.empty()) {
            cells = simpleCells(board);
        }
        BaseStatesResultData record;
        searcher.find(cells, board.chips, record, goals, noSwaps);
        return record;
    }

    GamePrototypeConfig config;
    PossibleMovesSearcher searcher{config};
};

// c c _ c c at columns 0-4 of row 1 with a c chip above the gap.
TextBoard gapBoard() { return parseBoard({"..1..", "11211"}); }

TEST_F(BoardPossibleMoves, GapInALineOfFourListsEveryFindingInOrder)
{
    const List moves = {8, 7, 5, 6, -1,                         // pair at columns 0-1, mover from the right
                        2, 7, 5, 6, -1,                         // the same pair, mover from above
                        2, 7, 6, 8, 5, 9, -1,                   // gap: five
                        2, 7, 6, 8, 5, -1,                      // gap: left four
                        2, 7, 6, 8, 9, -1,                      // gap: right four
                        2, 7, 6, 8, -1,                         // gap: plain
                        6, 7, 8, 9, -1,                         // pair at columns 3-4, mover from the left
                        2, 7, 8, 9, -1};                        // the same pair, mover from above
    expectLists(run(gapBoard()), {moves, {}, {{{10}, {}, {}, {17, 23}}}, {}, {}}, "no goals");
    // Goal moves are the noted groups of a goal colour: plain lines, not figures.
    expectLists(run(gapBoard(), {}, {1}), {moves, {}, {{{10}, {}, {}, {17, 23}}}, {}, {0, 5, 29, 34, 39}},
                "colour 1 is a goal");
}

TEST_F(BoardPossibleMoves, SquaresAndTheMoversSpecialType)
{
    TextBoard board = parseBoard({"112", "121"});
    const List moves = {5, 4, 0, 1, 3, -1, 5, 2, 0, 1, -1, 1, 4, 3, 5, -1};
    expectLists(run(board), {moves, {}, {{{}, {}, {0}, {}}}, {}, {}}, "plain mover");
    board.chips[5] = chipOf(1, BM::SPEC_TYPE_5);
    expectLists(run(board), {moves, {}, {{{}, {}, {0}, {}}}, {{{}, {}, {0, 6}}}, {}}, "owl mover: list 2");
    board.chips[5] = chipOf(1, BM::SPEC_TYPE_6);
    expectLists(run(board), {moves, {}, {{{}, {}, {0}, {}}}, {{{}, {0, 6}, {}}}, {}}, "linear bomb mover: list 1");
}

TEST_F(BoardPossibleMoves, VerticalStepsUseTheWidthOnANarrowTallBoard)
{
    const TextBoard board = parseBoard({"1..", "21.", "1..", "1..", "..."});
    expectLists(run(board),
                {{4, 3, 0, 6, 9, -1, 4, 3, 0, 6, -1, 0, 3, 6, 9, -1, 4, 3, 6, 9, -1}, {}, {{{}, {}, {}, {0}}}, {}, {}},
                "3 x 5");
}

TEST_F(BoardPossibleMoves, TAndLFigures)
{
    // The chip above (2, 1) drops in: row 1 and column 2 meet at the target. The swap is found from
    // the row's pair and again from the column's pair, arm cells last each time.
    const TextBoard board = parseBoard({"..1", "112", "..1", "..1"});
    const BaseStatesResultData r = run(board);
    ASSERT_EQ(r.possibleMakeFiguresMatches[1].size(), 2u);
    const auto first = r.possibleMoves.begin() + r.possibleMakeFiguresMatches[1][0];
    const auto second = r.possibleMoves.begin() + r.possibleMakeFiguresMatches[1][1];
    EXPECT_EQ(List(first, first + 7), (List{2, 5, 3, 4, 8, 11, -1}));
    EXPECT_EQ(List(second, second + 7), (List{2, 5, 8, 11, 3, 4, -1}));
    EXPECT_EQ(r.possibleMakeFiguresMatches[3].size(), 1u) << "and the column of four from the chip on its left";
}

TEST_F(BoardPossibleMoves, SpecialPairs)
{
    const uint32_t bomb = chipOf(31, BM::SPEC_TYPE_1F);
    struct Case {
        std::string name;
        std::vector<uint32_t> chips; // a 2 x 1 board
        std::vector<uint32_t> goals;
        Lists expected;
    };
    const std::vector<Case> cases = {
        {"two colour bombs: one group", {bomb, bomb}, {}, {{0, 1, -1}, {{{0}, {}, {}, {}}}, {}, {}, {}}},
        {"bomb of type 2 then colour bomb",
         {chipOf(3, 2), bomb},
         {3},
         {{0, 1, -1, 1, 0, -1}, {{{}, {0}, {}, {3}}}, {}, {{{0, 3}, {}, {}}}, {0, 3}}},
        {"colour bomb then owl",
         {bomb, chipOf(4, 5)},
         {},
         {{0, 1, -1, 0, 1, -1}, {{{}, {0}, {}, {3}}}, {}, {{{}, {}, {3}}}, {}}},
        {"types 2 and 6", {chipOf(1, 2), chipOf(2, 6)}, {}, {{0, 1, -1}, {{{}, {}, {0}, {}}}, {}, {{{0}, {}, {}}}, {}}},
        {"types 6 and 2", {chipOf(1, 6), chipOf(2, 2)}, {}, {{0, 1, -1}, {{{}, {}, {0}, {}}}, {}, {{{}, {0}, {}}}, {}}},
        {"types 5 and 6", {chipOf(1, 5), chipOf(2, 6)}, {}, {{0, 1, -1}, {{{}, {}, {}, {0}}}, {}, {{{}, {}, {0}}}, {}}},
        {"types 2 and 2", {chipOf(1, 2), chipOf(2, 2)}, {}, {{0, 1, -1}, {{{}, {}, {}, {0}}}, {}, {{{0}, {}, {}}}, {}}},
        {"colour bomb and a plain chip",
         {chipOf(5), bomb},
         {5},
         {{1, 0, -1}, {{{}, {}, {}, {0}}}, {}, {}, {0}}},
        {"type 3 is no pair partner", {chipOf(1, 3), chipOf(2, 2)}, {}, {}},
        {"colour bomb beside a two-stage chip", {bomb, chipOf(0, 20)}, {}, {}},
    };
    for (const Case& c : cases) {
        TextBoard board{2, 1, c.chips};
        expectLists(run(board, {}, c.goals), c.expected, c.name);
    }
}

TEST_F(BoardPossibleMoves, SpecialWithAPartnerGetsNoColourTemplates)
{
    // Column 3 into column 2 makes 1 1 1 in row 0, found only from the anchor at column 0.
    TextBoard board = parseBoard({"1131", "...."});
    board.chips[0] = chipOf(1, BM::SPEC_TYPE_2);
    EXPECT_EQ(run(board).possibleMoves, (List{3, 2, 0, 1, -1}));
    board.chips[4] = chipOf(2, BM::SPEC_TYPE_5);
    expectLists(run(board), {{0, 4, -1}, {{{}, {}, {}, {0}}}, {}, {{{0}, {}, {}}}, {}}, "partner below");
}

TEST_F(BoardPossibleMoves, ClosedEdges)
{
    const TextBoard squares = parseBoard({"112", "121"});
    // 2 * 4 + 1 closes 4 | 5: only the mover 5 into 4 is lost.
    expectLists(run(squares, {}, {}, {9}), {{5, 2, 0, 1, -1, 1, 4, 3, 5, -1}, {}, {}, {}, {}}, "right edge of 4");
    // 2 * 2 closes 2 / 5, 2 * 1 closes 1 / 4.
    expectLists(run(squares, {}, {}, {4, 2}), {{5, 4, 0, 1, 3, -1}, {}, {{{}, {}, {0}, {}}}, {}, {}},
                "lower edges of 1 and 2");

    // Between two specials only that pair goes.
    TextBoard specials{2, 2, {chipOf(1, 2), chipOf(2, 6), chipOf(3, 5), chipOf(4)}};
    expectLists(run(specials), {{0, 1, -1, 0, 2, -1}, {{{}, {}, {0}, {3}}}, {}, {{{0, 3}, {}, {}}}, {}}, "open");
    expectLists(run(specials, {}, {}, {1}), {{0, 2, -1}, {{{}, {}, {}, {0}}}, {}, {{{0}, {}, {}}}, {}},
                "edge 0 | 1 closed");
}

TEST_F(BoardPossibleMoves, NoSwapCodesCloseOneEdgeBothWays)
{
    config.init(4, 3);
    struct Case {
        int32_t code, a, b;
        bool blocked;
    };
    const Case cases[] = {
        {2 * 5 + 1, 5, 6, true}, {2 * 5 + 1, 6, 5, true},  {2 * 5, 5, 9, true},   {2 * 5, 9, 5, true},
        {2 * 5 + 1, 5, 9, false}, {2 * 5, 5, 6, false},    {2 * 5 + 1, 4, 5, false}, {2 * 5, 1, 5, false},
        {2 * 4 + 1, 5, 4, true}, {2 * 1, 5, 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(searcher.blockedByNoSwaps({c.code}, c.a, c.b), c.blocked)
            << "code " << c.code << ", " << c.a << " -> " << c.b;
    }
    EXPECT_FALSE(searcher.blockedByNoSwaps({}, 5, 6));
}

// Kinds of chip and cell that must never be the chip that moves, or the place it moves to.
TEST_F(BoardPossibleMoves, ChipsThatCannotMove)
{
    struct Case {
        std::string name;
        uint32_t chip; // colour 1 unless the kind has none
        uint32_t cellBlocks;
    };
    const std::vector<Case> cases = {
        {"roped", chipOf(1, 0, 1), 0},           {"bouquet", chipOf(1, 21), 0},
        {"light frog", chipOf(1, 24), 0},        {"watered bed", chipOf(1, 25, 0, 3), 0},
        {"under blocking layers", chipOf(1), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextBoard board = gapBoard();
        std::vector<uint32_t> cells = simpleCells(board);
        board.chips[2] = c.chip;
        cells[2] = BM::setCellBlockCount(BM::CELL_TYPE_2, static_cast<int32_t>(c.cellBlocks));
        if (c.cellBlocks == 0) {
            cells[2] = BM::CELL_TYPE_1;
        }
        // As the mover from above: every group with mover 2 goes.
        EXPECT_EQ(run(board, cells).possibleMoves, (List{8, 7, 5, 6, -1, 6, 7, 8, 9, -1}));

        // As the target: nothing is left.
        board = gapBoard();
        cells = simpleCells(board);
        board.chips[7] = c.chip == chipOf(1) ? chipOf(2) : BM::setChipColor(c.chip, 2);
        if (c.cellBlocks) {
            cells[7] = BM::setCellBlockCount(BM::CELL_TYPE_2, static_cast<int32_t>(c.cellBlocks));
        }
        EXPECT_TRUE(run(board, cells).possibleMoves.empty());
    }
}

TEST_F(BoardPossibleMoves, AnchorsAndStandingChips)
{
    // A roped chip, a bouquet and a watered bed can anchor and stand in a line.
    const List all = run(gapBoard()).possibleMoves;
    for (uint32_t standing : {chipOf(1, 0, 1), chipOf(1, 21), chipOf(1, 25, 0, 3)}) {
        TextBoard board = gapBoard();
        board.chips[5] = standing;
        board.chips[9] = standing;
        EXPECT_EQ(run(board).possibleMoves, all) << std::hex << standing;
    }
    // An unwatered bed stands in nothing: only the gap's plain group and left four remain, plus
    // the pair at columns 0-1.
    TextBoard board = gapBoard();
    board.chips[9] = chipOf(1, 25);
    EXPECT_EQ(run(board).possibleMoves, (List{8, 7, 5, 6, -1, 2, 7, 5, 6, -1, 2, 7, 6, 8, 5, -1, 2, 7, 6, 8, -1}));

    // A plain chip under blocking layers is no anchor but stands in a line.
    board = gapBoard();
    std::vector<uint32_t> cells = simpleCells(board);
    cells[6] = BM::setCellBlockCount(BM::CELL_TYPE_2, 1);
    EXPECT_EQ(run(board, cells).possibleMoves, (List{8, 7, 5, 6, -1, 2, 7, 5, 6, -1, 2, 7, 8, 9, -1}));
}

TEST_F(BoardPossibleMoves, BoardWithoutMovableChipsHasNoMoves)
{
    TextBoard board = parseBoard({"1121", "2212", "1121"});
    for (uint32_t& chip : board.chips) {
        chip = BM::setChipBlockCounter(chip, 1);
    }
    const BaseStatesResultData r = run(board);
    expectLists(r, {}, "all roped");
    expectLists(run(TextBoard{3, 1, {0, 0, 0}}), {}, "no chips");
}

TEST_F(BoardPossibleMoves, SearchAppendsAfterWhatTheListsHeld)
{
    const TextBoard board = parseBoard({"112", "121"});
    config.init(board.width, board.height);
    BaseStatesResultData r;
    const std::vector<uint32_t> cells = simpleCells(board);
    searcher.find(cells, board.chips, r, {}, {});
    searcher.find(cells, board.chips, r, {}, {});
    EXPECT_EQ(r.possibleMoves.size(), 32u);
    EXPECT_EQ(r.possibleMakeFiguresMatches[2], (List{0, 16}));
}

TEST_F(BoardPossibleMoves, BoardOfTheWrongSizeIsAnError)
{
    config.init(3, 3);
    BaseStatesResultData r;
    EXPECT_THROW(searcher.find(std::vector<uint32_t>(9, 1), std::vector<uint32_t>(8, 1), r, {}, {}), BoardDataError);
    EXPECT_THROW(searcher.find(std::vector<uint32_t>(10, 1), std::vector<uint32_t>(9, 1), r, {}, {}), BoardDataError);
}

// ---- properties over many random boards ----

bool isNeighbour(int32_t a, int32_t b, int32_t width)
{
    return (b == a + 1 && b % width != 0) || (b == a - 1 && a % width != 0) || b == a + width || b == a - width;
}

class BoardPossibleMovesRandom : public BoardPossibleMoves {
protected:
    // A board of chips of the given kinds and colours 0..colours-1 (a colour bomb keeps its 31):
    // one chip in emptyOneIn left out, one in layerOneIn with a layer, one cell in blockOneIn
    // blocked and one in noSwapOneIn with a closed edge.
    struct RandomBoard {
        std::vector<uint32_t> cells;
        std::vector<uint32_t> chips;
        std::vector<int32_t> noSwaps;
    };
    static RandomBoard randomBoard(std::mt19937& random, std::span<const uint32_t> kinds, std::size_t area,
                                   uint32_t colours, uint32_t emptyOneIn, uint32_t layerOneIn, uint32_t blockOneIn,
                                   uint32_t noSwapOneIn)
    {
        RandomBoard board{std::vector<uint32_t>(area), std::vector<uint32_t>(area), {}};
        for (std::size_t i = 0; i < area; ++i) {
            const uint32_t kind = kinds[random() % kinds.size()];
            const uint32_t color = kind == 31 ? 31 : random() % colours;
            board.chips[i] = random() % emptyOneIn == 0 ? 0
                                                        : chipOf(color, kind, random() % layerOneIn == 0 ? 1 : 0, random() % 4);
            board.cells[i] = random() % blockOneIn == 0 ? BM::setCellBlockCount(BM::CELL_TYPE_2, 1) : BM::CELL_TYPE_1;
            if (random() % noSwapOneIn == 0) {
                board.noSwaps.push_back(static_cast<int32_t>(2 * i + random() % 2));
            }
        }
        return board;
    }

    // A start board without a match, as a level starts, of plain chips of 4 colours.
    std::vector<uint32_t> plainBoard(std::mt19937& random, int32_t width, int32_t height)
    {
        config.init(width, height);
        struct Controller : IGameFieldLogicController {
            std::vector<uint32_t> board;
            std::mt19937* random = nullptr;
            std::vector<uint32_t>& chips() override { return board; }
            uint32_t getRandomChipColor() override { return std::uniform_int_distribution<uint32_t>(1, 4)(*random); }
        } controller;
        controller.random = &random;
        std::vector<int32_t> generated;
        for (int32_t i = 0; i < width * height; ++i) {
            controller.board.push_back(controller.getRandomChipColor());
            generated.push_back(i);
        }
        std::vector<int32_t> matches;
        StartSearcher(config).check(controller, matches, generated);
        return controller.board;
    }
};

// On plain boards without layers the search lists exactly the swaps that make a match at the
// place the mover goes to.
TEST_F(BoardPossibleMovesRandom, ListsExactlyTheSwapsThatMatch)
{
    std::mt19937 random(2024);
    for (int round = 0; round < 60; ++round) {
        const int32_t width = 3 + round % 7;
        const int32_t height = 3 + (round / 7) % 6;
        const std::vector<uint32_t> chips = plainBoard(random, width, height);
        std::vector<int32_t> noSwaps;
        for (int k = 0; k < round % 5; ++k) {
            noSwaps.push_back(std::uniform_int_distribution<int32_t>(0, 2 * width * height)(random));
        }
        BaseStatesResultData r;
        searcher.find(std::vector<uint32_t>(chips.size(), BM::CELL_TYPE_1), chips, r, {}, noSwaps);

        std::set<std::pair<int32_t, int32_t>> listed;
        for (std::size_t i = 0; i < r.possibleMoves.size();) {
            listed.insert({r.possibleMoves[i], r.possibleMoves[i + 1]});
            while (r.possibleMoves[i] != -1) {
                ++i;
            }
            ++i;
        }
        std::set<std::pair<int32_t, int32_t>> matching;
        MatchSearcher matcher(config);
        for (int32_t m = 0; m < width * height; ++m) {
            for (int32_t t = 0; t < width * height; ++t) {
                if (!isNeighbour(m, t, width) || searcher.blockedByNoSwaps(noSwaps, m, t)) {
                    continue;
                }
                std::vector<uint32_t> swapped = chips;
                std::swap(swapped[static_cast<std::size_t>(m)], swapped[static_cast<std::size_t>(t)]);
                std::vector<int32_t> found;
                matcher.find(swapped, found);
                if (std::find(found.begin(), found.end(), t) != found.end()) {
                    matching.insert({m, t});
                }
            }
        }
        EXPECT_EQ(listed, matching) << width << " x " << height << ", round " << round;
    }
}

// On boards with specials, layers, ropes and closed edges every group is well formed and every
// mover is a swap the player can make.
TEST_F(BoardPossibleMovesRandom, GroupsAreSwapsThePlayerCanMake)
{
    std::mt19937 random(77);
    const uint32_t kinds[] = {0, 0, 0, 0, 0, 1, 2, 3, 5, 6, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 30, 31};
    for (int round = 0; round < 200; ++round) {
        const int32_t width = 1 + round % 10;
        const int32_t height = 1 + (round / 10) % 10;
        config.init(width, height);
        const auto area = static_cast<std::size_t>(width * height);
        const auto [cells, chips, noSwaps] = randomBoard(random, kinds, area, 4, 12, 6, 6, 5);
        BaseStatesResultData r;
        searcher.find(cells, chips, r, {1, 2}, noSwaps);

        const List& moves = r.possibleMoves;
        std::set<int32_t> starts;
        std::set<int32_t> pairStarts;
        for (std::size_t i = 0; i < moves.size();) {
            starts.insert(static_cast<int32_t>(i));
            const int32_t m = moves[i];
            const int32_t t = moves[i + 1];
            ASSERT_TRUE(isNeighbour(m, t, width)) << m << " -> " << t;
            EXPECT_TRUE(PossibleMovesSearcher::canMove(cells, chips, m, true)) << "mover " << m;
            EXPECT_TRUE(PossibleMovesSearcher::canMove(cells, chips, t, true)) << "target " << t;
            EXPECT_FALSE(searcher.blockedByNoSwaps(noSwaps, m, t));
            if (moves[i + 2] == -1) {
                pairStarts.insert(static_cast<int32_t>(i));
            }
            std::size_t end = i + 2;
            while (end < moves.size() && moves[end] != -1) {
                ASSERT_GE(moves[end], 0);
                ASSERT_LT(moves[end], width * height);
                ++end;
            }
            ASSERT_LT(end, moves.size()) << "group without terminator";
            i = end + 1;
        }
        auto expectStarts = [&](const List& offsets, bool pairs) {
            for (int32_t offset : offsets) {
                EXPECT_TRUE(starts.count(offset)) << offset;
                EXPECT_EQ(pairStarts.count(offset) == 1, pairs) << offset;
            }
        };
        for (const List& list : r.possibleSuperChipsMatches) {
            expectStarts(list, true);
        }
        for (const List& list : r.possibleMakeFiguresMatches) {
            expectStarts(list, false);
        }
        for (int32_t offset : r.possibleGoalMoves) {
            EXPECT_TRUE(starts.count(offset));
        }
    }
}

// Boards of up to 128 positions are searched through bit masks, larger ones by visiting every
// anchor. Empty rows below a board add no move, so the same board with enough of them must give
// the same lists, in the same order, either way.
TEST_F(BoardPossibleMovesRandom, MaskedSearchListsWhatTheFullWalkLists)
{
    std::mt19937 random(515);
    const uint32_t kinds[] = {0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 5, 6, 13, 19, 20, 21, 22, 24, 25, 26, 27, 29, 30, 31};
    GamePrototypeConfig tallConfig;
    PossibleMovesSearcher tallSearcher{tallConfig};
    for (int round = 0; round < 300; ++round) {
        const int32_t width = 1 + round % 11;
        const int32_t height = std::min<int32_t>(1 + (round / 11) % 12, 128 / width);
        config.init(width, height);
        const auto area = static_cast<std::size_t>(width * height);
        const auto [cells, chips, noSwaps] = randomBoard(random, kinds, area, round % 2 ? 3 : 5, 15, 8, 8, 7);
        BaseStatesResultData masked;
        searcher.find(cells, chips, masked, {1, 2}, noSwaps);

        const int32_t tallHeight = 128 / width + 1;
        tallConfig.init(width, tallHeight);
        std::vector<uint32_t> tallCells = cells, tallChips = chips;
        tallCells.resize(static_cast<std::size_t>(width * tallHeight), BM::CELL_TYPE_1);
        tallChips.resize(tallCells.size(), 0);
        BaseStatesResultData walked;
        tallSearcher.find(tallCells, tallChips, walked, {1, 2}, noSwaps);

        expectLists(masked,
                    {walked.possibleMoves, walked.possibleSuperChipsMatches, walked.possibleMakeFiguresMatches,
                     walked.possibleMovesWithSpecChip, walked.possibleGoalMoves},
                    std::to_string(width) + " x " + std::to_string(height) + ", round " + std::to_string(round));
        ASSERT_FALSE(HasFailure());
    }
}

} // namespace
} // namespace wsp
