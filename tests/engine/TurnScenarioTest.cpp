// Whole turns on small fixture boards, read back from the command log the way the presentation
// reads it.
#include "EngineTestSupport.h"

#include "board/BitwiseMasks.h"
#include "engine/ThreadedGameFieldLogicController.h"
#include "engine/states/InputState.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <string>
#include <vector>

namespace wsp {
namespace {

using Json = nlohmann::json;
using Labels = std::vector<std::string>;
using Args = std::vector<CommandArgument>;
using BM = BitwiseMasks;
using test::argumentsOf;
using test::only;
using test::labels;

// A board without generators: the given chips on simple cells, unless cells says otherwise.
Json fixture(int width, int height, std::vector<uint32_t> chips, int moves = 10, std::vector<uint32_t> cells = {})
{
    Json level = test::plainLevel(width, height, moves);
    level["chips"] = chips;
    if (!cells.empty()) {
        level["cells"] = cells;
    }
    level["colors_weights"] = {{"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}, {"5", 1}, {"6", 1}};
    return level;
}

using Game = test::StartedGame;

using Path = std::vector<int32_t>;

TEST(TurnScenario, SwapThatMatchesNothingGoesBackHalfwaySoundedAndFree)
{
    Game game(fixture(5, 5, {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 1, 1, 2, 3, 4, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}));
    const std::vector<uint32_t> before = game.c().chips();
    const auto records = game.move(0, 1);
    const auto bg = only(records, "showBGEffect");
    ASSERT_EQ(bg.size(), 1u);
    EXPECT_EQ(bg[0].arguments, (Args{"effective_match", "horisontal", 0, 0.1}));
    const auto back = only(records, "swapChips");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].arguments, (Args{0, 1, 0.2, true}));
    EXPECT_DOUBLE_EQ(back[0].delay, 0.2) << "after the player's own swap";
    const auto sound = only(records, "playSound");
    ASSERT_EQ(sound.size(), 1u);
    EXPECT_EQ(sound[0].arguments, (Args{"wrong_turn", 1, 1, true}));
    EXPECT_DOUBLE_EQ(sound[0].delay, 0.3) << "halfway through the swap back";
    EXPECT_EQ(game.c().chips(), before);
    EXPECT_EQ(game.c().gameConfig().movies(), 10);

    // A vertical swap names its effect so.
    EXPECT_EQ(only(game.move(0, 5), "showBGEffect")[0].arguments, (Args{"effective_match", "vertical", 0, 0.1}));
}

// 3 x 4: swapping 4 and 7 makes the row 6-8; the fall then stacks three 5s in column 0.
Json cascadeBoard(int moves)
{
    return fixture(3, 4, {5, 2, 6, 5, 1, 4, 1, 4, 1, 5, 6, 2}, moves);
}

TEST(TurnScenario, MatchingSwapDestroysFallsAndCascades)
{
    Game game(cascadeBoard(10));
    const auto records = game.move(4, 7);
    const Labels all = labels(records);

    // First pass: the row at the swap's delay, the falls after the pass.
    const auto sounds = only(records, "playSound");
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].arguments, (Args{"match_1", 1, 1, true}));
    EXPECT_DOUBLE_EQ(sounds[0].delay, 0.25);
    EXPECT_EQ(sounds[1].arguments, (Args{"match_2", 1, 1, true})) << "the cascade is the turn's second pass";

    const auto removed = only(records, "removeChip");
    ASSERT_EQ(removed.size(), 6u);
    EXPECT_EQ(argumentsOf(removed), (std::vector<Args>{{6}, {7}, {8}, {3}, {6}, {9}}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(removed[static_cast<std::size_t>(i)].delay, 0.2) << i;
        EXPECT_DOUBLE_EQ(removed[static_cast<std::size_t>(i + 3)].delay, 0) << "a new segment after the fall";
    }
    const auto puffs = only(records, "showParticleEffect");
    ASSERT_FALSE(puffs.empty());
    EXPECT_EQ(puffs[0].arguments, (Args{"simplePuff", 6, 0, 0.2}));
    EXPECT_DOUBLE_EQ(puffs[0].delay, 0);

    const auto falls = only(records, "moveChipThrowPath");
    ASSERT_EQ(falls.size(), 7u);
    EXPECT_EQ(argumentsOf(falls), (std::vector<Args>{{Path{5, 8}}, {Path{4, 7}}, {Path{3, 6}}, {Path{2, 5}},
                                                     {Path{1, 4}}, {Path{0, 3}}, {Path{4, 6, 9}}}))
        << "after the cascade the chip beside the emptied column slides in and down";
    EXPECT_DOUBLE_EQ(falls[0].delay, 0.4) << "the pass's clock: swap 0.2, destroy 0.2";
    const auto waits = only(records, "WAITING_FOR_BOARD");
    ASSERT_GE(waits.size(), 2u);
    EXPECT_EQ(waits[0].arguments, (Args{6}));
    EXPECT_EQ(waits[1].arguments, (Args{1}));

    EXPECT_EQ(std::count(all.begin(), all.end(), "DISPATCH_EVENT:turnsChange"), 1);
    EXPECT_EQ(game.c().gameConfig().movies(), 9);
    EXPECT_EQ(game.c().chips(), (std::vector<uint32_t>{0, 0, 0, 0, 0, 6, 0, 4, 4, 2, 6, 2}));
}

TEST(TurnScenario, ShapesBecomeSpecialChipsOnTheirLandingCell)
{
    auto chip = [](uint32_t colour, uint32_t special, uint32_t orientation) {
        return BM::getChipFromComponents(colour, special, orientation, 0, 0, false, 0);
    };
    struct Case {
        const char* name;
        int width;
        int height;
        std::vector<uint32_t> chips;
        int from;
        int to;
        int landing;
        uint32_t made;
    };
    const std::vector<Case> cases{
        {"five in a row, end cell in the line", 5, 3, {2, 3, 1, 4, 2, 1, 1, 5, 1, 1, 3, 4, 2, 3, 4}, 2, 7, 7,
         chip(31, 31, 0)},
        {"five in a row, start cell in the line", 5, 3, {2, 3, 1, 4, 2, 1, 1, 5, 1, 1, 3, 4, 2, 3, 4}, 7, 2, 7,
         chip(31, 31, 0)},
        {"horizontal four clears its column", 5, 3, {2, 3, 1, 4, 2, 1, 1, 5, 1, 6, 3, 4, 2, 3, 4}, 2, 7, 7,
         chip(1, 6, 0)},
        {"vertical four clears its row", 3, 5, {2, 1, 3, 4, 1, 5, 6, 3, 1, 2, 1, 4, 3, 5, 2}, 8, 7, 7,
         chip(1, 6, 1)},
    };
    for (const Case& c : cases) {
        Game game(fixture(c.width, c.height, c.chips));
        const auto records = game.move(c.from, c.to);
        const auto added = only(records, "addChip");
        ASSERT_FALSE(added.empty()) << c.name;
        EXPECT_EQ(added[0].arguments, (Args{c.landing, c.made, 0, false})) << c.name;
        EXPECT_DOUBLE_EQ(added[0].delay, 0.5) << c.name << ": the pass's clock + 0.3";
        const auto bonus = only(records, "playSound");
        EXPECT_TRUE(std::any_of(bonus.begin(), bonus.end(),
                                [](const CommandRecord& r) { return r.arguments[0] == CommandArgument("bonus"); }))
            << c.name;
        // Every shape cell but the swapped ones flies into the landing cell.
        for (const auto& fly : only(records, "showIndexToIndexFlyAnimation")) {
            EXPECT_EQ(fly.arguments[3], CommandArgument(c.landing)) << c.name;
            EXPECT_NE(fly.arguments[2], CommandArgument(c.from)) << c.name;
            EXPECT_NE(fly.arguments[2], CommandArgument(c.to)) << c.name;
        }
    }
}

TEST(TurnScenario, ChipsCrossHolesAndSlidePastWalls)
{
    const uint32_t hole = 0;
    const uint32_t wall = BM::getCellByComponents(2, false, 1, false, 0, 0, false);
    struct Case {
        const char* name;
        int width;
        int height;
        std::vector<uint32_t> chips;
        std::vector<uint32_t> cells;
        int from;
        int to;
        std::vector<Path> falls;
    };
    std::vector<uint32_t> holeCells(12, 1);
    holeCells[4] = hole;
    std::vector<uint32_t> wallCells(15, 1);
    wallCells[4] = wall;
    // 67 x 3, wider than one 64-cell word: the row-2 three at columns 58-60 empties the cells below
    // the last cells of the second word, and column 59 falls through a hole in row 1.
    constexpr int wide = 67;
    std::vector<uint32_t> wideChips(3 * wide);
    for (int i = 0; i < 3 * wide; ++i) {
        wideChips[static_cast<std::size_t>(i)] = 1 + static_cast<uint32_t>(i % wide + 2 * (i / wide)) % 4;
    }
    std::vector<uint32_t> wideCells(3 * wide, 1);
    wideCells[wide + 59] = hole;
    wideChips[wide + 59] = 0;
    wideChips[wide + 60] = wideChips[2 * wide + 58] = wideChips[2 * wide + 59] = 5;
    // 8 x 5, a wall at cell 9 clear of the match in row 3: the first cell without a chip after the
    // straight falls (the wall's) lies inside the sixteen the diagonal search reads at a time.
    std::vector<uint32_t> wallRowChips(40);
    for (int i = 0; i < 40; ++i) {
        wallRowChips[static_cast<std::size_t>(i)] = 1 + static_cast<uint32_t>(i % 8 + 2 * (i / 8)) % 4;
    }
    wallRowChips[9] = 0;
    wallRowChips[24] = wallRowChips[25] = wallRowChips[34] = 5;
    std::vector<uint32_t> wallRowCells(40, 1);
    wallRowCells[9] = wall;
    const std::vector<Case> cases{
        {"the chip above a hole lands below it", 3, 4, {2, 3, 4, 5, 0, 6, 1, 2, 1, 3, 1, 4}, holeCells, 10, 7,
         {{5, 8}, {3, 6}, {2, 5}, {1, 4, 7}, {0, 3}}},
        {"a column under a wall is filled diagonally, left before right", 3, 5,
         {2, 3, 4, 5, 0, 6, 3, 4, 5, 1, 2, 1, 6, 1, 2}, wallCells, 13, 10,
         {{8, 11}, {7, 10}, {6, 9}, {5, 8}, {3, 6}, {2, 5}, {0, 3}, {3, 7}, {1, 3}}},
        {"a board wider than a word falls bottom up across a word's end", wide, 3, wideChips, wideCells,
         wide + 60, 2 * wide + 60, {{127, 194}, {125, 192}, {60, 127}, {59, 126, 193}, {58, 125}}},
        {"the slide under a wall is found on a board of more than sixteen cells", 8, 5, wallRowChips, wallRowCells,
         26, 34, {{18, 26}, {17, 25}, {16, 24}, {10, 18}, {8, 16}, {2, 10}, {0, 8}, {8, 17}}},
    };
    for (const Case& c : cases) {
        Game game(fixture(c.width, c.height, c.chips, 10, c.cells));
        const auto records = game.move(c.from, c.to);
        std::vector<Path> falls;
        for (const auto& r : only(records, "moveChipThrowPath")) {
            falls.push_back(r.arguments[0].as<Path>());
        }
        ASSERT_GE(falls.size(), c.falls.size()) << c.name;
        falls.resize(c.falls.size());
        EXPECT_EQ(falls, c.falls) << c.name;
    }
}

TEST(TurnScenario, GeneratorRefillsItsColumnFromItsStartQueue)
{
    // Only cell 1 generates; column 1 is emptied by a vertical three and refilled from its queue.
    std::vector<uint32_t> cells(12, 1);
    cells[1] = BM::getCellByComponents(1, true, 0, false, 0, 0, false);
    Json level = fixture(3, 4, {2, 3, 4, 5, 1, 6, 1, 6, 3, 4, 1, 5}, 10, cells);
    level["startGenerators"] = {0, 5, 0, 0, 4, 0, 0, 2, 0};
    Game game(level);
    const auto records = game.move(6, 7);
    std::vector<std::string> refill;
    for (const auto& r : records) {
        if (r.function == "addChip" || r.function == "moveChipThrowPath") {
            refill.push_back(r.function);
        }
    }
    EXPECT_EQ(refill, (Labels{"moveChipThrowPath", "addChip", "moveChipThrowPath", "addChip", "moveChipThrowPath",
                              "addChip"}));
    const auto added = only(records, "addChip");
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[0].arguments, (Args{1, 2, 1, false, Path{1, 4, 7}}));
    EXPECT_EQ(added[1].arguments, (Args{1, 4, 2, false, Path{1, 4}}));
    EXPECT_EQ(added[2].arguments, (Args{1, 5, 3, false, Path{1}})) << "the last one stays on the generator";
    EXPECT_EQ(only(records, "moveChipThrowPath")[0].arguments, (Args{Path{1, 4, 7, 10}}));
    EXPECT_EQ(only(records, "WAITING_FOR_BOARD")[0].arguments, (Args{6}));
}

TEST(TurnScenario, OneGeneratorAmongPlainCellsRefillsItsOwnColumn)
{
    // A vertical three from the top row takes the only generator's chip with it: nothing falls
    // onto the generator, which must find itself empty wherever its cell sits among the cells
    // the fall scan reads at a time.
    struct Case {
        const char* name;
        int width;
        int height;
        int column;
        // The two chips set to colour 5 in the column and the swap that completes the three.
        std::vector<int> fives;
        int from;
        int to;
    };
    const std::vector<Case> cases{
        {"4 x 5, the generator second of its row", 4, 5, 1, {1, 5, 8}, 8, 9},
        {"67 x 3, the generator far into the board's first word", 67, 3, 49, {49, 116, 182}, 182, 183},
    };
    for (const Case& c : cases) {
        const int area = c.width * c.height;
        std::vector<uint32_t> chips(static_cast<std::size_t>(area));
        for (int i = 0; i < area; ++i) {
            chips[static_cast<std::size_t>(i)] = 1 + static_cast<uint32_t>(i % c.width + 2 * (i / c.width)) % 4;
        }
        for (const int at : c.fives) {
            chips[static_cast<std::size_t>(at)] = 5;
        }
        std::vector<uint32_t> cells(static_cast<std::size_t>(area), 1);
        cells[static_cast<std::size_t>(c.column)] = BM::getCellByComponents(1, true, 0, false, 0, 0, false);
        Game game(fixture(c.width, c.height, chips, 10, cells));
        const auto added = only(game.move(c.from, c.to), "addChip");
        ASSERT_GE(added.size(), 3u) << c.name;
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(added[k].arguments[0], CommandArgument(c.column)) << c.name << ", chip " << k;
        }
        for (int i = c.column; i < area; i += c.width) {
            EXPECT_NE(game.c().chips()[static_cast<std::size_t>(i)], 0u) << c.name << ", cell " << i;
        }
    }
}

TEST(TurnScenario, BoardWithoutMovesIsShuffledIntoOne)
{
    Json level = fixture(3, 3, {1, 2, 3, 2, 3, 1, 3, 1, 2});
    test::Presentation p(3);
    p.start(level);
    const auto records = p.newRecords();
    const auto shuffles = only(records, "shuffleBoard");
    ASSERT_EQ(shuffles.size(), 1u);
    const auto& from = shuffles[0].arguments[0].as<Path>();
    const auto& to = shuffles[0].arguments[1].as<Path>();
    ASSERT_EQ(from.size(), 7u) << "nine movable chips make seven pairs";
    ASSERT_EQ(to.size(), 7u);
    for (std::size_t k = 0; k + 1 < from.size(); ++k) {
        EXPECT_EQ(to[k], from[k + 1]) << "each pair hands its chip on to the next drawn cell";
    }
    EXPECT_DOUBLE_EQ(shuffles[0].delay, 4.2 + 0.2) << "after the start splash and a swap's time";
    const auto sound = only(records, "playSound");
    ASSERT_FALSE(sound.empty());
    EXPECT_EQ(sound[0].arguments, (Args{"shuffle", 1, 1, true}));
    EXPECT_DOUBLE_EQ(sound[0].delay, 4.4);
    const auto after = std::find_if(records.begin(), records.end(),
                                    [](const CommandRecord& r) { return r.function == "WAITING_FOR_BOARD"; });
    ASSERT_NE(after, records.end());
    EXPECT_GE(after->delay, 4.4 + 2.0) << "the turn goes on after the shuffle's animation";
    EXPECT_EQ(only(records, "WAITING_FOR_CHIPS_MOVE").size(), 1u);
    EXPECT_FALSE(p.host->controller()->statesResult().possibleMoves.empty());
    EXPECT_EQ(p.host->controller()->state(), p.host->controller()->inputState());
}

TEST(TurnScenario, TooFewMovableChipsEndTheLevelWithoutSearching)
{
    // Two plain chips among boxes: no pair to shuffle, so the shuffle fails at once.
    // A corner of two by two cells; the rest of the board has none.
    const uint32_t box = BM::getChipFromComponents(1, 22, 0, 0, 0, false, 0);
    test::Presentation p;
    p.start(fixture(3, 3, {1, 2, 0, box, box, 0, 0, 0, 0}, 10, {1, 1, 0, 1, 1, 0, 0, 0, 0}));
    const auto records = p.newRecords();
    EXPECT_TRUE(only(records, "shuffleBoard").empty());
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().arguments, (Args{"endGame", false, "noMoves"}));
    EXPECT_EQ(p.host->controller()->state(), nullptr);
}

TEST(TurnScenario, LevelEndsByItsLastMoveOrByItsGoals)
{
    struct Case {
        const char* name;
        Json goals;
        int moves;
        std::string ending;
    };
    const std::vector<Case> cases{
        {"moves used up", Json::array(), 1, "noMoves"},
        {"goals reached", Json::array({{{"type", 1}, {"val1", 3}, {"val2", 1}}}), 5, "win"},
        // The board left has no move and cannot be shuffled into one; the goals still win.
        {"goals reached on a stuck board", Json::array({{{"type", 1}, {"val1", 3}, {"val2", 5}}}), 5, "win"},
    };
    for (const Case& c : cases) {
        Json level = cascadeBoard(c.moves);
        level["goals"] = c.goals;
        Game game(level);
        const auto records = game.move(4, 7);
        ASSERT_FALSE(records.empty()) << c.name;
        EXPECT_EQ(records.back().arguments, (Args{"endGame", false, c.ending})) << c.name;
        EXPECT_EQ(game.c().state(), nullptr) << c.name;
        EXPECT_EQ(game.c().statesResult().stopReason, c.ending) << c.name;
    }
}

// Runs fn on a thread with a small stack, so that a call chain that grows with the cascade
// would overflow it.
template <typename Fn>
void onSmallStack(Fn fn)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 512 * 1024);
    pthread_t thread;
    auto trampoline = [](void* argument) -> void* {
        (*static_cast<Fn*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, trampoline, &fn), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST(TurnScenario, LongCascadeRunsInBoundedStack)
{
    // Every refill of the generator row is a row of three 4s, so one swap sets off one pass per
    // queued row.
    constexpr int kPasses = 900;
    std::vector<uint32_t> cells(9, 1);
    for (int i = 0; i < 3; ++i) {
        cells[static_cast<std::size_t>(i)] = BM::getCellByComponents(1, true, 0, false, 0, 0, false);
    }
    Json level = fixture(3, 3, {3, 1, 2, 1, 2, 1, 2, 3, 2}, 10, cells);
    level["startGenerators"] = std::vector<uint32_t>(3 * kPasses, 4);
    int passes = 0;
    onSmallStack([&] {
        Game game(level);
        const auto records = game.move(1, 4);
        passes = static_cast<int>(only(records, "WAITING_FOR_BOARD").size());
    });
    EXPECT_GE(passes, kPasses);
}

TEST(TurnScenario, ShapeWhoseCellsAllKeepTheirChipsMakesNoSpecial)
{
    // The third bouquet is matched in its column and, with this seed, takes colour 2; then the row
    // of four bouquets matches, each hit recolours a bouquet and empties no cell, so the line of
    // four has nowhere to land.
    auto bouquet = [](uint32_t colour) { return BM::getChipFromComponents(colour, 21, 0, 0, 0, false, 0); };
    Json level = fixture(5, 3, {bouquet(2), bouquet(2), bouquet(3), bouquet(2), 1, 4, 5, 3, 6, 4, 5, 6, 1, 3, 5});
    level["colors_weights"] = {{"2", 1}, {"3", 1}};
    Game game(level);
    const auto records = game.move(12, 13);
    EXPECT_GT(only(records, "WAITING_FOR_BOARD").size(), 2u) << "the row of bouquets matched";
    for (const auto& added : only(records, "addChip")) {
        EXPECT_NE(BM::getChipSpecialType(static_cast<uint32_t>(added.arguments[1].as<double>())), 6u);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(BM::getChipSpecialType(game.c().chips()[i]), 21u) << i;
    }
    EXPECT_TRUE(game.c().state() == nullptr || game.c().state() == game.c().inputState());
}

TEST(TurnScenario, CascadeOfRefillsThatAlwaysMatchIsCutShort)
{
    // Every refill is colour 1, so each pass leaves a new row of three: the turn stops at the pass
    // limit and the engine comes to rest instead of running for ever.
    std::vector<uint32_t> cells(12, 1);
    for (int i = 0; i < 3; ++i) {
        cells[static_cast<std::size_t>(i)] = BM::getCellByComponents(1, true, 0, false, 0, 0, false);
    }
    Json level = fixture(3, 4, {2, 3, 2, 3, 2, 3, 2, 3, 3, 3, 2, 2}, 5, cells);
    level["colors_weights"] = {{"1", 1}, {"4", 1}};
    Game game(level);
    // A level may not have a one-colour basket; weigh colour 1 so heavily that this seed draws
    // nothing else in a thousand passes.
    for (int i = 0; i < 200000; ++i) {
        game.c().addToChipsBasket(1);
    }
    const auto records = game.move(6, 9);
    EXPECT_EQ(only(records, "WAITING_FOR_BOARD").size(),
              static_cast<std::size_t>(ThreadedGameFieldLogicController::MAX_DESTROY_PASSES) + 2)
        << "every pass's fall, then the end of the turn";
    EXPECT_TRUE(game.c().state() == nullptr || game.c().state() == game.c().inputState());
}

} // namespace
} // namespace wsp
