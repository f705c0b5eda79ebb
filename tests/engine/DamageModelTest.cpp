// One hit at a time on single cells: the layer order of removeChip and the records of each change.
#include "EngineTestSupport.h"

#include "board/BitwiseMasks.h"
#include "board/BoardDataError.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace wsp {
namespace {

using Json = nlohmann::json;
using Labels = std::vector<std::string>;
using BM = BitwiseMasks;

// On the 4 by 4 board index 5 is 1 * 4 + 1, a cell with neighbours on all four sides.
constexpr int kCell = 5;

// Function name with the argument that tells records of one function apart.
std::string summary(const CommandRecord& r)
{
    // Gives an empty string for an argument that is missing or no string, so a record of
    // unexpected shape shows up as a failed comparison and not as an exception.
    auto text = [&](std::size_t i) {
        return i < r.arguments.size() && r.arguments[i].is<std::string>() ? r.arguments[i].as<std::string>()
                                                                            : std::string();
    };
    if (r.function == "playSound") {
        std::string sound = text(0);
        // rfind() with position 0 can match only at the start, which makes it a test for the
        // prefix.
        if (sound.rfind("shadow_enemy_", 0) == 0) {
            sound = "shadow_enemy"; // one of two, drawn at random
        }
        return "playSound:" + sound;
    }
    if (r.function == "showCollectEffect" || r.function == "showEffect" || r.function == "showParticleEffect") {
        // The collect effect has the cell as argument 0 and its name as argument 1; the other two
        // effects begin with the name.
        return r.function + ":" + text(r.function == "showCollectEffect" ? 1 : 0);
    }
    if (r.function == "DISPATCH_EVENT") {
        return "event:" + text(0);
    }
    // The third argument is the optional animation. An update without one falls through to the
    // bare function name.
    if (r.function == "updateChip" && r.arguments.size() == 3) {
        return "updateChip:" + text(2);
    }
    return r.function;
}

// A started 4 by 4 game with the given goals, ready for single hits. The goals must be in the
// level before start(), and the records of the start are fetched once and dropped, so that hit()
// returns only what the hit itself wrote.
struct Board {
    explicit Board(Json goals)
    {
        Json level = test::plainLevel(4, 4);
        level["goals"] = std::move(goals);
        p.start(level);
        p.host->updateState();
        p.newRecords();
    }
    ThreadedGameFieldLogicController& c() { return *p.host->controller(); }
    // Calls removeChip() directly, without a move or a match, and returns the summaries of its
    // records in the order written. The board keeps its state, so the next hit meets what this one
    // left.
    Labels hit(bool ignoreCandDestroy = false)
    {
        c().removeChip(kCell, true, 0.5, true, ignoreCandDestroy);
        Labels out;
        for (const auto& r : p.newRecords()) {
            out.push_back(summary(r));
        }
        return out;
    }
    test::Presentation p;
};

// Builds a cell word from the parts the cases need and leaves the others at zero or false; the
// glass layers are set on the finished word.
uint32_t cellOf(uint32_t type, int32_t blocks, uint32_t glass = 0, bool goal = false)
{
    return BM::setCellGlassCounter(BM::getCellByComponents(type, false, blocks, goal, 0, 0, false), glass);
}

uint32_t chipOf(uint32_t colour, uint32_t special = 0, uint32_t ropes = 0, uint32_t counter = 0)
{
    return BM::getChipFromComponents(colour, special, 0, ropes, counter, false, 0);
}

// Each case puts a cell word and a chip word on a new board, strikes it once for each inner list
// in hits, and then compares both words. The order within a list matters as well as its contents,
// since the records are played in the order they are written.
TEST(DamageModel, EachHitMeetsTheLayersInOrder)
{
    struct Case {
        const char* name;
        Json goals;
        uint32_t cell;
        uint32_t chip;
        bool ignoreCandDestroy;
        // One list per hit. {{}} is a single hit that writes nothing, whereas an empty outer list
        // would strike no hit at all.
        std::vector<Labels> hits;
        uint32_t cellAfter;
        uint32_t chipAfter;
    };
    const Json none = Json::array();
    // In the rope case the chip has two ropes and the cell two blocks, and each hit takes one of
    // both, hence updateChip together with updateCell. Only the third hit reaches the chip. Glass
    // does not shield a chip in this way: one hit breaks it and removes the chip. A goal counts a
    // chip only if the colour fits, as val2 4 does for chipOf(4), which gives the effect color4.
    const std::vector<Case> cases{
        {"a wall of three layers breaks at the third, counted then",
         {{{"type", 10}, {"val1", 1}}},
         cellOf(2, 3),
         0,
         false,
         {{"playSound:wall_crumble_metal", "updateCell"},
          {"playSound:wall_crumble_metal", "updateCell"},
          {"event:goalsChange", "playSound:wall_crumble_stone", "showCollectEffect:wall", "updateCell"}},
         1,
         0},
        {"two ropes take two hits, the third removes the chip",
         none,
         cellOf(1, 2),
         chipOf(2, 0, 2),
         false,
         {{"playSound:shadow_enemy", "updateChip:Rope_Out_2", "updateCell"},
          {"playSound:shadow_enemy", "updateChip:Rope_Out_1", "updateCell"},
          {"showParticleEffect:simplePuff", "removeChip"}},
         1,
         0},
        {"grass with a flower counts it at the first of its two layers",
         {{{"type", 2}, {"val1", 1}}},
         cellOf(3, 2, 0, true),
         0,
         false,
         {{"event:goalsChange", "showCollectEffect:grass_flower", "updateCell"}, {"updateCell"}},
         1,
         0},
        {"glass breaks and the chip under it goes with the same hit",
         {{{"type", 11}, {"val1", 1}}},
         cellOf(1, 0, 1),
         chipOf(3),
         false,
         {{"playSound:glass_break", "showCollectEffect:glass", "event:goalsChange", "updateCell",
           "showParticleEffect:simplePuff", "removeChip"}},
         1,
         0},
        {"an empty cell loses only its glass", none, cellOf(1, 0, 2), 0, false,
         {{"playSound:glass_break", "updateCell"}}, cellOf(1, 0, 1), 0},
        {"a two-stage chip loses a stage, then goes",
         none,
         1,
         chipOf(0, 20, 0, 2),
         false,
         {{"playSound:wall_crumble_metal", "updateChip:2_to_1"},
          {"showEffect:2stages", "playSound:wall_crumble_stone", "removeChip"}},
         1,
         0},
        {"a colour bomb not set off stays", none, 1, chipOf(31, 31), false, {{}}, 1, chipOf(31, 31)},
        {"a forced hit takes the colour bomb out", none, 1, chipOf(31, 31), true, {{"removeChip"}}, 1, 0},
        {"chocolate is cleared and reported", none, cellOf(4, 0), 0, false,
         {{"event:goalsChange", "showEffect:dMAN", "updateCell"}}, 1, 0},
        {"a chocolate generator takes no hit", none, cellOf(5, 0), 0, false, {{}}, cellOf(5, 0), 0},
        {"a chip serving a colour goal flies to its counter",
         {{{"type", 1}, {"val1", 5}, {"val2", 4}}},
         1,
         chipOf(4),
         false,
         {{"showParticleEffect:simplePuff", "event:goalsChange", "playSound:match_fly", "showCollectEffect:color4",
           "removeChip"}},
         1,
         0},
        {"with the fluff goal a removal covers a clean cell",
         {{{"type", 21}, {"val1", 0}}},
         1,
         chipOf(2),
         false,
         {{"showParticleEffect:simplePuff", "event:goalsChange", "updateCell", "removeChip"}},
         BM::setCellHasFluff(1, true),
         0},
        {"a cell whose glass this hit broke is not covered",
         {{{"type", 21}, {"val1", 0}}},
         cellOf(1, 0, 1),
         chipOf(2),
         false,
         {{"playSound:glass_break", "updateCell", "showParticleEffect:simplePuff", "removeChip"}},
         1,
         0},
    };
    for (const Case& c : cases) {
        Board board(c.goals);
        // The words are written straight into the board, past the mutators, so setting up a case
        // adds no records.
        board.c().cells()[kCell] = c.cell;
        board.c().chips()[kCell] = c.chip;
        for (std::size_t i = 0; i < c.hits.size(); ++i) {
            EXPECT_EQ(board.hit(c.ignoreCandDestroy), c.hits[i]) << c.name << ", hit " << i + 1;
        }
        EXPECT_EQ(board.c().cells()[kCell], c.cellAfter) << c.name;
        EXPECT_EQ(board.c().chips()[kCell], c.chipAfter) << c.name;
    }
}

// fluffCount goes down when a cell is covered and up again when it is uncovered, so it stands for
// the cells still to be covered.
TEST(DamageModel, FluffCountFollowsCoveringAndUncovering)
{
    Board board(Json::array({{{"type", 21}, {"val1", 0}}}));
    ThreadedGameFieldLogicController& c = board.c();
    const int32_t before = c.fluffCount;
    // A direct write does not touch the count. Both words are set by hand, so that the hit is the
    // only change to be counted.
    c.cells()[kCell] = 1;
    c.chips()[kCell] = chipOf(2);
    board.hit();
    EXPECT_EQ(c.fluffCount, before - 1);
    // The plain word 1 replaces the covered one, and updateCell() must correct the count from that
    // difference.
    c.updateCell(kCell, 1, 0);
    EXPECT_EQ(c.fluffCount, before) << "uncovering gives the cell back";
}

// The board words and the records have to change together: a change without a record would leave
// the presentation behind, and a record without a change would run ahead of the board.
TEST(DamageModel, MutatorsWriteExactlyTheirRecords)
{
    Board board(Json::array());
    ThreadedGameFieldLogicController& c = board.c();
    auto records = [&] { return board.p.newRecords(); };

    c.chips()[0] = 3;
    c.addChip(0, 4, 0.1);
    EXPECT_TRUE(records().empty()) << "an occupied cell takes no chip";
    EXPECT_EQ(c.chips()[0], 3u);

    c.replaceChip(0, 4, 0.1, true);
    // A replacement is written as a removal followed by an addition, in that order, because
    // addChip() does nothing on a cell that still holds a chip.
    auto written = records();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].arguments, (std::vector<CommandArgument>{0}));
    EXPECT_EQ(written[1].arguments, (std::vector<CommandArgument>{0, 4, 0, true}));

    c.replaceChip(0, 0, 0.1);
    EXPECT_EQ(test::labels(records()), Labels{"removeChip"}) << "nothing added for an empty word";

    // Clears all 16 cells, so that the checks below see only chips placed here.
    c.chips() = std::vector<uint32_t>(16, 0);
    c.chips()[1] = 7;
    // The chip goes from the first cell of the path to the last; cell 5 is only passed on the way.
    c.moveChipThrowPath({1, 5, 9}, 0.3);
    EXPECT_EQ(c.chips()[9], 7u);
    EXPECT_EQ(c.chips()[1], 0u);

    // Pairs are applied from the last to the first.
    c.chips()[0] = 1;
    c.chips()[2] = 2;
    c.chips()[3] = 3;
    std::vector<int32_t> from{0, 2};
    std::vector<int32_t> to{2, 3};
    // The pairs are 0 with 2 and 2 with 3. Swapping 2 and 3 first gives 1, 3, 2 in cells 0, 2 and
    // 3, and swapping 0 and 2 then gives 3, 1, 2. In the other order the result would be 2, 3, 1.
    c.shuffleBoard(from, to, 0.2);
    EXPECT_EQ((std::vector<uint32_t>{c.chips()[0], c.chips()[2], c.chips()[3]}), (std::vector<uint32_t>{3, 1, 2}));
    // The lists are taken by reference and emptied, so a caller that still needs the pairs must
    // keep a copy.
    EXPECT_TRUE(from.empty() && to.empty());

    // Valid cells are 0 to 15. One past the end and -1 both throw and do not reach neighbouring
    // memory.
    EXPECT_THROW(c.updateChip(16, 1, 0), std::out_of_range);
    EXPECT_THROW(c.removeChip(-1, true, 0), std::out_of_range);
}

TEST(DamageModel, PlatformsExchangingCellsParkTheirWords)
{
    Board board(Json::array());
    ThreadedGameFieldLogicController& c = board.c();
    // Parked words belong to one step, so each step begins with a reset for the 16 cells.
    c.statesResult().fullReset(16);
    c.cells()[0] = 11;
    c.cells()[1] = 22;
    c.chips()[0] = 1;
    c.chips()[1] = 2;
    // This move overwrites cell 1 while its own platform has still to leave. The words 22 and 2
    // are kept aside until the second move takes them to cell 0; read from the board at that
    // point, they would be 11 and 1 again.
    c.movePlatform(0, 1, 0);
    c.movePlatform(1, 0, 0);
    EXPECT_EQ((std::vector<uint32_t>{c.cells()[0], c.cells()[1]}), (std::vector<uint32_t>{22, 11}));
    EXPECT_EQ((std::vector<uint32_t>{c.chips()[0], c.chips()[1]}), (std::vector<uint32_t>{2, 1}));

    // Two platforms onto one cell in one step cannot both park there.
    c.statesResult().fullReset(16);
    c.cells()[4] = 1;
    c.cells()[8] = 1;
    c.cells()[12] = 1;
    // Cell 8 has its word parked by this move, so a second arrival there finds the place taken and
    // is refused, as one of the words would be lost.
    c.movePlatform(4, 8, 0);
    EXPECT_THROW(c.movePlatform(12, 8, 0), BoardDataError);
}

} // namespace
} // namespace wsp
