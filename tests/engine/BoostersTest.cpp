// The in-level boosters played through the host: which cells each one hits in its first pass,
// refusals, layers that take the hit first, chains they set off, the watered-bed count, and
// random special chips.
#include "EngineTestSupport.h"

#include "board/BitwiseMasks.h"
#include "engine/BombDestroyer.h"
#include "engine/MultiChipDestroyer.h"
#include "engine/ThreadedGameFieldLogicController.h"
#include "engine/states/InputState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace wsp {
namespace {

using Json = nlohmann::json;
using BM = BitwiseMasks;
using Cells = std::set<int32_t>;
using test::around;

// The third component is the orientation and the sixth the goal-chip flag; both stay unset here,
// so tests that need a row line or a goal chip call getChipFromComponents themselves.
uint32_t chipOf(uint32_t colour, uint32_t special = 0, uint32_t ropes = 0, uint32_t additional = 0)
{
    return BM::getChipFromComponents(colour, special, 0, ropes, 0, false, additional);
}

// No three in a row or column and no square of one colour: the board itself matches nothing.
uint32_t patternColour(int32_t x, int32_t y) { return static_cast<uint32_t>((x + 2 * y) % 4 + 1); }

// A level at rest in input on plain simple cells holding the pattern; its log read so far.
struct Board {
    // The pattern goes onto the board after the level has started and come to rest, replacing the
    // cells and chips the start put there. Indexes run row by row, so i is column i % w of row i /
    // w.
    explicit Board(int w = 9, int h = 9, Json goals = Json::array()) : width(w), area(w * h)
    {
        Json level = test::plainLevel(w, h, 10);
        level["goals"] = std::move(goals);
        p.start(level);
        p.host->updateState();
        p.pump();
        c().cells().assign(static_cast<std::size_t>(area), 1);
        for (int32_t i = 0; i < area; ++i) {
            c().chips()[static_cast<std::size_t>(i)] = chipOf(patternColour(i % w, i / w));
        }
        // Drops the records written while starting; without this, records[0] in the tests would
        // not be the booster's own RUN_BOOSTER.
        p.newRecords();
    }
    ThreadedGameFieldLogicController& c() { return *p.host->controller(); }
    // Returns a reference, so tests use it both to place a chip and to read one back. The index is
    // y * width + x: (4, 4) on the 9 x 9 board is 40.
    uint32_t& chip(int32_t index) { return c().chips()[static_cast<std::size_t>(index)]; }
    uint32_t& cell(int32_t index) { return c().cells()[static_cast<std::size_t>(index)]; }

    // Plays the booster; returns every record it wrote.
    std::vector<CommandRecord> run(const std::string& ident, int32_t x, int32_t y)
    {
        // The log is read straight after the call, with no pump in between, so the records of the
        // booster and of the cascade it starts have to be written by the time runBooster returns.
        p.host->runBooster(ident, x, y);
        return p.newRecords();
    }
    int width;
    int area;
    test::Presentation p;
};

// The records of the booster's own pass: those before the first wait for the board.
std::vector<CommandRecord> firstPass(const std::vector<CommandRecord>& records)
{
    // When no wait was written, as for a refused booster, find_if returns the end and the whole
    // list counts as the first pass. Later records belong to the cascade, whose removals depend on
    // the chips that fall in.
    const auto end = std::find_if(records.begin(), records.end(),
                                  [](const CommandRecord& r) { return r.function == "WAITING_FOR_BOARD"; });
    return {records.begin(), end};
}

// Keeps the order of writing, so element 0 is the record written first, which need not be the one
// with the smallest delay.
std::vector<CommandRecord> named(const std::vector<CommandRecord>& records, const std::string& function)
{
    std::vector<CommandRecord> out;
    std::copy_if(records.begin(), records.end(), std::back_inserter(out),
                 [&](const CommandRecord& r) { return r.function == function; });
    return out;
}

// Reads the first argument as a cell index. It fits records that begin with a cell, such as
// removeChip, updateCell and updateChip, and the record must have at least one argument.
int32_t cellOf(const CommandRecord& r) { return static_cast<int32_t>(r.arguments[0].as<double>()); }

// The set merges repeated cells, so a cell hit twice does not show here. Tests that care about
// repeats also compare the number of records from named.
Cells cellsOf(const std::vector<CommandRecord>& records, const std::string& function)
{
    Cells out;
    for (const CommandRecord& r : named(records, function)) {
        out.insert(cellOf(r));
    }
    return out;
}

// The crossing cell counts once: (6, 4) on a 7 x 5 board gives 7 + 5 - 1 = 11 cells.
Cells crossAt(int x, int y, int w, int h)
{
    Cells out;
    for (int i = 0; i < w * h; ++i) {
        if (i % w == x || i / w == y) {
            out.insert(i);
        }
    }
    return out;
}

// Works from the pattern's formula and not from the board, so chips a test has placed by hand are
// not taken into account.
Cells ofColour(uint32_t colour, int w, int h)
{
    Cells out;
    for (int i = 0; i < w * h; ++i) {
        if (patternColour(i % w, i / w) == colour) {
            out.insert(i);
        }
    }
    return out;
}

Cells wholeBoard(int area)
{
    Cells out;
    for (int i = 0; i < area; ++i) {
        out.insert(i);
    }
    return out;
}

std::vector<std::string> matchSounds(const std::vector<CommandRecord>& records)
{
    std::vector<std::string> out;
    for (const CommandRecord& r : named(records, "playSound")) {
        // rfind with position 0 tries the start of the string alone, which makes this a prefix
        // test.
        if (r.arguments[0].as<std::string>().rfind("match_", 0) == 0) {
            out.push_back(r.arguments[0].as<std::string>());
        }
    }
    return out;
}

// A refused booster still answers: one RUN_BOOSTER record with false and no delay, delivered at
// the next pump. Chips, moves, state and booster mode must be the same afterwards.
TEST(Boosters, RefusedOutsideInputForOtherIdentsAndOffTheBoard)
{
    struct Case {
        const char* name;
        std::string ident;
        int32_t x;
        int32_t y;
        bool endFirst;
    };
    // The coordinates have to be checked before they become an index. On the 9 x 9 board (9, 0)
    // would give index 9 and (-1, 1) index 8, both existing cells in another row; (0, 9) would
    // give 81, one past the last.
    const std::vector<Case> cases{
        {"ident 0", "0", 4, 4, false},         {"ident 6", "6", 4, 4, false},
        {"no ident", "", 4, 4, false},         {"ident 12", "12", 4, 4, false},
        {"column past the edge", "2", 9, 0, false}, {"column before the edge", "1", -1, 1, false},
        {"row past the edge", "5", 0, 9, false},   {"after the level ended", "5", 4, 4, true},
    };
    for (const Case& k : cases) {
        Board board;
        if (k.endFirst) {
            board.p.host->forceEndGame(false);
            // The records and events of the ended game are taken out first, so the counts below
            // see the refusal alone.
            board.p.newRecords();
            board.p.pump();
        }
        const std::vector<uint32_t> chips = board.c().chips();
        const int32_t moves = board.c().gameConfig().movies();
        // States are compared by address, so this pointer is enough to show that no transition
        // left the controller in another state.
        const auto* stateBefore = board.c().state();
        const auto records = board.run(k.ident, k.x, k.y);
        ASSERT_EQ(records.size(), 1u) << k.name;
        EXPECT_EQ(records[0].function, "RUN_BOOSTER") << k.name;
        EXPECT_EQ(records[0].arguments, (std::vector<CommandArgument>{false})) << k.name;
        EXPECT_DOUBLE_EQ(records[0].delay, 0) << k.name;
        const auto delivered = board.p.pump();
        // A refusal has to reach the presentation as well; with the record merely written and not
        // announced, whoever asked for the booster would get no answer from this pump.
        EXPECT_TRUE(std::any_of(delivered.begin(), delivered.end(),
                                [](const OneThreadEvent& e) { return e.action == "execCommands"; }))
            << k.name << ": announced at once";
        EXPECT_EQ(board.c().chips(), chips) << k.name;
        EXPECT_EQ(board.c().gameConfig().movies(), moves) << k.name;
        EXPECT_EQ(board.c().state(), stateBefore) << k.name;
        EXPECT_FALSE(board.c().statesResult().boosterMode) << k.name;
    }
}

// Compares the removals of the first pass with a set worked out independently of the engine. Later
// passes are left out of that comparison, but the checks on moves, SUCCESS_MOVE and turnsChange
// cover the complete turn.
TEST(Boosters, EachHitsItsCellsInItsFirstPassAndChargesNoMove)
{
    // One booster played at (x, y) on a fresh w x h board, with the cells its first pass has to
    // remove.
    struct Case {
        const char* name;
        int w, h;
        std::string ident;
        int32_t x, y;
        Cells hit;
        double firstHit;         // delay of the earliest removal; below 0: not checked
        const char* firstSound;  // the first "match_" sound; null: not checked
    };
    // The pattern's colour 3 at (0, 1) on a 9 x 9 board.
    const std::vector<Case> cases{
        {"single cell", 9, 9, "1", 4, 4, {40}, 0, "match_1"},
        {"single cell in a corner", 9, 9, "1", 8, 8, {80}, 0, "match_1"},
        {"small bomb in the middle", 9, 9, "2", 4, 4, around(4, 4, 9, 9, BombDestroyer::SMALL_BOMB_INDEXES), 0.3, nullptr},
        {"small bomb in a corner", 9, 9, "2", 0, 0, around(0, 0, 9, 9, BombDestroyer::SMALL_BOMB_INDEXES), 0.3, nullptr},
        {"small bomb by the right edge", 7, 5, "2", 6, 2, around(6, 2, 7, 5, BombDestroyer::SMALL_BOMB_INDEXES), 0.3,
         nullptr},
        {"cross in the middle", 9, 9, "3", 4, 4, crossAt(4, 4, 9, 9), -1, nullptr},
        {"cross in a corner", 7, 5, "3", 6, 4, crossAt(6, 4, 7, 5), -1, nullptr},
        {"colour of a plain chip", 9, 9, "4", 0, 1, ofColour(3, 9, 9), -1, nullptr},
        {"whole board", 9, 9, "5", 2, 2, wholeBoard(81), 1.5, "match_2"},
        {"whole small board", 7, 5, "5", 0, 0, wholeBoard(35), 1.5, "match_2"},
    };
    for (const Case& k : cases) {
        Board board(k.w, k.h);
        const int32_t moves = board.c().gameConfig().movies();
        const auto records = board.run(k.ident, k.x, k.y);
        ASSERT_FALSE(records.empty()) << k.name;
        EXPECT_EQ(records[0].function, "RUN_BOOSTER") << k.name;
        EXPECT_EQ(records[0].arguments, (std::vector<CommandArgument>{true})) << k.name;
        const auto pass = firstPass(records);
        EXPECT_EQ(cellsOf(pass, "removeChip"), k.hit) << k.name;
        // hit is a set, so equal sets alone would let a cell be removed twice; equal counts rule
        // that out.
        EXPECT_EQ(named(pass, "removeChip").size(), k.hit.size()) << k.name << ": each cell once";
        if (k.firstHit >= 0) {
            // Takes the minimum over the pass because records stand in the order they were
            // written, not by delay. 1e9 merely starts the search above the expected delays.
            double earliest = 1e9;
            for (const CommandRecord& r : named(pass, "removeChip")) {
                earliest = std::min(earliest, r.delay);
            }
            EXPECT_DOUBLE_EQ(earliest, k.firstHit) << k.name;
        }
        if (k.firstSound) {
            const auto sounds = matchSounds(records);
            ASSERT_FALSE(sounds.empty()) << k.name;
            EXPECT_EQ(sounds[0], k.firstSound) << k.name;
        }
        // The cascade may go on, but no part of the turn is charged.
        EXPECT_EQ(board.c().gameConfig().movies(), moves) << k.name;
        EXPECT_TRUE(named(records, "SUCCESS_MOVE").empty()) << k.name;
        for (const CommandRecord& r : records) {
            EXPECT_NE(test::label(r), "DISPATCH_EVENT:turnsChange") << k.name;
        }
        // Colours left behind in either collection would still be there when the next move is
        // played, so both must be empty once the booster's turn is over.
        EXPECT_TRUE(board.c().multiChipDestroyer().firedColors.empty()) << k.name;
        EXPECT_TRUE(board.c().activatedChipsColors.empty()) << k.name;
    }
}

// What each booster's texts say it hits, in the words of each locale (en, ru, fr, de, es).
struct Effect {
    const char* name;
    std::vector<std::string> words;
};
// Two orders matter here. An effect's position is the number the test below assigns to the cells
// hit, and the words of each effect follow the order of the locales array; moving an entry in one
// place means moving it in the other.
const std::vector<Effect> kEffects{
    {"one chip", {"one chip", "одну фишку", "une seule", "einen einzigen", "una sola"}},
    {"around", {"around", "вокруг", "autour", "um ihn herum", "alrededor"}},
    {"row and column", {"row and the column", "ряд и столбец", "la ligne et la colonne", "Reihe und die Spalte", "la fila y la columna"}},
    {"colour", {"colour", "цвета", "couleur", "Farbe", "color"}},
    {"whole board", {"whole board", "всём поле", "plateau entier", "ganzen Spielfeld", "todo el tablero"}},
};

// The shop, the bar's hint and the buy window name and describe a booster by its ident: each
// text of every locale must tell what the engine does with that ident.
TEST(Boosters, EachBoostersTextsSayWhatItHitsInEveryLocale)
{
    const char* const locales[] = {"en_US", "ru_RU", "fr_FR", "de_DE", "es_LA"};
    // The path starts from the source directory, so the working directory does not matter. If the
    // file cannot be read, parsing the empty input throws and the test fails.
    std::ifstream file(std::string(WISPENDALE_SOURCE_DIR) + "/data/strings.json");
    const Json strings = Json::parse(file);
    for (const char* ident : {"1", "2", "3", "4", "5"}) {
        SCOPED_TRACE(std::string("booster ") + ident);
        Board board;
        const Cells hit = cellsOf(firstPass(board.run(ident, 4, 4)), "removeChip");
        // The effect is derived from the cells removed, not from the ident, so swapping two
        // boosters in the engine makes their texts fail. For example, the pattern at (4, 4) has
        // colour (4 + 8) % 4 + 1 = 1, and removing exactly the chips of colour 1 gives effect 3. A
        // set that fits no shape gives kEffects.size(), which the next check refuses.
        const std::size_t effect = hit.size() == 1                                            ? 0
                                   : hit == around(4, 4, 9, 9, BombDestroyer::SMALL_BOMB_INDEXES) ? 1
                                   : hit == crossAt(4, 4, 9, 9)                                ? 2
                                   : hit == ofColour(patternColour(4, 4), 9, 9)                ? 3
                                   : hit == wholeBoard(81)                                     ? 4
                                                                                               : kEffects.size();
        ASSERT_LT(effect, kEffects.size()) << "an effect no text describes: " << hit.size() << " cells";
        const std::string id(ident);
        for (std::size_t l = 0; l < std::size(locales); ++l) {
            SCOPED_TRACE(locales[l]);
            const std::string name = strings.at("booster_name_" + id).at(locales[l]).get<std::string>();
            // The hint's header and the buy window's title must repeat the booster's name letter
            // for letter.
            EXPECT_EQ(strings.at("booster_hint_header_" + id).at(locales[l]).get<std::string>(), name);
            EXPECT_EQ(strings.at("buy_booster_" + id + "_window_title").at(locales[l]).get<std::string>(), name);
            for (const std::string& key : {"booster_hint_desc_" + id, "buy_booster_" + id + "_window_text"}) {
                const std::string text = strings.at(key).at(locales[l]).get<std::string>();
                for (std::size_t e = 0; e < kEffects.size(); ++e) {
                    const bool says = text.find(kEffects[e].words[l]) != std::string::npos;
                    // Checks both directions: the text has to contain the words of its own effect
                    // and none of the words of the other four. The search is exact and
                    // case-sensitive, so rewording a text may call for a change in kEffects too.
                    EXPECT_EQ(says, e == effect) << key << " \"" << text << "\" and " << kEffects[e].name;
                }
            }
        }
    }
}

// Covers the two ways to clear the complete board: booster 5, and booster 4 played on a colour
// bomb. Both write a single wave in the first pass, starting at the target with no delay.
TEST(Boosters, WholeBoardBoostersWriteTheirBlastWave)
{
    struct Case {
        const char* name;
        int w, h;
        std::string ident;
        int32_t x, y;
        bool colourBomb;
        int32_t waveTo;
    };
    // waveTo is a cell index. Booster 5 at (3, 2) ends where it starts, 2 * 9 + 3 = 21. Booster 4
    // ends at 40 whatever the board: that is the middle (4, 4) at width 9, but (5, 5) at width 7.
    const std::vector<Case> cases{
        {"booster 5 runs to its own cell", 9, 9, "5", 3, 2, false, 21},
        {"booster 4 on a colour bomb runs to cell 40", 9, 9, "4", 3, 2, true, 40},
        {"and so it does on a 7 x 7 board", 7, 7, "4", 1, 1, true, 40},
    };
    for (const Case& k : cases) {
        Board board(k.w, k.h);
        const int32_t target = k.y * k.w + k.x;
        if (k.colourBomb) {
            board.chip(target) = chipOf(31, BM::SPEC_TYPE_1F);
        }
        const auto pass = firstPass(board.run(k.ident, k.x, k.y));
        const auto waves = named(pass, "showIndexToIndexAnimation");
        ASSERT_EQ(waves.size(), 1u) << k.name;
        // The wave starts from the target cell and ends at waveTo. Its 1.5 is the same number as
        // the delay of booster 5's earliest removal in the first-pass test above.
        EXPECT_EQ(waves[0].arguments, (std::vector<CommandArgument>{"blastwave", nullptr, target, k.waveTo, 1.5, 0}))
            << k.name;
        EXPECT_DOUBLE_EQ(waves[0].delay, 0) << k.name;
        EXPECT_EQ(cellsOf(pass, "removeChip"), wholeBoard(k.w * k.h)) << k.name;
        const auto removals = named(pass, "removeChip");
        // The colour bomb goes first, at once; the rest of the board after the wave.
        EXPECT_EQ(removals.size(), static_cast<std::size_t>(k.w * k.h)) << k.name;
        if (k.colourBomb) {
            // This relies on the order of writing: the bomb's own removal is the first removeChip
            // record, ahead of the rest of the board.
            EXPECT_EQ(cellOf(removals[0]), target) << k.name;
            EXPECT_DOUBLE_EQ(removals[0].delay, 0) << k.name;
        }
        EXPECT_EQ(matchSounds(pass), (std::vector<std::string>{"match_2"})) << k.name;
        EXPECT_TRUE(board.c().activatedChipsColors.empty()) << k.name << ": nothing waits on the bomb's cell";
        EXPECT_TRUE(board.c().multiChipDestroyer().firedColors.empty()) << k.name;
    }
}

// Plays the single-cell booster on cell 40 with different covers. What takes the hit decides
// whether the chip goes, stays or was never there, and no neighbouring cell may lose its chip in
// the first pass.
TEST(Boosters, CoveredAndBlockedCellsTakeTheHitFirst)
{
    const uint32_t wall = BM::setCellBlockCount(BM::CELL_TYPE_2, 1);
    const uint32_t glass = BM::setCellGlassCounter(1, 1);
    // The roped case needs both halves: a block count of 1 in the cell word here and a rope count
    // of 1 in the chip word, given to chipOf in the table. Both have to be gone after the hit.
    const uint32_t roped = BM::setCellBlockCount(1, 1);
    const uint32_t chocolate = BM::CELL_TYPE_4;
    // cellAfter is the full cell word expected once the pass is over; 1 is the plain simple cell
    // that Board lays out. A chip of 0 means that the cell holds none.
    struct Case {
        const char* name;
        uint32_t cell;
        uint32_t chip;
        bool chipGoes;
        uint32_t cellAfter;
    };
    const std::vector<Case> cases{
        {"glass breaks and its chip goes", glass, chipOf(2), true, 1},
        {"a wall's last layer leaves a plain cell", wall, 0, false, 1},
        {"a double wall loses one layer", BM::setCellBlockCount(BM::CELL_TYPE_2, 2), 0, false, wall},
        {"a rope comes off and the chip stays", roped, chipOf(2, 0, 1), false, 1},
        {"chocolate turns into a plain cell", chocolate, 0, false, 1},
        {"a nut cannot be destroyed", 1, chipOf(0, BM::SPEC_TYPE_1B), false, 1},
    };
    for (const Case& k : cases) {
        Board board;
        board.cell(40) = k.cell;
        board.chip(40) = k.chip;
        const auto pass = firstPass(board.run("1", 4, 4));
        EXPECT_EQ(cellsOf(pass, "removeChip").contains(40), k.chipGoes) << k.name;
        // Covers the roped chip and the nut: the chip is still there with its colour, and no rope
        // is left on it. Cases without a chip have nothing to compare.
        if (!k.chipGoes && k.chip != 0) {
            EXPECT_EQ(BM::getChipBlockCounter(board.chip(40)), 0u) << k.name;
            EXPECT_EQ(BM::getChipColor(board.chip(40)), BM::getChipColor(k.chip)) << k.name << ": the chip stays";
        }
        // The pass's last word for the cell: a later cascade may strike it again.
        uint32_t cellAfter = k.cell;
        for (const CommandRecord& r : named(pass, "updateCell")) {
            if (cellOf(r) == 40) {
                cellAfter = static_cast<uint32_t>(r.arguments[1].as<double>());
            }
        }
        EXPECT_EQ(cellAfter, k.cellAfter) << k.name;
        EXPECT_EQ(cellsOf(pass, "removeChip").size(), k.chipGoes ? 1u : 0u) << k.name << ": nothing else is hit";
    }
}

// The expected cells are the booster's own shape joined with the shape of the special chip it
// strikes, all removed before the first wait for the board.
TEST(Boosters, SpecialChipsTheyHitFireInTheSamePass)
{
    struct Case {
        const char* name;
        std::string ident;
        int32_t x, y;
        int32_t special;
        uint32_t chip;
        Cells hit;
    };
    // The bomb stands on cell 4, which is (4, 0): inside the cross through (4, 4), so the cross
    // reaches it and adds the bomb's surroundings, clipped at the top edge.
    Cells crossAndBomb = crossAt(4, 4, 9, 9);
    const Cells bomb = around(4, 0, 9, 9, BombDestroyer::SMALL_BOMB_INDEXES);
    crossAndBomb.insert(bomb.begin(), bomb.end());
    Cells bombAndColumn = around(4, 4, 9, 9, BombDestroyer::SMALL_BOMB_INDEXES);
    for (int32_t row = 0; row < 9; ++row) {
        // Cell 39 is (3, 4), the left neighbour of the booster's target, so the line fires through
        // column 3. chipOf leaves its orientation at 0, which clears a column.
        bombAndColumn.insert(row * 9 + 3);
    }
    Cells cellAndRow;
    for (int32_t column = 0; column < 9; ++column) {
        // Row 4 starts at 4 * 9 = 36. The line on cell 40 is built with orientation 1, which
        // clears the row instead of the column.
        cellAndRow.insert(36 + column);
    }
    const std::vector<Case> cases{
        {"a cross sets off a bomb at the top of its column", "3", 4, 4, 4, chipOf(2, BM::SPEC_TYPE_2), crossAndBomb},
        {"a small bomb sets off a column line", "2", 4, 4, 39, chipOf(2, BM::SPEC_TYPE_6), bombAndColumn},
        {"a single cell on a row line clears the row", "1", 4, 4, 40,
         BM::getChipFromComponents(2, BM::SPEC_TYPE_6, 1, 0, 0, false, 0), cellAndRow},
    };
    for (const Case& k : cases) {
        Board board;
        board.chip(k.special) = k.chip;
        const auto pass = firstPass(board.run(k.ident, k.x, k.y));
        EXPECT_EQ(cellsOf(pass, "removeChip"), k.hit) << k.name;
    }
}

// Such a booster is accepted, so it answers true unlike a refused one, yet it finds no colour to
// remove. The controller must still come back to input, or the level would stay stuck.
TEST(Boosters, ColourBoosterOnAChipWithoutColourIsUsedUpAndHitsNothing)
{
    Board board;
    board.chip(40) = chipOf(0, BM::SPEC_TYPE_1B);
    const auto records = board.run("4", 4, 4);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].arguments, (std::vector<CommandArgument>{true}));
    EXPECT_TRUE(named(firstPass(records), "removeChip").empty());
    EXPECT_EQ(board.c().state(), static_cast<IState*>(board.c().inputState()));
}

// Watering a bed with the single-cell booster counts towards goal 14 exactly as a water splash
// does; without that count a level whose beds were watered this way could never be won.
TEST(Boosters, WateringABedCountsItOnceAndTheLevelCanBeWon)
{
    // val1 is the number of beds to water, and the same 2 has to come back as target in each
    // progress event for this goal.
    Board board(9, 9, Json::array({{{"type", 14}, {"val1", 2}, {"val2", 0}}}));
    ThreadedGameFieldLogicController& c = board.c();
    board.chip(10) = chipOf(4, BM::SPEC_TYPE_19); // the pattern's colours, so no bed joins a match
    board.chip(60) = chipOf(3, BM::SPEC_TYPE_19);
    // Collects the num of each goalsChange event for goal 14, in order. An empty result means that
    // no progress was reported, which is what a second hit on a watered bed should give.
    auto bedProgress = [](const std::vector<CommandRecord>& records) {
        std::vector<double> out;
        for (const CommandRecord& r : records) {
            if (test::label(r) == "DISPATCH_EVENT:goalsChange") {
                const auto& data = r.arguments[2].as<CommandArgument::Object>();
                if (data["type"].get<int>() == 14) {
                    out.push_back(data["num"].get<double>());
                    EXPECT_EQ(data["target"].get<int>(), 2);
                }
            }
        }
        return out;
    };

    auto records = board.run("1", 1, 1);
    EXPECT_FALSE(cellsOf(records, "removeChip").contains(10)) << "the bed stays where it is";
    // Watering is kept in the chip word as additional data 3; that mark is what makes the next hit
    // treat the bed as a matched chip.
    EXPECT_EQ(BM::getAdditionalData(board.chip(10)), 3u);
    EXPECT_EQ(c.wateredBedCount, 1);
    EXPECT_EQ(bedProgress(records), (std::vector<double>{1}));
    const auto updates = named(firstPass(records), "updateChip");
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(cellOf(updates[0]), 10);
    EXPECT_DOUBLE_EQ(updates[0].delay, 0);
    EXPECT_EQ(matchSounds(records).front(), "match_1");
    // The next booster is accepted in the input state alone, so the test stops here if the cascade
    // has not returned to it.
    ASSERT_EQ(c.state(), static_cast<IState*>(c.inputState()));

    // Watered once, it is struck like a matched chip and not counted again.
    records = board.run("1", 1, 1);
    EXPECT_TRUE(cellsOf(firstPass(records), "removeChip").contains(10));
    EXPECT_EQ(c.wateredBedCount, 1);
    EXPECT_TRUE(bedProgress(records).empty());
    ASSERT_EQ(c.state(), static_cast<IState*>(c.inputState()));

    // (6, 6) is cell 6 * 9 + 6 = 60, the second bed. The progress reported is the running total 2,
    // not 1 for this bed.
    records = board.run("1", 6, 6);
    EXPECT_EQ(c.wateredBedCount, 2);
    EXPECT_EQ(bedProgress(records), (std::vector<double>{2}));
    const auto labels = test::labels(records);
    EXPECT_NE(std::find(labels.begin(), labels.end(), "DISPATCH_EVENT:magicTimeStarted"), labels.end())
        << "both beds watered: the goal is reached";
}

// Repeats the engine's draws on a copy of its random source, so the test fixes the number and
// order of draws as well as the result. One extra or swapped draw in createRandomSpecChip would
// shift the cells or orientations that follow.
TEST(RandomSpecChips, TakesPlainChipsOnlyInTheOrderTheSourceDraws)
{
    struct Case {
        const char* name;
        int32_t quantity;
        bool noCandidates;
        std::size_t converted;
    };
    // The board below holds 9 x 9 - 5 candidates.
    const std::vector<Case> cases{
        {"three chips", 3, false, 3},
        {"more than there are", 500, false, 76},
        {"none asked", 0, false, 0},
        {"nothing to take", 4, true, 0},
    };
    for (const Case& k : cases) {
        Board board;
        ThreadedGameFieldLogicController& c = board.c();
        // Cells 0 to 4 each hold something that must not be converted. The candy gem on cell 5 is
        // a candidate like the plain chips after it, which leaves 81 - 5 = 76.
        board.chip(0) = chipOf(2, BM::SPEC_TYPE_6);                             // a special
        board.chip(1) = chipOf(2, 0, 1);                                        // roped
        board.chip(2) = BM::getChipFromComponents(3, 0, 0, 0, 0, true, 0);      // a goal chip
        board.chip(3) = 0;                                                      // empty
        board.chip(4) = chipOf(0, BM::SPEC_TYPE_1B);                            // a nut
        board.chip(5) = chipOf(4, 0, 0, 1);                                     // a candy gem
        if (k.noCandidates) {
            for (int32_t i = 5; i < 81; ++i) {
                // Specials are no candidates, so filling cells 5 to 80 with them leaves nothing to
                // pick from.
                board.chip(i) = chipOf(1, BM::SPEC_TYPE_2);
            }
        }
        const std::vector<uint32_t> before = c.chips();
        // Events already waiting are taken out here, otherwise the final check could mistake one
        // of them for the announcement of the new chips.
        board.p.pump();

        // The same draws, made on a copy of the engine's source.
        RandomSource replica = board.p.host->random();
        std::vector<int32_t> candidates;
        for (int32_t i = 5; i < 81 && !k.noCandidates; ++i) {
            candidates.push_back(i);
        }
        std::vector<std::pair<int32_t, uint32_t>> expected;
        // Each round draws twice: first a position among the candidates left, then the
        // orientation. Erasing the pick keeps the rest in ascending order, so a later position
        // means the same cell as in the engine, and no cell is picked twice. With 500 asked, the
        // loop ends after 76 rounds.
        for (int32_t left = k.quantity; left > 0 && !candidates.empty(); --left) {
            const std::size_t pick = replica.index(candidates.size());
            const int32_t cell = candidates[pick];
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
            const auto orientation = static_cast<uint32_t>(replica.index(2));
            // The new chip keeps the colour of the old one; ropes, goal flag and additional data
            // are cleared.
            expected.emplace_back(cell, BM::getChipFromComponents(BM::getChipColor(before[static_cast<std::size_t>(cell)]),
                                                                  BM::SPEC_TYPE_5, orientation, 0, 0, false, 0));
        }

        board.p.host->createRandomSpecChip(BM::SPEC_TYPE_5, k.quantity);
        const auto records = board.p.newRecords();
        // Each converted chip writes two records, the animation and then the creation, so chip n
        // is found at 2 * n and 2 * n + 1. Both sizes are asserted first because the loop below
        // indexes by them.
        ASSERT_EQ(records.size(), 2 * k.converted) << k.name;
        ASSERT_EQ(expected.size(), k.converted) << k.name;
        std::set<uint32_t> orientations;
        for (std::size_t n = 0; n < expected.size(); ++n) {
            const auto& [cell, word] = expected[n];
            EXPECT_EQ(records[2 * n].function, "showStartBoosterAnimation") << k.name;
            EXPECT_EQ(records[2 * n].arguments, (std::vector<CommandArgument>{cell})) << k.name;
            EXPECT_EQ(records[2 * n + 1].function, "createStartBooster") << k.name;
            EXPECT_EQ(records[2 * n + 1].arguments, (std::vector<CommandArgument>{cell, word})) << k.name;
            EXPECT_DOUBLE_EQ(records[2 * n].delay + records[2 * n + 1].delay, 0) << k.name;
            EXPECT_EQ(board.chip(cell), word) << k.name;
            orientations.insert(BM::getChipOrientation(word));
        }
        // A few draws may well give the same orientation each time, so both are demanded just in
        // the case that converts 76 chips.
        if (k.converted > 20) {
            EXPECT_EQ(orientations, (std::set<uint32_t>{0, 1})) << k.name;
        }
        for (int32_t i = 0; i < 5; ++i) {
            EXPECT_EQ(board.chip(i), before[static_cast<std::size_t>(i)]) << k.name << ": cell " << i << " is no candidate";
        }
        // Cell 5 is checked only when the draw has picked it, which a run of three chips need not
        // do.
        if (std::any_of(expected.begin(), expected.end(), [](const auto& e) { return e.first == 5; })) {
            EXPECT_EQ(BM::getAdditionalData(board.chip(5)), 0u) << k.name << ": the candy gem lost its mark";
        }
        const auto delivered = board.p.pump();
        // With nothing converted there are no records to hand over, so no execCommands event may
        // appear either.
        EXPECT_EQ(std::any_of(delivered.begin(), delivered.end(),
                              [](const OneThreadEvent& e) { return e.action == "execCommands"; }),
                  k.converted > 0)
            << k.name << ": announced when something changed";
    }
}

} // namespace
} // namespace wsp
