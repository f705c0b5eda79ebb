/*
 * Runs the match search on small boards written as text and compares the resulting index list,
 * order included. The search appends to the list it is given and skips positions already in it, so
 * entries from before the call stay in front and a repeated search changes nothing. Lines of three
 * or more and two-by-two squares count as matches. Which chips may take part depends on their
 * special type as well as their colour.
 */
#include "BoardText.h"

#include "board/BitwiseMasksThread.h"
#include "board/BoardDataError.h"
#include "board/MatchSearcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace wsp {
namespace {

using test::chipOf;
using test::parseBoard;
using test::TextBoard;

// The list comes in by value, so a case can seed it with earlier entries and leave its own copy
// untouched.
std::vector<int32_t> search(const TextBoard& board, std::vector<int32_t> result = {})
{
    GamePrototypeConfig config;
    config.init(board.width, board.height);
    MatchSearcher searcher(config);
    searcher.find(board.chips, result);
    return result;
}

TEST(BoardMatchSearcher, ExactOrderedOutput)
{
    struct Case {
        std::string name;
        TextBoard board;
        std::vector<int32_t> before;
        std::vector<int32_t> expected;
    };
    // A line is listed from its middle chip, then onward to its right or lower end, then back the
    // other way. In the row of five the walk starts at 1, takes 2, 3 and 4, and only then 0. In
    // the L the row gives 1, 2, 0; the column's middle 4 and end 8 follow, and the shared corner 0
    // is not repeated.
    const std::vector<Case> cases = {
        {"row of three: middle, right, left", parseBoard({".....", ".222.", "....."}), {}, {7, 8, 6}},
        {"row of two changes nothing", parseBoard({"22...", "....."}), {3}, {3}},
        {"walk of one keeps an entry it found already", parseBoard({"22...", "....."}), {1}, {1}},
        {"square", parseBoard({"...", ".11", ".11"}), {}, {4, 5, 7, 8}},
        {"L of two runs of three", parseBoard({"111.", "1...", "1...", "...."}), {}, {1, 2, 0, 4, 8}},
        {"square then row then nothing more", parseBoard({"111", "11."}), {}, {0, 1, 3, 4, 2}},
        {"row of five walked three times, kept once", parseBoard({"11111"}), {}, {1, 2, 3, 4, 0}},
        {"column of three", parseBoard({"4.", "4.", "4."}), {}, {2, 4, 0}},
        {"entries before the call stay", parseBoard({"333", "..."}), {2}, {2, 1, 0}},
        {"runs never wrap to the next row", parseBoard({"...1", "11..", "...."}), {}, {}},
        {"mega colour matches itself", parseBoard({"777", "..."}), {}, {1, 2, 0}},
        {"two colours do not join", parseBoard({"1121", "...."}), {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(search(c.board, c.before), c.expected) << c.name;
    }
}

TEST(BoardMatchSearcher, WhichChipsTakePart)
{
    struct Case {
        std::string name;
        std::function<void(TextBoard&)> change; // applied to the row of three at indices 0-2
        bool found;
    };
    // Equal colours are not enough: the colour bombs and the uncoloured countdown bombs fill all
    // three places with identical chips and still do not match. The coloured countdown bombs
    // replace the whole row so that their colour 5 has no 3 beside it to break the line.
    const std::vector<Case> cases = {
        {"candy gem in the middle", [](TextBoard& b) { b.chips[1] = chipOf(3, 30); }, false},
        {"colour bombs", [](TextBoard& b) { b.chips.assign(b.chips.size(), chipOf(31, 31)); }, false},
        {"coloured countdown bombs", [](TextBoard& b) { b.chips = {chipOf(5, 26), chipOf(5, 26), chipOf(5, 26)}; },
         true},
        {"uncoloured countdown bombs", [](TextBoard& b) { b.chips.assign(3, chipOf(0, 26)); }, false},
        {"roped chips", [](TextBoard& b) { b.chips.assign(3, chipOf(3, 0, 2)); }, true},
        {"box of the colour", [](TextBoard& b) { b.chips[0] = chipOf(3, 22); }, true},
        {"unwatered cultivation bed", [](TextBoard& b) { b.chips[2] = chipOf(3, 25); }, false},
        {"watered cultivation bed", [](TextBoard& b) { b.chips[2] = chipOf(3, 25, 0, 3); }, true},
        {"two-stage chip", [](TextBoard& b) { b.chips[2] = chipOf(3, 20); }, false},
    };
    for (const Case& c : cases) {
        TextBoard board = parseBoard({"333"});
        c.change(board);
        // Only whether something was found is compared; the order is covered by the exact-output
        // cases.
        EXPECT_EQ(search(board).empty(), !c.found) << c.name;
    }
}

// The colour table of a wide board is filled sixteen positions at a time: every special type, with
// and without a watered bed's extra data, must match there exactly when hasColor says it counts.
TEST(BoardMatchSearcher, EveryTypeTakesPartOnAWideBoardAsItsColourSays)
{
    for (uint32_t type = 0; type < 32; ++type) {
        for (uint32_t extra : {0u, 3u}) {
            TextBoard board = parseBoard({"..........", "..........", ".........."});
            const uint32_t chip = chipOf(4, type, 0, extra);
            // Columns 2 to 4 of row 1, so the whole run lies within the first sixteen of the 30
            // positions.
            for (int32_t i : {12, 13, 14}) {
                board.chips[static_cast<std::size_t>(i)] = chip;
            }
            const std::vector<int32_t> run{13, 14, 12};
            // hasColor decides the expected result, so this test checks that the two agree and not
            // which types count. The run is listed middle, right, left.
            const std::vector<int32_t> expected = BitwiseMasksThread::hasColor(chip) ? run : std::vector<int32_t>{};
            EXPECT_EQ(search(board), expected) << "type " << type << ", extra data " << extra;
        }
    }
}

TEST(BoardMatchSearcher, SecondSearchAddsNothing)
{
    // Holds two matches, the row 0, 1, 2 and the column 3, 7, 11, so both directions meet their
    // own entries again on the second call.
    const TextBoard board = parseBoard({"1112", "2212", "1122"});
    GamePrototypeConfig config;
    config.init(board.width, board.height);
    MatchSearcher searcher(config);
    std::vector<int32_t> result;
    searcher.find(board.chips, result);
    const std::vector<int32_t> first = result;
    // Without this, a search that found nothing would pass the comparison below.
    ASSERT_FALSE(first.empty());
    searcher.find(board.chips, result);
    EXPECT_EQ(result, first);
}

TEST(BoardMatchSearcher, BoardOfTheWrongSizeIsAnError)
{
    GamePrototypeConfig config;
    config.init(4, 4);
    MatchSearcher searcher(config);
    std::vector<int32_t> result;
    // 15 chips is one short of the 16 that 4 x 4 needs; the chip count must equal the configured
    // area.
    EXPECT_THROW(searcher.find(std::vector<uint32_t>(15, 1), result), BoardDataError);
}

} // namespace
} // namespace wsp
