/*
 * Checks moving platforms in three stages: a script expanded into steps, those steps played
 * through the turns of a small board, and broken scripts refused when a level is read. A helper
 * builds the board, with a column of water beside fixed chips, and the tests put in their own
 * scripts, chips or covers. Several tests enter the platforms' state directly to play a turn's end
 * without a match, while others go through the host's moves and a booster to show which turns
 * count. Results come from the command log and from the cells, chips and platform positions the
 * engine holds.
 */
#include "EngineTestSupport.h"

#include "board/BitwiseMasks.h"
#include "board/BoardDataError.h"
#include "engine/MovingPlatformData.h"
#include "engine/MovingPlatformsController.h"
#include "engine/ThreadedGameFieldLogicController.h"
#include "engine/states/InputState.h"
#include "engine/states/MovePlatformsState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wsp {
namespace {

using Json = nlohmann::json;
using Steps = std::vector<std::string>;
using Moves = std::vector<std::pair<int32_t, int32_t>>;

// Bit 0 alone is a fixed cell of the pond, bit 25 on top of it makes a platform, and 0 is water. A
// platform takes its whole word along when it moves and leaves 0 behind.
constexpr uint32_t kPlatformCell = 1u | (1u << 25);

// 6 x 5: five columns of fixed chips without a start match, and a water column (holes) on the
// right whose top cell 5 is a platform carrying a chip of colour 5. Moving the 1 at 20 up to 14
// makes a row of three; the water column is 5, 11, 17, 23, 29.
Json pond(const Json& platforms)
{
    Json level = test::plainLevel(6, 5, 20);
    // Colour 5 appears nowhere but on the platform, so its chip cannot match the fixed chips of
    // the row it stops beside. Tests that want such a match replace this list.
    level["chips"] = std::vector<uint32_t>{1, 2, 3, 4, 1, 5, 2, 3, 4, 1, 2, 0, 1, 1, 2, 3, 4, 0,
                                           3, 4, 1, 2, 3, 0, 4, 1, 2, 3, 4, 0};
    std::vector<uint32_t> cells(30, 1);
    // Cell 5 ends row 0 and each row adds 6, so this clears 5, 11, 17, 23 and 29. It has to run
    // before the platforms are placed, or it would turn their cells back into water.
    for (int32_t i = 5; i < 30; i += 6) {
        cells[static_cast<std::size_t>(i)] = 0;
    }
    for (const Json& platform : platforms) {
        // A null or {} entry has no "index" to read, so it gets no cell here, but it stays in the
        // list handed to the level.
        if (MovingPlatformsController::isEmptyEntry(platform)) {
            continue;
        }
        cells[platform["index"].get<std::size_t>()] = kPlatformCell;
    }
    level["cells"] = cells;
    level["movingPlatforms"] = platforms;
    return level;
}

// The nested pairs, each starting with a text, become a JSON object, and the vector of commands
// becomes a JSON list.
Json platform(int32_t index, const Steps& commands) { return {{"index", index}, {"commands", commands}}; }

// A level resting in input after "ready", its log read.
struct Game : test::StartedGame {
    using StartedGame::StartedGame;
    // The end of a matched turn as the state machine reaches it: the platforms' step, then the
    // fall and the wait for the next move.
    std::vector<CommandRecord> endOfTurn()
    {
        // Entering the state directly needs no swap and no match, so a test can follow a script
        // for as many turns as it lists.
        c().updateState(c().movePlatformsState());
        return p.newRecords();
    }
};

// Gives the from and to cells in log order. A move onto the cell where the platform already stands
// is kept as well, such as {23, 23}.
Moves platformMoves(const std::vector<CommandRecord>& records)
{
    Moves out;
    for (const CommandRecord& r : records) {
        if (r.function == "movePlatform") {
            out.emplace_back(static_cast<int32_t>(r.arguments[0].as<double>()), static_cast<int32_t>(r.arguments[1].as<double>()));
        }
    }
    return out;
}

int waterlilySounds(const std::vector<CommandRecord>& records)
{
    int n = 0;
    for (const CommandRecord& r : records) {
        // The function name is tested first, so the first argument is looked at only for sounds;
        // other commands can come without arguments.
        n += r.function == "playSound" && r.arguments[0] == CommandArgument("move_waterlily") ? 1 : 0;
    }
    return n;
}

// A trailing number repeats its word and "start" sets the position without becoming a step.
// "start" counts from 1 and the position from 0: "start 2" before "right 2", "wait", "left 2"
// gives five steps and position 1, the second "right". After "goto" the next entry is kept as a
// target, whatever it says.
TEST(MovingPlatformScript, EntriesExpandToSteps)
{
    struct Case {
        const char* name;
        Steps commands;
        Steps steps;
        int32_t position;
    };
    const std::vector<Case> cases{
        {"counts and a start", {"start 2", "right 2", "wait", "left 2"}, {"right", "right", "wait", "left", "left"}, 1},
        {"count without blanks", {"up3"}, {"up", "up", "up"}, 0},
        {"count 0 adds nothing", {"right 0", "down"}, {"down"}, 0},
        {"start without digits is the first step", {"down", "up", "start"}, {"down", "up"}, 0},
        {"a later start wins", {"start 2", "down", "up", "start 1"}, {"down", "up"}, 0},
        {"goto keeps its target as written, digits after goto ignored", {"goto 11", "17", "down"}, {"goto", "17", "down"}, 0},
        {"a word like goto is a target after goto", {"goto", "5", "stop"}, {"goto", "5", "stop"}, 0},
    };
    for (const Case& c : cases) {
        const MovingPlatformData data(platform(7, c.commands));
        EXPECT_EQ(data.steps(), c.steps) << c.name;
        EXPECT_EQ(data.position(), c.position) << c.name;
        EXPECT_EQ(data.gamefieldIndex, 7) << c.name;
    }
}

// Reading returns the step at the position and moves on, going back to the first after the last,
// except on "stop", which is returned again and again. A "goto" and its target take two reads.
TEST(MovingPlatformScript, StepsRepeatAndStopHolds)
{
    struct Case {
        Steps commands;
        Steps read;
    };
    const std::vector<Case> cases{
        {{"right", "left"}, {"right", "left", "right", "left"}},
        {{"right", "stop"}, {"right", "stop", "stop", "stop"}},
        {{"goto", "17"}, {"goto", "17", "goto", "17"}},
        {{"start 3", "up", "wait", "down"}, {"down", "up", "wait", "down"}},
    };
    for (const Case& c : cases) {
        MovingPlatformData data(platform(0, c.commands));
        Steps read;
        // Reads as many steps as the case expects, which is more than most scripts hold, so the
        // wrap or the stop shows.
        for (std::size_t i = 0; i < c.read.size(); ++i) {
            read.push_back(data.getNextStep());
        }
        EXPECT_EQ(read, c.read) << c.commands[0];
    }
    // The steps are right, right, wait and the position is 1, which toString marks with ">". Two
    // reads take the second "right" and the "wait", so the position wraps to 0 and the mark stands
    // before the first step.
    MovingPlatformData data(platform(0, {"start 2", "right 2", "wait"}));
    EXPECT_EQ(data.toString(), "right >right wait ");
    data.getNextStep();
    data.getNextStep();
    EXPECT_EQ(data.toString(), ">right right wait ");
}

// Each script played through the turns of a level: the moves each turn writes, and the platform's
// cell and chip where it ends up.
TEST(MovingPlatforms, ScriptsMoveThePlatformOneStepPerTurn)
{
    struct Case {
        const char* name;
        Steps commands;
        // One list per turn; an empty one demands that the platform stays put and no sound plays.
        std::vector<Moves> turns;
    };
    // A step down adds 6 to the cell and a step up takes 6 off. A "goto" and its target use up a
    // single turn, and a "goto" to the platform's own cell still writes a move: "goto", "23" gives
    // 5 to 23, then 23 to 23. In the idle case the lone "2" fills two turns, which with "jump" and
    // "Down" makes four turns without a move.
    const std::vector<Case> cases{
        {"back and forth", {"down", "up"}, {{{5, 11}}, {{11, 5}}, {{5, 11}}}},
        {"stop holds it for good", {"down 2", "stop"}, {{{5, 11}}, {{11, 17}}, {}, {}}},
        {"goto goes straight there and stays", {"goto", "23"}, {{{5, 23}}, {{23, 23}}, {{23, 23}}}},
        {"start offset", {"start 3", "up", "wait", "down"}, {{{5, 11}}, {{11, 5}}, {}, {{5, 11}}}},
        {"goto loop", {"down 2", "goto", "5"}, {{{5, 11}}, {{11, 17}}, {{17, 5}}, {{5, 11}}}},
        {"waits first", {"wait 2", "down", "up"}, {{}, {}, {{5, 11}}, {{11, 5}}}},
        // Words the engine does not know move nothing, like "wait"; text after a count is ignored.
        {"unknown words are idle steps", {"down", "jump", "Down", "2", "up"}, {{{5, 11}}, {}, {}, {}, {}, {{11, 5}}}},
        {"text after the count", {"down 1x", "up -1"}, {{{5, 11}}, {{11, 5}}}},
        {"a platform that never moves", {"wait", "stop"}, {{}, {}, {}}},
        {"starting on its stop", {"start 2", "down", "stop"}, {{}, {}}},
        {"digits after goto are ignored", {"goto 11", "17", "up 2"}, {{{5, 17}}, {{17, 11}}, {{11, 5}}, {{5, 17}}}},
    };
    for (const Case& c : cases) {
        Game game(pond(Json::array({platform(5, c.commands)})));
        // Taken before the first turn, so that each later check compares against the chip the
        // platform started with.
        const uint32_t chip = game.c().chips()[5];
        int32_t at = 5;
        for (std::size_t turn = 0; turn < c.turns.size(); ++turn) {
            const auto records = game.endOfTurn();
            EXPECT_EQ(platformMoves(records), c.turns[turn]) << c.name << ", turn " << turn + 1;
            EXPECT_EQ(waterlilySounds(records), static_cast<int>(c.turns[turn].size())) << c.name;
            // On a turn without a move the platform must still be where its last move left it, so
            // the expected cell is kept.
            if (!c.turns[turn].empty()) {
                at = c.turns[turn].back().second;
            }
            EXPECT_EQ(game.c().movingPlatformController().movingPlatforms()[0].gamefieldIndex, at) << c.name;
            EXPECT_EQ(game.c().cells()[static_cast<std::size_t>(at)], kPlatformCell) << c.name << ", turn " << turn + 1;
            EXPECT_EQ(game.c().chips()[static_cast<std::size_t>(at)], chip) << c.name << ", turn " << turn + 1;
            // The rest of the column has to be plain water, which catches a platform cell left
            // behind on the way.
            for (int32_t water = 5; water < 30; water += 6) {
                if (water != at) {
                    EXPECT_EQ(game.c().cells()[static_cast<std::size_t>(water)], 0u) << c.name << ", turn " << turn + 1;
                }
            }
        }
    }
}

// Both records carry the same delay, so only their order in the log shows that the sound is
// written before the move.
TEST(MovingPlatforms, StepComesHalfASecondIntoTheTurnWithItsSound)
{
    Game game(pond(Json::array({platform(5, {"down", "up"})})));
    const auto records = game.endOfTurn();
    std::vector<std::string> seen;
    for (const CommandRecord& r : records) {
        if (r.function == "movePlatform" || r.function == "playSound") {
            EXPECT_DOUBLE_EQ(r.delay, 0.5) << r.function;
            seen.push_back(r.function);
        }
    }
    EXPECT_EQ(seen, (Steps{"playSound", "movePlatform"}));
    const auto sound = std::find_if(records.begin(), records.end(), [](const auto& r) { return r.function == "playSound"; });
    EXPECT_EQ(sound->arguments, (std::vector<CommandArgument>{"move_waterlily", 1, 1, false}));
}

TEST(MovingPlatforms, PlatformCarriesItsCoversAndTiedChip)
{
    Json level = pond(Json::array({platform(5, {"down", "up"})}));
    // Glass and fluff on the platform, a rope on its chip.
    level["cells"][5] = kPlatformCell | (1u << 10) | (1u << 30);
    level["chips"][5] = 5u | (1u << 12);
    Game game(level);
    // Read back from the started game, so the comparison after the move covers the word as the
    // engine holds it, with the block the rope puts on the cell.
    const uint32_t cell = game.c().cells()[5];
    ASSERT_EQ(BitwiseMasks::getCellBlockCount(cell), 1u) << "the rope holds the cell";
    game.endOfTurn();
    EXPECT_EQ(game.c().cells()[11], cell);
    EXPECT_EQ(game.c().chips()[11], 5u | (1u << 12));
    // Nothing stays at the start: the cell is water again and its chip is gone, covers and rope
    // included.
    EXPECT_EQ(game.c().cells()[5], 0u);
    EXPECT_EQ(game.c().chips()[5], 0u);
}

// Platforms may enter a cell that another one leaves in the same turn, even when two trade places.
// In these cases the moves are logged in the order the platforms are listed, whichever stands in
// front.
TEST(MovingPlatforms, PlatformsMovingTogether)
{
    struct Case {
        const char* name;
        Json platforms;
        std::vector<Moves> turns;
        // Where each platform's chip ends up, by platform.
        std::vector<int32_t> cells;
    };
    const std::vector<Case> cases{
        // The one behind steps onto the one ahead, which then takes its step at once.
        {"a row moving down, back one listed first",
         Json::array({platform(5, {"down", "up"}), platform(11, {"down", "up"})}),
         {{{5, 11}, {11, 17}}, {{11, 5}, {17, 11}}}, {5, 11}},
        {"a row moving down, front one listed first",
         Json::array({platform(11, {"down", "up"}), platform(5, {"down", "up"})}),
         {{{11, 17}, {5, 11}}, {{17, 11}, {11, 5}}}, {11, 5}},
        {"a row of three moving down, listed back to front",
         Json::array({platform(5, {"down", "up"}), platform(11, {"down", "up"}), platform(17, {"down", "up"})}),
         {{{5, 11}, {11, 17}, {17, 23}}, {{11, 5}, {17, 11}, {23, 17}}}, {5, 11, 17}},
        {"exchanging their cells", Json::array({platform(5, {"down", "up"}), platform(11, {"up", "down"})}),
         {{{5, 11}, {11, 5}}, {{11, 5}, {5, 11}}}, {5, 11}},
        {"one stops, the other goes round it", Json::array({platform(5, {"down", "stop"}), platform(23, {"up", "down"})}),
         {{{5, 11}, {23, 17}}, {{17, 23}}, {{23, 17}}}, {11, 17}},
    };
    for (const Case& c : cases) {
        Json level = pond(c.platforms);
        // Colours 5 and 6 alternate down the water column and do not occur among the fixed chips,
        // so platforms side by side make no match and each chip can be followed to its end.
        level["chips"][5] = 5;
        level["chips"][11] = 6;
        level["chips"][17] = 5;
        level["chips"][23] = 6;
        Game game(level);
        std::vector<uint32_t> chips;
        for (const Json& p : c.platforms) {
            // Noted by each platform's starting cell, in list order, since the cases do not all
            // list the platforms from top to bottom.
            chips.push_back(game.c().chips()[p["index"].get<std::size_t>()]);
        }
        for (std::size_t turn = 0; turn < c.turns.size(); ++turn) {
            EXPECT_EQ(platformMoves(game.endOfTurn()), c.turns[turn]) << c.name << ", turn " << turn + 1;
        }
        const auto& platforms = game.c().movingPlatformController().movingPlatforms();
        for (std::size_t k = 0; k < platforms.size(); ++k) {
            EXPECT_EQ(platforms[k].gamefieldIndex, c.cells[k]) << c.name << ", platform " << k;
            // A swap or a chain that overwrote a chip would show here: in the exchange, two turns
            // bring the 5 back to cell 5 and the 6 back to cell 11.
            EXPECT_EQ(game.c().chips()[static_cast<std::size_t>(c.cells[k])], chips[k]) << c.name << ", platform " << k;
            EXPECT_EQ(game.c().cells()[static_cast<std::size_t>(c.cells[k])], kPlatformCell) << c.name;
        }
    }
}

TEST(MovingPlatforms, OnlyTheFirstEndOfAPlayersTurnMovesThem)
{
    // Row 1 holds two 4s: the platform's 4 stepping down beside them makes a match, so the turn
    // cascades and its end-of-turn logic runs a second time.
    Json level = pond(Json::array({platform(5, {"down", "up"})}));
    // After the swap of 20 and 14, cells 12, 13 and 14 match. The platform then brings its 4 from
    // 5 to 11, beside the 4s at 9 and 10, which makes the second match of the turn.
    level["chips"] = std::vector<uint32_t>{1, 2, 3, 4, 1, 4, 2, 3, 1, 4, 4, 0, 1, 1, 2, 3, 4, 0,
                                           3, 4, 1, 2, 3, 0, 4, 1, 2, 3, 4, 0};
    Game game(level);
    game.p.host->move(20, 14);
    const auto records = game.p.newRecords();
    // A second platform step in the cascade would add {11, 5}, the script's "up", to this list.
    EXPECT_EQ(platformMoves(records), (Moves{{5, 11}}));
    EXPECT_EQ(game.c().chips()[11], 0u) << "the platform's chip was matched where it arrived";
    EXPECT_TRUE(BitwiseMasks::isCellMovePlatform(game.c().cells()[11]));
    EXPECT_EQ(game.c().state(), game.c().inputState());

    // The script now waits at "up", so a turn wrongly ended by this swap would log a move from 11
    // to 5.
    game.p.host->move(0, 1);
    EXPECT_TRUE(platformMoves(game.p.newRecords()).empty()) << "a swap that matches nothing ends no turn";
}

// A booster neither moves the platform nor uses up a step: the matching swap after it logs 5 to
// 11, the script's first step, and not 11 to 5.
TEST(MovingPlatforms, BoosterTurnDoesNotMoveThemAndTheNextTurnDoes)
{
    Game game(pond(Json::array({platform(5, {"down", "up"})})));
    game.p.host->runBooster("1", 0, 0);
    const auto booster = game.p.newRecords();
    ASSERT_FALSE(booster.empty());
    EXPECT_TRUE(platformMoves(booster).empty());
    EXPECT_EQ(game.c().state(), game.c().inputState());
    game.p.host->move(20, 14);
    EXPECT_EQ(platformMoves(game.p.newRecords()), (Moves{{5, 11}}));
}

TEST(MovingPlatforms, EmptyEntriesAreNoPlatforms)
{
    Game game(pond(Json::array({nullptr, Json::object(), platform(5, {"down", "up"})})));
    // Only the real entry counts, so it is platform 0 although it stands third in the list.
    ASSERT_EQ(game.c().movingPlatformController().movingPlatforms().size(), 1u);
    EXPECT_EQ(platformMoves(game.endOfTurn()), (Moves{{5, 11}}));
}

// Scripts that would take a platform off the board, onto a cell that is not water, or into
// another platform are refused when the level is read, naming the platform.
TEST(MovingPlatforms, BrokenScriptsAreRefusedWhenTheLevelIsRead)
{
    struct Case {
        const char* name;
        // Changes one thing in a level that is otherwise accepted, so the refusal comes from that
        // change.
        std::function<void(Json&)> breakIt;
        std::string message;
    };
    // Replaces the whole script of the platform on cell 5. The returned function holds its own
    // copy, because it runs long after this call has ended.
    auto only = [](Json script) {
        return [script](Json& l) { l["movingPlatforms"][0]["commands"] = script; };
    };
    // Adds a platform as entry 1 and turns its water cell into a platform cell, without which the
    // entry would be refused for its index before its script could matter.
    auto second = [](int32_t index, Json script) {
        return [index, script](Json& l) {
            l["cells"][static_cast<std::size_t>(index)] = kPlatformCell;
            l["movingPlatforms"].push_back(platform(index, script.get<Steps>()));
        };
    };
    // Clashes are found by following the scripts turn by turn. With "up", "up", "stop" from 23,
    // the second platform reaches 11 on turn 2, just as the first goes back to 5; on turn 3 the
    // first comes down again onto a platform that stays. A script that drifts is refused by its
    // sum: down, down, up is 6 cells lower after each round.
    const std::vector<Case> cases{
        {"not a list", [](Json& l) { l["movingPlatforms"] = Json::object({{"index", 5}}); },
         "\"movingPlatforms\": expected a list"},
        {"entry not an object", [](Json& l) { l["movingPlatforms"].push_back(3); },
         "\"movingPlatforms\"[1]: expected an object"},
        {"no index", [](Json& l) { l["movingPlatforms"][0].erase("index"); }, "\"movingPlatforms\"[0]: \"index\""},
        {"index off the board", [](Json& l) { l["movingPlatforms"][0]["index"] = 30; },
         "\"movingPlatforms\"[0][\"index\"]: 30 is not a board index"},
        {"index not a platform cell", [](Json& l) { l["movingPlatforms"][0]["index"] = 11; },
         "cell 11 is no moving-platform cell"},
        {"two platforms on one cell", [](Json& l) { l["movingPlatforms"].push_back(platform(5, {"down", "up"})); },
         "\"movingPlatforms\"[1][\"index\"]: another platform starts on cell 5"},
        {"commands not a list", [](Json& l) { l["movingPlatforms"][0]["commands"] = "down"; }, "\"commands\" must be a list"},
        {"command not a text", only({"goto", 17}), "\"commands\"[1]: expected a text"},
        {"goto without target", only({"down", "up", "goto"}), "the last \"goto\" has no target"},
        {"goto target not a number", only({"goto", "down"}), "the \"goto\" target \"down\" is not a board index"},
        {"goto target off the board", only({"goto", "30"}), "the \"goto\" target \"30\" is not a board index from 0 to 29"},
        {"no steps", only(Json::array()), "the script has no steps"},
        {"only count 0", only({"down 0"}), "the script has no steps"},
        {"start 0", only({"start 0", "down", "up"}), "\"start 0\" names no step of the 2"},
        {"start past the last step", only({"down", "up", "start 3"}), "\"start 3\" names no step"},
        {"start on a goto target", only({"start 2", "goto", "11", "up"}), "\"start 2\" names no step"},
        {"count too large", only({"down 100000000000000000000", "up"}), "more than 1000 steps"},
        {"too many steps in all", only({"wait 600", "wait 600"}), "more than 1000 steps"},
        {"up off the board", only({"up", "down"}), "\"up\" from cell 5 leaves the board or its row"},
        {"down off the board", only({"down 5", "up 5"}), "\"down\" from cell 29 leaves the board"},
        {"right out of its row", only({"right", "left"}), "\"right\" from cell 5 leaves the board or its row"},
        {"onto a cell that is not water", only({"left", "right"}), "goes onto cell 4, which is neither water"},
        {"goto onto a cell that is not water", only({"goto", "0"}), "goes onto cell 0"},
        {"drifts a row per round", only({"down", "down", "up"}),
         "each round of the script moves the platform by 6 cells, so it leaves the board"},
        {"two onto one cell", second(17, {"up", "down"}),
         "\"movingPlatforms\"[0]: on turn 1, another platform moves onto its cell 11"},
        {"onto one that stays", second(11, {"wait", "down", "up"}),
         "\"movingPlatforms\"[1]: on turn 1, another platform moves onto its cell 11"},
        {"onto one that has stopped, later", second(23, {"up", "up", "stop"}),
         "\"movingPlatforms\"[1]: on turn 3, another platform moves onto its cell 11"},
        {"scripts repeating together too late",
         [](Json& l) {
             // The three scripts have 997, 991 and 983 steps, each within the limit of 1000. These
             // numbers share no factor, so together they repeat only after 971,230,541 turns.
             l["movingPlatforms"][0]["commands"] = {"down", "up", "wait 995"};
             // Gives the two further platforms columns of their own, with water one row below
             // (cells 8 and 9) for their "down", so that neither a wrong cell nor a clash is there
             // to be reported instead.
             for (int32_t index : {2, 3}) {
                 l["cells"][static_cast<std::size_t>(index)] = kPlatformCell;
                 l["cells"][static_cast<std::size_t>(index + 6)] = 0;
                 l["chips"][static_cast<std::size_t>(index)] = 0;
             }
             l["movingPlatforms"].push_back(platform(2, {"down", "up", "wait 989"}));
             l["movingPlatforms"].push_back(platform(3, {"down", "up", "wait 981"}));
         },
         "\"movingPlatforms\": the scripts repeat together only after more than"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that no change carries over into the next.
        Json level = pond(Json::array({platform(5, {"down", "up"})}));
        c.breakIt(level);
        test::Presentation p;
        test::expectRefused(p, level, c.name, c.message);
    }
}

} // namespace
} // namespace wsp
