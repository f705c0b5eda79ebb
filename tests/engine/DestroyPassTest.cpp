// The destroy pass on single cells: repeated hits, water, boxes, bouquets, frogs, the chain
// queue's firing order and the neighbour rule of a match.
#include "EngineTestSupport.h"

#include "board/BitwiseMasks.h"
#include "engine/BaseDestroyer.h"
#include "engine/NeighboardsDestroyer.h"
#include "engine/SpecDestroyer.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace wsp {
namespace {

using Json = nlohmann::json;
using Labels = std::vector<std::string>;
using BM = BitwiseMasks;

// Packs a chip word whose other components are zero and whose goal flag is off, so the tests can
// compare whole words instead of single fields.
uint32_t chipOf(uint32_t colour, uint32_t special = 0, uint32_t counter = 0)
{
    return BM::getChipFromComponents(colour, special, 0, 0, counter, false, 0);
}

// A 4 x 4 board at rest in input, every cell plain and simple, chips set by the test.
struct Board {
    explicit Board(Json extra = Json::object())
    {
        // update replaces whole top-level keys, so goals passed by a test take the place of the
        // plain level's empty list. An extra must not change the size, because the vectors below
        // are refilled with exactly 16 entries.
        Json level = test::plainLevel(4, 4);
        level.update(extra);
        p.start(level);
        p.host->updateState();
        // The start dealt random chips. Word 1 everywhere gives each cell a plain chip of colour
        // 1, so what a hit does to its surroundings does not depend on the deal.
        c().cells().assign(16, 1);
        c().chips().assign(16, 1);
        // Opens a fresh pass. A cell already noted as destroyed is not hit again, so nothing from
        // the start may remain in these tables.
        c().statesResult().fullReset(16);
        c().baseDestroyer().resetTables();
        // Moves the read position past the start's records, so that the first hit returns only its
        // own.
        p.newRecords();
    }
    ThreadedGameFieldLogicController& c() { return *p.host->controller(); }
    // Destroys one cell and returns just the records this caused. It does not reset the pass, so
    // successive hits on one Board belong to the same pass.
    std::vector<CommandRecord> hit(int32_t index, double delay = 0.5)
    {
        c().baseDestroyer().destroy(index, delay, 0);
        return p.newRecords();
    }
    test::Presentation p;
};

TEST(DestroyPass, SecondHitInAPassDoesNothing)
{
    Board board;
    EXPECT_FALSE(board.hit(5).empty());
    // A new chip gives the second hit something to destroy. That it survives shows the refusal
    // comes from the cell having been hit, not from the cell being empty.
    board.c().chips()[5] = chipOf(2);
    EXPECT_TRUE(board.hit(5).empty());
    EXPECT_EQ(board.c().chips()[5], chipOf(2));
    EXPECT_EQ(std::count(board.c().statesResult().destroyResults.begin(),
                         board.c().statesResult().destroyResults.end(), 5),
              1);
}

TEST(DestroyPass, WaterSplashesOncePerPassAndWatersABedInsteadOfItsCell)
{
    // Type 14 is the goal for a dry cultivation bed, the chip of special type 25 that is placed on
    // cell 6 below.
    Board board(Json{{"goals", {{{"type", 14}, {"val1", 1}}}}});
    ThreadedGameFieldLogicController& c = board.c();
    c.cells()[5] = BM::setCellHasWater(1, true);
    c.cells()[4] = BM::getCellByComponents(2, false, 1, false, 0, 0, false); // a wall stays dry
    const uint32_t bed = BM::getChipFromComponents(2, 25, 0, 0, 0, false, 0);
    c.chips()[6] = bed;
    // Read after cell 5 was given water by a direct write, so only the splash can change the
    // difference checked later.
    const int32_t water = c.waterCount;

    const auto records = board.hit(5);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].arguments, (std::vector<CommandArgument>{"water_splash", nullptr, 5, 0.5}));
    std::vector<int32_t> flown;
    for (const auto& r : records) {
        if (r.function == "showIndexToIndexFlyAnimation") {
            // Argument 3 is the index of the cell the water flies to; the flights are kept in the
            // order they were written.
            flown.push_back(static_cast<int32_t>(r.arguments[3].as<double>()));
        }
    }
    // The eight neighbours from the end of the list: lower right first, left last; the wall is skipped.
    EXPECT_EQ(flown, (std::vector<int32_t>{10, 2, 8, 0, 9, 6, 1}));
    // Seven flights leave cell 5, but the one to cell 6 goes into the bed, so the count rises by 6
    // and not by 7.
    EXPECT_EQ(c.waterCount, water + 6) << "the bed's cell gets no water";
    EXPECT_FALSE(BM::getCellHasWater(c.cells()[6]));
    // The bed's state is its additional component: 0 when dry, 3 once watered.
    EXPECT_EQ(BM::getAdditionalData(c.chips()[6]), 3u);
    EXPECT_EQ(c.wateredBedCount, 1);

    // A cell watered by this splash does not splash in the same pass.
    c.chips()[1] = chipOf(3);
    const auto again = board.hit(1);
    EXPECT_TRUE(std::none_of(again.begin(), again.end(),
                             [](const CommandRecord& r) { return r.function == "showIndexToIndexFlyAnimation"; }));
}

// A hit box is replaced by a chip drawn from the level's box basket; with nothing in the basket it
// is simply removed.
TEST(DestroyPass, BoxOpensIntoABasketChipOrGoesLikeAPlainChip)
{
    const uint32_t box = chipOf(4, 22);
    struct Case {
        const char* name;
        Json extra;
        bool opened;
    };
    // The basket key is a chip word written in decimal and its value the number of copies. The
    // bomb is named with colour 1, but that colour is dropped on reading, so the test asks only
    // for some colour other than 0.
    const std::vector<Case> cases{
        {"a bomb of colour 1 in the basket comes out in a random colour",
         {{"box_generators", {{std::to_string(chipOf(1, 2)), 1}}}},
         true},
        {"an empty basket", Json::object(), false},
    };
    for (const Case& c : cases) {
        // Each case needs its own board, since cell 5 can be hit only once in a pass.
        Board board(c.extra);
        board.c().chips()[5] = box;
        const Labels all = test::labels(board.hit(5));
        const uint32_t after = board.c().chips()[5];
        if (c.opened) {
            EXPECT_EQ(all, (Labels{"showEffect", "playSound", "removeChip", "addChip"})) << c.name;
            EXPECT_EQ(BM::getChipSpecialType(after), 2u) << c.name;
            EXPECT_NE(BM::getChipColor(after), 0u) << c.name;
        } else {
            EXPECT_EQ(all, Labels{"removeChip"}) << c.name << ": a box shows no puff of its own";
            EXPECT_EQ(after, 0u) << c.name;
        }
        // The flag for box delays is raised only when a box really put a new chip on the board.
        EXPECT_EQ(board.c().statesResult().delaysForBoxesAdded, c.opened) << c.name;
    }
}

TEST(DestroyPass, BouquetsCountAndChangeColourAndFrogsWakeOnce)
{
    Board board(Json{{"goals", {{{"type", 17}, {"val1", 5}}}}});
    ThreadedGameFieldLogicController& c = board.c();
    // With a type 17 goal open, the hit on special type 21 counts towards the goal and then
    // updates the chip in place; no removeChip is written.
    c.chips()[5] = chipOf(3, 21);
    EXPECT_EQ(test::labels(board.hit(5)), (Labels{"DISPATCH_EVENT:goalsChange", "showCollectEffect", "updateChip"}));
    EXPECT_EQ(BM::getChipSpecialType(c.chips()[5]), 21u) << "a bouquet never leaves";

    c.chips()[6] = chipOf(0, 23);
    EXPECT_EQ(test::labels(board.hit(6)), Labels{"activateChip"});
    // Forgets that cell 6 was hit. Otherwise the second hit would be refused for the repeated
    // cell, and the test would say nothing about the awake frog.
    c.statesResult().destroyResults.clear();
    EXPECT_TRUE(board.hit(6).empty()) << "an awake frog is left alone";
    // The chip word is the same before and after waking, so it cannot be used to tell an awake
    // frog from a sleeping one.
    EXPECT_EQ(c.chips()[6], chipOf(0, 23));
}

TEST(DestroyPass, ChainFiresTheLastDestroyedFirstAndOwlsLast)
{
    Board board;
    ThreadedGameFieldLogicController& c = board.c();
    c.chips()[1] = chipOf(2, 2);
    c.chips()[2] = chipOf(2, 5);
    c.chips()[3] = chipOf(2, 6);
    BaseDestroyer& destroyer = c.baseDestroyer();
    // Destroying a special chip only queues it here; nothing fires until startProcessSpecChips.
    // Each new cell goes ahead of the earlier ones, so hits on 2, 1, 3 give the queue 3, 1, 2,
    // with the type 5 chip of cell 2 at the end.
    for (int32_t cell : {2, 1, 3}) {
        destroyer.destroy(cell, 0.5, 0);
    }
    EXPECT_EQ(destroyer.SPEC_CHIPS_DESTROYED, (std::vector<int32_t>{3, 1, 2}));
    destroyer.startProcessSpecChips();
    EXPECT_TRUE(destroyer.SPEC_CHIPS_DESTROYED.empty());
    EXPECT_EQ(c.specDestroyer().specChipsProcessed(), (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(destroyer.DESTROYED_CHIPS[2], chipOf(2, 5)) << "the word each cell held when hit";
}

TEST(DestroyPass, NeighbourRuleStrikesMatchingObstaclesAndColoursCandy)
{
    const uint32_t wall = BM::getCellByComponents(2, false, 1, false, 0, 0, false);
    // A cell's colour sits in the bits from 27 up, so this is the same one-layer wall with colour
    // 3.
    const uint32_t colourWall3 = wall | (3u << 27);
    // Describes cell 6, to the right of the matched cell 5, before the call, and what the call
    // must do to it: whether the cell is struck, the extra time returned and the chip word left
    // behind.
    struct Case {
        const char* name;
        uint32_t cell;
        uint32_t chip;
        bool struck;
        double extra;
        uint32_t chipAfter;
    };
    // The match has colour 2. A colourless gem or bomb takes that colour, gets a mark in its
    // additional component (1 for candy, 2 for a bomb) and costs 0.4 extra; the bomb keeps its
    // counter of 3.
    const std::vector<Case> cases{
        {"an uncoloured wall", wall, 0, true, 0, 0},
        {"a wall of another colour", colourWall3, 0, false, 0, 0},
        {"a candy gem takes the match's colour", 1, chipOf(0, 30), false, 0.4,
         BM::getChipFromComponents(2, 0, 0, 0, 0, false, 1)},
        {"a coloured countdown bomb is left", 1, chipOf(5, 26, 3), false, 0, chipOf(5, 26, 3)},
        {"a colourless countdown bomb takes the colour", 1, chipOf(0, 26, 3), false, 0.4,
         BM::getChipFromComponents(2, 26, 0, 0, 3, false, 2)},
    };
    for (const Case& c : cases) {
        Board board;
        ThreadedGameFieldLogicController& lc = board.c();
        lc.chips()[5] = chipOf(2);
        lc.cells()[6] = c.cell;
        lc.chips()[6] = c.chip;
        // Cells 4, 1 and 9 are the other side neighbours of cell 5. Plain chips there mean that an
        // updateCell record or extra time can only come from cell 6.
        lc.chips()[4] = chipOf(3);
        lc.chips()[1] = chipOf(3);
        lc.chips()[9] = chipOf(3);
        lc.neighboardsDestroyer().clearProcessed();
        const double extra = lc.neighboardsDestroyer().processNeighboards(5, 1.0, 2);
        const Labels all = test::labels(board.p.newRecords());
        EXPECT_EQ(std::count(all.begin(), all.end(), "updateCell") > 0, c.struck) << c.name;
        EXPECT_DOUBLE_EQ(extra, c.extra) << c.name;
        EXPECT_EQ(lc.chips()[6], c.chipAfter) << c.name;
    }
}

} // namespace
} // namespace wsp
