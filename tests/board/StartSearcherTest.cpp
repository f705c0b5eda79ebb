/*
 * Checks the repair of a freshly filled board: while it holds a match, chips at the positions
 * listed as generated get new colours drawn from the controller, and the rest stay as they were.
 * The fake controller owns the chips, which the searcher changes in place through chips(), and
 * counts the draws. The tests then compare the controller's board with their own copy. A board
 * that cannot be freed ends in BoardDataError after a bounded number of draws.
 */
#include "BoardText.h"

#include "board/BitwiseMasks.h"
#include "board/BoardDataError.h"
#include "board/MatchSearcher.h"
#include "board/StartSearcher.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <random>
#include <vector>

namespace wsp {
namespace {

using BM = BitwiseMasks;
using test::chipOf;
using test::parseBoard;
using test::TextBoard;

// A logic controller with a seeded colour source, or a scripted one when a test needs bad luck.
class FakeController : public IGameFieldLogicController {
public:
    FakeController(std::vector<uint32_t> chips, std::vector<uint32_t> colours, unsigned seed = 7)
        : m_chips(std::move(chips)), m_colours(std::move(colours)), m_random(seed)
    {
    }

    std::vector<uint32_t>& chips() override { return m_chips; }
    // draws is raised before the script sees it, so the first call passes 1. Without a script
    // m_colours must not be empty: size() - 1 would wrap round to a huge upper bound.
    uint32_t getRandomChipColor() override
    {
        ++draws;
        if (script) {
            return script(draws);
        }
        std::uniform_int_distribution<std::size_t> pick(0, m_colours.size() - 1);
        return m_colours[pick(m_random)];
    }

    int draws = 0;
    std::function<uint32_t(int)> script;

private:
    std::vector<uint32_t> m_chips;
    std::vector<uint32_t> m_colours;
    std::mt19937 m_random;
};

class BoardStartSearcher : public ::testing::Test {
protected:
    // Fits config to the fixture's board; a test that uses another board has to call init again
    // before searching.
    void SetUp() override { config.init(board.width, board.height); }

    bool hasMatch(const std::vector<uint32_t>& chips)
    {
        std::vector<int32_t> found;
        MatchSearcher(config).find(chips, found);
        return !found.empty();
    }

    // A fixed-colour frame around generated chips that the level's colours came out badly for.
    TextBoard board = parseBoard({
        "12121",
        "2111.",
        "1.1.2",
        "21112",
    });
    // Positions that may be recoloured. The board is five wide, so 7 is row 1, column 2; the 1s at
    // 2 and 12, directly above and below it, are fixed.
    const std::vector<int32_t> generated = {6, 7, 8, 9, 11, 13, 16, 17, 18};
    GamePrototypeConfig config;
    StartSearcher searcher{config};
    std::vector<int32_t> matches;
};

TEST_F(BoardStartSearcher, BoardWithoutMatchIsLeftAlone)
{
    const TextBoard calm = parseBoard({"1212", "2121", "1212", "2121"});
    config.init(calm.width, calm.height);
    FakeController controller(calm.chips, {1, 2, 3});
    searcher.check(controller, matches, {0, 5, 10, 15});
    EXPECT_EQ(controller.chips(), calm.chips);
    // No draw at all: being listed as generated is not enough to be recoloured.
    EXPECT_EQ(controller.draws, 0);
    EXPECT_TRUE(matches.empty());
}

TEST_F(BoardStartSearcher, GeneratedChipsAreRecolouredUntilNoMatchIsLeft)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        ASSERT_TRUE(hasMatch(board.chips));
        FakeController controller(board.chips, {1, 2, 3, 4}, seed);
        matches = {};
        searcher.check(controller, matches, generated);

        const std::vector<uint32_t>& after = controller.chips();
        EXPECT_FALSE(hasMatch(after));
        EXPECT_TRUE(matches.empty());
        for (std::size_t i = 0; i < after.size(); ++i) {
            const bool isGenerated = std::find(generated.begin(), generated.end(), i) != generated.end();
            if (!isGenerated) {
                EXPECT_EQ(after[i], board.chips[i]) << "fixed chip at " << i << " changed";
            }
        }
    }
}

TEST_F(BoardStartSearcher, RecolouringChangesOnlyTheColourBits)
{
    const uint32_t bomb = BM::getChipFromComponents(1, BM::SPEC_TYPE_2, 1, 0, 3, true, 0);
    board.chips[7] = bomb;
    FakeController controller(board.chips, {2, 3, 4}, 3);
    searcher.check(controller, matches, generated);
    const uint32_t after = controller.chips()[7];
    EXPECT_NE(BM::getChipColor(after), 1u);
    // The colour sits in the low five bits, which ~31u masks out, so the rest of the chip must be
    // unchanged. The colour itself has to change, since 2 and 12 stay 1 and a 1 at 7 would
    // complete the column.
    EXPECT_EQ(after & ~31u, bomb & ~31u);
}

TEST_F(BoardStartSearcher, LongRunOfBadLuckStillEndsFree)
{
    // The colour source keeps answering 1, which re-makes the match, for longer than the passes
    // allow; the re-roll that follows must still end in a free board.
    const TextBoard three = parseBoard({"11.", "22."});
    config.init(three.width, three.height);
    TextBoard start = three;
    start.chips[2] = 1;
    start.chips[5] = 3;
    FakeController controller(start.chips, {});
    // A 1 at position 2 makes the row 1 1 1 again, while a 3 there gives 1 1 3, and a 3 at
    // position 5 gives 2 2 3, so later draws can free the board. The controller's colour list may
    // be empty because the script is asked first.
    controller.script = [](int draw) { return draw <= StartSearcher::MAX_REPAIR_PASSES + 3 ? 1u : 3u; };
    searcher.check(controller, matches, {2, 5});
    EXPECT_FALSE(hasMatch(controller.chips()));
    EXPECT_EQ(controller.chips()[0], 1u);
    EXPECT_EQ(controller.chips()[1], 1u);
}

TEST_F(BoardStartSearcher, BoardsThatCannotBeFreedAreRefused)
{
    struct Case {
        const char* name;
        TextBoard board;
        std::vector<int32_t> generated;
        std::vector<uint32_t> colours;
    };
    // In the first case the row 0, 1, 2 is fixed and only position 4 may change; in the second 1
    // and 2 may change, but 1 is the only colour to draw.
    const std::vector<Case> cases = {
        {"match of fixed colours only", parseBoard({"111", "2.3"}), {4}, {1, 2, 3}},
        {"one colour for every generated chip", parseBoard({"111", "2.3"}), {1, 2}, {1}},
    };
    for (const Case& c : cases) {
        config.init(c.board.width, c.board.height);
        FakeController controller(c.board.chips, c.colours);
        matches = {};
        EXPECT_THROW(searcher.check(controller, matches, c.generated), BoardDataError) << c.name;
        EXPECT_TRUE(matches.empty()) << c.name;
        // Bounded work: at most every pass and every re-roll draws once per generated chip.
        const auto bound = (StartSearcher::MAX_REROLLS + 1) * (StartSearcher::MAX_REPAIR_PASSES + 1) *
                           static_cast<int>(c.generated.size());
        EXPECT_LE(controller.draws, bound) << c.name;
        for (std::size_t i = 0; i < c.board.chips.size(); ++i) {
            if (std::find(c.generated.begin(), c.generated.end(), i) == c.generated.end()) {
                EXPECT_EQ(controller.chips()[i], c.board.chips[i]) << c.name << ": fixed chip at " << i;
            }
        }
    }
}

TEST_F(BoardStartSearcher, GeneratedChipOffTheBoardIsAnError)
{
    FakeController controller(board.chips, {1, 2});
    // Twenty chips have positions 0 to 19, so 20 is the first one past the end. The valid 3 in the
    // same list does not save the call.
    EXPECT_THROW(searcher.check(controller, matches, {3, 20}), BoardDataError);
    EXPECT_THROW(searcher.check(controller, matches, {-1}), BoardDataError);
    EXPECT_EQ(controller.chips(), board.chips);
}

} // namespace
} // namespace wsp
