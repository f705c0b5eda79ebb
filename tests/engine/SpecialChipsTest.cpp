// Blasts of the special chips: their areas clipped at the board's edge, the order and time of
// their hits, their marks, the colour bomb's targets and the owl's choice of target.
#include "EngineTestSupport.h"

#include "board/BitwiseMasks.h"
#include "engine/BaseDestroyer.h"
#include "engine/BombDestroyer.h"
#include "engine/CrossBombDestroyer.h"
#include "engine/LinearBombDestroyer.h"
#include "engine/MultiChipDestroyer.h"
#include "engine/OwlDestroyer.h"
#include "engine/SpecDestroyer.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace wsp {
namespace {

using Json = nlohmann::json;
using BM = BitwiseMasks;
using Cells = std::set<int32_t>;
using test::around;

// The two numbers it leaves at zero are the turn counter (fifth component) and the additional data
// (last). Cases that need one of them call getChipFromComponents directly, as the countdown bombs
// and the coloured candy gem do. Special types are written in decimal: 5 is the owl, 30 the candy
// gem, 31 the colour bomb.
uint32_t chipOf(uint32_t colour, uint32_t special = 0, uint32_t orientation = 0, uint32_t ropes = 0)
{
    return BM::getChipFromComponents(colour, special, orientation, ropes, 0, false, 0);
}

// A board at rest in input with plain simple cells; every chip colour 1 unless the test sets it.
struct Board {
    explicit Board(int width = 9, int height = 9, Json goals = Json::array()) : area(width * height)
    {
        Json level = test::plainLevel(width, height);
        level["goals"] = std::move(goals);
        p.start(level);
        p.host->updateState();
        // The uniform board goes in only after updateState has run, so the start-up pass never
        // sees it. Cells and chips are written straight into the controller's arrays, which leaves
        // no record of the change.
        c().cells().assign(static_cast<std::size_t>(area), 1);
        c().chips().assign(static_cast<std::size_t>(area), chipOf(1));
        // Clears the match results and hit tables the start-up pass may have filled, then takes
        // and drops its records. Every case therefore begins with nothing hit and an empty log.
        c().statesResult().fullReset(area);
        c().baseDestroyer().resetTables();
        p.newRecords();
    }
    ThreadedGameFieldLogicController& c() { return *p.host->controller(); }
    // Returns only what was written since the previous call. A bare call to it throws away the
    // records of the set-up, so that the next one holds just the step under test.
    std::vector<CommandRecord> records() { return p.newRecords(); }
    int area;
    test::Presentation p;
};

// Keeps the records in the order they were written, which the caller that looks at the last sound
// depends on.
std::vector<CommandRecord> named(const std::vector<CommandRecord>& records, const std::string& function)
{
    std::vector<CommandRecord> out;
    std::copy_if(records.begin(), records.end(), std::back_inserter(out),
                 [&](const CommandRecord& r) { return r.function == function; });
    return out;
}

// Cell to the delay of its removeChip record.
std::map<int32_t, double> removals(const std::vector<CommandRecord>& records)
{
    std::map<int32_t, double> out;
    for (const CommandRecord& r : named(records, "removeChip")) {
        // emplace keeps the first record of a cell and ignores later ones. The size of the map is
        // therefore the number of different cells removed, and a cell struck twice shows the delay
        // of its first record.
        out.emplace(static_cast<int32_t>(r.arguments[0].as<double>()), r.delay);
    }
    return out;
}

Cells keys(const std::map<int32_t, double>& map)
{
    Cells out;
    for (const auto& [cell, delay] : map) {
        out.insert(cell);
    }
    return out;
}

// Only for records whose first argument is a name, such as effects and sounds. For removeChip and
// updateCell that argument is the cell number.
std::string firstArgument(const CommandRecord& r) { return r.arguments[0].as<std::string>(); }

// Cells are numbered row by row, so on this board index 44 is row 4, column 8. A mega area reaches
// three cells each way, which leaves columns 5 to 8 and rows 1 to 7 there: 4 x 7 = 28 cells.
TEST(SpecialChips, BombAreasAreClippedAtTheEdgeAndStruckTogether)
{
    struct Case {
        const char* name;
        int32_t index;
        bool bigMark;
        bool mega;
        // Counted by hand, apart from the offset table. The expected set is built from the same
        // table the destroyer uses, so a changed pattern would still match that set and only this
        // number would show it.
        std::size_t cells;
        std::span<const BombDestroyer::Offset> area;
        const char* effect;
    };
    const std::vector<Case> cases{
        {"a small bomb in a corner", 0, false, false, 6, BombDestroyer::SMALL_BOMB_INDEXES, "bombEffect"},
        {"a small bomb in the middle", 40, false, false, 13, BombDestroyer::SMALL_BOMB_INDEXES, "bombEffect"},
        {"the big mark in a corner", 0, true, false, 10, BombDestroyer::BIG_BOMB_INDEXES, "bigBombEffect"},
        {"the big mark in the middle", 40, true, false, 25, BombDestroyer::BIG_BOMB_INDEXES, "bigBombEffect"},
        {"a mega area by the right edge", 44, false, true, 28, BombDestroyer::MEGA_BOMB_INDEXES, "bigBombEffect"},
        // Just inside and just outside the reach of each pattern from the edges.
        {"a small bomb two cells from the top left", 20, false, false, 13, BombDestroyer::SMALL_BOMB_INDEXES, "bombEffect"},
        {"a small bomb two cells from the bottom right", 60, false, false, 13, BombDestroyer::SMALL_BOMB_INDEXES, "bombEffect"},
        {"a small bomb one cell short of the right reach", 61, false, false, 12, BombDestroyer::SMALL_BOMB_INDEXES, "bombEffect"},
        {"a small bomb one cell short of the bottom reach", 69, false, false, 12, BombDestroyer::SMALL_BOMB_INDEXES, "bombEffect"},
        {"the big mark three cells from the top left", 30, true, false, 25, BombDestroyer::BIG_BOMB_INDEXES, "bigBombEffect"},
        {"the big mark one cell short of the left reach", 29, true, false, 24, BombDestroyer::BIG_BOMB_INDEXES, "bigBombEffect"},
        {"a mega area three cells from every edge", 40, false, true, 49, BombDestroyer::MEGA_BOMB_INDEXES, "bigBombEffect"},
        {"a mega area one cell short of the top reach", 22, false, true, 42, BombDestroyer::MEGA_BOMB_INDEXES, "bigBombEffect"},
    };
    for (const Case& k : cases) {
        Board board;
        BombDestroyer& bomb = board.c().bombDestroyer();
        if (k.bigMark) {
            // The mark alone turns the blast into the big one: the call below still passes the
            // small pattern, while the case expects the cells and the effect of the big pattern.
            bomb._specialLogicHash[k.index] = 1;
        }
        bomb.destroy(k.index, 0,
                     k.mega ? std::span<const BombDestroyer::Offset>(BombDestroyer::MEGA_BOMB_INDEXES)
                            : std::span<const BombDestroyer::Offset>(BombDestroyer::SMALL_BOMB_INDEXES),
                     2.0, 0);
        const auto records = board.records();
        const auto removed = removals(records);
        EXPECT_EQ(keys(removed), around(k.index % 9, k.index / 9, 9, 9, k.area)) << k.name;
        EXPECT_EQ(removed.size(), k.cells) << k.name;
        for (const auto& [cell, delay] : removed) {
            EXPECT_DOUBLE_EQ(delay, 2.3) << k.name << ": every cell at start + 0.3, cell " << cell;
        }
        auto effects = named(records, "showParticleEffect");
        // Puffs are not the blast's own effect, so they are dropped before the count. What remains
        // has to be exactly one effect.
        std::erase_if(effects, [](const CommandRecord& r) { return firstArgument(r) == "simplePuff"; });
        ASSERT_EQ(effects.size(), 1u) << k.name;
        EXPECT_EQ(firstArgument(effects[0]), k.effect) << k.name;
        // The start time of 2.0 is the delay of the sound record, but not of the effect record,
        // which is written with delay 0.
        EXPECT_DOUBLE_EQ(effects[0].delay, 0) << k.name;
        const auto sounds = named(records, "playSound");
        ASSERT_EQ(sounds.size(), 1u) << k.name;
        EXPECT_EQ(firstArgument(sounds[0]), "super_square_bomb") << k.name;
        EXPECT_DOUBLE_EQ(sounds[0].delay, 2.0) << k.name;
        EXPECT_TRUE(bomb._specialLogicHash.empty()) << k.name << ": the mark is used once";
    }
}

TEST(SpecialChips, LinesAndCrossesAdvanceByDistanceAndStrikeProtectedCellsFirst)
{
    // A 9 x 9 board of bombs, so each hit cell queues its bomb with its hit time; the blast is at
    // (4, 4) = 40 with walls in its column at (4, 0) = 4 and in its row at (0, 4) = 36.
    struct Case {
        const char* name;
        int kind; // 0 linear column, 1 linear row, 2 cross
        Cells cells;
        double columnStep; // seconds per row along the column
        double rowStep;    // seconds per column along the row
        double late;       // extra time of unprotected cells
    };
    // The column is 4, 13, ... 76 and the row 36 to 44. They share cell 40, so the cross has 9 + 9
    // - 1 = 17 cells.
    Cells column, row;
    for (int i = 0; i < 9; ++i) {
        column.insert(i * 9 + 4);
        row.insert(36 + i);
    }
    Cells cross = column;
    cross.insert(row.begin(), row.end());
    const std::vector<Case> cases{
        {"vertical line", 0, column, 0.045, 0, 0},
        {"horizontal line", 1, row, 0, 0.05, 0},
        {"cross, twice the line's step", 2, cross, 0.09, 0.1, 0.3},
    };
    const uint32_t wall = BM::setCellBlockCount(2, 1);
    for (const Case& k : cases) {
        Board board;
        ThreadedGameFieldLogicController& c = board.c();
        // The queued bombs never go off, because startProcessSpecChips is not called here. The
        // records hold only the hits of the line or cross itself, and the bombs' times can be read
        // from the destroyer's tables.
        c.chips().assign(81, chipOf(1, 2));
        for (int32_t cell : {4, 36}) {
            c.cells()[static_cast<std::size_t>(cell)] = wall;
            // A wall cell holds no chip, so a hit on it shows up as updateCell and not as
            // removeChip. That is how the loop over the records tells the two kinds of hit apart.
            c.chips()[static_cast<std::size_t>(cell)] = 0;
        }
        const double start = 1.0;
        if (k.kind == 2) {
            c.crossBombDestroyer().destroy(40, 0, start, 0);
        } else {
            // For a line the kind doubles as the orientation, 0 for the column and 1 for the row,
            // so the numbering of the cases has to stay in step with it.
            c.linearBombDestroyer().destroy(40, 0, static_cast<uint32_t>(k.kind), start, 0);
        }
        const auto records = board.records();
        Cells walls, removed;
        for (const CommandRecord& r : records) {
            if (r.function != "updateCell" && r.function != "removeChip") {
                continue;
            }
            const auto cell = static_cast<int32_t>(r.arguments[0].as<double>());
            if (r.function == "updateCell") {
                // Order is checked on the log itself: at the moment a wall's record turns up, no
                // chip may have been removed yet. Sorting or grouping the records before this loop
                // would make the check meaningless.
                EXPECT_TRUE(removed.empty()) << k.name << ": wall " << cell << " struck after a chip";
                walls.insert(cell);
                // The time of the walls is checked for the two lines only. For the cross just
                // their place before the chips is checked.
                if (k.kind != 2) {
                    EXPECT_DOUBLE_EQ(r.delay, start) << k.name << ": walls at the start time";
                }
            } else if (r.function == "removeChip") {
                removed.insert(cell);
            }
        }
        Cells expectedWalls;
        for (int32_t cell : {4, 36}) {
            if (k.cells.contains(cell)) {
                expectedWalls.insert(cell);
            }
        }
        EXPECT_EQ(walls, expectedWalls) << k.name;
        Cells expectedRemoved = k.cells;
        for (int32_t cell : expectedWalls) {
            expectedRemoved.erase(cell);
        }
        EXPECT_EQ(removed, expectedRemoved) << k.name;
        const BaseDestroyer& destroyer = c.baseDestroyer();
        for (int32_t cell : expectedRemoved) {
            const double rows = std::abs(cell / 9 - 4);
            const double cols = std::abs(cell % 9 - 4);
            // Each cell lies on the column or the row, so one of the two distances is zero and the
            // sum gives the step of the right arm. For the cross, cell 44 is four columns away: 4
            // x 0.1 = 0.4, so its bomb is due at 1.0 + 0.4 + 0.3 = 1.7.
            const double step = rows * k.columnStep + cols * k.rowStep;
            const auto at = static_cast<std::size_t>(cell);
            EXPECT_NEAR(destroyer.SPEC_CHIPS_DELAYS[at], start + step + k.late, 1e-9) << k.name << ": cell " << cell;
            // The cross stores half its step here, which equals the step of a single line: for
            // cell 44 that is 0.2, the same as 4 x 0.05. The extra 0.3 is not part of this table.
            EXPECT_NEAR(destroyer.SPEC_CHIPS_ADD_DELAYS[at], k.kind == 2 ? step / 2 : step, 1e-9)
                << k.name << ": cell " << cell;
        }
        std::size_t effects = 0;
        for (const CommandRecord& r : named(records, "showParticleEffect")) {
            effects += firstArgument(r) == "linearBombEffect";
        }
        // The cross shows one line effect for each of its two arms.
        EXPECT_EQ(effects, k.kind == 2 ? 2u : 1u) << k.name;
        EXPECT_EQ(firstArgument(named(records, "playSound").back()), "fire_wave") << k.name;
    }
}

// A mark of 1 adds the neighbouring line on each side, where there is one. At cell 36, in column
// 0, the left neighbour would be 35, which is row 3, column 8. The exact set of cells proves that
// the blast doesn't wrap round to that far edge.
TEST(SpecialChips, ParallelLinesFireOnlyOnTheBoard)
{
    struct Case {
        const char* name;
        int32_t index;
        uint32_t orientation;
        Cells lines; // columns (orientation 0) or rows (1) cleared
    };
    const std::vector<Case> cases{
        {"a column at the left edge", 36, 0, {0, 1}},
        {"a column in the middle", 40, 0, {3, 4, 5}},
        {"a row at the bottom", 76, 1, {7, 8}},
    };
    for (const Case& k : cases) {
        Board board;
        board.c().linearBombDestroyer()._specialLogicHash[k.index] = 1;
        board.c().linearBombDestroyer().destroy(k.index, 0, k.orientation, 0.5, 0);
        const auto records = board.records();
        Cells expected;
        for (int32_t cell = 0; cell < 81; ++cell) {
            // Selects whole lines by column or by row, depending on the orientation. The first
            // case gives columns 0 and 1, which is 18 cells, and the middle one three columns, 27
            // cells.
            if (k.lines.contains(k.orientation == 0 ? cell % 9 : cell / 9)) {
                expected.insert(cell);
            }
        }
        EXPECT_EQ(keys(removals(records)), expected) << k.name;
        std::size_t effects = 0;
        for (const CommandRecord& r : named(records, "showParticleEffect")) {
            effects += firstArgument(r) == "linearBombEffect";
        }
        EXPECT_EQ(effects, k.lines.size()) << k.name << ": one effect a line";
        EXPECT_TRUE(board.c().linearBombDestroyer()._specialLogicHash.empty()) << k.name;
    }
}

TEST(SpecialChips, ColourBombFiresOnlyOnItsGivenColourWithItsMark)
{
    // Colour 2 at three cells, the one at 10 roped so it survives its hit; a candy gem beside it.
    // The neighbour rule colours only beside a target whose chip is still there.
    const Cells targets{10, 30, 70};
    struct Case {
        const char* name;
        bool armed;
        uint32_t mark;
        std::size_t lines;
        std::size_t bombs;
        bool candyColoured;
    };
    const std::vector<Case> cases{
        {"unarmed: nothing at all", false, 0, 0, 0, false},
        {"no mark: the neighbour rule round every target", true, 0, 0, 0, true},
        {"mark 1: a line at every target, no neighbour rule", true, 1, 3, 0, false},
        {"mark 2: a small bomb at every target", true, 2, 0, 3, false},
        {"mark 4: nothing more", true, 4, 0, 0, false},
    };
    for (const Case& k : cases) {
        Board board;
        ThreadedGameFieldLogicController& c = board.c();
        for (int32_t cell : targets) {
            c.chips()[static_cast<std::size_t>(cell)] = chipOf(2);
        }
        // Replaces the chip the loop has just put at 10. The rope is set both in the chip word and
        // as a block count on the cell. The candy gem at 11 is its right-hand neighbour, so it is
        // the one the neighbour rule can colour.
        c.chips()[10] = chipOf(2, 0, 0, 1);
        c.cells()[10] = BM::setCellBlockCount(1, 1);
        c.chips()[11] = chipOf(0, 30);
        c.chips()[0] = chipOf(31, 31);
        if (k.armed) {
            // This entry, from the bomb's cell to a colour, is what arms a colour bomb. The chip
            // word is the same whether it is armed or not.
            c.activatedChipsColors[0] = 2;
        }
        // With no mark the table gets no entry at all, rather than an entry of zero.
        if (k.mark) {
            c.multiChipDestroyer()._specialLogicHash[0] = k.mark;
        }
        // Only queues the colour bomb, with start time 1.0. The blast itself runs in
        // startProcessSpecChips, so the records of the first hit are dropped in between.
        c.baseDestroyer().destroy(0, 1.0, 0);
        board.records();
        c.baseDestroyer().startProcessSpecChips();
        const auto records = board.records();
        if (!k.armed) {
            EXPECT_EQ(c.chips()[0], chipOf(31, 31)) << k.name << ": an unarmed colour bomb stays";
            EXPECT_TRUE(records.empty()) << k.name;
            // An unarmed bomb has no targets, and the checks below all expect some.
            continue;
        }
        const auto removed = removals(records);
        // Target 10 is checked by its rope and not by a removal, since the hit costs it the rope
        // and leaves the chip. The other two have no rope and go at 1.0 + 1 = 2.0.
        EXPECT_EQ(BM::getChipBlockCounter(c.chips()[10]), 0u) << k.name << ": the roped target lost its rope";
        for (int32_t cell : {30, 70}) {
            ASSERT_TRUE(removed.contains(cell)) << k.name << ": target " << cell;
            EXPECT_DOUBLE_EQ(removed.at(cell), 2.0) << k.name << ": hit at start + 1";
        }
        std::size_t lines = 0, bombs = 0, bees = 0;
        for (const CommandRecord& r : named(records, "showParticleEffect")) {
            lines += firstArgument(r) == "linearBombEffect";
            bombs += firstArgument(r) == "bombEffect";
            bees += firstArgument(r) == "beeEffect";
        }
        EXPECT_EQ(lines, k.lines) << k.name;
        EXPECT_EQ(bombs, k.bombs) << k.name;
        EXPECT_EQ(bees, targets.size()) << k.name;
        EXPECT_EQ(named(records, "showIndexToIndexFlyAnimation").size(), targets.size()) << k.name;
        // A coloured candy gem is no longer special type 30: it becomes a plain chip of the
        // target's colour with additional data 1.
        const bool coloured = c.chips()[11] == BM::getChipFromComponents(2, 0, 0, 0, 0, false, 1);
        EXPECT_EQ(coloured, k.candyColoured) << k.name;
        EXPECT_TRUE(c.multiChipDestroyer()._specialLogicHash.empty()) << k.name << ": the mark is used";
        EXPECT_TRUE(c.multiChipDestroyer().firedColors.empty()) << k.name << ": the colour is used";
    }
}

// There are two ways for the armed bomb to go, replacement by another chip and its own blast, and
// both have to drop the entry for its cell.
TEST(SpecialChips, ColourBombLeavesNoArmedColourOnItsCell)
{
    // Once an armed colour bomb has gone, a plain colour bomb that lands on its cell stays unarmed:
    // it neither leaves the board nor fires on the old colour when hit.
    for (const bool replaced : {false, true}) {
        Board board;
        ThreadedGameFieldLogicController& c = board.c();
        c.chips()[5] = chipOf(2);
        c.chips()[0] = chipOf(31, 31);
        c.activatedChipsColors[0] = 2;
        if (replaced) {
            c.replaceChip(0, chipOf(3), 0);
        } else {
            c.baseDestroyer().destroy(0, 0, 0);
            c.baseDestroyer().startProcessSpecChips();
        }
        EXPECT_FALSE(c.activatedChipsColors.contains(0)) << (replaced ? "replaced" : "detonated");
        // Clears what the first half left in the results, the hit tables and the list of processed
        // specials. Without this the second hit on cell 0 could be ignored as already dealt with,
        // and the checks below would pass for the wrong reason.
        c.statesResult().reset();
        c.baseDestroyer().resetTables();
        c.specDestroyer().clearProcessed();
        c.chips()[0] = chipOf(31, 31);
        // The first blast took this chip in the detonated case, so it is put back. It is the chip
        // that would vanish if the old colour were still armed.
        c.chips()[5] = chipOf(2);
        c.baseDestroyer().destroy(0, 0, 0);
        c.baseDestroyer().startProcessSpecChips();
        EXPECT_EQ(c.chips()[0], chipOf(31, 31)) << (replaced ? "replaced" : "detonated");
        EXPECT_EQ(c.chips()[5], chipOf(2)) << (replaced ? "replaced" : "detonated");
    }
}

// The special chip itself counts as removed. The cross takes 9 + 9 - 1 = 17 cells, the owl itself
// and one target, and the candy gem only itself. No records are dropped between the hit and the
// chain, so the special's own removal is counted whichever of the two writes it.
TEST(SpecialChips, SpecialChipsDetonateThroughTheChain)
{
    // Each queued special runs its own blast: the number of chips it takes on a board of colour 1.
    struct Case {
        const char* name;
        uint32_t chip;
        std::size_t removed;
    };
    const std::vector<Case> cases{
        {"cross bomb", chipOf(2, 1), 17},     {"T bomb", chipOf(2, 2), 13}, {"L bomb", chipOf(2, 3), 13},
        {"plus bomb", chipOf(2, 4), 13},      {"column line", chipOf(2, 6, 0), 9},
        {"row line", chipOf(2, 6, 1), 9},     {"owl", chipOf(2, 5), 2},
        {"a candy gem is not a blast", chipOf(0, 30), 1},
    };
    for (const Case& k : cases) {
        Board board;
        board.c().chips()[40] = k.chip;
        board.c().baseDestroyer().destroy(40, 0, 0);
        board.c().baseDestroyer().startProcessSpecChips();
        EXPECT_EQ(removals(board.records()).size(), k.removed) << k.name;
    }
}

// Cells are numbered by row with five to a row, so 7, 12, 17 and 22 run down column 2. For the
// frog at 22, cell 17 is the one right above it. For the nut at 2, cell 7 is a gap in the board,
// which makes 12 the first real cell below.
TEST(SpecialChips, OwlTargetsFollowTheOpenGoals)
{
    // A 5 x 5 board of colour 1. Each case sets up its goal's cells; the owl sits at 0.
    const uint32_t wall2 = BM::setCellBlockCount(2, 2);
    const uint32_t wall1 = BM::setCellBlockCount(2, 1);
    struct Case {
        const char* name;
        Json goals;
        std::map<int32_t, std::pair<uint32_t, uint32_t>> cells; // cell: (cell word, chip word)
        // Holds more than one cell where the goal leaves several equally good targets. The test
        // then accepts any of them and doesn't depend on which one is drawn.
        Cells allowed;
    };
    std::vector<Case> cases{
        {"colour goal: the roped chip of that colour",
         Json::array({{{"type", 1}, {"val1", 10}, {"val2", 3}}}),
         {{7, {1, chipOf(3)}}, {12, {1, chipOf(3, 0, 0, 1)}}, {18, {1, chipOf(3)}}},
         {12}},
        {"colour goal without a rope: any chip of that colour",
         Json::array({{{"type", 1}, {"val1", 10}, {"val2", 3}}}),
         {{7, {1, chipOf(3)}}, {18, {1, chipOf(3)}}},
         {7, 18}},
        {"walls: the thickest wall", Json::array({{{"type", 10}, {"val1", 10}}}),
         {{7, {wall1, 0}}, {13, {wall2, 0}}, {19, {wall1, 0}}},
         {13}},
        {"no goal: a blocker before a plain chip", Json::array(), {{22, {wall1, 0}}}, {22}},
        {"heavy frog: the roped cell above it", Json::array({{{"type", 20}, {"val1", 10}}}),
         {{22, {1, chipOf(0, 23)}}, {17, {1, chipOf(1, 0, 0, 1)}}},
         {17}},
        {"heavy frog: the frog itself when the way up is open", Json::array({{{"type", 20}, {"val1", 10}}}),
         {{22, {1, chipOf(0, 23)}}},
         {22}},
        {"countdown bombs: the one with the fewest turns left", Json::array({{{"type", 9}, {"val1", 10}}}),
         {{7, {1, BM::getChipFromComponents(2, 26, 0, 0, 3, false, 0)}},
          {13, {1, BM::getChipFromComponents(3, 26, 0, 0, 1, false, 0)}}},
         {13}},
        {"nuts: the first cell below the nut", Json::array({{{"type", 8}, {"val1", 10}}}),
         {{2, {1, chipOf(0, 27)}}, {7, {0, 0}}},
         {12}},
        {"glass: a glass cell", Json::array({{{"type", 11}, {"val1", 10}}}),
         {{7, {BM::setCellGlassCounter(1, 1), chipOf(1)}}, {18, {BM::setCellGlassCounter(1, 1), chipOf(1)}}},
         {7, 18}},
        {"water: a wet cell that can still spread", Json::array({{{"type", 13}, {"val1", 30}}}),
         {{12, {BM::setCellHasWater(1, true), chipOf(1)}}},
         {12}},
    };
    // Bit 30 of the cell word marks fluff. Every cell from 1 up gets it except 8 and 16. Cell 0
    // has none either, but the owl starts there, so it isn't an allowed target.
    std::map<int32_t, std::pair<uint32_t, uint32_t>> fluffed;
    for (int32_t cell = 1; cell < 25; ++cell) {
        if (cell != 8 && cell != 16) {
            fluffed[cell] = {1u | (1u << 30), chipOf(1)};
        }
    }
    cases.push_back({"fluff: a cell still without fluff", Json::array({{{"type", 21}, {"val1", 0}}}), fluffed, {8, 16}});
    for (const Case& k : cases) {
        Board board(5, 5, k.goals);
        ThreadedGameFieldLogicController& c = board.c();
        for (const auto& [cell, words] : k.cells) {
            c.cells()[static_cast<std::size_t>(cell)] = words.first;
            c.chips()[static_cast<std::size_t>(cell)] = words.second;
        }
        // Set after the cells of the case, so the owl is at 0 whatever the case lists.
        c.chips()[0] = chipOf(2, 5);
        c.baseDestroyer().destroy(0, 0, 0);
        board.records();
        c.baseDestroyer().startProcessSpecChips();
        const auto records = board.records();
        const auto flights = named(records, "showChipBeeEffect");
        ASSERT_EQ(flights.size(), 1u) << k.name;
        // The second argument of the flight record is the cell the owl flies to. The same cell
        // must be the only entry in owlProcessedTargets, so the log and the engine's own state
        // have to agree.
        const auto target = static_cast<int32_t>(flights[0].arguments[1].as<double>());
        EXPECT_TRUE(k.allowed.contains(target)) << k.name << ": took " << target;
        EXPECT_EQ(c.statesResult().owlProcessedTargets, std::vector<int32_t>{target}) << k.name;
    }
}

TEST(SpecialChips, OwlMarksFireABlastFromTheTarget)
{
    struct Case {
        const char* name;
        uint32_t mark;
        const char* effect;
        double orientation;
    };
    const std::vector<Case> cases{
        {"mark 1: a line along the target's row", 1, "linearBombEffect", 1},
        {"mark 2: a line along its column", 2, "linearBombEffect", 0},
        {"mark 3: a small bomb", 3, "bombEffect", 0},
    };
    for (const Case& k : cases) {
        Board board(5, 5);
        ThreadedGameFieldLogicController& c = board.c();
        // With no goals open the owl prefers a blocker to a plain chip, so a single wall fixes the
        // target at 12 and the expected arguments can be written out in full.
        c.cells()[12] = BM::setCellBlockCount(2, 1); // the only blocker: the owl's target
        c.chips()[12] = 0;
        c.chips()[0] = chipOf(2, 5);
        c.owlDestroyer()._specialLogicHash[0] = k.mark;
        c.baseDestroyer().destroy(0, 0, 0);
        board.records();
        c.baseDestroyer().startProcessSpecChips();
        std::vector<std::vector<CommandArgument>> blasts;
        for (const CommandRecord& r : named(board.records(), "showParticleEffect")) {
            if (firstArgument(r) == k.effect) {
                blasts.push_back(r.arguments);
            }
        }
        ASSERT_EQ(blasts.size(), 1u) << k.name;
        // Compares the whole argument list at once. The cell must be 12, the target, and not 0,
        // where the owl started, and the orientation tells the row line (1) from the column line
        // (0).
        EXPECT_EQ(blasts[0], (std::vector<CommandArgument>{k.effect, 12, k.orientation, 1.5})) << k.name;
        EXPECT_TRUE(c.owlDestroyer()._specialLogicHash.empty()) << k.name;
    }
}

TEST(SpecialChips, OwlSkipsCellsUnderAttackAndStopsWithNothingToChoose)
{
    Board board(3, 3);
    ThreadedGameFieldLogicController& c = board.c();
    // Every chip but two plain ones is already matched or hit; the owl must choose between them.
    StatesResultData& r = c.statesResult();
    // Of the nine cells, 1 to 3 count as matched, 4 and 5 have been hit and 8 holds the owl. That
    // leaves 9 - 3 - 2 - 1 = 3 cells to choose from: 0, 6 and 7.
    r.matchResults = {1, 2, 3};
    c.baseDestroyer().destroy(4, 0, 0);
    c.baseDestroyer().destroy(5, 0, 0);
    c.chips()[8] = chipOf(2, 5);
    // A mark of 4 asks for four targets, one more than the board can give, so the search has to
    // end when it runs out.
    c.owlDestroyer()._specialLogicHash[8] = 4;
    board.records();
    c.baseDestroyer().destroy(8, 0, 0);
    c.baseDestroyer().startProcessSpecChips();
    auto flights = named(board.records(), "showChipBeeEffect");
    Cells hit;
    for (const auto& f : flights) {
        hit.insert(static_cast<int32_t>(f.arguments[1].as<double>()));
    }
    EXPECT_EQ(hit, (Cells{0, 6, 7})) << "four targets asked, three cells free";
    // The set above would hide a cell chosen twice; the number of flights shows that each was
    // taken once.
    EXPECT_EQ(flights.size(), 3u);
    EXPECT_TRUE(c.owlDestroyer()._specialLogicHash.empty());

    // A second owl in the same phase finds nothing left: it writes nothing and keeps its mark.
    c.chips()[8] = chipOf(2, 5);
    c.owlDestroyer()._specialLogicHash[8] = 3;
    // Nothing has been reset since the first owl, so its three targets are still taken. This mark
    // stays in the table because the owl found no target, whereas the first owl's mark was used
    // up.
    c.owlDestroyer().destroy(8, chipOf(2, 5), 0, 0);
    EXPECT_TRUE(board.records().empty());
    EXPECT_EQ(c.owlDestroyer()._specialLogicHash.at(8), 3u);
}

// A 4 x 4 board has cells 0 to 15, so 16 is the first index past the end; -1 and 99 lie further
// out on either side. Each destroyer has to refuse before it writes anything, which the empty log
// at the end confirms for all five together.
TEST(SpecialChips, BlastsRefuseCellsOffTheBoard)
{
    Board board(4, 4);
    ThreadedGameFieldLogicController& c = board.c();
    EXPECT_THROW(c.bombDestroyer().destroy(16, 0, BombDestroyer::SMALL_BOMB_INDEXES, 0, 0), std::out_of_range);
    EXPECT_THROW(c.crossBombDestroyer().destroy(-1, 0, 0, 0), std::out_of_range);
    EXPECT_THROW(c.linearBombDestroyer().destroy(99, 0, 0, 0, 0), std::out_of_range);
    EXPECT_THROW(c.multiChipDestroyer().destroy(16, 0, 0), std::out_of_range);
    EXPECT_THROW(c.owlDestroyer().destroy(16, 0, 0, 0), std::out_of_range);
    EXPECT_TRUE(board.records().empty());
}

} // namespace
} // namespace wsp
