// Swaps of special chips combined before the match search, and the blasts of mega shapes.
#include "EngineTestSupport.h"

#include "board/BitwiseMasks.h"
#include "engine/BaseDestroyer.h"
#include "engine/BombDestroyer.h"
#include "engine/LinearBombDestroyer.h"
#include "engine/MegaDestroyer.h"
#include "engine/MultiChipDestroyer.h"
#include "engine/OwlDestroyer.h"
#include "engine/Swap2specialChips.h"
#include "engine/ThreadedGameFieldLogicController.h"
#include "engine/states/InputState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace wsp {
namespace {

using Json = nlohmann::json;
using BM = BitwiseMasks;
using Marks = std::map<int32_t, uint32_t>;
using List = std::vector<int32_t>;

// Ropes, counter, flag and additional value stay 0 here; a test that needs a counter packs its
// chip directly.
uint32_t chipOf(uint32_t colour, uint32_t special = 0, uint32_t orientation = 0)
{
    return BM::getChipFromComponents(colour, special, orientation, 0, 0, false, 0);
}
const uint32_t kColourBomb = chipOf(31, 31);

// A 9 x 9 board of colour 1 at rest; the swap is from 40 (start) onto 41 (end), chips already
// exchanged as the swap state leaves them.
struct Board {
    // Opens a normal level and then overwrites its words in place. A board of one colour is full
    // of matches, but nothing resolves them, because the tests using it call single components and
    // do not play a turn.
    Board()
    {
        Json level = test::plainLevel(9, 9);
        p.start(level);
        p.host->updateState();
        c().cells().assign(81, 1);
        c().chips().assign(81, chipOf(1));
        // Results and destroyer tables are reset after the board is replaced, so what a test reads
        // there comes from its own swap.
        c().statesResult().fullReset(81);
        c().baseDestroyer().resetTables();
        p.newRecords();
    }
    ThreadedGameFieldLogicController& c() { return *p.host->controller(); }
    // Calls the pair logic alone: no move is charged, no match search follows and nothing is
    // destroyed yet. What remains to be read are the chips, the list of cells to hit and the marks
    // left for the destroyers.
    void swap(uint32_t a, uint32_t b)
    {
        c().chips()[40] = a;
        c().chips()[41] = b;
        c().statesResult().startCell = 40;
        c().statesResult().endCell = 41;
        c().swap2specialChips().swapChips();
    }
    test::Presentation p;
};

TEST(SpecialPairs, EachRowOfThePairTable)
{
    struct Case {
        const char* name;
        uint32_t a; // at the start cell, 40
        uint32_t b; // at the end cell, 41
        List match;
        uint32_t startAfter;
        uint32_t endAfter;
        // These maps go from a cell to a colour or a mark. They are compared whole, so one left
        // empty in a case asserts that nothing was set there.
        Marks colours = {};
        Marks colourBombMarks = {};
        Marks bombMarks = {};
        Marks lineMarks = {};
        Marks owlMarks = {};
    };
    const uint32_t owl3 = chipOf(3, 5);
    // A colour bomb keeps its cell, and its partner becomes 0 after leaving its colour behind:
    // with an owl of colour 3, cell 40 is armed with 3. Other pairs merge into the end cell with
    // that chip's colour, and cell 40 becomes 0. Two linear bombs of colours 2 and 3, for example,
    // leave a cross bomb of colour 3 at 41.
    const std::vector<Case> cases{
        {"colour bomb + owl", kColourBomb, owl3, {40}, kColourBomb, 0, {{40, 3}}, {{40, 3}}},
        {"colour bomb + linear bomb", kColourBomb, chipOf(2, 6, 1), {40}, kColourBomb, 0, {{40, 2}}, {{40, 1}}},
        {"colour bomb + cross bomb", kColourBomb, chipOf(2, 1), {40}, kColourBomb, 0, {{40, 2}}, {{40, 2}}},
        {"bomb + colour bomb, the bomb dragged", chipOf(4, 3), kColourBomb, {41}, 0, kColourBomb, {{41, 4}}, {{41, 2}}},
        {"colour bomb + dragon", kColourBomb, chipOf(5, 29), {40}, kColourBomb, 0, {{40, 5}}},
        {"colour bomb + coloured countdown bomb", kColourBomb, chipOf(6, 26), {40}, kColourBomb, 0, {{40, 6}}},
        {"colour bomb + colourless countdown bomb", kColourBomb, chipOf(0, 26), {}, kColourBomb, chipOf(0, 26)},
        {"colour bomb + boxed gem", kColourBomb, chipOf(2, 19), {40}, kColourBomb, 0, {{40, 2}}},
        {"colour bomb + nut", kColourBomb, chipOf(0, 27), {}, kColourBomb, chipOf(0, 27)},
        {"colour bomb + candy gem", kColourBomb, chipOf(0, 30), {}, kColourBomb, chipOf(0, 30)},
        {"two linear bombs make a cross bomb", chipOf(2, 6, 1), chipOf(3, 6, 0), {41}, 0, chipOf(3, 1)},
        {"a row bomb and a bomb make a row bomb with parallel lines", chipOf(2, 6, 1), chipOf(3, 2), {41}, 0,
         chipOf(3, 6, 1), {}, {}, {}, {{41, 1}}},
        {"two bombs make a big bomb in the dragged colour", chipOf(2, 1), chipOf(3, 4), {41}, 0, chipOf(3, 2), {}, {},
         {{41, 1}}},
        {"owl + column bomb", chipOf(2, 5), chipOf(3, 6, 0), {41}, 0, chipOf(3, 5), {}, {}, {}, {}, {{41, 2}}},
        {"row bomb + owl", chipOf(2, 6, 1), chipOf(3, 5), {41}, 0, chipOf(3, 5), {}, {}, {}, {}, {{41, 1}}},
        {"bomb + owl", chipOf(2, 2), chipOf(3, 5), {41}, 0, chipOf(3, 5), {}, {}, {}, {}, {{41, 3}}},
        {"owl + owl", chipOf(2, 5), chipOf(3, 5), {41}, 0, chipOf(3, 5), {}, {}, {}, {}, {{41, 4}}},
        {"bomb + boxed gem: no combination", chipOf(2, 2), chipOf(2, 19), {}, chipOf(2, 2), chipOf(2, 19)},
        {"owl + heavy frog: no combination", chipOf(2, 5), chipOf(0, 23), {}, chipOf(2, 5), chipOf(0, 23)},
        {"two boxed gems: an ordinary swap", chipOf(2, 19), chipOf(3, 19), {}, chipOf(2, 19), chipOf(3, 19)},
        {"any other pair: both hit on their own", chipOf(2, 2), chipOf(2, 7), {40, 41}, chipOf(2, 2), chipOf(2, 7)},
        {"colour bomb + plain chip: armed, partner kept", kColourBomb, chipOf(4), {40}, kColourBomb, chipOf(4),
         {{40, 4}}},
        {"colour bomb + colourless box: armed on nothing", chipOf(0, 22), kColourBomb, {41}, chipOf(0, 22),
         kColourBomb, {{41, 0}}},
        {"bomb + plain chip: the match search decides", chipOf(2, 2), chipOf(3), {}, chipOf(2, 2), chipOf(3)},
    };
    // Every case needs a fresh board, because marks stay in the destroyers and would be found
    // again by the next comparison.
    for (const Case& k : cases) {
        Board board;
        ThreadedGameFieldLogicController& c = board.c();
        board.swap(k.a, k.b);
        EXPECT_EQ(c.statesResult().matchResults, k.match) << k.name;
        EXPECT_EQ(c.chips()[40], k.startAfter) << k.name;
        EXPECT_EQ(c.chips()[41], k.endAfter) << k.name;
        EXPECT_EQ(c.activatedChipsColors, k.colours) << k.name;
        EXPECT_EQ(c.multiChipDestroyer()._specialLogicHash, k.colourBombMarks) << k.name;
        EXPECT_EQ(c.bombDestroyer()._specialLogicHash, k.bombMarks) << k.name;
        EXPECT_EQ(c.linearBombDestroyer()._specialLogicHash, k.lineMarks) << k.name;
        EXPECT_EQ(c.owlDestroyer()._specialLogicHash, k.owlMarks) << k.name;
        // Both cells are recorded whether or not the pair combined.
        EXPECT_EQ(c.swap2specialChips().swapIndexes, (std::array<int32_t, 2>{40, 41})) << k.name;
    }
}

TEST(SpecialPairs, TwoColourBombsSweepTheWholeBoardAndLeaveNoColours)
{
    Board board;
    ThreadedGameFieldLogicController& c = board.c();
    // A start value other than 0 shows that the wave's 1.5 is added to the delay, giving 1.7, and
    // that the wave itself starts at the old value, 0.2.
    c.statesResult().animationDelay = 0.2;
    board.swap(kColourBomb, kColourBomb);
    List every(81);
    std::iota(every.begin(), every.end(), 0);
    // The list still includes 40 and 41, although their chips are already cleared below.
    EXPECT_EQ(c.statesResult().matchResults, every);
    EXPECT_EQ(c.chips()[40], 0u);
    EXPECT_EQ(c.chips()[41], 0u);
    EXPECT_DOUBLE_EQ(c.statesResult().animationDelay, 1.7);
    EXPECT_TRUE(c.activatedChipsColors.empty()) << "a later colour bomb on these cells stays unarmed";
    EXPECT_TRUE(c.multiChipDestroyer().firedColors.empty());
    const auto records = board.p.newRecords();
    const auto wave = std::find_if(records.begin(), records.end(),
                                   [](const CommandRecord& r) { return r.function == "showIndexToIndexAnimation"; });
    ASSERT_NE(wave, records.end());
    EXPECT_EQ(wave->arguments, (std::vector<CommandArgument>{"blastwave", nullptr, 41, 40, 1.5, 0.2}));
}

TEST(SpecialPairs, ColourBombWithTwoStageChipTakesOneStageFromEveryOther)
{
    Board board;
    ThreadedGameFieldLogicController& c = board.c();
    // A chip of special type 20 with two stages left in its counter. Two more are placed far from
    // the swap, so they can only be found by searching the whole board.
    const uint32_t twoStages = BM::getChipFromComponents(0, 20, 0, 0, 2, false, 0);
    c.chips()[3] = twoStages;
    c.chips()[70] = twoStages;
    board.swap(twoStages, kColourBomb);
    // The swapped chip is not listed, because its stage has already been taken directly; listing
    // it too would cost it a second one.
    EXPECT_EQ(c.statesResult().matchResults, (List{3, 70}));
    EXPECT_EQ(BM::getChipCounter(c.chips()[40]), 1u) << "the swapped chip took its one hit";
    EXPECT_EQ(c.chips()[41], 0u) << "the colour bomb is gone";
    EXPECT_TRUE(c.activatedChipsColors.empty());
    std::size_t flies = 0;
    for (const CommandRecord& r : board.p.newRecords()) {
        // The comparison adds 1 or 0, so this counts the matching records.
        flies += r.function == "showIndexToIndexFlyAnimation";
    }
    EXPECT_EQ(flies, 3u) << "one flight to each two-stage chip on the board, the swapped one included";
}

TEST(SpecialPairs, MegaShapesSetOffEnlargedBlasts)
{
    struct Case {
        const char* name;
        uint32_t sType;
        int32_t index;
        std::size_t removed;
    };
    // Crossing lines share cells, which are counted once. Row and column give 9 + 9 - 1 = 17, two
    // and two give 18 + 18 - 4 = 32, and three and three give 27 + 27 - 9 = 45. The square reaches
    // three cells each way, so in the corner 4 x 4 = 16 remain.
    const std::vector<Case> cases{
        {"T: the 7 x 7 square", 2, 40, 49},
        {"L in a corner: the square clipped", 3, 0, 16},
        {"line of four: row and column", 6, 40, 17},
        {"line of five in the top-left corner: two columns and two rows", 31, 0, 32},
        {"line of five in the middle: three columns and three rows", 31, 40, 45},
        {"a square: one owl with four targets", 5, 40, 4},
        {"nothing for other types", 0, 40, 0},
    };
    for (const Case& k : cases) {
        Board board;
        ThreadedGameFieldLogicController& c = board.c();
        // Done before the blast and then dropped from the log, so the records read below hold only
        // what the mega shape adds.
        c.baseDestroyer().destroy(k.index, 0, 0); // the shape's own hit on its landing cell
        board.p.newRecords();
        c.megaDestroyer().destroy(k.index, k.sType, 0.3, 0);
        c.baseDestroyer().startProcessSpecChips();
        // A set, because blasts that overlap may name a cell twice.
        std::set<int32_t> removed;
        std::size_t owls = 0;
        for (const CommandRecord& r : board.p.newRecords()) {
            if (r.function == "removeChip") {
                removed.insert(static_cast<int32_t>(r.arguments[0].as<double>()));
            }
            if (r.function == "showChipBeeEffect") {
                ++owls;
                EXPECT_EQ(BM::getChipColor(static_cast<uint32_t>(r.arguments[2].as<double>())), 7u) << k.name;
            }
        }
        removed.erase(k.index);
        // The landing cell is taken out and then added back as one for the blasts, so the result
        // is the same whether or not the blast names it again: 48 + 1 = 49 for the T. For the owls
        // only the four targets count.
        EXPECT_EQ(removed.size() + (k.sType == 0 || k.sType == 5 ? 0 : 1), k.removed) << k.name;
        EXPECT_EQ(owls, k.sType == 5 ? 4u : 0u) << k.name;
    }
}

TEST(SpecialPairs, MegaLineOfFourInATurnBlastsItsRowAndColumnInsteadOfMakingAChip)
{
    Json level = test::plainLevel(5, 5);
    std::vector<uint32_t> chips(25);
    for (int i = 0; i < 25; ++i) {
        // Neighbours in a row differ by 1 and in a column by 2, modulo 4, so no two adjacent chips
        // share a colour and the board opens without a match.
        chips[static_cast<std::size_t>(i)] = chipOf(static_cast<uint32_t>(1 + (i % 5 + 2 * (i / 5)) % 4));
    }
    level["chips"] = chips;
    test::Presentation p;
    p.start(level);
    p.host->updateState();
    ThreadedGameFieldLogicController& c = *p.host->controller();
    // Mega chips at 10, 11 and 13 and one above 12: dragging it down makes the row 10 to 13.
    for (int32_t cell : {10, 11, 13, 7}) {
        // Set on the live board after it has opened. At this point 10 and 11 are only two in a
        // line, so nothing matches until the drag fills 12.
        c.chips()[static_cast<std::size_t>(cell)] = chipOf(7);
    }
    p.newRecords();
    p.host->move(7, 12);
    std::size_t lines = 0, bonus = 0, specialsAdded = 0;
    for (const CommandRecord& r : p.newRecords()) {
        // One linear blast effect is expected for each direction, both starting at 12.
        if (r.function == "showParticleEffect" && r.arguments[0].as<std::string>() == "linearBombEffect") {
            ++lines;
            EXPECT_EQ(r.arguments[1].as<double>(), 12) << "the blast is at the dragged chip's cell";
        }
        if (r.function == "playSound" && r.arguments[0].as<std::string>() == "bonus") {
            ++bonus;
        }
        // Ordinary chips may be added as well, so only those with a special type are counted: a
        // line of four must not leave a bomb behind.
        if (r.function == "addChip" &&
            BM::getChipSpecialType(static_cast<uint32_t>(r.arguments[1].as<double>())) != 0) {
            ++specialsAdded;
        }
    }
    EXPECT_EQ(lines, 2u) << "one cross blast: its row and its column";
    EXPECT_EQ(bonus, 0u);
    EXPECT_EQ(specialsAdded, 0u);
}

// Unlike the table test, this plays each pair through the host, so the destroyers, the fall, the
// refill and the return to input all have to work together.
TEST(SpecialPairs, SwappedPairsPlayThroughTheTurn)
{
    // 5 x 5 of staggered colours with no match and generators on top; the pair sits at 12 and 13.
    struct Case {
        const char* name;
        uint32_t a;
        uint32_t b;
    };
    const std::vector<Case> cases{
        {"two colour bombs", kColourBomb, kColourBomb},
        {"two owls", chipOf(1, 5), chipOf(2, 5)},
        {"colour bomb and bomb", kColourBomb, chipOf(2, 2)},
        {"two linear bombs", chipOf(1, 6, 0), chipOf(2, 6, 1)},
    };
    for (const Case& k : cases) {
        Json level = test::plainLevel(5, 5);
        std::vector<uint32_t> chips(25);
        for (int i = 0; i < 25; ++i) {
            chips[static_cast<std::size_t>(i)] = chipOf(static_cast<uint32_t>(1 + (i % 5 + 2 * (i / 5)) % 4));
        }
        level["chips"] = chips;
        std::vector<uint32_t> cells(25, 1);
        std::fill(cells.begin(), cells.begin() + 5, 1u | (1u << 5)); // generators refill the top row
        level["cells"] = cells;
        test::Presentation p;
        p.start(level);
        p.host->updateState();
        // The pair is placed after the level has opened, so the start board stays free of specials
        // until the move.
        p.host->controller()->chips()[12] = k.a;
        p.host->controller()->chips()[13] = k.b;
        p.newRecords();
        p.host->move(12, 13);
        const auto records = p.newRecords();
        EXPECT_LT(p.host->controller()->gameConfig().movies(), 10) << k.name << ": the move is charged";
        // If the turn stops on the way, the stored stop reason is printed, or "none" when there is
        // none.
        EXPECT_EQ(p.host->controller()->state(), static_cast<IState*>(p.host->controller()->inputState()))
            << k.name << ": the turn ran to the next wait for input, stop: "
            << p.host->controller()->statesResult().stopReason.value_or("none");
        std::size_t removed = 0;
        for (const CommandRecord& r : records) {
            removed += r.function == "removeChip";
        }
        // A lower bound, because owl targets and refilled chips differ from run to run, but both
        // chips of the pair or their victims have to go.
        EXPECT_GE(removed, 2u) << k.name;
        EXPECT_NE(p.host->controller()->chips()[12], k.a) << k.name;
    }
}

} // namespace
} // namespace wsp
