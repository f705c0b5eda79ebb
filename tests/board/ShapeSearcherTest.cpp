/*
 * Checks which shapes the shape search reports on a board, which one wins where several overlap,
 * and what it adds to the result it is given. A match search normally fills matchResults first,
 * since the shape search takes its anchors from that list; one test writes the list by hand to
 * show the dependence. Positions are row * width + column, so the config has to be initialised
 * with the board's size before either search runs.
 */
#include "BoardText.h"

#include "board/BoardDataError.h"
#include "board/MatchSearcher.h"
#include "board/ShapeSearcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace wsp {
namespace {

using test::chipOf;
using test::parseBoard;
using test::TextBoard;

// The shapes of one board, expected or found. The cases fill it by position, so the order of the
// fields is part of the test data: the six lists have the same type, and swapping two of them
// would still compile.
struct Shapes {
    std::vector<Shape> i5, t, l, plus, i4, cube;
    int32_t counter = 0;
    bool operator==(const Shapes&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shapes& s)
{
    auto list = [&](const char* name, const std::vector<Shape>& shapes) {
        out << name << '[';
        for (const Shape& shape : shapes) {
            out << shape;
        }
        out << "] ";
    };
    list("I_5", s.i5);
    list("T", s.t);
    list("L", s.l);
    list("PLUS", s.plus);
    list("I_4", s.i4);
    list("CUBE", s.cube);
    return out << "counter " << s.counter;
}

class BoardShapeSearcher : public ::testing::Test {
protected:
    // Runs the turn's match search, then the shape search, as the matcher state does.
    Shapes search(const TextBoard& board)
    {
        config.init(board.width, board.height);
        StatesResultData result;
        MatchSearcher(config).find(board.chips, result.matchResults);
        shapes.find(board.chips, result);
        lastMatches = result.matchResults;
        return {result.I_5_shapes, result.T_shapes,  result.L_shapes,    result.PLUS_shapes,
                result.I_4_shapes, result.CUBE_shapes, result.shapesCounter};
    }

    GamePrototypeConfig config;
    ShapeSearcher shapes{config};
    std::vector<int32_t> lastMatches;
};

TEST_F(BoardShapeSearcher, ShapesAndTheirPriorities)
{
    struct Case {
        std::string name;
        TextBoard board;
        Shapes expected;
    };
    // An expected value lists I_5, T, L, PLUS, I_4, CUBE and the counter. In the first board the
    // row starts at 1 * 7 + 1 = 8, so the five is 8 to 12; the fours 8 to 11 and 9 to 12 lie
    // inside it and are not reported. In the two rows of three, squares could start at 0 and at 1,
    // but both need positions 1 and 4, so only the first counts. Within a shape the anchor comes
    // first, as 4 does in the plus.
    const std::vector<Case> cases = {
        {"row of five beats its two fours", parseBoard({".......", ".11111.", "......."}),
         {{{8, 9, 10, 11, 12}}, {}, {}, {}, {}, {}, 1}},
        {"row of six keeps the first five", parseBoard({"......", "111111"}),
         {{{6, 7, 8, 9, 10}}, {}, {}, {}, {}, {}, 1}},
        {"column of five", parseBoard({"2", "2", "2", "2", "2"}), {{{0, 1, 2, 3, 4}}, {}, {}, {}, {}, {}, 1}},
        {"plus, neither T nor L", parseBoard({".1.", "111", ".1."}), {{}, {}, {}, {{4, 5, 7, 3, 1}}, {}, {}, 1}},
        {"L anchored at the shared end", parseBoard({"111", "1..", "1.."}), {{}, {}, {{0, 1, 2, 3, 6}}, {}, {}, {}, 1}},
        {"L up and right", parseBoard({"4..", "4..", "444"}), {{}, {}, {{6, 3, 0, 7, 8}}, {}, {}, {}, 1}},
        {"L left and up", parseBoard({"..4", "..4", "444"}), {{}, {}, {{8, 7, 6, 5, 2}}, {}, {}, {}, 1}},
        {"T anchored below the bar's middle", parseBoard({"111", ".1.", ".1."}),
         {{}, {{4, 0, 1, 2, 7}}, {}, {}, {}, {}, 1}},
        {"T with the bar on the right", parseBoard({"..3", "333", "..3"}), {{}, {{4, 3, 5, 2, 8}}, {}, {}, {}, {}, 1}},
        {"two rows of three: one square", parseBoard({"111", "111"}), {{}, {}, {}, {}, {}, {{0, 1, 3, 4}}, 1}},
        {"row of four", parseBoard({"2222."}), {{}, {}, {}, {}, {{0, 1, 2, 3}}, {}, 1}},
        {"the anchor's colour decides", parseBoard({"11112"}), {{}, {}, {}, {}, {{0, 1, 2, 3}}, {}, 1}},
        {"line of five beats the L sharing its end", parseBoard({"11111", "1....", "1...."}),
         {{{0, 1, 2, 3, 4}}, {}, {}, {}, {}, {}, 1}},
        {"mega colour makes a line of five", parseBoard({"77777"}), {{{0, 1, 2, 3, 4}}, {}, {}, {}, {}, {}, 1}},
        {"two separate shapes both count", parseBoard({"1111.", ".....", "22222"}),
         {{{10, 11, 12, 13, 14}}, {}, {}, {}, {{0, 1, 2, 3}}, {}, 2}},
        {"a plain line of three is no shape", parseBoard({"111"}), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(search(c.board), c.expected) << c.name;
    }
}

TEST_F(BoardShapeSearcher, RopedChipOrBoxSpoilsTheShapeButStillMatches)
{
    const std::vector<uint32_t> spoilers = {chipOf(1, 0, 1), chipOf(1, 22)};
    for (uint32_t spoiler : spoilers) {
        TextBoard board = parseBoard({"111", ".1.", ".1."});
        board.chips[7] = spoiler;
        EXPECT_EQ(search(board), Shapes{}) << std::hex << spoiler;
        // Position 7 is the foot of the T 4, 0, 1, 2, 7. Row 0, 1, 2 and column 1, 4, 7 share
        // position 1, which gives five matched positions with the spoiler still among them, so the
        // shape is not lost for want of a match.
        EXPECT_EQ(lastMatches.size(), 5u);
    }
}

TEST_F(BoardShapeSearcher, OnlyMatchedPositionsAnchorShapes)
{
    const TextBoard board = parseBoard({"11111"});
    config.init(board.width, board.height);
    StatesResultData result;
    // A row of five is anchored at its left end, 0. Neither 2 nor 3 can anchor it, and no row of
    // four starting there fits in five columns, so the counter stays 0.
    result.matchResults = {2, 3};
    shapes.find(board.chips, result);
    EXPECT_TRUE(result.I_5_shapes.empty());
    EXPECT_EQ(result.shapesCounter, 0);

    result.reset();
    result.matchResults = {0};
    shapes.find(board.chips, result);
    EXPECT_EQ(result.I_5_shapes, (std::vector<Shape>{{0, 1, 2, 3, 4}}));
    EXPECT_EQ(result.shapesIndexes, (std::vector<int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(BoardShapeSearcher, LevelCanSwitchKindsOffUntilDestroyed)
{
    const TextBoard five = parseBoard({".......", ".11111.", "......."});
    // Switching a kind off leaves its cells to the other kinds: the row 8 to 12 now gives the four
    // 8 to 11. The four 9 to 12 overlaps it, so the counter is 1.
    shapes.DEPRECATED_SHAPES[std::string(ShapeSearcher::I_5)] = true;
    EXPECT_EQ(search(five), (Shapes{{}, {}, {}, {}, {{8, 9, 10, 11}}, {}, 1}));

    // Another engine's searcher is not affected by this level's setting.
    ShapeSearcher other(config);
    StatesResultData result;
    MatchSearcher(config).find(five.chips, result.matchResults);
    other.find(five.chips, result);
    EXPECT_EQ(result.I_5_shapes.size(), 1u);

    shapes.destroy();
    EXPECT_EQ(search(five).i5.size(), 1u);
}

TEST_F(BoardShapeSearcher, CounterAddsUpOverCalls)
{
    const TextBoard board = parseBoard({"111", "111"});
    config.init(board.width, board.height);
    StatesResultData result;
    MatchSearcher(config).find(board.chips, result.matchResults);
    shapes.find(board.chips, result);
    // Empties the lists that the first search filled but keeps shapesCounter, so the second square
    // brings it from 1 to 2.
    result.matchResults.clear();
    result.CUBE_shapes.clear();
    result.shapesIndexes.clear();
    MatchSearcher(config).find(board.chips, result.matchResults);
    shapes.find(board.chips, result);
    EXPECT_EQ(result.shapesCounter, 2);
}

// Boards of up to 128 positions are searched on bit masks, larger ones anchor by anchor. Empty
// rows below a board make no shape, so the same board with enough of them must give the same
// shapes, in the same order, either way.
TEST_F(BoardShapeSearcher, MaskedSearchFindsWhatTheAnchorWalkFinds)
{
    std::mt19937 random(808);
    GamePrototypeConfig tallConfig;
    ShapeSearcher tall(tallConfig);
    const std::string_view names[] = {ShapeSearcher::I_5, ShapeSearcher::T,   ShapeSearcher::L,
                                      ShapeSearcher::PLUS, ShapeSearcher::I_4, ShapeSearcher::CUBE};
    std::size_t found = 0;
    for (int round = 0; round < 300; ++round) {
        const int32_t width = 1 + round % 11;
        // Widths run from 1 to 11 and heights from 1 to 12, with the area held to 128: at width 11
        // the height stops at 128 / 11 = 11, an area of 121.
        const int32_t height = std::min<int32_t>(1 + (round / 11) % 12, 128 / width);
        const auto area = static_cast<std::size_t>(width * height);
        std::vector<uint32_t> chips(area);
        for (uint32_t& chip : chips) {
            // Plain chips most of the time, else any of the 32 types.
            const uint32_t kind = random() % 3 == 0 ? static_cast<uint32_t>(random() % 32) : 0;
            chip = random() % 20 == 0 ? 0 : chipOf(1 + random() % 2, kind, random() % 10 == 0 ? 1 : 0, random() % 4);
        }
        // Drops a switch set in an earlier round; without this the disabled kinds would pile up.
        shapes.destroy();
        tall.destroy();
        if (round % 4 == 3) {
            const std::string name(names[random() % std::size(names)]);
            shapes.DEPRECATED_SHAPES[name] = true;
            tall.DEPRECATED_SHAPES[name] = true;
        }
        config.init(width, height);
        StatesResultData masked;
        MatchSearcher(config).find(chips, masked.matchResults);
        shapes.find(chips, masked);

        // One row more than fits into 128 positions: width 11 gives 12 rows and 132 positions,
        // width 1 gives 129. The width stays the same, so a chip keeps its index and the appended
        // zeros become the empty rows at the bottom.
        const int32_t tallHeight = 128 / width + 1;
        tallConfig.init(width, tallHeight);
        std::vector<uint32_t> tallChips = chips;
        tallChips.resize(static_cast<std::size_t>(width * tallHeight), 0);
        StatesResultData walked;
        MatchSearcher(tallConfig).find(tallChips, walked.matchResults);
        tall.find(tallChips, walked);

        const auto shapesOf = [](const StatesResultData& r) {
            return Shapes{r.I_5_shapes, r.T_shapes, r.L_shapes, r.PLUS_shapes, r.I_4_shapes, r.CUBE_shapes,
                          r.shapesCounter};
        };
        ASSERT_EQ(masked.matchResults, walked.matchResults) << width << " x " << height;
        ASSERT_EQ(shapesOf(masked), shapesOf(walked)) << width << " x " << height << ", round " << round;
        ASSERT_EQ(masked.shapesIndexes, walked.shapesIndexes);
        found += static_cast<std::size_t>(masked.shapesCounter);
    }
    // The boards must make shapes for the comparison to mean anything.
    EXPECT_GT(found, 100u);
}

TEST_F(BoardShapeSearcher, BoardOfTheWrongSizeIsAnError)
{
    config.init(3, 3);
    StatesResultData result;
    // A 3 x 3 board needs nine chips and gets eight. matchResults is empty here, so the size is
    // checked even when there is nothing to anchor.
    EXPECT_THROW(shapes.find(std::vector<uint32_t>(8, 1), result), BoardDataError);
}

} // namespace
} // namespace wsp
