/*
 * Starts engines on fixture levels and on levels built in place, and checks how the JSON turns
 * into cell, chip and rune words, goals, generator queues and colour baskets. Most tests go
 * through started(), which loads the level into a presentation and hands back its controller for a
 * direct look at the result. Refused levels must fail with a BoardDataError whose text names the
 * faulty key, before a build record is written. Random choices are tied to the presentation's
 * seed, and where a colour is drawn the tests check which colours are allowed, not a certain one.
 */
#include "EngineTestSupport.h"

#include "board/BitwiseMasks.h"
#include "board/BoardDataError.h"
#include "board/MatchSearcher.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wsp {
namespace {

using BM = BitwiseMasks;
using test::loadLevel;
using test::plainLevel;
using Queue = std::optional<std::deque<uint32_t>>;

// The reference points into p's host, so p has to outlive it and must not be disposed while it is
// in use. A refused level throws out of start(), and the controller is then not reached.
ThreadedGameFieldLogicController& started(test::Presentation& p, const nlohmann::json& level, int attempt = 1)
{
    p.start(level, attempt);
    return *p.host->controller();
}

// Compares whole words position by position, so a bit that strays into a neighbouring field shows
// up even where a getter would hide it.
TEST(LevelReading, FixtureGivesTheExactCellChipAndRuneWords)
{
    test::Presentation p(11);
    ThreadedGameFieldLogicController& c = started(p, loadLevel("words.json"));

    // A count of 2 appears as 128 in both the wall, 130 = 128 + 2, and the water, 16777345 = 2^24
    // + 128 + 1. The exit type sits from bit 12 up: 24577 = 6 x 4096 + 1.
    const std::vector<uint32_t> cells{
        0,          // hole
        1,          // exit bits of the level's word replaced by its "exitsType" entry 0
        33,         // generator
        130,        // wall, two layers
        4,          // chocolate
        5,          // chocolate generator
        3,          // grass
        16777345,   // water, block count 2 from the chip's two ropes
        1073741825, // fluff
        513,        // goal cell
        24577,      // exit for special type 6
        1};
    EXPECT_EQ(c.cells(), cells);

    // Fixed chips stay; walls, chocolate and grass get none; bit 24 leaves the cell empty; chips
    // without a colour get one from the basket (colours 1 and 3), keeping their other bits.
    const std::vector<uint32_t>& chips = c.chips();
    ASSERT_EQ(chips.size(), 12u);
    for (std::size_t i : {0u, 3u, 4u, 5u, 6u, 8u}) {
        EXPECT_EQ(chips[i], 0u) << i;
    }
    EXPECT_EQ(chips[1], 2u);
    EXPECT_EQ(chips[7], 8195u);
    EXPECT_EQ(chips[9], 676u);
    EXPECT_EQ(chips[10], 1u);
    // The colour is drawn at random, so either colour of the basket is right. Chip 11 must also
    // keep its special type 5, which shows that colouring changes the colour bits alone.
    for (std::size_t i : {2u, 11u}) {
        const uint32_t colour = BM::getChipColor(chips[i]);
        EXPECT_TRUE(colour == 1 || colour == 3) << i << ": colour " << colour;
    }
    EXPECT_EQ(BM::getChipSpecialType(chips[11]), 5u);

    // A rune's word is repeated at each position it covers and holds one side from bit 28, its
    // first position from bit 4 and the other side in the low bits. The big one is 2 x 2 from
    // position 1, so on this board, 4 wide, it fills 1, 2, 5 and 6. The small one is 1 x 1 at
    // position 10.
    const uint32_t big = (2u << 28) | (1u << 4) | 2u;
    const uint32_t small = (1u << 28) | (10u << 4) | 1u;
    EXPECT_EQ(c.runes(), (std::vector<uint32_t>{0, big, big, 0, 0, big, big, 0, 0, 0, small, 0}));
    EXPECT_EQ(c.noSwaps(), (std::vector<int32_t>{3, 20}));
    // The argument is the no-swap code as listed, not a board position: 20 is in the list and 2 is
    // not.
    EXPECT_TRUE(c.getNoSwapByIndex(20));
    EXPECT_FALSE(c.getNoSwapByIndex(2));

    // Holds positions, not words. The chocolate is at 4, while the chocolate generator at 5 is
    // left out.
    EXPECT_EQ(c.chokolate, (std::vector<int32_t>{4}));
    EXPECT_EQ(c.waterCount, 1);
    // Twelve positions less the hole at 0, the chocolate generator at 5, the fluffed cell at 8 and
    // one bouquet leave 8.
    EXPECT_EQ(c.fluffCount, 8) << "not holes, chocolate generators, fluffed cells or bouquets";

    // The board the presentation builds is the same.
    const auto build = CommandLogDecoder::decode(p.host->messagesByteArray()).front();
    // The build record comes first in the log, and its four arguments must equal the controller's
    // own cells, chips, runes and no-swap codes. Otherwise the view would show another board than
    // the one being played.
    ASSERT_EQ(build.function, "build");
    EXPECT_EQ(build.arguments[0].as<std::vector<uint32_t>>(), c.cells());
    EXPECT_EQ(build.arguments[1].as<std::vector<uint32_t>>(), c.chips());
    EXPECT_EQ(build.arguments[2].as<std::vector<uint32_t>>(), c.runes());
    EXPECT_EQ(build.arguments[3].as<std::vector<int32_t>>(), c.noSwaps());
}

TEST(LevelReading, GoalRecordsFollowTheBoard)
{
    test::Presentation p(11);
    ThreadedGameFieldLogicController& c = started(p, loadLevel("words.json"));
    struct Expected {
        int32_t type;
        int32_t num1;
        int32_t num2;
    };
    // Listed in the order in which the goals are stored. The rune goal takes its target from the
    // runes on the board, so the big and the small rune give 2.
    const std::vector<Expected> expected{
        {1, 5, 2},  // colour 2
        {5, 2, 0},  // the board's two runes, whatever "val1" says
        {7, -1, 0}, // complete when no chocolate is left
        {2, 1, 0},
    };
    ASSERT_EQ(c.goals().goals().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const GoalData& goal = c.goals().goals()[i];
        EXPECT_EQ(goal.type(), expected[i].type) << i;
        EXPECT_EQ(goal.num1, expected[i].num1) << i;
        EXPECT_EQ(goal.num2, expected[i].num2) << i;
    }
    // Returns a pointer into the goal list and null when nothing matches, hence the comparison of
    // addresses. For type 1 the second number must match too: colour 2 is found and colour 3 is
    // not.
    EXPECT_EQ(c.goals().getGoalByTypes(1, 2), &c.goals().goals()[0]);
    EXPECT_EQ(c.goals().getGoalByTypes(1, 3), nullptr);
    EXPECT_EQ(c.goals().getGoalByTypes(2, 4), &c.goals().goals()[3]) << "sub-type ignored past type 1";
    EXPECT_EQ(c.gameConfig().movies(), 12);
    // Just the colour goal adds a colour here; the second number of the other goals is not taken
    // for one.
    EXPECT_EQ(c.goalsColors(), (std::vector<uint32_t>{2}));
}

// Chips go to the generators from the last column to the first and then round again. An attempt
// picks one of three lists, and each expected list below spells out the queues that this dealing
// gives.
TEST(LevelReading, StartGeneratorsAreDealtFromTheEndPerAttempt)
{
    const std::deque<uint32_t> none;
    std::vector<Queue> main(9, std::deque<uint32_t>{});
    // Columns 7 down to 0 get 9 down to 2. Column 8 was served first with 10, and as the deal
    // comes round it also gets the 1.
    for (uint32_t column = 0; column < 8; ++column) {
        main[column] = std::deque<uint32_t>{column + 2};
    }
    main[8] = std::deque<uint32_t>{10, 1};
    // nullopt means that a generator has no queue, which is not the same as an empty queue. Two
    // chips are enough for the last two columns only.
    std::vector<Queue> first(9, std::nullopt);
    first[7] = std::deque<uint32_t>{11};
    first[8] = std::deque<uint32_t>{12};
    std::vector<Queue> second(9, std::nullopt);
    second[7] = std::deque<uint32_t>{0};
    second[8] = std::deque<uint32_t>{21};

    struct Case {
        int attempt;
        const std::vector<Queue>* queues;
    };
    // The lists repeat every three attempts: (attempt - 1) % 3 picks main, first or second, so
    // attempt 5 gives 4 % 3 = 1, the first additional list. Attempt 0 falls back to main.
    const std::vector<Case> cases{{1, &main}, {2, &first}, {3, &second}, {4, &main},
                                  {5, &first}, {6, &second}, {7, &main}, {0, &main}};
    for (const Case& c : cases) {
        test::Presentation p(2);
        EXPECT_EQ(started(p, loadLevel("generators.json"), c.attempt).startGeneratorsChips(), *c.queues)
            << "attempt " << c.attempt;
    }
}

TEST(LevelReading, GeneratorsDropTheirQueueThenDrawFromTheBasket)
{
    test::Presentation p(2);
    // Attempt 3 selects the list that queues 0 at column 7 and 21 at column 8, which gives both a
    // fixed chip and a zero entry to drop.
    ThreadedGameFieldLogicController& c = started(p, loadLevel("generators.json"), 3);
    // Discards the records of the start, so that the count of two below covers just the two drops.
    p.newRecords();
    // Empties the position first, so a chip found there afterwards must have come from
    // generateChip.
    auto drop = [&](int32_t index) {
        c.chips()[static_cast<std::size_t>(index)] = 0;
        c.generateChip(index, 2);
        return c.chips()[static_cast<std::size_t>(index)];
    };
    EXPECT_EQ(drop(8), 21u);
    const uint32_t zeroEntry = drop(7);
    EXPECT_TRUE(zeroEntry >= 1 && zeroEntry <= 3) << "a 0 in the queue draws from the basket: " << zeroEntry;
    EXPECT_FALSE(c.startGeneratorsChips()[7].has_value()) << "an emptied queue is dropped";

    const auto records = p.newRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].function, "addChip");
    // The position, the chip and the number handed to generateChip come first. The closing nullptr
    // is the place of the path, as no path was given.
    EXPECT_EQ(records[0].arguments, (std::vector<CommandArgument>{8, 21, 2, false, nullptr}));

    // Not a generator: a plain cell, or a generator under a layer.
    c.chips()[9] = 0;
    c.generateChip(9);
    // Word 33 is the open generator of this level; with a block count of 1 it must stop producing.
    c.cells()[0] = BM::setCellBlockCount(33, 1);
    c.chips()[0] = 0;
    c.generateChip(0);
    // None of the four calls may write a record or touch the chips checked below, not even the one
    // for -1, which is no position at all.
    c.generateChip(-1);
    c.generateChip(18);
    EXPECT_EQ(c.chips()[9], 0u);
    EXPECT_EQ(c.chips()[0], 0u);
    EXPECT_TRUE(p.newRecords().empty());

    // A colourless owl or goal chip takes a colour; a colourless two-stage chip keeps none.
    const uint32_t owl = BM::getChipFromComponents(0, 5, 0, 0, 0, false, 0);
    const uint32_t goalChip = BM::getChipFromComponents(0, 0, 0, 0, 0, true, 0);
    const uint32_t twoStage = BM::getChipFromComponents(0, 20, 0, 0, 0, false, 0);
    // The colour is the low five bits, so masking with ~31 removes it and what is left must equal
    // the chip that was asked for. The colour itself has to be nonzero for the owl and the goal
    // chip and stay 0 for the two-stage chip.
    for (uint32_t chip : {owl, goalChip, twoStage}) {
        c.chips()[5] = 0;
        c.generateChip(5, 1, chip);
        const uint32_t made = c.chips()[5];
        EXPECT_EQ(made & ~31u, chip) << chip;
        EXPECT_EQ(BM::getChipColor(made) != 0, chip != twoStage) << chip;
    }
    std::vector<int32_t> path{5, 14};
    c.chips()[5] = 0;
    // With a path given, the last argument of the record is that path and no longer nullptr.
    c.generateChip(5, 1, 2, &path);
    EXPECT_EQ(p.newRecords().back().arguments.back(), CommandArgument(path));
}

TEST(LevelReading, BasketHoldsOneEntryPerUnitOfWeight)
{
    struct Case {
        const char* name;
        nlohmann::json weights;
        std::vector<uint32_t> colours;
    };
    // A weight of 1.5 becomes two entries, so {4: 1.5, 5: 1} gives 4, 4, 5. Weights of 0 or less
    // add nothing but are accepted as long as enough other colours remain.
    const std::vector<Case> cases{
        {"whole weights", {{"1", 2}, {"2", 1}}, {1, 1, 2}},
        {"a fraction rounds up", {{"4", 1.5}, {"5", 1}}, {4, 4, 5}},
        {"zero and negative weights give none", {{"1", 0}, {"2", -3}, {"3", 1}, {"4", 1}}, {3, 4}},
    };
    for (const Case& c : cases) {
        nlohmann::json level = plainLevel(3, 3);
        level["colors_weights"] = c.weights;
        // Alternating fixed chips have no equal neighbours, so the start board holds no match and
        // takes no colour from the basket under test.
        level["chips"] = std::vector<uint32_t>{1, 2, 1, 2, 1, 2, 1, 2, 1};
        test::Presentation p;
        ThreadedGameFieldLogicController& controller = started(p, level);
        EXPECT_EQ(controller.chipsColors(), c.colours) << c.name;
        EXPECT_EQ(controller.chipsBasket(), c.colours) << c.name << ": plain chips are their colour";
    }
}

TEST(LevelReading, AdditionalColoursByAttempt)
{
    nlohmann::json level = plainLevel(4, 4);
    level["colors_weights"] = {{"1", 1}, {"2", 1}};
    // An entry applies once the attempt is greater than its "colors_attempt", and the later one
    // wins. Attempt 2 is not greater than 2 and keeps 3 and 4; attempt 3 moves on to 5 and 6;
    // attempt 0 is not even greater than 0 and keeps the level's own weights. The new colours
    // replace the old ones.
    level["additional_colors"] = {{{"colors_attempt", 0}, {"colors_weights", {{"3", 1}, {"4", 1}}}, {"activate_on_move", 0}},
                                  {{"colors_attempt", 2}, {"colors_weights", {{"5", 1}, {"6", 1}}}, {"activate_on_move", 0}}};
    struct Case {
        int attempt;
        std::vector<uint32_t> colours;
    };
    for (const Case& c : std::vector<Case>{{1, {3, 4}}, {2, {3, 4}}, {3, {5, 6}}, {9, {5, 6}}, {0, {1, 2}}}) {
        test::Presentation p;
        EXPECT_EQ(started(p, level, c.attempt).chipsColors(), c.colours) << "attempt " << c.attempt;
    }
}

TEST(LevelReading, RecolouredStartChipsLeaveNoMatch)
{
    // Three colours on 64 positions make chance matches likely, so several seeds are tried to
    // exercise the recolouring that has to remove them.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        nlohmann::json level = plainLevel(8, 8);
        level["colors_weights"] = {{"1", 1}, {"2", 1}, {"3", 1}};
        test::Presentation p(seed);
        ThreadedGameFieldLogicController& c = started(p, level);
        std::vector<int32_t> matches;
        // The searcher is built after the start, because the level sets the board size in these
        // settings.
        MatchSearcher(p.host->gamePrototypeConfig()).find(c.chips(), matches);
        EXPECT_TRUE(matches.empty()) << "seed " << seed;
    }
}

TEST(LevelReading, AvailableSearchersSwitchShapesOff)
{
    nlohmann::json level = plainLevel(4, 4);
    level["available_searchers"] = {{"T shape", false}, {"L shape", true}};
    test::Presentation p;
    EXPECT_NO_THROW(started(p, level));
    // The switch must be a real boolean; text is refused, not read as off.
    level["available_searchers"]["T shape"] = "no";
    test::Presentation q;
    EXPECT_THROW(started(q, level), BoardDataError);
}

// Each case breaks one key of a sound level; the error must name it (and the index).
TEST(LevelReading, BrokenLevelsAreRefusedNamingTheKeyAndIndex)
{
    using Json = nlohmann::json;
    // breakIt edits a sound level in place. message is a fragment that the error text must
    // contain, so some cases give just the key and its index.
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        std::string message;
    };
    // The numbers sit on the edges of the rules. 16 x 16 is 256, one position too many. 181 x 181
    // is 32761, which is below 32767, and is still refused, because it is the list of possible
    // moves that has to fit the record. 256 x 3 fails on its width before the product matters. A 3
    // x 3 board has two no-swap codes per position, so 18 is the first one outside. Colours take
    // five bits, hence 1 to 31, and {4: 5, 2: 0} counts as one colour because a weight of 0 adds
    // none.
    const std::vector<Case> cases{
        {"not an object", [](Json& l) { l = Json::array(); }, "level: expected an object"},
        {"no width", [](Json& l) { l.erase("width"); }, "\"width\": missing"},
        {"zero height", [](Json& l) { l["height"] = 0; }, "\"height\": 0 is out of range"},
        {"real width", [](Json& l) { l["width"] = 3.5; }, "\"width\": 3.5 is not a whole number"},
        {"board too big", [](Json& l) { l["width"] = 200; l["height"] = 200; }, "more than the 255 positions"},
        {"181 x 181", [](Json& l) { l["width"] = 181; l["height"] = 181; },
         "\"width\" x \"height\": 181 x 181 is more than the 255 positions whose possible moves fit a record of 32767"},
        {"16 x 16", [](Json& l) { l["width"] = 16; l["height"] = 16; }, "16 x 16 is more than the 255 positions"},
        {"a row past the limit", [](Json& l) { l["width"] = 256; l["height"] = 3; }, "\"width\": 256 is out of range 3 to 255"},
        // A board a match does not fit draws as a line and never ends.
        {"one column of 255", [](Json& l) { l["width"] = 1; l["height"] = 255; }, "\"width\": 1 is out of range 3 to 255"},
        {"two rows", [](Json& l) { l["height"] = 2; }, "\"height\": 2 is out of range 3 to 255"},
        {"no moves", [](Json& l) { l["moves"] = 0; }, "\"moves\": 0 is out of range 1 to"},
        {"negative moves", [](Json& l) { l["moves"] = -5; }, "\"moves\": -5 is out of range 1 to"},
        {"short cells", [](Json& l) { l["cells"].erase(8); }, "\"cells\": 8 entries; the board has 9"},
        {"long chips", [](Json& l) { l["chips"].push_back(1); }, "\"chips\": 10 entries"},
        {"missing exitsType", [](Json& l) { l.erase("exitsType"); }, "\"exitsType\": missing"},
        {"negative cell", [](Json& l) { l["cells"][4] = -1; }, "\"cells\"[4]: -1 is out of range"},
        {"chip word too large", [](Json& l) { l["chips"][2] = 4294967296; }, "\"chips\"[2]"},
        {"string chip", [](Json& l) { l["chips"][3] = "1"; }, "\"chips\"[3]: expected a whole number"},
        {"exit type past 5 bits", [](Json& l) { l["exitsType"][1] = 32; }, "\"exitsType\"[1]: 32 is out of range"},
        {"short runes", [](Json& l) { l["runes"].erase(0); }, "\"runes\": 8 entries"},
        {"rune not text", [](Json& l) { l["runes"][0] = 2; }, "\"runes\"[0]: expected a size text"},
        {"rune bad text", [](Json& l) { l["runes"][0] = "2by2"; }, "\"runes\"[0]: \"2by2\" is not a rune size"},
        {"rune zero wide", [](Json& l) { l["runes"][0] = "0x1"; }, "\"runes\"[0]"},
        {"rune past the right edge", [](Json& l) { l["runes"][1] = "3x1"; },
         "\"runes\"[1]: a 3x1 rune at column 1, row 0 reaches past the 3 x 3 board"},
        {"rune past the bottom", [](Json& l) { l["runes"][6] = "1x2"; }, "\"runes\"[6]: a 1x2 rune at column 0, row 2"},
        {"no-swap code off the board", [](Json& l) { l["noSwaps"] = {0, 18}; }, "\"noSwaps\"[1]: 18 is out of range 0 to 17"},
        {"start-booster list short", [](Json& l) { l["indexesForStartBooster"] = {0, 1}; },
         "\"indexesForStartBooster\": 2 entries"},
        {"start-booster type too big", [](Json& l) { l["indexesForStartBooster"] = std::vector<int>{0, 0, 0, 0, 40, 0, 0, 0, 0}; },
         "\"indexesForStartBooster\"[4]: 40"},
        {"missing goals", [](Json& l) { l.erase("goals"); }, "\"goals\": missing"},
        {"goal without type", [](Json& l) { l["goals"] = {{{"val1", 2}}}; }, "\"goals\"[0]: a goal needs a \"type\""},
        {"unknown goal type", [](Json& l) { l["goals"] = {{{"type", 1}, {"val2", 1}}, {{"type", 23}}}; },
         "\"goals\"[1][\"type\"]: unknown goal type 23"},
        {"goal target not a number", [](Json& l) { l["goals"] = {{{"type", 2}, {"val1", "x"}}}; },
         "\"goals\"[0][\"val1\"]"},
        {"missing moves", [](Json& l) { l.erase("moves"); }, "\"moves\": missing"},
        {"no weights", [](Json& l) { l.erase("colors_weights"); }, "\"colors_weights\": missing"},
        {"no positive weight", [](Json& l) { l["colors_weights"] = {{"1", 0}, {"2", -1}}; },
         "\"colors_weights\": no colour has a positive weight"},
        {"colour not a number", [](Json& l) { l["colors_weights"] = {{"red", 1}}; }, "[\"red\"]: a colour is a number"},
        {"colour past 5 bits", [](Json& l) { l["colors_weights"] = {{"32", 1}}; }, "[\"32\"]"},
        {"weight not a number", [](Json& l) { l["colors_weights"] = {{"1", "2"}}; }, "[\"1\"]: a weight is a number"},
        {"huge weight", [](Json& l) { l["colors_weights"] = {{"1", 1e12}, {"2", 1}}; }, "more than 10000 entries"},
        {"colour 0", [](Json& l) { l["colors_weights"] = {{"0", 1}}; }, "[\"0\"]: a colour is a number from 1 to 31"},
        {"colour 0 beside real colours", [](Json& l) { l["colors_weights"] = {{"1", 1}, {"0", 1}, {"2", 1}}; },
         "\"colors_weights\"[\"0\"]"},
        {"a one-colour basket", [](Json& l) { l["colors_weights"] = {{"4", 5}, {"2", 0}}; },
         "\"colors_weights\": only one colour"},
        {"a one-colour later basket",
         [](Json& l) { l["additional_colors"] = {{{"colors_weights", {{"1", 1}, {"3", 1}}}}, {{"colors_weights", {{"3", 2}}}}}; },
         "\"additional_colors\"[1][\"colors_weights\"]: only one colour"},
        {"second value on a goal that is no colour goal", [](Json& l) { l["goals"] = {{{"type", 2}, {"val1", 1}, {"val2", 4}}}; },
         "\"goals\"[0][\"val2\"]: only a colour goal"},
        {"additional colours without weights", [](Json& l) { l["additional_colors"] = {{{"colors_attempt", 1}}}; },
         "\"additional_colors\"[0]: \"colors_weights\": missing"},
        {"additional colours all zero",
         [](Json& l) { l["additional_colors"] = {{{"colors_weights", {{"1", 1}, {"2", 1}}}}, {{"colors_weights", {{"1", 0}}}}}; },
         "\"additional_colors\"[1][\"colors_weights\"]: no colour"},
        {"generators not words", [](Json& l) { l["startGenerators"] = {1, -2}; }, "\"startGenerators\"[1]"},
        {"additional generators without chips", [](Json& l) { l["additionalStartGenerators"] = Json::array({Json::object()}); },
         "\"additionalStartGenerators\"[0]: \"chips\": missing"},
        {"star not a number", [](Json& l) { l["stars"] = {10, "20"}; }, "\"stars\"[1]"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that one break cannot leak into the next.
        Json level = plainLevel(3, 3);
        // Fixed chips without a match keep the start board out of the picture, so a refusal comes
        // from the broken key. They are set before breakIt, which may change them again.
        level["chips"] = std::vector<uint32_t>{1, 2, 1, 2, 1, 2, 1, 2, 1};
        c.breakIt(level);
        test::Presentation p;
        test::expectRefused(p, level, c.name, c.message);
    }
}

// The largest board the check lets through keeps the longest hint list found, two colours in
// diagonal stripes, in one record.
TEST(LevelReading, TheLargestBoardKeepsItsLongestHintListInOneRecord)
{
    // Each pair multiplies to 255, in two nearly square shapes and one that is as narrow as the
    // rules allow.
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{15, 17}, {17, 15}, {85, 3}}) {
        nlohmann::json level = plainLevel(width, height);
        std::vector<uint32_t> chips;
        for (int i = 0; i < width * height; ++i) {
            // Position i has column i % width and row i / width, and every third diagonal gets
            // colour 2. The first row runs 1 1 2 1 1 2 and the next 1 2 1 1 2 1, so no row or
            // column has three alike, yet pairs that one swap can complete are everywhere.
            chips.push_back((i % width + i / width) % 3 == 2 ? 2 : 1);
        }
        level["chips"] = chips;
        level["colors_weights"] = {{"1", 1}, {"2", 1}};
        // Ties the sizes to the validator's limit: if the limit changes, this test fails until the
        // boards are chosen again.
        ASSERT_EQ(width * height, LevelValidator::MAX_POSITIONS);
        test::Presentation p;
        EXPECT_NO_THROW(p.start(level)) << width << " x " << height;
    }
}

TEST(LevelReading, StartMatchesThatNoColouringRemovesAreRefused)
{
    struct Case {
        const char* name;
        std::vector<uint32_t> chips;
        nlohmann::json weights;
    };
    const std::vector<Case> cases{
        {"fixed colours in a row", {1, 1, 1, 2, 3, 2, 3, 2, 3}, {{"1", 1}, {"2", 1}, {"3", 1}}},
    };
    for (const Case& c : cases) {
        nlohmann::json level = plainLevel(3, 3);
        level["chips"] = c.chips;
        level["colors_weights"] = c.weights;
        test::Presentation p;
        test::expectRefused(p, level, c.name, "start board");
        // The queue was not pumped, so the "thread_ready" from the host's creation is still there;
        // a second message would mean that the refused start had announced something.
        EXPECT_EQ(p.host->queuedMessages(), 1u) << c.name << ": only thread_ready";
    }
    // Two colours on 8 x 8: some seeds find no colouring without a match. They must fail like a
    // broken level, before the build record that the board view is made from.
    int refused = 0;
    // The seed decides the colouring, so the same seeds are refused on each run and the count
    // below does not waver.
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        nlohmann::json level = plainLevel(8, 8);
        level["colors_weights"] = {{"1", 1}, {"2", 1}};
        test::Presentation p(seed);
        try {
            p.start(level);
        } catch (const BoardDataError& error) {
            ++refused;
            // The text must blame the start board, so that a refusal for some other reason does
            // not count as this one.
            EXPECT_NE(std::string(error.what()).find("start board"), std::string::npos) << error.what();
            EXPECT_TRUE(p.host->messagesByteArray().empty()) << "seed " << seed;
            EXPECT_EQ(p.host->queuedMessages(), 1u) << "seed " << seed << ": only thread_ready";
        }
    }
    // At least one seed has to fail, or the checks in the catch block never ran. The upper bound
    // keeps refusals from becoming the usual outcome.
    EXPECT_GT(refused, 0);
    EXPECT_LT(refused, 50);
}

TEST(LevelReading, TextThatIsNoLevelIsRefusedWhenParsed)
{
    EXPECT_THROW(LevelValidator::parse("{\"width\": "), BoardDataError);
    // Well-formed JSON, refused for its depth of 100 arrays. The shallow text below passes
    // although it is no level, since parse() looks at the text and leaves the keys to later
    // checks.
    EXPECT_THROW(LevelValidator::parse(std::string(100, '[') + std::string(100, ']')), BoardDataError);
    EXPECT_NO_THROW(LevelValidator::parse("{\"a\": [[1]]}"));
}

TEST(LevelReading, AnimationNamesOfChipWords)
{
    struct Case {
        uint32_t colour, special, additional;
        const char* name;
    };
    // The special type decides the name first, and types without a name of their own, such as 2, 6
    // and 31, fall back to the colour. The additional value can matter as well: colour 3 with
    // special type 0 is "color3", but with an additional value of 1 it is "candy3". A candy or
    // bomb of colour 0 gets no number.
    const std::vector<Case> cases{
        {3, 0, 0, "color3"},   {3, 0, 1, "candy3"},         {0, 30, 0, "candy"},       {2, 5, 0, "owl2"},
        {0, 28, 0, "snake"},   {4, 29, 0, "drag4"},         {0, 27, 0, "drop_it"},     {0, 26, 0, "bomb"},
        {5, 26, 2, "bomb5"},   {0, 25, 0, "cultivation_1"}, {2, 25, 3, "cultivation_2"}, {0, 24, 0, "light frog"},
        {0, 23, 0, "heavy frog"}, {6, 22, 0, "box_6"},      {31, 31, 0, "color31"},    {1, 21, 0, "bouquet_1"},
        {0, 20, 0, "2stages"}, {2, 19, 0, "in_box_2"},      {4, 6, 0, "color4"},       {1, 2, 0, "color1"},
    };
    for (const Case& c : cases) {
        // The additional value is the last component and the special type the second; the fields
        // between them stay zero because no name here depends on them.
        const uint32_t chip = BM::getChipFromComponents(c.colour, c.special, 0, 0, 0, false, c.additional);
        EXPECT_EQ(ThreadedGameFieldLogicController::getAnimationNameByData(chip), c.name);
    }
}

} // namespace
} // namespace wsp
