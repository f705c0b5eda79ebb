// The headless runner: its command line, and whole games on the shipped levels.
#include "engine/EngineTestSupport.h"
#include "engine/LevelValidator.h"
#include "board/BoardDataError.h"
#include "sim/LevelRunner.h"
#include "sim/PlayableLevel.h"
#include "sim/SimOptions.h"
#include "sim/SimSummary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace wsp {
namespace {

using Strings = std::vector<std::string>;

// The runner tests get their levels from here, parsed and already through
// LevelValidator::validate, so a refusal seen later comes from the test's own moves or edits and
// not from the file on disk.
nlohmann::json readLevel(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::json level = LevelValidator::parse(text.str());
    LevelValidator::validate(level);
    return level;
}

// The argument list holds no program name: the one bare word is the level path, and an option that
// takes a value reads the element after it.
TEST(SimOptions, ReadsEveryOption)
{
    const SimOptions o = SimOptions::parse({"level.json", "--attempt", "3", "--seed", "42", "--start-boosters",
                                            "{\"6\": 2}", "--moves", "1:2,10:11", "--auto", "--games", "5",
                                            "--threads", "4", "--log"});
    EXPECT_EQ(o.levelPath, "level.json");
    EXPECT_EQ(o.attempt, 3);
    EXPECT_EQ(o.seed, 42u);
    // The JSON key is the text "6", while the parsed map is keyed by the number 6.
    EXPECT_EQ(o.startBoosters, (std::map<uint32_t, int32_t>{{6, 2}}));
    EXPECT_EQ(o.moves, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {10, 11}}));
    // hasGames and hasMoves are flags of their own, apart from the game count and the move list
    // checked around them.
    EXPECT_TRUE(o.autoMoves && o.log && o.hasGames && o.hasMoves);
    EXPECT_EQ(o.games, 5);
    EXPECT_EQ(o.threads, 4);
}

// A case pairs an argument list with a fragment that the exception's text must contain. Matching a
// fragment leaves the rest of the message free to change, but the option and the item at fault
// have to stay in it.
TEST(SimOptions, BadArgumentsAreNamed)
{
    // Items of --moves are counted from 1, with swaps and boosters in one numbering and empty
    // items included: in "1:2,,3:4" the empty text between the commas is item 2. Booster 6 is
    // refused here although --start-boosters accepts it, so the two options have separate ranges.
    const std::vector<std::pair<Strings, std::string>> cases{
        {{}, "no level file"},
        {{"a.json", "b.json"}, "second level file"},
        {{"a.json", "--fast"}, "unknown option --fast"},
        {{"a.json", "--seed"}, "--seed needs a value"},
        {{"a.json", "--seed", "x1"}, "--seed: \"x1\""},
        {{"a.json", "--games", "0"}, "--games: \"0\""},
        {{"a.json", "--threads", "-2"}, "--threads"},
        {{"a.json", "--moves", "1-2"}, "--moves item 1"},
        {{"a.json", "--moves", "1:2,,3:4"}, "--moves item 2"},
        {{"a.json", "--moves", "booster:6:2:3"}, "--moves item 1: \"booster:6:2:3\": the booster is one of 1 to 5"},
        {{"a.json", "--moves", "1:2,booster:1:2"}, "--moves item 2: \"booster:1:2\" is not a booster"},
        {{"a.json", "--moves", "booster:5:-1:0"}, "--moves item 1 column"},
        {{"a.json", "--moves", "booster:5:1:x"}, "--moves item 1 row"},
        {{"a.json", "--moves", "booster::1:1"}, "the booster is one of 1 to 5"},
        {{"a.json", "--start-boosters", "[6]"}, "--start-boosters"},
        {{"a.json", "--start-boosters", "{\"40\": 1}"}, "--start-boosters key"},
        {{"a.json", "--start-boosters", "{\"6\": -1}"}, "--start-boosters[\"6\"]"},
    };
    for (const auto& [arguments, named] : cases) {
        try {
            SimOptions::parse(arguments);
            // Reached when parse returns normally. ADD_FAILURE records the fault without leaving
            // the test, so the remaining cases still run.
            ADD_FAILURE() << named << ": accepted";
        } catch (const std::invalid_argument& error) {
            // what() is printed on a mismatch, which shows the text that was really produced.
            EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
        }
    }
}

// Errors inside an item are found deeper in the parsing than a missing value or an unknown option,
// and they too must carry the usage text. The whole message has to fit one line, so
// SimOptions::usage() itself may not contain a line break.
TEST(SimOptions, BadMoveAndStartBoosterItemsEndWithTheUsageOnOneLine)
{
    // "1:2,3" breaks at its second item, after a good one, and the two JSON cases break on a value
    // and on a key.
    const std::vector<Strings> cases{
        {"a.json", "--moves", "booster:9:1:1"},
        {"a.json", "--moves", "1:2,3"},
        {"a.json", "--start-boosters", "{\"6\": \"two\"}"},
        {"a.json", "--start-boosters", "{\"0\": 1}"},
    };
    for (const Strings& arguments : cases) {
        try {
            SimOptions::parse(arguments);
            ADD_FAILURE() << arguments.back() << ": accepted";
        } catch (const std::invalid_argument& error) {
            const std::string text = error.what();
            EXPECT_NE(text.find(std::string("; ") + SimOptions::usage()), std::string::npos) << text;
            EXPECT_EQ(text.find('\n'), std::string::npos) << text;
        }
    }
}

// parse splits one list into swaps and boosters. The order survives through beforeMove, the number
// of swaps listed ahead of the booster.
TEST(SimOptions, BoostersKeepTheirPlaceAmongTheSwaps)
{
    using B = LevelRunner::Booster;
    struct Case {
        std::string list;
        std::vector<std::pair<int32_t, int32_t>> swaps;
        std::vector<B> boosters;
    };
    // In the last list booster 2 has no swap ahead of it and gets 0. Boosters 3 and 4 both follow
    // the swap 1:2 and get 1, keeping their listed order, and 5:6 comes after them. Columns come
    // before rows, so "booster:2:8:0" is x 8, y 0.
    const std::vector<Case> cases{
        {"booster:5:2:2", {}, {{0, "5", 2, 2}}},
        {"30:31,booster:1:0:8", {{30, 31}}, {{1, "1", 0, 8}}},
        {"booster:2:8:0,1:2,booster:3:4:4,booster:4:0:0,5:6", {{1, 2}, {5, 6}},
         {{0, "2", 8, 0}, {1, "3", 4, 4}, {1, "4", 0, 0}}},
    };
    for (const Case& k : cases) {
        const SimOptions o = SimOptions::parse({"level.json", "--moves", k.list});
        EXPECT_EQ(o.moves, k.swaps) << k.list;
        // An ASSERT, because the loop below indexes o.boosters by the expected count.
        ASSERT_EQ(o.boosters.size(), k.boosters.size()) << k.list;
        for (std::size_t i = 0; i < k.boosters.size(); ++i) {
            EXPECT_EQ(o.boosters[i].beforeMove, k.boosters[i].beforeMove) << k.list << " booster " << i;
            EXPECT_EQ(o.boosters[i].ident, k.boosters[i].ident) << k.list << " booster " << i;
            EXPECT_EQ(o.boosters[i].x, k.boosters[i].x) << k.list << " booster " << i;
            EXPECT_EQ(o.boosters[i].y, k.boosters[i].y) << k.list << " booster " << i;
        }
    }
}

TEST(LevelRunner, EveryShippedLevelEndsInAWinOrNoMovesAndRepeatsWithItsSeed)
{
    const auto levels = test::shippedLevels();
    // Without a minimum, an empty list of levels would let the loop below pass without playing a
    // game.
    ASSERT_GE(levels.size(), 8u);
    LevelRunner::Settings settings;
    // No move list is set, so the runner has to choose the moves itself until the game ends.
    settings.autoMoves = true;
    for (const auto& path : levels) {
        const nlohmann::json level = readLevel(path);
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            const LevelRunner::Result result = LevelRunner::play(level, seed, settings);
            // "stopped" is a failure here: with autoMoves on, a game may end only by meeting its
            // goals or by using up its moves.
            EXPECT_TRUE(result.result == "win" || result.result == "noMoves")
                << path.filename() << " seed " << seed << ": " << result.result;
            EXPECT_GT(result.movesMade, 0) << path.filename();
            EXPECT_GT(result.records, 0) << path.filename();
            if (result.result == "noMoves") {
                // "noMoves" means that the move counter ran out, so a game ending that way with
                // moves still left is an error.
                EXPECT_EQ(result.movesLeft, 0) << path.filename() << " seed " << seed;
            }
            // One replay a level is enough to show that the seed decides the game, and makes five
            // games a level instead of eight.
            if (seed == 1) {
                EXPECT_EQ(LevelRunner::play(level, seed, settings).toJson(), result.toJson())
                    << path.filename() << ": the same seed plays the same game";
            }
        }
    }
}

TEST(LevelRunner, ListedMovesRunOutIntoStoppedUnlessAutoGoesOn)
{
    const nlohmann::json level = readLevel(std::string(WISPENDALE_SOURCE_DIR) + "/data/levels/001.json");
    // Cells are numbered row by row. On this 8-wide board 8 and 9 are the first two cells of the
    // second row, and 16 and 17 the first two of the third.
    const std::vector<std::pair<int32_t, int32_t>> moves{{8, 9}, {16, 17}};
    LevelRunner::Settings settings;
    // Settings keeps a pointer to the list, not a copy, so the vector has to outlive the calls to
    // play.
    settings.moves = &moves;
    const LevelRunner::Result stopped = LevelRunner::play(level, 3, settings);
    // Two listed swaps are made, the list is used up, and with autoMoves off the game ends there
    // without a win or a loss.
    EXPECT_EQ(stopped.result, "stopped");
    EXPECT_EQ(stopped.movesMade, 2);
    // Guards the indexing below. The type and target checked are those of the shipped level, so
    // changing its first goal means changing them here.
    ASSERT_EQ(stopped.goals.size(), 2u);
    EXPECT_EQ(stopped.goals[0].type, 1);
    EXPECT_EQ(stopped.goals[0].target, 18);

    // The move list is still set, so the same two swaps are played first and the runner then goes
    // on by itself. A count above 2 shows that it did.
    settings.autoMoves = true;
    const LevelRunner::Result played = LevelRunner::play(level, 3, settings);
    EXPECT_NE(played.result, "stopped");
    EXPECT_GT(played.movesMade, 2);
}

// A swap is checked against the board when it is played, because parsing the command line knows
// nothing of the level's size, holes or closed edges.
TEST(LevelRunner, MovesTheBoardCannotMakeAreRefused)
{
    const nlohmann::json level = readLevel(std::string(WISPENDALE_SOURCE_DIR) + "/data/levels/007.json");
    // The board has 81 cells, 9 to a row. Cells 8 and 9 differ by one yet lie in rows 0 and 1, so
    // a check on the difference of the numbers alone would let them through. Cell 81 is one past
    // the last index, 80. The pair 12 and 13 is tried both ways, since a closed edge has no
    // direction.
    const std::vector<std::pair<std::vector<std::pair<int32_t, int32_t>>, std::string>> cases{
        {{{0, 2}}, "not neighbours"},
        {{{8, 9}}, "not neighbours"}, // the end of one row and the start of the next
        {{{80, 81}}, "the board has 81 cells"},
        {{{30, 31}}, "cannot be swapped"}, // 31 is a hole
        {{{12, 13}}, "no-swap code"},      // code 25 closes the edge between 12 and 13
        {{{13, 12}}, "no-swap code"},
    };
    for (const auto& [moves, named] : cases) {
        LevelRunner::Settings settings;
        // Points into the table of cases, which outlives the call.
        settings.moves = &moves;
        try {
            LevelRunner::play(level, 1, settings);
            ADD_FAILURE() << named << ": accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
        }
    }
}

TEST(LevelRunner, LogHasEveryMessageAndRecordAsALine)
{
    const nlohmann::json level = readLevel(std::string(WISPENDALE_SOURCE_DIR) + "/data/levels/001.json");
    const std::vector<std::pair<int32_t, int32_t>> moves{{8, 9}};
    LevelRunner::Settings settings;
    settings.moves = &moves;
    settings.log = true;
    const LevelRunner::Result result = LevelRunner::play(level, 1, settings);
    // More than four lines, so that indices 0 to 2 below exist.
    ASSERT_GT(result.logLines.size(), 4u);
    // Compared as raw text, so key order and spacing count too; the lines after it are parsed
    // before they are checked.
    EXPECT_EQ(result.logLines[0], R"({"msg":"thread_ready","params":[]})");
    EXPECT_EQ(nlohmann::json::parse(result.logLines[1])["msg"], "execCommands");
    const auto build = nlohmann::json::parse(result.logLines[2]);
    EXPECT_EQ(build["cmd"], "BOARD");
    EXPECT_EQ(build["fn"], "build");
    // One entry for each cell of the 8 x 8 board.
    EXPECT_EQ(build["args"][0].size(), 64u);
    int records = 0;
    for (const std::string& line : result.logLines) {
        // contains() adds 1 for a record, which has a "cmd" key, and 0 for a message, which has
        // "msg" instead. The total must agree with the runner's own count.
        records += nlohmann::json::parse(line).contains("cmd");
    }
    EXPECT_EQ(records, result.records);
}

std::vector<nlohmann::json> logRecords(const LevelRunner::Result& result, const std::string& function)
{
    std::vector<nlohmann::json> out;
    for (const std::string& line : result.logLines) {
        nlohmann::json record = nlohmann::json::parse(line);
        // Message lines have no "fn", so value() gives the empty default for them and they are
        // passed over.
        if (record.value("fn", "") == function) {
            out.push_back(std::move(record));
        }
    }
    return out;
}

// Boosters are timed by the swaps listed ahead of them, so they must also play when no swap is
// listed at all.
TEST(LevelRunner, ListedBoostersPlayBetweenTheSwapsAndChargeNoMove)
{
    const nlohmann::json level = readLevel(std::string(WISPENDALE_SOURCE_DIR) + "/data/levels/001.json");
    const std::vector<std::pair<int32_t, int32_t>> moves;
    // Both have beforeMove 0 and are played in list order: first "5", which clears the board, then
    // "3", which clears a row and a column.
    const std::vector<LevelRunner::Booster> boosters{{0, "5", 2, 2}, {0, "3", 7, 7}};
    LevelRunner::Settings settings;
    settings.moves = &moves;
    settings.boosters = &boosters;
    settings.log = true;
    const LevelRunner::Result result = LevelRunner::play(level, 1, settings);
    EXPECT_EQ(result.movesMade, 0);
    EXPECT_EQ(result.movesLeft, level["moves"].get<int32_t>());
    const auto used = logRecords(result, "RUN_BOOSTER");
    ASSERT_EQ(used.size(), 2u);
    EXPECT_EQ(used[0]["args"], nlohmann::json::array({true}));
    EXPECT_EQ(used[1]["args"], nlohmann::json::array({true}));
    // A row and a column of 8 share one cell, so they remove 8 + 8 - 1 = 15 chips. The check is
    // "at least", which leaves room for further removals that follow from these.
    EXPECT_GE(logRecords(result, "removeChip").size(), 64u + 15u) << "the whole board, then a row and a column";
    EXPECT_EQ(result.result, "stopped") << "nothing more was listed";

    // Column 8 is one past the last column of an 8-wide board. SimOptions::parse accepts the same
    // booster, since the board's size is first known in play.
    const std::vector<LevelRunner::Booster> offBoard{{0, "2", 8, 0}};
    settings.boosters = &offBoard;
    try {
        LevelRunner::play(level, 1, settings);
        ADD_FAILURE() << "a booster off the board was played";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("the board is 8 x 8"), std::string::npos) << error.what();
    }
}

TEST(LevelRunner, StartBoostersArePlacedOnTheLevelsCells)
{
    const nlohmann::json level = readLevel(std::string(WISPENDALE_SOURCE_DIR) + "/data/levels/009.json");
    // Six boosters are asked for: two of type 6, one of type 31 and three of type 5. No --moves is
    // given, so options.moves is empty and nothing is swapped after the placing.
    const SimOptions options = SimOptions::parse({"level.json", "--start-boosters", "{\"6\": 2, \"31\": 1, \"5\": 3}"});
    LevelRunner::Settings settings;
    settings.startBoosters = options.startBoosters;
    // Points into options, which must therefore stay alive until play returns.
    settings.moves = &options.moves;
    settings.log = true;
    const LevelRunner::Result result = LevelRunner::play(level, 1, settings);
    // One cell each for the owl and the colour bomb: the third owl has nowhere to go.
    const auto placed = logRecords(result, "createStartBooster");
    ASSERT_EQ(placed.size(), 4u);
    std::map<int, int> byType;
    for (const auto& record : placed) {
        // The chip code holds its special type in the five bits above the lowest five. For type 6
        // with low bits 1 the code is 6 * 32 + 1 = 193, and 193 >> 5 gives 6 back; the mask drops
        // whatever lies higher.
        ++byType[(record["args"][1].get<int>() >> 5) & 31];
    }
    EXPECT_EQ(byType, (std::map<int, int>{{5, 1}, {6, 2}, {31, 1}}));
}

// Levels a designer could write by mistake: each is refused with the key named, by the engine's
// check or by the runner's.
TEST(LevelRunner, LevelsThatCannotBePlayedAreRefused)
{
    const nlohmann::json good = readLevel(std::string(WISPENDALE_SOURCE_DIR) + "/data/levels/001.json");
    // Shows first that the unedited level is accepted, so a refusal below can be put down to the
    // edit.
    ASSERT_NO_THROW(PlayableLevel::check(good));
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> edit;
        const char* message;
    };
    // The cell codes 0 and 2 stand for a hole and a permanent wall. The chip edits put the special
    // type above the low five bits, as in 18 * 32 = 576.
    const Case cases[] = {
        {"no moves", [](nlohmann::json& l) { l["moves"] = 0; }, "\"moves\""},
        {"negative moves", [](nlohmann::json& l) { l["moves"] = -3; }, "\"moves\""},
        {"no goals", [](nlohmann::json& l) { l["goals"] = nlohmann::json::array(); }, "\"goals\""},
        {"a negative target", [](nlohmann::json& l) { l["goals"][1]["val1"] = -1; }, "\"goals\"[1][\"val1\"]"},
        {"only holes", [](nlohmann::json& l) { l["cells"] = std::vector<uint32_t>(l["cells"].size(), 0); },
         "no cell can hold a chip"},
        {"only permanent walls", [](nlohmann::json& l) { l["cells"] = std::vector<uint32_t>(l["cells"].size(), 2); },
         "no cell can hold a chip"},
        {"special type 9", [](nlohmann::json& l) { l["chips"][5] = (9u << 5) | 1u; }, "\"chips\"[5]"},
        {"special type 18", [](nlohmann::json& l) { l["chips"][0] = 18u << 5; }, "\"chips\"[0]"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that edits do not add up.
        nlohmann::json level = good;
        c.edit(level);
        // Stays empty when neither check throws. No expected fragment is found in an empty text,
        // so an accepted level fails the test.
        std::string message;
        try {
            // The engine's check runs first and the runner's only if that passes. Either may
            // refuse, and both exception types are caught for that reason.
            LevelValidator::validate(level);
            PlayableLevel::check(level);
        } catch (const BoardDataError& e) {
            message = e.what();
        } catch (const std::invalid_argument& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": \"" << message << "\"";
    }
    // A wall with layers left becomes a simple cell, and special type 19 is a chip: both are fine.
    nlohmann::json walls = good;
    // 2 | (1 << 6) is 66: the same wall code that was refused above, now with a layer count of 1
    // in the higher bits.
    walls["cells"] = std::vector<uint32_t>(walls["cells"].size(), 2u | (1u << 6));
    walls["chips"][0] = 19u << 5;
    EXPECT_NO_THROW(LevelValidator::validate(walls));
}

TEST(SimSummary, MeansOverWinsAndLossesAndNullsForNone)
{
    using Result = LevelRunner::Result;
    SimSummary empty;
    // With no games there is nothing to divide by: the means come out as null, not 0, and the list
    // of goal progress is empty. The zero seconds passed in must not cause trouble either.
    const nlohmann::ordered_json none = empty.toJson(0);
    EXPECT_TRUE(none["mean_moves_made"].is_null());
    EXPECT_TRUE(none["mean_moves_left_on_win"].is_null());
    EXPECT_TRUE(none["mean_goal_progress_on_loss"].empty());

    Result win;
    win.result = "win";
    win.movesMade = 10;
    win.movesLeft = 6;
    // A goal is its type, its target and the amount reached.
    win.goals = {{1, 10, 10}, {2, 4, 4}};
    Result loss;
    loss.result = "noMoves";
    loss.movesMade = 20;
    loss.goals = {{1, 10, 5}, {2, 4, 4}};
    Result stopped;
    stopped.result = "stopped";
    stopped.movesMade = 18;
    stopped.goals = {{1, 10, 15}, {2, 4, 0}}; // beyond the target counts as met
    SimSummary summary;
    for (const Result* r : {&win, &loss, &stopped}) {
        summary.add(*r);
    }
    const nlohmann::ordered_json j = summary.toJson(2.0);
    EXPECT_EQ(j["games"], 3);
    EXPECT_EQ(j["wins"], 1);
    // All three games count: (10 + 20 + 18) / 3 = 16.
    EXPECT_DOUBLE_EQ(j["mean_moves_made"].get<double>(), 16.0);
    // Taken over wins alone, so the single win's 6 is the mean.
    EXPECT_DOUBLE_EQ(j["mean_moves_left_on_win"].get<double>(), 6.0);
    ASSERT_EQ(j["mean_goal_progress_on_loss"].size(), 2u);
    // The stopped game counts as a loss beside the "noMoves" one. Goal 1 reached 5 of 10 and 15 of
    // 10, the latter capped at 1, so (0.5 + 1) / 2 = 0.75. Goal 2 gives (1 + 0) / 2 = 0.5.
    EXPECT_DOUBLE_EQ(j["mean_goal_progress_on_loss"][0].get<double>(), 0.75);
    EXPECT_DOUBLE_EQ(j["mean_goal_progress_on_loss"][1].get<double>(), 0.5);
    // 48 moves in the 2.0 seconds passed to toJson.
    EXPECT_DOUBLE_EQ(j["moves_per_second"].get<double>(), 24.0);
    EXPECT_FALSE(win.toJson().contains("points")) << "nothing awards points";
    EXPECT_FALSE(win.toJson().contains("stars"));
}

} // namespace
} // namespace wsp
