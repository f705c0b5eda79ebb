// Custom, special and box generators read from a level and run move by move.
#include "EngineTestSupport.h"

#include "board/BitwiseMasks.h"
#include "board/BoardDataError.h"
#include "engine/CustomGeneratorsController.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace wsp {
namespace {

using Json = nlohmann::json;
using BM = BitwiseMasks;

// Packs a chip word from the four parts these tests vary; the rope count and the additional
// component stay 0.
uint32_t chipOf(uint32_t colour, uint32_t special, uint32_t counter = 0, bool goal = false)
{
    return BM::getChipFromComponents(colour, special, 0, 0, counter, goal, 0);
}

// A started level that rests in input, with its start records already read. A test can then set
// chips directly and drive the generators without playing a turn.
struct Level {
    explicit Level(Json extra, std::vector<uint32_t> cells = {}, int32_t side = 4)
    {
        Json level = test::plainLevel(side, side);
        // Replaces whole top-level keys of the plain level. The cells are applied afterwards and
        // win over any in extra; a list passed here needs side * side entries.
        level.update(extra);
        if (!cells.empty()) {
            level["cells"] = cells;
        }
        p.start(level);
        p.host->updateState();
        p.newRecords();
    }
    ThreadedGameFieldLogicController& c() { return *p.host->controller(); }
    CustomGeneratorsController& generators() { return c().customGeneratorsController(); }
    test::Presentation p;
};

// Reading stops at the first character that is no hexadecimal digit: "14_counter" gives 1 * 16 + 4
// = 20, "6x" gives 6, and "goal" gives 0 because g already ends it. Both letter cases count.
TEST(Generators, KeysAreHexadecimalTypesUpToTheFirstOtherCharacter)
{
    const std::vector<std::pair<std::string, uint32_t>> cases{
        {"14", 20}, {"14_counter", 20}, {"1e", 30}, {"1D", 29}, {"18", 24}, {"goal", 0}, {"", 0}, {"6x", 6}};
    for (const auto& [key, type] : cases) {
        EXPECT_EQ(CustomGeneratorsController::readType(key), type) << key;
    }
}

// A custom_generators entry adds as many chips to the basket as its value says, while the _counter
// suffix means different things for different types.
TEST(Generators, BasketExtrasFollowTheColourChips)
{
    struct Case {
        const char* name;
        Json custom;
        std::vector<uint32_t> extras;
    };
    // Key 14 is type 20: its value 2 is the number of chips and 14_counter's 3 is the counter each
    // carries, so the suffix alone adds none. Key 16 is type 22, the box, where 16_counter itself
    // adds one chip.
    const std::vector<Case> cases{
        {"candy gems, boxes with or without the suffix, a goal chip, two-stage chips with their counter",
         {{"1e", 2}, {"16_counter", 1}, {"goal", 1}, {"14", 2}, {"14_counter", 3}},
         {chipOf(0, 30), chipOf(0, 30), chipOf(0, 22), chipOf(0, 0, 0, true), chipOf(0, 20, 3), chipOf(0, 20, 3)}},
        {"the two-stage suffix alone adds nothing", {{"14_counter", 2}}, {}},
        {"the plain two-stage key alone has counter 0", {{"14", 1}}, {chipOf(0, 20)}},
    };
    for (const Case& c : cases) {
        Level level(Json{{"custom_generators", c.custom}});
        const std::vector<uint32_t>& basket = level.c().chipsBasket();
        // The plain level weights four colours at 1 each, so the first four basket entries are the
        // colour chips and the extras start at index 4.
        ASSERT_GE(basket.size(), 4u) << c.name;
        std::vector<uint32_t> extras(basket.begin() + 4, basket.end());
        // Both sides are sorted because the test fixes which extras there are and how many, not
        // their order.
        std::sort(extras.begin(), extras.end());
        std::vector<uint32_t> expected = c.extras;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(extras, expected) << c.name;
    }
}

// Types 5 and 6 both have period 3, so both are due at moves 3 and 6. Only one chip is handed out
// for each move count, and type 5 takes it both times.
TEST(Generators, CustomChipComesOncePerMoveCountAtItsPeriod)
{
    Level level(Json{{"custom_generators", {{"6", 3}, {"6_counter", 2}, {"5", 3}}}});
    CustomGeneratorsController& g = level.generators();
    std::vector<uint32_t> handed;
    for (int move = 1; move <= 7; ++move) {
        g.incrementMovie(1);
        handed.push_back(g.getCustomChip());
        // A second request within the same move must return 0, otherwise several generator cells
        // filled in one turn could each receive the custom chip.
        EXPECT_EQ(g.getCustomChip(), 0u) << "a second chip at move " << move;
    }
    // Type 5 comes before type 6; the counter belongs to type 6 only.
    EXPECT_EQ(handed, (std::vector<uint32_t>{0, 0, chipOf(0, 5), 0, 0, chipOf(0, 5), 0}));
}

TEST(Generators, SpecialGeneratorMakesALightFrogEverySecondMoveUpToItsLimit)
{
    std::vector<uint32_t> cells(16, 1);
    // The bits from 17 up name the special type a cell generates; 24 is the light frog. Two such
    // cells exist, so a single frog later shows the limit at work and not a lack of places.
    cells[5] = cells[6] = 1u | (24u << 17);
    struct Case {
        const char* name;
        Json special;
        int frogsAfterTwo;
    };
    // Key 18 is hexadecimal for type 24. Its value is the period in moves, and 18_counter is the
    // most frogs the board may hold; left out, the limit acts as 0.
    const std::vector<Case> cases{
        {"period 2, limit 1", {{"18", 2}, {"18_counter", 1}}, 1},
        {"no limit given creates nothing", {{"18", 2}}, 0},
    };
    for (const Case& c : cases) {
        Level level(Json{{"special_generators", c.special}}, cells);
        auto frogs = [&] {
            const auto& chips = level.c().chips();
            return std::count_if(chips.begin(), chips.end(),
                                 [](uint32_t chip) { return BM::getChipSpecialType(chip) == 24; });
        };
        // Puts plain chips on both generator cells, so that the random deal cannot affect whether
        // a frog may appear there.
        level.c().chips()[5] = level.c().chips()[6] = chipOf(2, 0);
        level.generators().incrementMovie(1);
        EXPECT_EQ(frogs(), 0) << c.name << ": move 1 is no multiple of 2";
        level.generators().incrementMovie(1);
        EXPECT_EQ(frogs(), c.frogsAfterTwo) << c.name;
        level.generators().incrementMovie(2);
        EXPECT_EQ(frogs(), c.frogsAfterTwo) << c.name << ": the frog on the board holds the limit";
    }
}

TEST(Generators, DragonLimitCountsTheDragonsAnywhereOnTheBoard)
{
    // 5 x 5: the last cell lies past the board's last group of four, which is counted apart.
    std::vector<uint32_t> cells(25, 1);
    // Cells 5 and 6 generate type 29, the dragon, written 1d in the level's keys.
    cells[5] = cells[6] = 1u | (29u << 17);
    struct Case {
        const char* name;
        std::vector<std::pair<int, uint32_t>> placed;
        int limit;
        int dragonsAfter;
    };
    // Further components are set as well, so the count has to compare the special type alone and
    // not the whole word.
    const uint32_t dragon = BM::getChipFromComponents(2, 29, 3, 0, 0, false, 5);
    // The period is 1, so a dragon is due at once and only the limit can stop it. One dragon under
    // a limit of 2 ends with 2, and two frogs under a limit of 1 leave room for one dragon.
    const std::vector<Case> cases{
        {"a dragon in the last cell holds a limit of 1", {{24, dragon}}, 1, 1},
        {"a dragon in a group of four holds it", {{3, dragon}}, 1, 1},
        {"two dragons hold a limit of 2", {{3, dragon}, {24, dragon}}, 2, 2},
        {"one dragon under a limit of 2 gets company", {{3, dragon}}, 2, 2},
        {"frogs are no dragons", {{3, chipOf(0, 23)}, {24, chipOf(0, 24)}}, 1, 1},
    };
    for (const Case& c : cases) {
        Level level(Json{{"special_generators", {{"1d", 1}, {"1d_counter", c.limit}}}}, cells, 5);
        // A reference to the board's own chips: the writes below reach the board, and the count
        // after the move reads its new state.
        std::vector<uint32_t>& chips = level.c().chips();
        chips[5] = chips[6] = chipOf(1, 0);
        for (const auto& [at, chip] : c.placed) {
            chips[static_cast<std::size_t>(at)] = chip;
        }
        level.generators().incrementMovie(1);
        EXPECT_EQ(std::count_if(chips.begin(), chips.end(), [](uint32_t chip) { return BM::getChipSpecialType(chip) == 29; }),
                  c.dragonsAfter)
            << c.name;
    }
}

TEST(Generators, ChargedTurnRunsTheSpecialGeneratorsAndAFreeOneDoesNot)
{
    Json level = test::plainLevel(5, 5);
    // Moving the 1 at cell 17 up to cell 12 completes a row of three with cells 10 and 11.
    // Swapping cells 0 and 1 lines up nothing.
    level["chips"] = std::vector<uint32_t>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 1, 1, 2, 3, 4,
                                           3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
    std::vector<uint32_t> cells(25, 1);
    // One generator cell lies above the match, in a column that falls; the other is in column 4,
    // which the match leaves alone.
    cells[0] = cells[24] = 1u | (24u << 17);
    level["cells"] = cells;
    level["special_generators"] = {{"18", 1}, {"18_counter", 1}};
    test::Presentation p;
    p.start(level);
    p.host->updateState();
    ThreadedGameFieldLogicController& c = *p.host->controller();
    p.host->move(0, 1);
    EXPECT_EQ(c.customGeneratorsController().moveCount(), 0) << "a swap that matched nothing is no move";
    p.host->move(17, 12);
    EXPECT_EQ(c.customGeneratorsController().moveCount(), 1);
    // Cell 0 was emptied by the fall, so the frog comes on the other generator cell.
    EXPECT_EQ(BM::getChipSpecialType(c.chips()[24]), 24u);
}

// Colour 1 is dropped from special type 2, type 19 keeps its colour 3, and type 31 gets colour 31
// whatever the key said. The value 2 puts two equal words into the basket.
TEST(Generators, BoxKeysKeepOnlyTheColoursThatMatter)
{
    Level level(Json{{"box_generators",
                      {{std::to_string(chipOf(1, 2)), 2}, {std::to_string(chipOf(3, 19)), 1},
                       {std::to_string(chipOf(5, 31)), 1}}}});
    std::vector<uint32_t> basket = level.generators().boxChipsBasket;
    std::sort(basket.begin(), basket.end());
    std::vector<uint32_t> expected{chipOf(0, 2), chipOf(0, 2), chipOf(3, 19), chipOf(31, 31)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(basket, expected);
}

TEST(Generators, BrokenTablesAreRefusedWithTheirKey)
{
    // Each entry pairs a broken table with the text its error must contain, normally the path to
    // the faulty key. The two tables of 6000 are refused for their sum, so that message speaks of
    // basket entries and names no single key.
    const std::vector<std::pair<Json, std::string>> cases{
        {{{"custom_generators", {{"6", "often"}}}}, "\"custom_generators\"[\"6\"]"},
        {{{"special_generators", {{"18", -1}}}}, "\"special_generators\"[\"18\"]"},
        {{{"box_generators", {{"a box", 1}}}}, "\"box_generators\"[\"a box\"]"},
        {{{"box_generators", {{"65", 20000}}}}, "\"box_generators\"[\"65\"]"},
        {{{"custom_generators", {{"1e", 6000}}}, {"box_generators", {{"65", 6000}}}}, "basket entries"},
        {{{"custom_generators", Json::array()}}, "\"custom_generators\""},
        // Chips a generator would show falling while the board keeps them on its cell.
        {{{"custom_generators", {{"15", 3}}}}, "\"custom_generators\"[\"15\"]: special type 21 cannot fall"},
        {{{"custom_generators", {{"18_counter", 1}}}}, "\"custom_generators\"[\"18_counter\"]: special type 24"},
        {{{"custom_generators", {{"19", 2}}}}, "\"custom_generators\"[\"19\"]: special type 25"},
        {{{"startGenerators", {1, BM::getChipFromComponents(2, 0, 0, 1, 0, false, 0)}}},
         "\"startGenerators\"[1]: chip word 4098 cannot fall"},
        {{{"startGenerators", {1}}, {"additionalStartGenerators", {{{"chips", {chipOf(0, 24)}}}}}},
         "\"additionalStartGenerators\"[0][\"chips\"][0]"},
    };
    for (const auto& [extra, where] : cases) {
        Json level = test::plainLevel(4, 4);
        level.update(extra);
        test::Presentation p;
        try {
            p.start(level);
            // Reached only if start did not throw; without it an accepted table would pass
            // unnoticed.
            ADD_FAILURE() << where << " was accepted";
        } catch (const BoardDataError& error) {
            EXPECT_NE(std::string(error.what()).find(where), std::string::npos) << error.what();
        }
    }
}

// The path in an addChip record is only what the presentation shows. For a chip that cannot fall
// it shrinks to the generator cell, while the board stores the chip on cell 1 in every case.
TEST(Generators, ChipThatCannotFallIsShownOnTheGeneratorCell)
{
    std::vector<uint32_t> cells(16, 1);
    cells[1] = BM::getCellByComponents(1, true, 0, false, 0, 0, false);
    Level level(Json::object(), cells);
    // Column 1 of the 4 x 4 board from top to bottom, the way a falling chip would take.
    const std::vector<int32_t> path{1, 5, 9, 13};
    struct Case {
        const char* name;
        uint32_t chip;
        std::vector<int32_t> shown;
    };
    const std::vector<Case> cases{
        {"a bouquet", chipOf(2, 21), {1}},
        {"a roped chip", BM::getChipFromComponents(2, 0, 0, 1, 0, false, 0), {1}},
        {"a plain chip", chipOf(2, 0), path},
    };
    for (const Case& c : cases) {
        // Empties the generator cell, since the chip of the previous case is still there.
        level.c().chips()[1] = 0;
        level.c().generateChip(1, 1, c.chip, &path);
        const auto added = test::only(level.p.newRecords(), "addChip");
        ASSERT_EQ(added.size(), 1u) << c.name;
        // Argument 4 of addChip is the list of cells the chip is shown passing through.
        EXPECT_EQ(added[0].arguments[4].as<std::vector<int32_t>>(), c.shown) << c.name;
        EXPECT_EQ(level.c().chips()[1], c.chip) << c.name << ": the board keeps it on the generator";
    }
}

} // namespace
} // namespace wsp
