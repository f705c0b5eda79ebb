// The headless runner: its command line, and whole games on the shipped levels.
#include "engine/LevelValidator.h"
#include "sim/LevelRunner.h"
#include "sim/SimOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace wsp {
namespace {

using Strings = std::vector<std::string>;

nlohmann::json readLevel(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::json level = LevelValidator::parse(text.str());
    LevelValidator::validate(level);
    return level;
}

std::vector<std::filesystem::path> shippedLevels()
{
    std::vector<std::filesystem::path> out;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(WISPENDALE_SOURCE_DIR) + "/data/levels")) {
        if (entry.path().extension() == ".json") {
            out.push_back(entry.path());
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

TEST(SimOptions, ReadsEveryOption)
{
    const SimOptions o = SimOptions::parse({"level.json", "--attempt", "3", "--seed", "42", "--start-boosters",
                                            "{\"6\": 2}", "--moves", "1:2,10:11", "--auto", "--games", "5",
                                            "--threads", "4", "--log"});
    EXPECT_EQ(o.levelPath, "level.json");
    EXPECT_EQ(o.attempt, 3);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.startBoosters, (std::map<uint32_t, int32_t>{{6, 2}}));
    EXPECT_EQ(o.moves, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {10, 11}}));
    EXPECT_TRUE(o.autoMoves && o.log && o.hasGames && o.hasMoves);
    EXPECT_EQ(o.games, 5);
    EXPECT_EQ(o.threads, 4);
}

TEST(SimOptions, BadArgumentsAreNamed)
{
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
        {{"a.json", "--moves", "booster:1:2:3"}, "boosters are not part"},
        {{"a.json", "--start-boosters", "[6]"}, "--start-boosters"},
        {{"a.json", "--start-boosters", "{\"40\": 1}"}, "--start-boosters key"},
        {{"a.json", "--start-boosters", "{\"6\": -1}"}, "--start-boosters[\"6\"]"},
    };
    for (const auto& [arguments, named] : cases) {
        try {
            SimOptions::parse(arguments);
            ADD_FAILURE() << named << ": accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(named), std::string::npos) << error.what();
        }
    }
}

TEST(LevelRunner, EveryShippedLevelEndsInAWinOrNoMovesAndRepeatsWithItsSeed)
{
    const auto levels = shippedLevels();
    ASSERT_GE(levels.size(), 8u);
    LevelRunner::Settings settings;
    settings.autoMoves = true;
    for (const auto& path : levels) {
        const nlohmann::json level = readLevel(path);
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            const LevelRunner::Result result = LevelRunner::play(level, seed, settings);
            EXPECT_TRUE(result.result == "win" || result.result == "noMoves")
                << path.filename() << " seed " << seed << ": " << result.result;
            EXPECT_GT(result.movesMade, 0) << path.filename();
            EXPECT_GT(result.records, 0) << path.filename();
            if (result.result == "noMoves") {
                EXPECT_EQ(result.movesLeft, 0) << path.filename() << " seed " << seed;
            }
            if (seed == 1) {
                EXPECT_EQ(LevelRunner::play(level, seed, settings).toJson(), result.toJson())
                    << path.filename() << ": the same seed plays the same game";
            }
        }
    }
}

TEST(LevelRunner, ListedMovesRunOutIntoStoppedUnlessAutoGoesOn)
{
    const nlohmann::json level = readLevel(std::string(WISPENDALE_SOURCE_DIR) + "/data/levels/01_meadow.json");
    const std::vector<std::pair<int32_t, int32_t>> moves{{8, 9}, {16, 17}};
    LevelRunner::Settings settings;
    settings.moves = &moves;
    const LevelRunner::Result stopped = LevelRunner::play(level, 3, settings);
    EXPECT_EQ(stopped.result, "stopped");
    EXPECT_EQ(stopped.movesMade, 2);
    ASSERT_EQ(stopped.goals.size(), 2u);
    EXPECT_EQ(stopped.goals[0].type, 1);
    EXPECT_EQ(stopped.goals[0].target, 18);

    settings.autoMoves = true;
    const LevelRunner::Result played = LevelRunner::play(level, 3, settings);
    EXPECT_NE(played.result, "stopped");
    EXPECT_GT(played.movesMade, 2);
}

TEST(LevelRunner, MovesTheBoardCannotMakeAreRefused)
{
    const nlohmann::json level = readLevel(std::string(WISPENDALE_SOURCE_DIR) + "/data/levels/07_hollow_tree.json");
    const std::vector<std::pair<std::vector<std::pair<int32_t, int32_t>>, std::string>> cases{
        {{{0, 2}}, "not neighbours"},
        {{{8, 9}}, "not neighbours"}, // the end of one row and the start of the next
        {{{80, 81}}, "the board has 81 cells"},
        {{{30, 31}}, "cannot be swapped"}, // 31 is a hole
    };
    for (const auto& [moves, named] : cases) {
        LevelRunner::Settings settings;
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
    const nlohmann::json level = readLevel(std::string(WISPENDALE_SOURCE_DIR) + "/data/levels/01_meadow.json");
    const std::vector<std::pair<int32_t, int32_t>> moves{{8, 9}};
    LevelRunner::Settings settings;
    settings.moves = &moves;
    settings.log = true;
    const LevelRunner::Result result = LevelRunner::play(level, 1, settings);
    ASSERT_GT(result.logLines.size(), 4u);
    EXPECT_EQ(result.logLines[0], R"({"msg":"thread_ready","params":[]})");
    EXPECT_EQ(nlohmann::json::parse(result.logLines[1])["msg"], "execCommands");
    const auto build = nlohmann::json::parse(result.logLines[2]);
    EXPECT_EQ(build["cmd"], "BOARD");
    EXPECT_EQ(build["fn"], "build");
    EXPECT_EQ(build["args"][0].size(), 64u);
    int records = 0;
    for (const std::string& line : result.logLines) {
        records += nlohmann::json::parse(line).contains("cmd");
    }
    EXPECT_EQ(records, result.records);
}

} // namespace
} // namespace wsp
