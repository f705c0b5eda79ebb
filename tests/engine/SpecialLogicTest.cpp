// The end of a turn: dragons, frogs, nuts, snakes, countdown bombs and chocolate, run from a board
// at rest and read back from the command log.
#include "EngineTestSupport.h"

#include "board/BitwiseMasks.h"
#include "engine/ThreadedGameFieldLogicController.h"
#include "engine/states/InputState.h"
#include "engine/states/SpecialLogicState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace wsp {
namespace {

using Json = nlohmann::json;
using Args = std::vector<CommandArgument>;
using List = std::vector<int32_t>;
using BM = BitwiseMasks;
using test::argumentsOf;
using test::only;

// These numbers serve twice in the fixtures: as the special type packed into a chip and as the
// exit type of a cell. A nut (27) therefore leaves through a cell whose exit word is 27.
constexpr uint32_t kHeavyFrog = 23;
constexpr uint32_t kLightFrog = 24;
constexpr uint32_t kBomb = 26;
constexpr uint32_t kNut = 27;
constexpr uint32_t kSnake = 28;
constexpr uint32_t kDragon = 29;
// The order fixes the values 0 to 3, which go into a chip's orientation. On the board below, five
// cells wide, a dragon at 6 facing these ways looks at 1, 7, 11 and 5.
enum : uint32_t { UP, RIGHT, DOWN, LEFT };

// With the defaults this is a plain coloured chip, and colour 0 stands for a colourless one. The
// boolean passed as false is the one component these fixtures do not vary.
uint32_t chipOf(uint32_t colour, uint32_t special = 0, uint32_t orientation = 0, uint32_t ropes = 0,
                uint32_t counter = 0, uint32_t additional = 0)
{
    return BM::getChipFromComponents(colour, special, orientation, ropes, counter, false, additional);
}
// The default colour 5 turns up again in expected values: a dragon built this way flies off under
// the name "drag5".
uint32_t dragon(uint32_t orientation, uint32_t colour = 5) { return chipOf(colour, kDragon, orientation); }
// An additional value of 2 is the fresh mark that makes a coloured bomb skip one count; with the
// default 0 it counts from the first turn.
uint32_t countdown(uint32_t colour, uint32_t counter, uint32_t additional = 0)
{
    return chipOf(colour, kBomb, 0, 0, counter, additional);
}
// A hole is an entire cell word of 0, so dragons and frogs pass over it. A wall is a cell of its
// own, and they stop at it.
const uint32_t kHole = 0;
const uint32_t kWall = BM::setCellBlockCount(2, 1);
// A bare cell type with no flags, which is why the tests can compare it both with a whole cell
// word and with the result of getCellType.
const uint32_t kChocolate = 4;
// Spreads like chocolate but is not itself counted in the controller's chokolate list.
const uint32_t kChocolateGenerator = 5;
// A simple cell the level leaves without a chip.
const uint32_t kNoChip = 1u << 24;

// val1 comes back as the target in goal messages: goal(20, 5) reports its first frog as 1 of 5.
// For goal type 1, val2 is the colour that counts.
Json goal(int type, int val1 = 5, int val2 = 0) { return {{"type", type}, {"val1", val1}, {"val2", val2}}; }

// One position of a fixture: its chip, cell word and exit.
struct Put {
    // Fixtures fill these fields by position, so their order matters: {7, 0, kWall} is cell 7
    // without a chip, holding a wall and no exit.
    int32_t index;
    uint32_t chip;
    uint32_t cell = 1;
    // The special type of the creature that may leave here; 0 means no exit.
    uint32_t exit = 0;
};

// What the per-turn record holds when the board settles.
struct Turn {
    // Also filled by position: Turn{true} is a booster turn, Turn{false, {11}} wakes the frog at
    // 11, and Turn{false, {}, true} says chocolate was destroyed.
    bool booster = false;
    // Cells, not frogs. A list may name a cell that a frog reaches only during the turn, which the
    // later-run test relies on.
    List woken = {};
    bool chocolateDestroyed = false;
};

// The records of the first run of the end-of-turn logic: all before the first wait for the board.
std::vector<CommandRecord> firstRun(const std::vector<CommandRecord>& records)
{
    // If there is no wait in the list, the search ends at end() and the whole list is returned.
    const auto wait = std::find_if(records.begin(), records.end(),
                                   [](const CommandRecord& r) { return r.function == "WAITING_FOR_BOARD"; });
    // The wait itself is left out, so the result can be compared exactly with the commands one run
    // writes.
    return {records.begin(), wait};
}

// Each run of the logic is followed by two waits for the board: after the platforms, after the fall.
long runsIn(const std::vector<CommandRecord>& records)
{
    // Two waits make one run and four make two. The division is on integers, so an odd wait would
    // be dropped rather than rounded up.
    return std::count_if(records.begin(), records.end(),
                         [](const CommandRecord& r) { return r.function == "WAITING_FOR_BOARD"; }) /
           2;
}

// (type, num, target) of every goal message.
std::vector<std::vector<double>> progress(const std::vector<CommandRecord>& records)
{
    std::vector<std::vector<double>> out;
    for (const auto& r : records) {
        // The label joins the function name and the event name, so other dispatched events such as
        // endGame are passed over.
        if (test::label(r) == "DISPATCH_EVENT:goalsChange") {
            const auto& data = r.arguments[2].as<CommandArgument::Object>();
            // The payload is the third argument. Everything is read as double to let a test
            // compare a message with a plain list such as {20, 1, 5}.
            out.push_back({data["type"].get<double>(), data["num"].get<double>(), data["target"].get<double>()});
        }
    }
    return out;
}

// A level of 5 x 4 simple cells at rest in input, without generators. Every chip the fixture does
// not set has a colour of its own (8 and up), so nothing the creatures move ever matches; the first
// four chips of the bottom row are 1 1 2 1, a possible move, so the board never needs a shuffle.
struct Board {
    // Cells are numbered row by row, so index 12 is row 2, column 2, and the cell above any index
    // is 5 less.
    static constexpr int kWidth = 5;
    static constexpr int kHeight = 4;
    static constexpr int kArea = kWidth * kHeight;

    // The board is built in layers: distinct filler colours, then the bottom row with its possible
    // move, then the fixture's own positions, which override both.
    explicit Board(const std::vector<Put>& puts, Json goals = Json::array(), int moves = 10)
    {
        Json level = test::plainLevel(kWidth, kHeight, moves);
        std::vector<uint32_t> chips(kArea);
        std::vector<uint32_t> cells(kArea, 1);
        std::vector<uint32_t> exits(kArea, 0);
        for (int i = 0; i < kArea; ++i) {
            // For 20 cells the remainder never wraps: colours run from 8 at cell 0 to 27 at cell
            // 19, each used once.
            chips[static_cast<std::size_t>(i)] = chipOf(8 + static_cast<uint32_t>(i % 23));
        }
        // These land on cells 15 to 18. Exchanging 17 and 18 would line up three of colour 1, and
        // that is the possible move. A fixture that overwrites one of the four has to offer
        // another move.
        const uint32_t moveRow[] = {1, 1, 2, 1};
        for (int k = 0; k < 4; ++k) {
            chips[static_cast<std::size_t>((kHeight - 1) * kWidth + k)] = chipOf(moveRow[k]);
        }
        // Each entry replaces chip, cell and exit together, so a position that names only a chip
        // also gets a simple cell and no exit. For a repeated index the later entry wins.
        for (const Put& put : puts) {
            const auto at = static_cast<std::size_t>(put.index);
            chips[at] = put.chip;
            cells[at] = put.cell;
            exits[at] = put.exit;
        }
        level["chips"] = chips;
        level["cells"] = cells;
        level["exitsType"] = exits;
        level["goals"] = std::move(goals);
        p.start(level);
        // Carries the opened level on into the input state, so the end-of-turn logic starts from a
        // board that is already waiting for a move.
        p.host->updateState();
        // Taken by reference so the points reach the controller's own configuration. Dragons and
        // expired bombs are expected to fly to 30, 40, heavy frogs (goal type 20) to 100, 200 and
        // light frogs (goal type 16) to 300, 400.
        GamePrototypeConfig& config = c().gamePrototypeConfig();
        config.movesPoint = {30, 40};
        config.targetPoints["Target20_type20"] = {100, 200};
        config.targetPoints["Target16_type16"] = {300, 400};
        // Drops what opening the level wrote; otherwise the first turn's records would begin with
        // it.
        p.newRecords();
    }
    ThreadedGameFieldLogicController& c() { return *p.host->controller(); }
    // Reads the live board. After endOfTurn that is the board once everything has fallen and later
    // runs are over, not the state at the end of the first run.
    uint32_t chip(int32_t index) { return c().chips()[static_cast<std::size_t>(index)]; }
    uint32_t cell(int32_t index) { return c().cells()[static_cast<std::size_t>(index)]; }

    // The board has settled after a move: the end-of-turn logic runs, and the turn goes on from
    // there to the next wait for input. Returns every record written on the way.
    std::vector<CommandRecord> endOfTurn(const Turn& turn = {})
    {
        // Sets just the three inputs the tests vary and then enters the state directly, with no
        // swap made. It can be called repeatedly on one board, and each call counts as a further
        // turn.
        StatesResultData& r = c().statesResult();
        r.boosterMode = turn.booster;
        r.activatedFrogs = turn.woken;
        r.hasChocolateInMatch = turn.chocolateDestroyed;
        c().updateState(c().specialLogicState());
        auto records = p.newRecords();
        // A shuffle would rearrange the chips and make the cells read back afterwards meaningless,
        // so a fixture that causes one fails here instead of in a puzzling comparison.
        EXPECT_TRUE(only(records, "shuffleBoard").empty()) << "the fixture lost its possible move";
        return records;
    }

    test::Presentation p;
};

// Each case puts one dragon on a fresh board and compares the first run with one of three
// outcomes. Commands are read from that run alone, while the number of runs comes from the full
// record list.
TEST(SpecialLogic, DragonStepsOneCellOrStaysOrLeaves)
{
    enum Outcome { Steps, Stays, Leaves };
    struct Case {
        const char* name;
        int32_t at;
        uint32_t facing;
        std::vector<Put> around;
        Outcome outcome;
        // Read for the Steps outcome alone; the other cases keep -1.
        int32_t to = -1;
        Turn turn = {};
    };
    // Edges are judged by row and column, not by index: from 9 facing right the next index, 10,
    // exists but lies in the next row, so the dragon leaves. Holes are skipped one after another,
    // so from 5 with holes at 6 and 7 it lands on 8.
    const std::vector<Case> cases{
        {"up", 6, UP, {}, Steps, 1},
        {"right", 6, RIGHT, {}, Steps, 7},
        {"down", 6, DOWN, {}, Steps, 11},
        {"left", 6, LEFT, {}, Steps, 5},
        {"over the top edge", 2, UP, {}, Leaves},
        {"over the right edge", 9, RIGHT, {}, Leaves},
        {"over the bottom edge", 19, DOWN, {}, Leaves},
        {"over the left edge", 5, LEFT, {}, Leaves},
        {"over two holes", 5, RIGHT, {{6, 0, kHole}, {7, 0, kHole}}, Steps, 8},
        {"over holes up to the edge", 7, RIGHT, {{8, 0, kHole}, {9, 0, kHole}}, Leaves},
        {"onto a frog exit", 6, RIGHT, {{7, chipOf(20), 1, kHeavyFrog}}, Leaves},
        {"onto a light frog exit", 6, RIGHT, {{7, chipOf(20), 1, kLightFrog}}, Leaves},
        {"a wall", 6, RIGHT, {{7, 0, kWall}}, Stays},
        {"chocolate", 6, RIGHT, {{7, 0, kChocolate}}, Stays},
        {"a roped chip", 6, RIGHT, {{7, chipOf(20, 0, 0, 1)}}, Stays},
        {"an empty cell", 6, RIGHT, {{7, kNoChip}}, Stays},
        {"a bouquet", 6, RIGHT, {{7, chipOf(20, 21)}}, Stays},
        {"a cultivation bed", 6, RIGHT, {{7, chipOf(20, 25)}}, Stays},
        {"a heavy frog", 6, RIGHT, {{7, chipOf(0, kHeavyFrog)}}, Stays},
        {"a light frog", 6, RIGHT, {{7, chipOf(0, kLightFrog)}}, Stays},
        {"in a booster turn", 6, RIGHT, {}, Stays, -1, Turn{true}},
    };
    for (const Case& c : cases) {
        std::vector<Put> puts = c.around;
        puts.push_back({c.at, dragon(c.facing)});
        // An open goal of type 4 is there so that a dragon wrongly counted as caught would show up
        // as a goal message.
        Board board(puts, Json::array({goal(4, 1)}));
        const auto records = board.endOfTurn(c.turn);
        const auto run = firstRun(records);
        const auto swaps = only(run, "swapChips");
        const auto sounds = argumentsOf(only(run, "playSound"));
        switch (c.outcome) {
        case Steps:
            // An assertion rather than an expectation, because the next lines index the first
            // swap.
            ASSERT_EQ(swaps.size(), 1u) << c.name;
            EXPECT_EQ(swaps[0].arguments, (Args{c.at, c.to, 0.2, false})) << c.name;
            EXPECT_DOUBLE_EQ(swaps[0].delay, 0) << c.name;
            EXPECT_EQ(sounds, (std::vector<Args>{{"ladybug", 1, 1, false}})) << c.name;
            // The comparison covers the whole chip word, so the dragon must also keep its colour
            // and direction.
            EXPECT_EQ(board.chip(c.to), dragon(c.facing)) << c.name;
            EXPECT_EQ(runsIn(records), 1) << c.name << ": a step alone does not keep the turn going";
            break;
        case Stays:
            EXPECT_TRUE(swaps.empty()) << c.name;
            EXPECT_TRUE(sounds.empty()) << c.name;
            EXPECT_EQ(board.chip(c.at), dragon(c.facing)) << c.name;
            break;
        case Leaves: {
            EXPECT_TRUE(swaps.empty()) << c.name;
            EXPECT_EQ(sounds, (std::vector<Args>{{"little_dragon_poof", 1, 1, false}})) << c.name;
            // The name ends in the dragon's colour, 5, and the flight starts at the cell the
            // dragon stood on.
            EXPECT_EQ(argumentsOf(only(run, "showCollectEffect")), (std::vector<Args>{{c.at, "drag5", 30, 40, 1, 0}}))
                << c.name << ": to the moves point";
            EXPECT_EQ(argumentsOf(only(run, "removeChip")), (std::vector<Args>{{c.at}})) << c.name;
            // Not compared with 0, since a chip from above may have fallen into the cell by the
            // time the board settles. With the dragon at 19, for example, column 4 drops by one.
            EXPECT_NE(board.chip(c.at), dragon(c.facing)) << c.name;
            EXPECT_TRUE(progress(records).empty()) << c.name << ": a dragon that leaves is not caught";
            // The removal sends the board through another fall and the logic through a second run,
            // which adds two more waits to the log.
            EXPECT_EQ(runsIn(records), 2) << c.name << ": leaving keeps the turn going";
            break;
        }
        }
    }
}

// Four boards check how dragons affect each other. The scan goes by rising index, so whether a
// dragon has to wait depends on its direction: facing right, the one in front comes later in the
// scan; facing left, it comes earlier.
TEST(SpecialLogic, DragonsInALineAdvanceTogetherAndFacingDragonsStay)
{
    {
        // Three facing right with a plain chip in front: the front one first, then the paused ones
        // from the back of the list forward as room opens, half a second apart.
        Board board({{5, dragon(RIGHT, 4)}, {6, dragon(RIGHT, 5)}, {7, dragon(RIGHT, 6)}});
        const auto run = firstRun(board.endOfTurn());
        const auto swaps = only(run, "swapChips");
        EXPECT_EQ(argumentsOf(swaps),
                  (std::vector<Args>{{7, 8, 0.2, false}, {6, 7, 0.2, false}, {5, 6, 0.2, false}}));
        ASSERT_EQ(swaps.size(), 3u);
        // Each step moves the clock on by half a second, so three steps start at 0, 0.5 and 1.0.
        EXPECT_DOUBLE_EQ(swaps[0].delay, 0);
        EXPECT_DOUBLE_EQ(swaps[1].delay, 0.5);
        EXPECT_DOUBLE_EQ(swaps[2].delay, 1.0);
        // The filler of cell 8 has colour 16. The three swaps carry it from 8 to 7, to 6 and
        // finally to 5.
        EXPECT_EQ(board.chip(5), chipOf(8 + 8)) << "the chip from in front ends up behind the line";
        EXPECT_EQ(board.chip(6), dragon(RIGHT, 4));
        EXPECT_EQ(board.chip(7), dragon(RIGHT, 5));
        EXPECT_EQ(board.chip(8), dragon(RIGHT, 6));
    }
    {
        // Each blocks the other and neither can make room, so the paused dragons must be given up
        // without a swap.
        Board board({{6, dragon(RIGHT)}, {7, dragon(LEFT)}});
        EXPECT_TRUE(only(board.endOfTurn(), "swapChips").empty());
        EXPECT_EQ(board.chip(6), dragon(RIGHT));
        EXPECT_EQ(board.chip(7), dragon(LEFT));
    }
    {
        // Facing left, each steps into the cell the one before it left; none has to wait.
        Board board({{6, dragon(LEFT)}, {7, dragon(LEFT)}});
        EXPECT_EQ(argumentsOf(only(board.endOfTurn(), "swapChips")),
                  (std::vector<Args>{{6, 5, 0.2, false}, {7, 6, 0.2, false}}));
    }
    {
        // A dragon facing down is met again by the scan in its new cell and does not step twice.
        Board board({{1, dragon(DOWN)}});
        // A second step would appear as a further swap from 6 to 11.
        EXPECT_EQ(argumentsOf(only(board.endOfTurn(), "swapChips")), (std::vector<Args>{{1, 6, 0.2, false}}));
    }
}

// Waking and the column above decide together. A woken frog takes the nearest cell above that is
// no hole, if its chip can move. With no cell above but holes or the edge, the frog leaves even
// when asleep.
TEST(SpecialLogic, FrogClimbsWhenWokenAndLeavesWithNothingAbove)
{
    const uint32_t heavy = chipOf(0, kHeavyFrog);
    const uint32_t light = chipOf(0, kLightFrog);
    enum Outcome { Climbs, Stays, Leaves };
    struct Case {
        const char* name;
        int32_t at;
        uint32_t frog;
        std::vector<Put> around;
        Turn turn;
        Outcome outcome;
        int32_t to = -1; // the cell climbed into, or the exit it slides to
    };
    // Cells 11, 6 and 1 share column 1. From 11 a woken frog goes to 6, or to 1 when 6 is a hole.
    // A roped chip, a wall or another frog at 6 holds it back, while a dragon there can be swapped
    // with.
    const std::vector<Case> cases{
        {"woken", 11, heavy, {}, Turn{false, {11}}, Climbs, 6},
        {"woken light frog", 11, light, {}, Turn{false, {11}}, Climbs, 6},
        {"asleep", 11, heavy, {}, Turn{}, Stays},
        {"woken in a booster turn", 11, heavy, {}, Turn{true, {11}}, Climbs, 6},
        {"woken below a hole", 11, heavy, {{6, 0, kHole}}, Turn{false, {11}}, Climbs, 1},
        {"woken below a roped chip", 11, heavy, {{6, chipOf(20, 0, 0, 1)}}, Turn{false, {11}}, Stays},
        {"woken below a wall", 11, heavy, {{6, 0, kWall}}, Turn{false, {11}}, Stays},
        {"woken below another frog", 11, heavy, {{6, light}}, Turn{false, {11}}, Stays},
        // A booster turn, so that the dragon does not step first.
        {"woken below a dragon", 11, light, {{6, dragon(LEFT)}}, Turn{true, {11}}, Climbs, 6},
        {"woken below a frog exit", 11, light, {{6, chipOf(20), 1, kLightFrog}}, Turn{false, {11}}, Leaves, 6},
        {"woken in the top row", 1, heavy, {}, Turn{false, {1}}, Leaves, 1},
        {"asleep in the top row", 1, heavy, {}, Turn{}, Leaves, 1},
        {"asleep below holes only", 11, light, {{6, 0, kHole}, {1, 0, kHole}}, Turn{}, Leaves, 11},
        {"woken below holes only", 11, heavy, {{6, 0, kHole}, {1, 0, kHole}}, Turn{false, {11}}, Leaves, 11},
    };
    for (const Case& c : cases) {
        std::vector<Put> puts = c.around;
        puts.push_back({c.at, c.frog});
        const bool isHeavy = c.frog == heavy;
        // The goal type has to match the frog, and it also selects the target point of the flight.
        // A target of 5 keeps the goal open after one frog, so the message reads 1 of 5.
        Board board(puts, Json::array({goal(isHeavy ? 20 : 16, 5)}));
        const auto records = board.endOfTurn(c.turn);
        const auto run = firstRun(records);
        const auto swaps = argumentsOf(only(run, "swapChips"));
        switch (c.outcome) {
        case Climbs:
            EXPECT_EQ(swaps, (std::vector<Args>{{c.at, c.to, 0.2, false}})) << c.name;
            // A heavy frog that jumped a hole falls back through it once the board settles.
            if (c.to == c.at - Board::kWidth) {
                EXPECT_EQ(board.chip(c.to), c.frog) << c.name;
            }
            EXPECT_TRUE(only(run, "playSound").empty()) << c.name << ": frogs climb silently";
            break;
        case Stays:
            EXPECT_TRUE(swaps.empty()) << c.name;
            // A frog that does not act must still be in its cell when the whole turn is over.
            EXPECT_EQ(board.chip(c.at), c.frog) << c.name;
            break;
        case Leaves: {
            EXPECT_TRUE(swaps.empty()) << c.name;
            const auto slides = only(run, "showChipEffect");
            // In the cases that give the frog's own cell as the target, the collect flight starts
            // on the spot. An exit cell above needs a slide into it first.
            if (c.to == c.at) {
                EXPECT_TRUE(slides.empty()) << c.name << ": nowhere to slide to";
            } else {
                ASSERT_EQ(slides.size(), 1u) << c.name;
                // The slide carries the frog's chip word, because the frog is only drawn moving
                // there; it is not stored in the exit cell.
                EXPECT_EQ(slides[0].arguments, (Args{c.at, c.to, c.frog, 0})) << c.name;
                EXPECT_DOUBLE_EQ(slides[0].delay, 0) << c.name;
            }
            // The flight starts from the exit, where the slide ended, while the removal below
            // names the cell the frog was stored in.
            const Args flight = isHeavy ? Args{c.to, "heavy frog", 100, 200, 1, 0} : Args{c.to, "light frog", 300, 400, 1, 0};
            EXPECT_EQ(argumentsOf(only(run, "showCollectEffect")), (std::vector<Args>{flight})) << c.name;
            EXPECT_EQ(argumentsOf(only(run, "removeChip")), (std::vector<Args>{{c.at}})) << c.name;
            EXPECT_EQ(progress(run), (std::vector<std::vector<double>>{{isHeavy ? 20.0 : 16.0, 1, 5}}))
                << c.name << ": a frog that leaves counts for its goal";
            EXPECT_EQ(runsIn(records), 2) << c.name;
            break;
        }
        }
    }
}

// The frog wakes at 6, climbs to 1 and finds nothing above it there. Leaving needs no waking, so
// it goes at once instead of waiting for another turn.
TEST(SpecialLogic, FrogClimbingIntoTheTopRowLeavesInTheSameRun)
{
    const uint32_t frog = chipOf(0, kHeavyFrog);
    Board board({{6, frog}}, Json::array({goal(20, 1)}));
    const auto run = firstRun(board.endOfTurn(Turn{false, {6}}));
    // The full list of labels is compared, which fixes the order: the goal message comes after the
    // flight starts and before the chip is removed.
    EXPECT_EQ(test::labels(run), (std::vector<std::string>{"highlightChip", "swapChips", "showCollectEffect",
                                                          "DISPATCH_EVENT:goalsChange", "removeChip"}));
    // The flight starts at 1, the cell climbed into, not at 6 where the frog began the turn.
    EXPECT_EQ(only(run, "showCollectEffect")[0].arguments, (Args{1, "heavy frog", 100, 200, 1, 0}));
    EXPECT_DOUBLE_EQ(only(run, "showCollectEffect")[0].delay, 0.5) << "after its climb";
}

TEST(SpecialLogic, LaterRunOfAMoveOnlyMovesFrogsAndLetsChipsOut)
{
    // The nut leaving in the first run sends the turn through the logic a second time. The frog
    // woken again in the cell it climbed into does not climb twice, the dragon steps once, the bomb
    // counts once and the chocolate spreads once.
    Board board({{11, chipOf(0, kHeavyFrog)},
                 {9, chipOf(0, kNut), 1, kNut},
                 {12, dragon(RIGHT)},
                 {3, countdown(5, 3)},
                 {0, 0, kChocolate}});
    // Cell 6 is woken as well because the frog stands there when the second run begins. Without a
    // check per move it would go on from 6 to 1.
    const auto records = board.endOfTurn(Turn{false, {11, 6}});
    EXPECT_EQ(runsIn(records), 2);
    // Taken from all records, not just the first run, so a repeated climb or step would appear as
    // a third swap.
    EXPECT_EQ(argumentsOf(only(records, "swapChips")), (std::vector<Args>{{11, 6, 0.2, false}, {12, 13, 0.2, false}}));
    EXPECT_EQ(only(records, "updateChipCounter").size(), 1u);
    // From 3 to 2 is a single count; counting in both runs would leave 1.
    EXPECT_EQ(BM::getChipCounter(board.chip(3)), 2u);
    // The cell word travels as a number argument and is cast back before its type is read. Updates
    // that leave a cell of another type are not counted.
    const auto chocolate = std::count_if(records.begin(), records.end(), [](const CommandRecord& r) {
        return r.function == "updateCell" && BM::getCellType(static_cast<uint32_t>(r.arguments[1].as<double>())) == 4;
    });
    EXPECT_EQ(chocolate, 1);
    // realMoves has already moved on by the time the board is back in input, hence the difference
    // of one.
    EXPECT_EQ(board.c().specialLogicState()->currentMove(), board.c().statesResult().realMoves - 1)
        << "the turn the logic last ran: the one just ended";
}

// The exit sits at cell 12, in the middle of the board, so what counts is the exit word of the
// creature's own cell and not its row.
TEST(SpecialLogic, NutsAndSnakesLeaveOnlyByTheirOwnExits)
{
    struct Case {
        const char* name;
        uint32_t special;
        uint32_t exit;
        bool booster;
        bool leaves;
    };
    const std::vector<Case> cases{
        {"nut on a nut exit", kNut, kNut, false, true},
        {"nut on a nut exit in a booster turn", kNut, kNut, true, true},
        {"snake on a snake exit", kSnake, kSnake, false, true},
        {"nut on a snake exit", kNut, kSnake, false, false},
        {"snake on a nut exit", kSnake, kNut, false, false},
        {"nut without an exit", kNut, 0, false, false},
    };
    for (const Case& c : cases) {
        // Nuts count for goal type 8 and snakes for type 6. With the matching goal open, the
        // progress check also shows that the right counter moved.
        const int goalType = c.special == kNut ? 8 : 6;
        Board board({{12, chipOf(0, c.special), 1, c.exit}}, Json::array({goal(goalType, 3)}));
        const auto records = board.endOfTurn(Turn{c.booster});
        const auto run = firstRun(records);
        if (!c.leaves) {
            EXPECT_TRUE(only(run, "removeChip").empty()) << c.name;
            EXPECT_EQ(board.chip(12), chipOf(0, c.special)) << c.name;
            EXPECT_EQ(runsIn(records), 1) << c.name;
            // The remaining checks describe a creature that left, so they do not apply to this
            // case.
            continue;
        }
        EXPECT_EQ(argumentsOf(only(run, "removeChip")), (std::vector<Args>{{12}})) << c.name;
        EXPECT_EQ(progress(run), (std::vector<std::vector<double>>{{static_cast<double>(goalType), 1, 3}})) << c.name;
        const auto sounds = argumentsOf(only(run, "playSound"));
        if (c.special == kNut) {
            EXPECT_EQ(sounds, (std::vector<Args>{{"nut_fall", 1, 1, false}, {"nut_end", 1, 1, false}}))
                << c.name << ": the fall, then the collect flight's own";
        } else {
            EXPECT_TRUE(sounds.empty()) << c.name;
        }
        EXPECT_EQ(runsIn(records), 2) << c.name << ": leaving keeps the turn going";
    }
}

// One board is carried through four turns: the first clears the fresh mark, the next two take the
// counter from 3 to 2 and to 1, and the fourth brings it to 0 and removes the bomb.
TEST(SpecialLogic, CountdownBombLosesItsFreshMarkThenCountsDownAndExpires)
{
    // Coloured by a match with 3 moves to go.
    Board board({{2, countdown(5, 3, 2)}}, Json::array({goal(9, 1)}));
    auto records = board.endOfTurn();
    // Only the additional value changes, from 2 to 0. The counter is still 3, and the change is
    // sent as a chip update, not as a counter update.
    EXPECT_EQ(argumentsOf(only(records, "updateChip")), (std::vector<Args>{{2, countdown(5, 3)}}));
    EXPECT_TRUE(only(records, "updateChipCounter").empty()) << "a fresh bomb skips one count";

    for (uint32_t counter : {2u, 1u}) {
        records = board.endOfTurn();
        const auto counts = only(records, "updateChipCounter");
        ASSERT_EQ(counts.size(), 1u) << counter;
        EXPECT_EQ(counts[0].arguments, (Args{2, countdown(5, counter)})) << counter;
        // The count is delayed by 0.2 although nothing else acts in this turn, so it is an offset
        // from the clock and not a wait for another creature.
        EXPECT_DOUBLE_EQ(counts[0].delay, 0.2) << counter;
        EXPECT_TRUE(only(records, "removeChip").empty()) << counter;
    }

    records = board.endOfTurn();
    EXPECT_EQ(argumentsOf(only(records, "updateChipCounter")), (std::vector<Args>{{2, countdown(5, 0)}}));
    // The name ends in the bomb's colour, and the flight goes to the moves point. The trailing
    // "Out" is an argument the dragon and frog flights do not have.
    EXPECT_EQ(argumentsOf(only(records, "showCollectEffect")), (std::vector<Args>{{2, "bomb5", 30, 40, 1, 0, "Out"}}));
    EXPECT_EQ(argumentsOf(only(records, "removeChip")), (std::vector<Args>{{2}}));
    // Cell 2 is in the top row and the board has no generators, so nothing refills it.
    EXPECT_EQ(board.chip(2), 0u);
    EXPECT_TRUE(progress(records).empty()) << "an expired bomb does not count for its goal";
    EXPECT_EQ(runsIn(records), 1) << "nor does it keep the turn going";
}

TEST(SpecialLogic, CountdownBombsThatDoNotCount)
{
    struct Case {
        const char* name;
        uint32_t bomb;
        bool booster;
        bool expires;
    };
    // The first three bombs must keep their chip word unchanged, the colourless one at 1 included,
    // which would expire if it counted.
    const std::vector<Case> cases{
        {"colourless", countdown(0, 2), false, false},
        {"colourless at 1", countdown(0, 1), false, false},
        {"in a booster turn", countdown(5, 2), true, false},
        // Its counter would go below 0, out of its 5-bit field: it expires as one at 1 does.
        {"already at 0", countdown(5, 0), false, true},
    };
    for (const Case& c : cases) {
        Board board({{2, c.bomb}});
        const auto records = board.endOfTurn(Turn{c.booster});
        if (!c.expires) {
            EXPECT_TRUE(only(records, "updateChipCounter").empty()) << c.name;
            EXPECT_EQ(board.chip(2), c.bomb) << c.name;
            continue;
        }
        // The counter is sent as 0 and not as a value below it, followed by the same removal as
        // for a bomb that counted down from 1.
        EXPECT_EQ(argumentsOf(only(records, "updateChipCounter")), (std::vector<Args>{{2, countdown(5, 0)}})) << c.name;
        EXPECT_EQ(argumentsOf(only(records, "removeChip")), (std::vector<Args>{{2}})) << c.name;
        EXPECT_EQ(board.chip(2), 0u) << c.name;
    }
}

TEST(SpecialLogic, ExpiredCountdownBombLeavesItsGoalOpenAndTheLevelPlaysOn)
{
    // The swap 17 <-> 18 matches 1 1 1 in the bottom row; column 4 keeps a possible move after it.
    // The bomb at 3 expires at the end of that move. Only the moves left decide whether the level
    // ends; the bomb's goal stays open either way.
    const std::vector<Put> puts{{3, countdown(5, 1)}, {4, chipOf(6)}, {9, chipOf(6)}, {14, chipOf(3)}, {19, chipOf(6)}};
    // The match uses up the bottom row's possible move. Column 4 holds 6, 6, 3, 6 from top to
    // bottom, so exchanging 14 and 19 still makes three in a line and no shuffle steps in.
    for (int moves : {1, 2}) {
        Board board(puts, Json::array({goal(9, 1)}), moves);
        // A real swap through the host is needed here, because entering the state directly would
        // not charge a move.
        board.p.host->move(17, 18);
        const auto records = board.p.newRecords();
        // The matched chips are removed first and the bomb at the end of the turn, so its removal
        // is the last one.
        EXPECT_EQ(argumentsOf(only(records, "removeChip")).back(), (Args{3})) << moves;
        EXPECT_EQ(board.c().gameConfig().movies(), moves - 1);
        const auto labels = test::labels(records);
        const bool ended = std::find(labels.begin(), labels.end(), "DISPATCH_EVENT:endGame") != labels.end();
        EXPECT_TRUE(std::none_of(records.begin(), records.end(), [](const CommandRecord& r) {
            return test::label(r) == "DISPATCH_EVENT:goalsChange" &&
                   r.arguments[2].as<CommandArgument::Object>()["type"] == 9;
        })) << moves;
        if (moves == 1) {
            ASSERT_TRUE(ended);
            // The level ends as lost for want of moves; the expired bomb is not given as the
            // reason.
            EXPECT_EQ(only(records, "DISPATCH_EVENT").back().arguments, (Args{"endGame", false, "noMoves"}));
        } else {
            EXPECT_FALSE(ended);
            EXPECT_EQ(board.c().state(), board.c().inputState());
        }
    }
}

// Chocolate at 0 can reach only 1 and 5. With a wall at 5, whatever stands at 1 decides alone
// whether anything spreads.
TEST(SpecialLogic, ChocolateSpreadsOnlyOntoFreeColouredChips)
{
    // The chocolate in the corner has two neighbours on the board; the wall below keeps one.
    struct Case {
        const char* name;
        Put right;
        bool spreads;
        Json goals = Json::array();
    };
    // Most blocked specials carry colour 20 like the plain chip that is accepted, so it is their
    // special type that stops the chocolate and not a lack of colour.
    const std::vector<Case> cases{
        {"a plain chip", {1, chipOf(20)}, true},
        {"a coloured bomb", {1, chipOf(20, 2)}, true},
        {"a colour bomb", {1, chipOf(31, 31)}, true},
        {"water", {1, chipOf(20), BM::setCellHasWater(1, true)}, false},
        {"glass", {1, chipOf(20), BM::setCellGlassCounter(1, 1)}, false},
        {"a wall", {1, 0, kWall}, false},
        {"a roped chip", {1, chipOf(20, 0, 0, 1)}, false},
        {"an empty cell", {1, kNoChip}, false},
        {"a chip an open goal counts", {1, chipOf(2)}, false, Json::array({goal(1, 5, 2)})},
        {"a coloured countdown bomb", {1, countdown(20, 3)}, false},
        {"a heavy frog", {1, chipOf(20, kHeavyFrog)}, false},
        {"a light frog", {1, chipOf(20, kLightFrog)}, false},
        {"a bouquet", {1, chipOf(20, 21)}, false},
        {"a box", {1, chipOf(20, 22)}, false},
        {"a watered bed", {1, chipOf(20, 25, 0, 0, 0, 3)}, false},
        {"a nut", {1, chipOf(20, kNut)}, false},
        {"a snake", {1, chipOf(20, kSnake)}, false},
        {"a dragon", {1, chipOf(20, kDragon)}, false},
    };
    for (const Case& c : cases) {
        Board board({{0, 0, kChocolate}, {5, 0, kWall}, c.right}, c.goals);
        const auto run = firstRun(board.endOfTurn());
        if (!c.spreads) {
            // Types are compared rather than whole words, which lets one line cover simple cells
            // and the wall.
            EXPECT_EQ(BM::getCellType(board.cell(1)), BM::getCellType(c.right.cell)) << c.name;
            EXPECT_TRUE(only(run, "updateCell").empty()) << c.name;
            EXPECT_EQ(board.c().chokolate, (List{0})) << c.name;
            continue;
        }
        EXPECT_EQ(argumentsOf(only(run, "removeChip")), (std::vector<Args>{{1}})) << c.name;
        const auto cells = only(run, "updateCell");
        ASSERT_EQ(cells.size(), 1u) << c.name;
        // The chip is removed first and the cell turns into chocolate 0.2 later.
        EXPECT_EQ(cells[0].arguments, (Args{1, kChocolate})) << c.name;
        EXPECT_DOUBLE_EQ(cells[0].delay, 0.2) << c.name;
        EXPECT_EQ(board.chip(1), 0u) << c.name;
        EXPECT_EQ(board.c().chokolate, (List{0, 1})) << c.name;
        // The number sent is the length of the chocolate list, here 2 after one spread from a
        // single cell. A target of -1 stands for having no such goal.
        EXPECT_EQ(progress(run), (std::vector<std::vector<double>>{{7, 2, -1}}))
            << c.name << ": sent even without a chocolate goal";
    }
}

// From 7 the order of trying is 6, 8, 2, 12. Each case walls up one more of them, so the expected
// cell moves one place along the order until none is left.
TEST(SpecialLogic, ChocolateTriesNeighboursLeftRightUpDown)
{
    struct Case {
        std::vector<Put> walls;
        int32_t into;
    };
    const std::vector<Case> cases{
        {{}, 6},
        {{{6, 0, kWall}}, 8},
        {{{6, 0, kWall}, {8, 0, kWall}}, 2},
        {{{6, 0, kWall}, {8, 0, kWall}, {2, 0, kWall}}, 12},
        {{{6, 0, kWall}, {8, 0, kWall}, {2, 0, kWall}, {12, 0, kWall}}, -1},
    };
    for (const Case& c : cases) {
        std::vector<Put> puts = c.walls;
        puts.push_back({7, 0, kChocolate});
        Board board(puts);
        board.endOfTurn();
        List expected{7};
        // With -1 nothing spreads and the list must still hold just the source.
        if (c.into >= 0) {
            expected.push_back(c.into);
            EXPECT_EQ(BM::getCellType(board.cell(c.into)), kChocolate) << c.into;
        }
        EXPECT_EQ(board.c().chokolate, expected) << c.into;
    }
}

TEST(SpecialLogic, ChocolateStaysWhenDestroyedThisMoveOrInABoosterTurn)
{
    // The two reasons are tested apart: chocolate destroyed in an ordinary turn, then a booster
    // turn in which none was. The printed flag tells which one failed.
    for (const Turn& turn : {Turn{false, {}, true}, Turn{true}}) {
        Board board({{7, 0, kChocolate}});
        const auto records = board.endOfTurn(turn);
        EXPECT_TRUE(only(records, "updateCell").empty()) << turn.booster;
        EXPECT_EQ(board.c().chokolate, (List{7})) << turn.booster;
    }
}

TEST(SpecialLogic, GeneratorsSpreadBeforeChocolateCells)
{
    {
        Board board({{0, 0, kChocolateGenerator}, {13, 0, kChocolate}});
        board.endOfTurn();
        // New chocolate is appended, so 13 comes first although 1 has the lower index. The
        // generator at 0 is not in the list.
        EXPECT_EQ(board.c().chokolate, (List{13, 1})) << "the generator's left is off the board, its right is free";
    }
    {
        // A generator walled in: the chocolate cell spreads instead.
        Board board({{0, 0, kChocolateGenerator}, {1, 0, kWall}, {5, 0, kWall}, {13, 0, kChocolate}});
        board.endOfTurn();
        EXPECT_EQ(board.c().chokolate, (List{13, 12}));
    }
    {
        // Several sources: one of them, drawn at random, spreads one cell; the list counts the board.
        Board board({{0, 0, kChocolate}, {9, 0, kChocolate}, {12, 0, kChocolate}});
        const auto records = board.endOfTurn();
        // The source is random, so only totals can be checked: three cells before and four after,
        // whichever one spread.
        ASSERT_EQ(board.c().chokolate.size(), 4u);
        int32_t onBoard = 0;
        // Counts the cells themselves, to show that the list and the board agree after the spread.
        for (int32_t i = 0; i < Board::kArea; ++i) {
            onBoard += BM::getCellType(board.cell(i)) == kChocolate ? 1 : 0;
        }
        EXPECT_EQ(onBoard, 4);
        EXPECT_EQ(progress(records), (std::vector<std::vector<double>>{{7, 4, -1}}));
    }
}

TEST(SpecialLogic, NewChocolateKeepsGeneratorExitAndPlatformButNotFluff)
{
    Board board({{0, 0, kChocolate}, {5, 0, kWall}});
    // The word combines a generator, a nut exit, a platform flag and fluff, so a single comparison
    // afterwards shows which parts survive the change of type.
    const uint32_t before = BM::setCellHasFluff(BM::getCellByComponents(1, true, 0, false, 0, kNut, true), true);
    // Written into the live board after the level has opened. The fluff count is read after this
    // line, so the comparison below measures only what the spread changes.
    board.c().cells()[1] = before;
    const int32_t fluff = board.c().fluffCount;
    board.endOfTurn();
    EXPECT_EQ(board.cell(1), BM::getCellByComponents(kChocolate, true, 0, false, 0, kNut, true));
    EXPECT_EQ(board.c().fluffCount, fluff + 1) << "the cell can be covered again";
}

TEST(SpecialLogic, EverythingActsInOneTurnOneStepAfterAnother)
{
    // A dragon steps at 0, the frog climbs half a second later; the nut, the bomb and the
    // chocolate then act at the clock the steps reached.
    Board board({{6, dragon(RIGHT)},
                 {13, chipOf(0, kLightFrog)},
                 {14, chipOf(0, kNut), 1, kNut},
                 {4, countdown(5, 4)},
                 {10, 0, kChocolate},
                 {5, 0, kWall}},
                Json::array({goal(8, 1), goal(16, 1), goal(4, 1)}));
    // The frog at 13 climbs to 8, away from the dragon's path from 6 to 7, so both can act in the
    // same run.
    const auto run = firstRun(board.endOfTurn(Turn{false, {13}}));
    const auto swaps = only(run, "swapChips");
    ASSERT_EQ(swaps.size(), 2u);
    EXPECT_EQ(swaps[0].arguments, (Args{6, 7, 0.2, false}));
    EXPECT_DOUBLE_EQ(swaps[0].delay, 0);
    EXPECT_EQ(swaps[1].arguments, (Args{13, 8, 0.2, false}));
    EXPECT_DOUBLE_EQ(swaps[1].delay, 0.5);
    const auto sounds = only(run, "playSound");
    // The first sound belongs to the dragon's step, so the nut's fall is the second.
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds[1].arguments, (Args{"nut_fall", 1, 1, false}));
    // Two steps of half a second bring the clock to 1.0. The nut acts at that moment, and the bomb
    // and the chocolate 0.2 later, at 1.2.
    EXPECT_DOUBLE_EQ(sounds[1].delay, 1.0);
    const auto count = only(run, "updateChipCounter");
    ASSERT_EQ(count.size(), 1u);
    EXPECT_DOUBLE_EQ(count[0].delay, 1.2);
    const auto chocolate = only(run, "updateCell");
    ASSERT_EQ(chocolate.size(), 1u);
    // Chocolate at 10 has no left neighbour because it is in the first column, so it tries its
    // right one, 11, and takes it.
    EXPECT_EQ(chocolate[0].arguments, (Args{11, kChocolate}));
    EXPECT_DOUBLE_EQ(chocolate[0].delay, 1.2);
    EXPECT_EQ(progress(run), (std::vector<std::vector<double>>{{8, 1, 1}, {7, 2, -1}}))
        << "the nut counts, the chocolate list grows, the dragon that stepped is no catch";
}

} // namespace
} // namespace wsp
