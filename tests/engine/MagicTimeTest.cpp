// Magic time read back from the command log: the conversions of specials and moves into bombs,
// their spacing, the cash flights and the events up to the win.
#include "EngineTestSupport.h"

#include "board/BitwiseMasks.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace wsp {
namespace {

using Json = nlohmann::json;
using Labels = std::vector<std::string>;
using Args = std::vector<CommandArgument>;
using BM = BitwiseMasks;
using test::label;
using test::labels;

// The gaps the conversions and the cash flights keep, as the game's timing table gives them; the
// last entry repeats for every further one.
const std::vector<double> kConversionGaps{0.4, 0.32, 0.256, 0.2048, 0.16384, 0.131072};
const std::vector<double> kCashGaps{0.3, 0.195, 0.12675, 0.0823875, 0.053551875, 0.034808719, 0.0226256671875};

// Where the k-th event of a series spaced by gaps falls, the first at start.
double spaced(const std::vector<double>& gaps, double start, std::size_t k)
{
    double t = start;
    for (std::size_t i = 0; i < k; ++i) {
        t += gaps[std::min(i, gaps.size() - 1)];
    }
    return t;
}

uint32_t bomb(uint32_t colour) { return BM::getChipFromComponents(colour, 2, 0, 0, 0, false, 0); }

struct Game : test::StartedGame {
    using StartedGame::StartedGame;
    // The records from "magicTimeStarted" on, after a forced win.
    std::vector<CommandRecord> forcedWin()
    {
        p.host->forceEndGame(true);
        return fromMagicTime(p.newRecords());
    }
    static std::vector<CommandRecord> fromMagicTime(const std::vector<CommandRecord>& records)
    {
        const auto start = std::find_if(records.begin(), records.end(), [](const CommandRecord& r) {
            return label(r) == "DISPATCH_EVENT:magicTimeStarted";
        });
        return {start, records.end()};
    }
};

std::vector<CommandRecord> only(const std::vector<CommandRecord>& records, const std::string& what)
{
    std::vector<CommandRecord> out;
    std::copy_if(records.begin(), records.end(), std::back_inserter(out), [&](const CommandRecord& r) {
        return label(r) == what ||
               (r.function == "playSound" && !r.arguments.empty() && r.arguments[0] == CommandArgument(what));
    });
    return out;
}

// The magic-time events and the ending in log order; the counters' progress left out.
Labels events(const std::vector<CommandRecord>& records)
{
    Labels out;
    for (const CommandRecord& r : records) {
        const std::string name = label(r);
        if (name.starts_with("DISPATCH_EVENT:magicTime") || name == "DISPATCH_EVENT:endGame") {
            out.push_back(name);
        }
    }
    return out;
}

// The records of one run of magic time: from the first record on to the first with the label that
// closes it, that one included; the destroy pass that follows is left out.
std::vector<CommandRecord> upTo(const std::vector<CommandRecord>& records, const std::string& closing)
{
    const auto end = std::find_if(records.begin(), records.end(),
                                  [&](const CommandRecord& r) { return label(r) == closing; });
    return {records.begin(), end == records.end() ? end : end + 1};
}

int explosionsCount(const std::vector<CommandRecord>& records)
{
    const auto calculated = only(records, "DISPATCH_EVENT:magicTimeCalculated");
    if (calculated.size() != 1 || calculated[0].arguments.size() != 3) {
        ADD_FAILURE() << "one \"magicTimeCalculated\" with its data";
        return -1;
    }
    return calculated[0].arguments[2].as<CommandArgument::Object>()["explosionsCount"].get<int>();
}

const Labels kToTheWin{"DISPATCH_EVENT:magicTimeStarted", "DISPATCH_EVENT:magicTimeCalculated",
                       "DISPATCH_EVENT:magicTimeFinished", "DISPATCH_EVENT:endGame"};

TEST(MagicTime, ReachedGoalsTurnTheMovesLeftIntoBombsEverFasterAndEndWithWin)
{
    Json level = test::rowOfThreeLevel(10);
    level["goals"] = {{{"type", 1}, {"val1", 3}, {"val2", 1}}};
    Game game(level);
    game.p.host->move(17, 12);
    const auto all = Game::fromMagicTime(game.p.newRecords());
    ASSERT_FALSE(all.empty()) << "the goal reached starts magic time";
    EXPECT_EQ(events(all), kToTheWin);
    EXPECT_EQ(all.back().arguments, (Args{"endGame", false, "win"}));
    const auto records = upTo(all, "DISPATCH_EVENT:magicTimeFinished");
    EXPECT_EQ(explosionsCount(records), 9) << "the moves left after the winning swap";
    EXPECT_DOUBLE_EQ(only(records, "DISPATCH_EVENT:magicTimeCalculated")[0].delay, 0);

    // Nine conversions, the first after the overlay's 6.5 s, each gap 0.8 of the last down to a floor.
    const auto sparks = only(records, "showMagicEffect");
    const auto moves = only(records, "DISPATCH_EVENT:turnsChange");
    const auto bees = only(records, "showParticleEffect");
    const auto added = only(records, "addChip");
    const auto removed = only(records, "removeChip");
    const auto flySounds = only(records, "count_fly");
    ASSERT_EQ(sparks.size(), 9u);
    ASSERT_EQ(moves.size(), 9u);
    ASSERT_EQ(bees.size(), 9u);
    ASSERT_GE(added.size(), 9u);
    ASSERT_GE(removed.size(), 9u);
    ASSERT_EQ(flySounds.size(), 9u);
    std::vector<int32_t> converted;
    for (std::size_t k = 0; k < sparks.size(); ++k) {
        const double at = spaced(kConversionGaps, 6.5, k);
        const auto cell = static_cast<int32_t>(sparks[k].arguments[0].as<double>());
        converted.push_back(cell);
        EXPECT_NEAR(sparks[k].delay, at, 1e-9) << k;
        EXPECT_EQ(sparks[k].arguments, (Args{cell, 0.5})) << k;
        EXPECT_NEAR(moves[k].delay, at, 1e-9) << k;
        EXPECT_EQ(moves[k].arguments[2].as<CommandArgument::Object>()["turns"], 8 - static_cast<int>(k)) << k;
        EXPECT_NEAR(flySounds[k].delay, at + 0.4, 1e-9) << k;
        EXPECT_EQ(bees[k].arguments[0], CommandArgument("beeEffect"));
        EXPECT_EQ(bees[k].arguments[1], CommandArgument(cell));
        EXPECT_NEAR(bees[k].arguments[3].as<double>(), at + 0.5, 1e-9) << k;
        // The bomb replaces the chip when the spark arrives, in the chip's colour, part of a match.
        EXPECT_NEAR(added[k].delay, at + 0.5, 1e-9) << k;
        EXPECT_EQ(removed[k].arguments, (Args{cell})) << k;
        const auto word = static_cast<uint32_t>(added[k].arguments[1].as<double>());
        EXPECT_EQ(added[k].arguments, (Args{cell, bomb(BM::getChipColor(word)), 0, true})) << k;
        EXPECT_GE(BM::getChipColor(word), 1u);
        EXPECT_LE(BM::getChipColor(word), 4u);
    }
    std::vector<int32_t> sorted = converted;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "each cell converts once";
    EXPECT_FALSE(std::is_sorted(converted.begin(), converted.end())) << "cells are drawn at random";

    // One cash flight per converted cell, in conversion order, after the last conversion.
    const double cashFrom = spaced(kConversionGaps, 6.5, 9);
    const auto flights = only(records, "showCashFlight");
    const auto increments = only(records, "incrementCashFakeValue");
    const auto crystals = only(records, "crystal_flyght");
    ASSERT_EQ(flights.size(), 9u);
    ASSERT_EQ(increments.size(), 9u);
    ASSERT_EQ(crystals.size(), 9u);
    for (std::size_t k = 0; k < flights.size(); ++k) {
        const double at = spaced(kCashGaps, cashFrom, k);
        EXPECT_NEAR(flights[k].delay, at, 1e-8) << k;
        EXPECT_EQ(flights[k].arguments, (Args{converted[k], 0.6})) << k;
        EXPECT_NEAR(increments[k].delay, at + 0.6, 1e-8) << k;
        EXPECT_TRUE(increments[k].arguments.empty());
        EXPECT_NEAR(crystals[k].delay, at + 0.5, 1e-8) << k;
        EXPECT_EQ(crystals[k].arguments, (Args{"crystal_flyght", 1, 1, true, true, true}));
    }
    const double end = spaced(kCashGaps, cashFrom, 9);
    const auto ambience = only(records, "magic_time_ambience");
    ASSERT_EQ(ambience.size(), 1u);
    EXPECT_EQ(ambience[0].arguments, (Args{"magic_time_ambience", 1, 10, true}));
    EXPECT_DOUBLE_EQ(ambience[0].delay, 0);
    const auto stop = only(records, "stopSound");
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_EQ(stop[0].arguments, (Args{"magic_time_ambience"}));
    EXPECT_NEAR(stop[0].delay, end, 1e-8);
    EXPECT_NEAR(only(records, "DISPATCH_EVENT:magicTimeFinished")[0].delay, end + 4, 1e-8);

    // One wave: destroyed and fallen once, with no match search and no charged move after it.
    EXPECT_EQ(only(all, "WAITING_FOR_BOARD").size(), 1u);
    EXPECT_TRUE(only(all, "SUCCESS_MOVE").empty());
    EXPECT_TRUE(only(all, "nut_end").empty());
    EXPECT_EQ(game.c().gameConfig().movies(), 0);
    EXPECT_EQ(game.c().state(), nullptr);
    EXPECT_EQ(game.c().statesResult().stopReason, "win");
}

TEST(MagicTime, SpecialsExplodeFirstAndTheMovesConvertInASecondWave)
{
    Game game(test::rowOfThreeLevel(5));
    ThreadedGameFieldLogicController& c = game.c();
    // A cross bomb, a colour bomb and a roped mega owl; none of them keeps its kind.
    c.chips()[3] = BM::getChipFromComponents(2, 1, 0, 0, 0, false, 0);
    c.chips()[12] = BM::getChipFromComponents(31, 31, 0, 0, 0, false, 0);
    c.chips()[24] = BM::getChipFromComponents(7, 5, 0, 1, 0, false, 0);
    const auto records = game.forcedWin();
    EXPECT_EQ(events(records), kToTheWin);
    EXPECT_EQ(explosionsCount(records), 8) << "five moves and three specials";

    const auto wave = std::find_if(records.begin(), records.end(),
                                   [](const CommandRecord& r) { return r.function == "WAITING_FOR_BOARD"; });
    const auto first = upTo(records, "DISPATCH_EVENT:magicTimeCalculated");
    const auto second = upTo(std::vector<CommandRecord>(wave, records.end()), "DISPATCH_EVENT:magicTimeFinished");

    // The specials in cell order, one every 0.5 s from 6.5 s, each bomb 0.5 s after its bee.
    const auto bees = only(first, "showParticleEffect");
    ASSERT_EQ(bees.size(), 3u);
    const int32_t cells[] = {3, 12, 24};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(bees[k].arguments, (Args{"beeEffect", cells[k], 0, 6.5 + 0.5 * static_cast<double>(k)})) << k;
        EXPECT_DOUBLE_EQ(bees[k].delay, 0);
    }
    const auto bombs = only(first, "addChip");
    ASSERT_EQ(bombs.size(), 3u);
    EXPECT_DOUBLE_EQ(bombs[0].delay, 7.0);
    EXPECT_DOUBLE_EQ(bombs[1].delay, 7.5);
    EXPECT_DOUBLE_EQ(bombs[2].delay, 8.0);
    EXPECT_EQ(bombs[0].arguments, (Args{3, bomb(2), 0, true})) << "a cross bomb keeps its colour";
    const auto colourBomb = static_cast<uint32_t>(bombs[1].arguments[1].as<double>());
    EXPECT_EQ(colourBomb, bomb(BM::getChipColor(colourBomb)));
    EXPECT_GE(BM::getChipColor(colourBomb), 1u) << "a colour bomb takes a colour of the level";
    EXPECT_LE(BM::getChipColor(colourBomb), 4u);
    EXPECT_EQ(bombs[2].arguments, (Args{24, bomb(7), 0, true})) << "a mega special stays mega, and loses its rope";

    const auto flights = only(first, "showCashFlight");
    ASSERT_EQ(flights.size(), 3u);
    EXPECT_DOUBLE_EQ(flights[0].delay, 8.0);
    EXPECT_DOUBLE_EQ(flights[1].delay, 8.3);
    EXPECT_DOUBLE_EQ(flights[2].delay, 8.495);
    EXPECT_EQ(flights[0].arguments, (Args{3, 0.6}));
    EXPECT_TRUE(only(first, "showMagicEffect").empty()) << "no move converts while specials do";
    EXPECT_TRUE(only(first, "magic_time_ambience").empty());
    EXPECT_TRUE(only(first, "DISPATCH_EVENT:magicTimeFinished").empty());

    // The second wave: a fresh clock, no overlay delay, the moves, the ambience, then the win.
    const auto nutEnd = only(second, "nut_end");
    ASSERT_EQ(nutEnd.size(), 1u);
    EXPECT_EQ(nutEnd[0].arguments, (Args{"nut_end", 1, 1, 0, false}));
    const auto sparks = only(second, "showMagicEffect");
    ASSERT_EQ(sparks.size(), 5u);
    for (std::size_t k = 0; k < sparks.size(); ++k) {
        EXPECT_NEAR(sparks[k].delay, spaced(kConversionGaps, 0, k), 1e-9) << k;
    }
    EXPECT_EQ(only(second, "showCashFlight").size(), 5u);
    EXPECT_EQ(only(second, "magic_time_ambience").size(), 1u);
    EXPECT_EQ(only(records, "WAITING_FOR_BOARD").size(), 2u);
    EXPECT_EQ(game.c().gameConfig().movies(), 0);
}

TEST(MagicTime, EdgeCasesOfTheMovesAndTheCandidates)
{
    const uint32_t roped = BM::getChipFromComponents(2, 0, 0, 1, 0, false, 0);
    const uint32_t goalChip = BM::getChipFromComponents(3, 0, 0, 0, 0, true, 0);
    const uint32_t box = BM::getChipFromComponents(1, 22, 0, 0, 0, false, 0);
    struct Case {
        const char* name;
        int moves;
        std::function<void(std::vector<uint32_t>&)> chips;
        int explosions;
        std::vector<int32_t> converted;
        int movesAfter;
    };
    const std::vector<Case> cases{
        {"no moves left", 0, [](std::vector<uint32_t>&) {}, 0, {}, 0},
        {"an empty board", 5, [](std::vector<uint32_t>& chips) { std::fill(chips.begin(), chips.end(), 0); }, 5, {}, 5},
        // Roped plain chips and specials that magic time does not set off are no candidates.
        {"only roped chips and boxes", 4,
         [&](std::vector<uint32_t>& chips) {
             for (std::size_t i = 0; i < chips.size(); ++i) {
                 chips[i] = i % 2 ? roped : box;
             }
         },
         4, {}, 4},
        // A goal mark goes with the chip: the bomb keeps only the colour.
        {"fewer plain chips than moves", 3,
         [&](std::vector<uint32_t>& chips) {
             std::fill(chips.begin(), chips.end(), roped);
             chips[7] = goalChip;
         },
         3, {7}, 2},
    };
    for (const Case& tc : cases) {
        Game game(test::rowOfThreeLevel(10));
        if (tc.moves != 10) {
            game.c().gameConfig().setMovies(tc.moves, 0);
        }
        tc.chips(game.c().chips());
        game.p.newRecords();
        const auto records = game.forcedWin();
        EXPECT_EQ(events(records), kToTheWin) << tc.name;
        EXPECT_EQ(explosionsCount(records), tc.explosions) << tc.name;
        std::vector<int32_t> converted;
        for (const CommandRecord& spark : only(records, "showMagicEffect")) {
            converted.push_back(static_cast<int32_t>(spark.arguments[0].as<double>()));
        }
        EXPECT_EQ(converted, tc.converted) << tc.name;
        EXPECT_EQ(only(records, "DISPATCH_EVENT:turnsChange").size(), tc.converted.size())
            << tc.name << ": one counter change per conversion";
        EXPECT_EQ(only(records, "showCashFlight").size(), tc.converted.size()) << tc.name;
        EXPECT_EQ(game.c().gameConfig().movies(), tc.movesAfter) << tc.name;
        if (!tc.converted.empty()) {
            const auto added = only(records, "addChip");
            ASSERT_FALSE(added.empty()) << tc.name;
            EXPECT_EQ(added[0].arguments, (Args{7, bomb(3), 0, true})) << tc.name;
            continue;
        }
        // Nothing converts: the ambience runs through the overlay and the level closes 4 s later.
        const auto stop = only(records, "stopSound");
        ASSERT_EQ(stop.size(), 1u) << tc.name;
        EXPECT_DOUBLE_EQ(only(records, "magic_time_ambience")[0].delay, 0) << tc.name;
        EXPECT_DOUBLE_EQ(stop[0].delay, 6.5) << tc.name;
        EXPECT_DOUBLE_EQ(only(records, "DISPATCH_EVENT:magicTimeFinished")[0].delay, 10.5) << tc.name;
        EXPECT_EQ(records.back().arguments, (Args{"endGame", false, "win"})) << tc.name;
    }
}

TEST(MagicTime, EachEngineRunsItsOwnMagicTime)
{
    // The first-run switch and the candidates belong to one level: a second level in the same
    // process plays its specials wave again.
    for (int level = 0; level < 2; ++level) {
        Game game(test::rowOfThreeLevel(2));
        game.c().chips()[0] = BM::getChipFromComponents(1, 6, 0, 0, 0, false, 0);
        const auto records = game.forcedWin();
        EXPECT_EQ(explosionsCount(records), 3) << level;
        EXPECT_EQ(only(records, "nut_end").size(), 1u) << level << ": the moves convert in a second wave";
        EXPECT_EQ(records.back().arguments, (Args{"endGame", false, "win"})) << level;
    }
}

} // namespace
} // namespace wsp
