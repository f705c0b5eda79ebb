/*
 * Checks how collected chips, cleared cells and freed runes advance a level's goals, and which
 * messages the goal, move, point and star counters write. Most tests start a tiny level, write
 * cell and chip words straight into the controller, call the goals controller and compare its
 * return value with the command log. Reading the log moves a shared read position, so a check sees
 * only what was written since the last read, and setup records must be read off first. Dry runs
 * come before real ones, to show that they leave the counters alone.
 */
#include "EngineTestSupport.h"

#include "board/BitwiseMasks.h"
#include "engine/GoalsCollectionData.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace wsp {
namespace {

using BM = BitwiseMasks;
using Json = nlohmann::json;
using List = std::vector<int32_t>;

// The third argument is the rope count and the last the additional component, which marks a
// coloured candy gem with 1 and a watered bed with 3.
uint32_t chip(uint32_t colour, uint32_t special = 0, uint32_t ropes = 0, bool goal = false, uint32_t additional = 0)
{
    return BM::getChipFromComponents(colour, special, 0, ropes, 0, goal, additional);
}
// A cell of type 2 with the given number of layers; its colour goes into the bits from 27 up, and
// 0 leaves the wall uncoloured.
uint32_t wall(int32_t layers, uint32_t colour = 0) { return BM::setCellBlockCount(2, layers) | (colour << 27); }
uint32_t glass(uint32_t layers) { return BM::setCellGlassCounter(1, layers); }
const uint32_t kGoalCell = BM::setIsCellGoal(1, true);
const uint32_t kWater = BM::setCellHasWater(1, true);

// val1 is the target. val2 matters for type 1, where it names the colour: goal(1, 2, 4) asks for
// two chips of colour 4.
Json goal(int type, int val1 = 5, int val2 = 0) { return {{"type", type}, {"val1", val1}, {"val2", val2}}; }

// A started 3 x 3 level with the given goals, resting in input, its log read so far.
struct Level {
    explicit Level(Json goals)
    {
        Json level = test::plainLevel(3, 3);
        // A chequerboard of colours 1 and 2, so no two side neighbours are equal and the start has
        // no match.
        level["chips"] = std::vector<uint32_t>{1, 2, 1, 2, 1, 2, 1, 2, 1};
        level["goals"] = std::move(goals);
        p.start(level);
        p.newRecords();
    }
    ThreadedGameFieldLogicController& c() { return *p.host->controller(); }
    IGoalsController& goals() { return c().goalsController(); }
    // Overwrites one cell and its chip behind the engine's back: no record is written and no goal
    // counter is adjusted.
    void put(int32_t index, uint32_t cell, uint32_t chipWord)
    {
        c().cells()[static_cast<std::size_t>(index)] = cell;
        c().chips()[static_cast<std::size_t>(index)] = chipWord;
    }
    // The goal messages written since the last call: (type, num, target) of each.
    std::vector<std::vector<double>> progress()
    {
        // Reading takes every new record, so records other than goal messages are dropped here and
        // cannot be examined afterwards.
        std::vector<std::vector<double>> out;
        for (const auto& r : p.newRecords()) {
            if (test::label(r) == "DISPATCH_EVENT:goalsChange") {
                const auto& data = r.arguments[2].as<CommandArgument::Object>();
                out.push_back({data["type"].get<double>(), data["num"].get<double>(), data["target"].get<double>()});
            }
        }
        return out;
    }
    test::Presentation p;
};

// collectChip returns the types of the goals a chip serves. Passing false as the third argument
// asks for that answer without counting or writing.
TEST(Goals, CollectChipReportsTheGoalsItServesInOrder)
{
    struct Case {
        const char* name;
        uint32_t word;
        List served;
        std::vector<std::vector<double>> messages;
    };
    // One chip can serve two goals: colour 4 with additional component 1 counts for the colour
    // goal and then for candy. A dragon of colour 2 serves only type 4, as there is no goal for
    // colour 2.
    const std::vector<Case> cases{
        {"plain chip of the goal colour", chip(4), {1}, {{1, 1, 2}}},
        {"coloured candy gem serves colour then candy", chip(4, 0, 0, false, 1), {1, 3}, {{1, 1, 2}, {3, 1, 1}}},
        {"colour bomb's colour 31 serves nothing", chip(31, 31), {}, {}},
        {"dragon", chip(2, 29), {4}, {{4, 1, 3}}},
        {"goal chip", chip(5, 0, 0, true), {12}, {{12, 1, 1}}},
        {"colour without a goal", chip(2), {}, {}},
    };
    for (const Case& c : cases) {
        Level level(Json::array({goal(1, 2, 4), goal(3, 1), goal(12, 1), goal(4, 3)}));
        EXPECT_EQ(level.goals().collectChip(c.word, 0, false), c.served) << c.name << ", dry run";
        EXPECT_TRUE(level.progress().empty()) << c.name << ": a dry run writes nothing";
        // The real run must name the same goals as the dry run, and its messages report a count of
        // 1, which they could not if the dry run had counted too.
        EXPECT_EQ(level.goals().collectChip(c.word, 0.4), c.served) << c.name;
        EXPECT_EQ(level.progress(), c.messages) << c.name;
    }
}

TEST(Goals, CollectedCountsReachTheirTargets)
{
    // By index: two chips of colour 4, one candy, colour 2 with target 0, and a type 2 goal with
    // target 0.
    Level level(Json::array({goal(1, 2, 4), goal(3, 1), goal(1, 0, 2), goal(2, 0)}));
    const auto& goals = level.c().goals().goals();
    IGoalsController& g = level.goals();
    EXPECT_FALSE(g.isGoalReached(goals[2])) << "colour goal with target 0 waits for its first chip";
    EXPECT_TRUE(g.isGoalReached(goals[3])) << "a plain counter with target 0 is reached at once";
    g.collectChip(chip(4), 0, false);
    EXPECT_FALSE(g.isGoalReached(goals[0])) << "dry runs count nothing";
    // Brings colour 4 to 1 of 2. The chip of colour 2 that follows completes the goal with target
    // 0, which a bare comparison of 0 with 0 would have called reached from the start.
    g.collectChip(chip(4), 0);
    g.collectChip(chip(2), 0);
    EXPECT_FALSE(g.isGoalReached(goals[0]));
    EXPECT_TRUE(g.isGoalReached(goals[2]));
    // A single coloured candy gem closes two goals, colour 4 at 2 of 2 and candy at 1 of 1, so
    // that the whole list is reached.
    g.collectChip(chip(4, 0, 0, false, 1), 0);
    EXPECT_TRUE(g.isGoalReached(goals[0]));
    EXPECT_TRUE(g.isGoalReached(goals[1])) << "the candy from a coloured candy gem";
    EXPECT_TRUE(g.isGoalsReached());
    EXPECT_EQ(level.c().goalsColors(), std::vector<uint32_t>{}) << "reached colour goals leave the hint colours";
}

TEST(Goals, IsGoalsReachedNeedsGoalsOrAForcedWin)
{
    Level empty(Json::array());
    EXPECT_FALSE(empty.goals().isGoalsReached()) << "a level without goals is never won by them";
    Level level(Json::array({goal(1, 2, 3), goal(1, 9, 5)}));
    // The hint colours are those of the open colour goals, in goal order.
    EXPECT_EQ(level.c().goalsColors(), (std::vector<uint32_t>{3, 5}));
    // Forces the overall answer only. Neither goal has collected anything, and asking about one of
    // them still says so.
    level.goals().turnOnFakeGoalReached();
    EXPECT_TRUE(level.goals().isGoalsReached());
    EXPECT_FALSE(level.goals().isGoalReached(level.c().goals().goals()[0])) << "the real counters are kept";
}

// processCell reports what clearing one layer of a cell earns. It looks at the cell as it stands
// before the clearing, so a wall or glass counts when exactly one layer is left.
TEST(Goals, ProcessCellCountsTheFirstCoveringThatApplies)
{
    struct Case {
        const char* name;
        Json goals;
        uint32_t cell;
        uint32_t chipWord;
        bool collect;
        List served;
        std::vector<std::vector<double>> messages;
    };
    // A one-layer wall of colour 3 serves goal 10 when both wall goals exist and goal 22 only when
    // it stands alone. A roped chip stops the wall from counting at all.
    const std::vector<Case> cases{
        {"chocolate without a chocolate goal", Json::array(), 4, 0, true, {7}, {{7, 1, -1}}},
        {"goal chocolate counts its goal cell silently", Json::array({goal(2, 3)}), BM::setIsCellGoal(4, true), 0, true,
         {7}, {{7, 1, -1}}},
        {"colour wall's last layer counts as a wall first", Json::array({goal(10), goal(22)}), wall(1, 3), chip(1),
         true, {10}, {{10, 1, 5}}},
        {"colour wall goal", Json::array({goal(22)}), wall(1, 3), chip(1), true, {22}, {{22, 1, 5}}},
        {"plain wall is no colour wall", Json::array({goal(22)}), wall(1), chip(1), true, {}, {}},
        {"wall with layers left", Json::array({goal(10)}), wall(2), chip(1), true, {}, {}},
        {"roped chip shields the wall", Json::array({goal(10)}), wall(1), chip(1, 0, 1), true, {}, {}},
        {"last glass", Json::array({goal(11)}), glass(1), chip(1), true, {11}, {{11, 1, 5}}},
        {"glass left", Json::array({goal(11)}), glass(2), chip(1), true, {}, {}},
        {"goal cell when collecting", Json::array({goal(2)}), kGoalCell, chip(1), true, {2}, {{2, 1, 5}}},
        {"goal cell without collecting", Json::array({goal(2)}), kGoalCell, chip(1), false, {}, {}},
        {"goal cell under a layer, only a goal-cell goal", Json::array({goal(2)}),
         BM::setCellBlockCount(kGoalCell, 1), chip(1), true, {2}, {{2, 1, 5}}},
    };
    for (const Case& c : cases) {
        Level level(c.goals);
        // The level was read without chocolate, so the list is filled by hand. Cell 4 is listed in
        // every case, yet the wall and glass cases earn no type 7: the cell's own type decides.
        level.c().chokolate = {4, 7};
        level.put(4, c.cell, c.chipWord);
        EXPECT_EQ(level.goals().processCell(4, c.collect, 0, false), c.served) << c.name << ", dry run";
        EXPECT_TRUE(level.progress().empty()) << c.name << ": a dry run writes nothing";
        // A real run on chocolate changes this list, so a dry run has to be checked against it as
        // well as against the log.
        EXPECT_EQ(level.c().chokolate, (List{4, 7})) << c.name << ": a dry run changes nothing";
        EXPECT_EQ(level.goals().processCell(4, c.collect, 0.2), c.served) << c.name;
        // Chocolate is reported with target -1, the form in which a value of 0 means complete and
        // the 1 seen here means one is still to go.
        EXPECT_EQ(level.progress(), c.messages) << c.name;
    }
}

// getGoalType returns the type of the first goal that fits the cell and is still open, going from
// the cell's own state to the special chip and finally to the chip's colour; 0 means none.
TEST(Goals, GetGoalTypeTakesTheFirstOpenGoalAtTheCell)
{
    Json all = Json::array();
    // Targets of 50 keep the counted goals open throughout. The only colour goal is for colour 3,
    // so chips of colour 2 show cases with nothing to fall back on.
    for (int type : {2, 13, 12, 10, 11, 7, 3, 4, 9, 8, 14, 15, 16, 20, 17, 18, 19, 5}) {
        all.push_back(goal(type, 50));
    }
    all.push_back(goal(1, 50, 3));
    struct Case {
        const char* name;
        uint32_t cell;
        uint32_t chipWord;
        bool rune;
        int32_t type;
    };
    const uint32_t plain = 1;
    // Several rows carry a chip of colour 3 that could serve type 1, so they prove precedence: a
    // goal cell with water gives 2, and water alone gives 13. A rope over the layers takes type 10
    // out, and the colour answers with 1.
    const std::vector<Case> cases{
        {"goal cell before water", BM::setCellHasWater(kGoalCell, true), chip(3), false, 2},
        {"water", kWater, chip(3), false, 13},
        {"goal chip", plain, chip(3, 0, 0, true), false, 12},
        {"layers without a rope", BM::setCellBlockCount(plain, 1), chip(3), false, 10},
        {"layers held by a rope fall through to the colour", BM::setCellBlockCount(plain, 1), chip(3, 0, 1), false, 1},
        {"glass", glass(1), chip(3), false, 11},
        {"chocolate", 4, 0, false, 7},
        {"candy gem", plain, chip(0, 30), false, 3},
        {"dragon", plain, chip(2, 29), false, 4},
        {"countdown bomb", plain, chip(0, 26), false, 9},
        {"nut", plain, chip(0, 27), false, 8},
        {"dry cultivation bed", plain, chip(0, 25), false, 14},
        {"watered cultivation bed", plain, chip(0, 25, 0, false, 3), false, 15},
        {"light frog", plain, chip(0, 24), false, 16},
        {"heavy frog", plain, chip(0, 23), false, 20},
        {"bouquet", plain, chip(2, 21), false, 17},
        {"two-stage chip", plain, chip(0, 20), false, 18},
        {"boxed gem", plain, chip(2, 19), false, 19},
        {"coloured candy gem", plain, chip(2, 0, 0, false, 1), false, 3},
        {"special without a goal falls to its colour", plain, chip(3, 6), false, 1},
        {"colour goal", plain, chip(3), false, 1},
        {"colour without a goal", plain, chip(2), false, 0},
        {"covered rune", plain, chip(2, 0, 1), true, 5},
        {"uncovered rune", plain, chip(2), true, 0},
    };
    Level level(all);
    // The board had no chocolate and no rune when read; give the two goals something to wait for.
    level.c().chokolate = {4};
    // With a target of 0 the rune goal would count as reached and be passed over, and the covered
    // rune would then give 0 instead of 5.
    for (GoalData& g : level.c().goals().goals()) {
        if (g.type() == GoalData::GOAL_TYPE_5) {
            g.num1 = 1;
        }
    }
    for (const Case& c : cases) {
        level.put(4, c.cell, c.chipWord);
        // Written for every case, so that a rune does not stay on the cell for the next one.
        level.c().runes()[4] = c.rune ? BM::getRuneFromComponents(4, 1, 1) : 0;
        EXPECT_EQ(level.goals().getGoalType(4), c.type) << c.name;
        EXPECT_EQ(level.goals().hasGoal(4), c.type != 0) << c.name;
    }

    Level reached(Json::array({goal(13, 0), goal(1, 5, 3)}));
    // The water goal has target 0 and is reached at once, so the search goes on to the chip's
    // colour 3.
    reached.put(4, kWater, chip(3));
    EXPECT_EQ(reached.goals().getGoalType(4), 1) << "a reached goal is passed over";
}

TEST(Goals, LookupByTypeFindsEveryTypeNumberAndForgetsAnEarlierRead)
{
    GoalsCollectionData goals;
    // Type 63 and its neighbour 64, type 70 and the negative type -2 check that lookup works for
    // unusual numbers too, and that a missing neighbour is not mistaken for a present type.
    goals.read(Json::array({goal(13, 4), goal(1, 5, 3), goal(63, 1), goal(70, 2), goal(-2, 3), goal(13, 9)}));
    struct Case {
        int32_t type;
        int32_t subType;
        int32_t target; // 0: none found
    };
    // The second number must match as well: type 1 is found with colour 3 and not with colour 2.
    const std::vector<Case> cases{
        {13, 0, 9},  // named twice: the later one
        {1, 3, 5},   {1, 2, 0}, {63, 0, 1}, {64, 0, 0}, {70, 0, 2}, {71, 0, 0},
        {-2, 0, 3},  {-1, 0, 0}, {0, 0, 0}, {2, 0, 0},
    };
    for (const Case& c : cases) {
        const GoalData* found = goals.getGoalByTypes(c.type, c.subType);
        EXPECT_EQ(found ? found->num1 : 0, c.target) << "type " << c.type << ":" << c.subType;
        // hasType ignores the second number, so it is true for type 1 even in the row where the
        // lookup for colour 2 finds nothing.
        EXPECT_EQ(goals.hasType(c.type), c.type == 1 || c.target != 0) << "type " << c.type;
    }
    goals.read(Json::array({goal(2, 6)}));
    // Each of these types was present after the first read, so a table that was only added to
    // would still report them.
    for (const int32_t type : {13, 1, 63, 70, -2}) {
        EXPECT_FALSE(goals.hasType(type)) << "type " << type << " after a second read";
    }
    ASSERT_NE(goals.getGoalByTypes(2), nullptr);
    EXPECT_EQ(goals.getGoalByTypes(2)->num1, 6);
}

TEST(Goals, RuneIsFreedOnlyWhenNothingCoversItAnyMore)
{
    test::Presentation p;
    p.start(test::loadLevel("words.json"));
    ThreadedGameFieldLogicController& c = *p.host->controller();
    // This point comes back as 40, 50 in the showRuneCollectEffect record below, as the place the
    // freed rune flies to.
    p.host->setTargetPoint("Target5_type5", 40, 50);
    // The rune covers cells 1, 2, 5 and 6, and the same word is stored on them, so any one of the
    // cells leads to the whole rune.
    const uint32_t word = c.runes()[1];
    p.newRecords();

    // First glass on cell 5, then a rope on cell 6 while cell 5 is clear. The second call still
    // asks through cell 5, so the rune must check all its cells and not just the one it was given.
    c.cells()[5] = glass(1);
    c.processRune(5, 0.3);
    c.cells()[5] = 1;
    c.chips()[6] = chip(2, 0, 1);
    c.processRune(5, 0.3);
    EXPECT_TRUE(p.newRecords().empty());
    EXPECT_EQ(c.runes()[6], word);

    // Removes the last cover. Freeing the rune through cell 6 clears its word from all four cells.
    c.chips()[6] = chip(2);
    c.processRune(6, 0.3);
    for (std::size_t i : {1u, 2u, 5u, 6u}) {
        EXPECT_EQ(c.runes()[i], 0u) << i;
    }
    EXPECT_NE(c.runes()[10], 0u) << "the other rune stays";
    const auto records = p.newRecords();
    ASSERT_EQ(test::labels(records),
              (std::vector<std::string>{"DISPATCH_EVENT:goalsChange", "playSound", "removeRune", "showRuneCollectEffect"}));
    const auto& data = records[0].arguments[2].as<CommandArgument::Object>();
    EXPECT_EQ(data["num"], 1);
    EXPECT_EQ(data["target"], 2);
    // The goal message carries 1.0 although processRune was given 0.3, while the removal and the
    // effect keep 0.3.
    EXPECT_DOUBLE_EQ(data["delay"].get<double>(), 1.0) << "the flight waits for the rune's own animation";
    EXPECT_EQ(records[1].arguments, (std::vector<CommandArgument>{"rune", 1, 1, true}));
    EXPECT_EQ(records[2].delay, 0.3);
    EXPECT_EQ(records[2].arguments, (std::vector<CommandArgument>{1}));
    EXPECT_EQ(records[3].delay, 0);
    EXPECT_EQ(records[3].arguments, (std::vector<CommandArgument>{1, "2x2", 40, 50, 0.3}));
    c.processRune(6, 0.3);
    EXPECT_TRUE(p.newRecords().empty()) << "a freed rune is gone";
}

TEST(LevelCounters, MovesPointsAndStarsWriteTheirMessages)
{
    Level level(Json::array());
    GameConfig& counters = level.c().gameConfig();
    // Collects the data objects of one event type. Each call reads off everything new, so the
    // records of other types are lost and a later call starts behind them.
    auto dataOf = [&](const char* type) {
        std::vector<CommandArgument::Object> out;
        for (const auto& r : level.p.newRecords()) {
            if (test::label(r) == std::string("DISPATCH_EVENT:") + type) {
                EXPECT_EQ(r.arguments[1], CommandArgument(false));
                out.push_back(r.arguments[2].as<CommandArgument::Object>());
            }
        }
        return out;
    };

    // The plain level starts with 10 moves, so this sets the value it already has.
    counters.setMovies(10, 0);
    EXPECT_TRUE(dataOf("turnsChange").empty()) << "unchanged moves write nothing";
    counters.setMovies(0, 1.5);
    // The stored count is already 0 and stays 0, yet a second message is written: the number
    // passed in is what counts as a change.
    counters.setMovies(-1, 0);
    const auto turns = dataOf("turnsChange");
    ASSERT_EQ(turns.size(), 2u);
    // The message's own delay is 0 even though setMovies was given 1.5.
    EXPECT_EQ(turns[0], (CommandArgument::Object{{"delay", 0}, {"turns", 0}, {"exclamate", false}}));
    EXPECT_EQ(counters.movies(), 0) << "negative moves are stored as 0";

    Json withStars = test::plainLevel(3, 3);
    withStars["stars"] = {100, 200, 300};
    // This host never starts a level, so its log holds nothing but what the two counters built on
    // it write.
    ThreadedGameFieldController host(RandomSource(1));
    GameConfig stars(host, withStars);
    // 250 points pass the thresholds 100 and 200, but setPoints grants one star in a call, whereas
    // forceIncreasePoints below grants both at once.
    stars.setPoints(250, 0.5);
    EXPECT_EQ(stars.stars(), 1) << "one star per call";
    EXPECT_TRUE(stars.hasNewStar());
    GameConfig forced(host, withStars);
    EXPECT_EQ(forced.forceIncreasePoints(250), 2u);
    EXPECT_EQ(forced.stars(), 2);
    const auto records = CommandLogDecoder::decode(host.messagesByteArray());
    // The star message precedes the points message both times, and the forced call writes a single
    // starsChange for its two stars.
    ASSERT_EQ(test::labels(records), (std::vector<std::string>{"DISPATCH_EVENT:starsChange", "DISPATCH_EVENT:pointsChange",
                                                               "DISPATCH_EVENT:starsChange", "DISPATCH_EVENT:pointsChange"}));
    EXPECT_EQ(records[1].arguments[2].as<CommandArgument::Object>(), (CommandArgument::Object{{"points", 250}, {"delay", 0.5}}));

    struct Progress {
        int32_t value, target;
        bool complete;
    };
    // Normally a goal is complete once the value reaches the target. With target -1 the value
    // counts what is left, so 0 is complete and 1 is not.
    for (const Progress& c : std::vector<Progress>{{3, 5, false}, {5, 5, true}, {0, -1, true}, {1, -1, false}, {0, 0, true}}) {
        counters.setGoalProgress(7, 0, c.value, c.target, 0);
        const auto data = dataOf("goalsChange");
        ASSERT_EQ(data.size(), 1u);
        EXPECT_EQ(data[0]["isComplete"], c.complete) << c.value << " of " << c.target;
    }
    // Reports are kept by type and second number together: colour 3 remembers 6, the latest value
    // and not the sum of 4 and 6, and the report for colour 2 leaves it alone.
    counters.setGoalProgress(1, 3, 4, 10, 0);
    counters.setGoalProgress(1, 3, 6, 10, 0);
    counters.setGoalProgress(1, 2, 5, 10, 0);
    EXPECT_EQ(counters.reportedGoalProgress(1, 3), 6) << "the last report counts";
    EXPECT_EQ(counters.reportedGoalProgress(1, 2), 5);
    // The last row of the loop reported 0, so the earlier values 3, 5 and 1 must be gone.
    EXPECT_EQ(counters.reportedGoalProgress(7, 0), 0);
    EXPECT_EQ(counters.reportedGoalProgress(1, 4), 0) << "never reported";
}

} // namespace
} // namespace wsp
