/*
 * Drives whole turns through the host with swaps, forced endings and continued play, and checks
 * the controller by the commands it logs and the state it comes to rest in. Game wraps a started
 * level; its two swaps each make a move and then read the log, so a test sees just the commands of
 * that step. The records are turned into labels whose order is compared, and the same index then
 * leads back to a record's arguments and delay. A running level rests in the input state, while an
 * ended one has a null state.
 */
#include "EngineTestSupport.h"

#include "board/BitwiseMasks.h"
#include "engine/Swap2specialChips.h"
#include "engine/ThreadedGameFieldLogicController.h"
#include "engine/states/InputState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace wsp {
namespace {

using Json = nlohmann::json;
using Labels = std::vector<std::string>;
using test::labels;

// A level started and answered with "ready", resting in input with its log read.
struct Game : test::StartedGame {
    using StartedGame::StartedGame;
    // Refers to the controller's own record, so it shows the values after the latest step and is
    // no snapshot.
    StatesResultData& record() { return c().statesResult(); }
    // A swap that the matcher finds a row of three for on its first pass.
    std::vector<CommandRecord> matchingSwap()
    {
        p.host->move(17, 12);
        return p.newRecords();
    }
    // Used for a turn without a match. Like matchingSwap it reads the log after moving, so records
    // left unread by an earlier step would come back with it.
    std::vector<CommandRecord> swap()
    {
        p.host->move(0, 1);
        return p.newRecords();
    }
};

// Compares whole labels, so an event is counted by its joined name, such as
// DISPATCH_EVENT:turnsChange, and not by DISPATCH_EVENT alone.
int count(const Labels& all, const std::string& label) { return static_cast<int>(std::count(all.begin(), all.end(), label)); }

TEST(TurnStateMachine, SwapThatMatchesNothingCostsNoMove)
{
    Game game(test::rowOfThreeLevel(10));
    const auto records = game.swap();
    // The whole list is compared, so an extra or reordered command fails too. Position 4 is
    // swapChips, which the next check reads by index.
    EXPECT_EQ(labels(records), (Labels{"highlightChip", "cancelFakeSwap", "hideFigure", "showBGEffect", "swapChips",
                                       "playSound", "setFigures", "FAIL_MOVE", "WAITING_FOR_CHIPS_MOVE"}));
    EXPECT_EQ(records[4].arguments, (std::vector<CommandArgument>{0, 1, 0.2, true})) << "swapped back";
    EXPECT_EQ(game.c().gameConfig().movies(), 10);
    EXPECT_EQ(game.c().state(), game.c().inputState());
    EXPECT_EQ(game.record().realMoves, 3);
    EXPECT_EQ(game.record().startCell, -1) << "the wait for input starts a clean record";
    EXPECT_EQ(game.c().swap2specialChips().swapIndexes, (std::array<int32_t, 2>{-1, -1}))
        << "an owl of a later turn may pick the two cells again";
    EXPECT_FALSE(records.back().arguments[0].as<std::vector<int32_t>>().empty()) << "the wait carries the hints";
}

TEST(TurnStateMachine, MatchingSwapIsChargedOnceAndRunsTheWholeTurn)
{
    Game game(test::rowOfThreeLevel(10));
    const auto records = game.matchingSwap();
    const Labels all = labels(records);
    // Guards the range below: begin() + 6 on a shorter list would be undefined.
    ASSERT_GE(all.size(), 6u);
    // The first matcher pass that finds something charges the move.
    EXPECT_EQ((Labels(all.begin(), all.begin() + 6)),
              (Labels{"highlightChip", "cancelFakeSwap", "hideFigure", "showBGEffect", "DISPATCH_EVENT:turnsChange",
                      "SUCCESS_MOVE"}));
    EXPECT_EQ(count(all, "DISPATCH_EVENT:turnsChange"), 1);
    EXPECT_EQ(count(all, "SUCCESS_MOVE"), 1);
    // Fall, special logic with moving platforms, and their fall; then the wait.
    EXPECT_EQ((Labels(all.end() - 5, all.end())),
              (Labels{"WAITING_FOR_BOARD", "WAITING_FOR_BOARD", "WAITING_FOR_BOARD", "setFigures",
                      "WAITING_FOR_CHIPS_MOVE"}));
    // Position 4 is the turnsChange event; its third argument carries the moves left, 10 - 1 = 9.
    EXPECT_EQ(records[4].arguments[2].as<CommandArgument::Object>()["turns"], 9);
    EXPECT_EQ(game.record().superRealMoves, 1);
    EXPECT_FALSE(game.c().hasMatch()) << "special logic found nothing more";

    // The charged move is not reported as failed at the next input; a later empty swap is.
    EXPECT_EQ(count(labels(game.swap()), "FAIL_MOVE"), 1);
}

// With a single move the matching swap brings the counter to 0, so the turn finishes with endGame
// in place of the wait for input. continuePlay then supplies moves and brings the input state
// back.
TEST(TurnStateMachine, LastMoveEndsTheLevelAndContinuePlayResumesIt)
{
    Game game(test::rowOfThreeLevel(1));
    const auto records = game.matchingSwap();
    ASSERT_EQ(labels(records).back(), "DISPATCH_EVENT:endGame");
    EXPECT_EQ(records.back().arguments, (std::vector<CommandArgument>{"endGame", false, "noMoves"}));
    EXPECT_DOUBLE_EQ(records.back().delay, 0.61);
    EXPECT_EQ(count(labels(records), "WAITING_FOR_CHIPS_MOVE"), 0);
    EXPECT_EQ(game.c().state(), nullptr);
    EXPECT_EQ(game.record().stopReason, "noMoves");

    game.swap();
    game.p.host->updateState();
    EXPECT_TRUE(game.p.newRecords().empty()) << "an ended level takes no input";

    game.p.host->continuePlay(5);
    const auto resumed = game.p.newRecords();
    // Resuming reports the new count and goes straight to the wait; the board is not built again
    // and no start event is repeated.
    EXPECT_EQ(labels(resumed), (Labels{"DISPATCH_EVENT:turnsChange", "setFigures", "WAITING_FOR_CHIPS_MOVE"}));
    EXPECT_EQ(resumed[0].arguments[2].as<CommandArgument::Object>()["turns"], 5);
    EXPECT_EQ(game.c().state(), game.c().inputState());
    EXPECT_FALSE(game.record().stopReason.has_value());
}

TEST(TurnStateMachine, ForcedWinPlaysMagicTimeThenEndsWithWin)
{
    // 30 moves exceed the 25 chips, so the board and not the counter limits the bombs: 30 - 25 = 5
    // moves are left over.
    Game game(test::rowOfThreeLevel(30));
    game.p.host->forceEndGame(true);
    const auto records = game.p.newRecords();
    const Labels all = labels(records);
    ASSERT_GE(all.size(), 6u);
    EXPECT_EQ((Labels(all.begin(), all.begin() + 3)),
              (Labels{"highlightChip", "playSound", "DISPATCH_EVENT:magicTimeStarted"}));
    EXPECT_EQ(records[1].arguments, (std::vector<CommandArgument>{"goal_complete", 1, 1, true}));
    // All 25 chips become bombs and 5 moves stay; then the one destroy pass and fall, then the win.
    EXPECT_EQ(count(all, "showMagicEffect"), 25);
    EXPECT_EQ(game.c().gameConfig().movies(), 5);
    // There is one label per record, so an iterator's distance from begin() is also the index of
    // its record.
    const auto finished = std::find(all.begin(), all.end(), "DISPATCH_EVENT:magicTimeFinished");
    ASSERT_NE(finished, all.end());
    const auto stop = std::find(all.begin(), all.end(), "stopSound");
    ASSERT_NE(stop, all.end());
    EXPECT_DOUBLE_EQ(records[static_cast<std::size_t>(finished - all.begin())].delay,
                     records[static_cast<std::size_t>(stop - all.begin())].delay + 4.0)
        << "magic time ends after its closing delay";
    EXPECT_EQ(records[static_cast<std::size_t>(finished - all.begin()) + 1].arguments,
              (std::vector<CommandArgument>{"match_1", 1, 1, true}))
        << "the destroy pass";
    EXPECT_EQ(count(all, "WAITING_FOR_BOARD"), 1);
    EXPECT_EQ((Labels(all.end() - 3, all.end())), (Labels{"playSound", "shiftChipTo", "DISPATCH_EVENT:endGame"}));
    EXPECT_EQ(records[records.size() - 3].arguments, (std::vector<CommandArgument>{"fly_out", 1, 1, 0, true}));
    EXPECT_TRUE(records[records.size() - 2].arguments.empty());
    EXPECT_EQ(records.back().arguments, (std::vector<CommandArgument>{"endGame", false, "win"}));
    EXPECT_EQ(game.c().state(), nullptr);
    EXPECT_TRUE(game.c().isMagicTimeCompleted());

    // The state is already null, so forcing a loss reports the moves but sends no second endGame.
    game.p.host->forceEndGame(false);
    EXPECT_EQ(labels(game.p.newRecords()), Labels{"DISPATCH_EVENT:turnsChange"}) << "after the end only the moves change";
}

// A forced loss drops the counter from 10 to 0 and then ends like a level that ran out of moves,
// without magic time.
TEST(TurnStateMachine, ForcedLossEndsWithNoMoves)
{
    Game game(test::rowOfThreeLevel(10));
    game.p.host->forceEndGame(false);
    const auto records = game.p.newRecords();
    EXPECT_EQ(labels(records), (Labels{"DISPATCH_EVENT:turnsChange", "highlightChip", "DISPATCH_EVENT:endGame"}));
    EXPECT_EQ(records[0].arguments[2].as<CommandArgument::Object>()["turns"], 0);
    EXPECT_EQ(records[2].arguments[2], CommandArgument("noMoves"));
}

TEST(TurnStateMachine, GoalsReachedWithTheLastMoveWinInsteadOfRunningOutOfMoves)
{
    // One move only, so the swap meets both endings at once: the goals are reached and no moves
    // are left.
    Json level = test::rowOfThreeLevel(1);
    // nlohmann::json reads the list of key and value pairs as an object and the outer braces as an
    // array, which gives one goal.
    level["goals"] = {{{"type", 1}, {"val1", 1}, {"val2", 1}}};
    Game game(level);
    // Fills the goal before the swap, so the win need not depend on which chips the match removes.
    game.c().goalsController().collectChip(1, 0);
    const Labels all = labels(game.matchingSwap());
    EXPECT_EQ(count(all, "DISPATCH_EVENT:magicTimeStarted"), 1);
    EXPECT_EQ(game.record().stopReason, "win");
    EXPECT_EQ(game.c().gameConfig().movies(), 0);
}

TEST(TurnStateMachine, BoardWithoutMovesEndsWithNoMovesWhenTheShuffleGivesUp)
{
    // No colour three times: no shuffle can make a move.
    Json level = test::plainLevel(3, 3);
    // Colours 1 to 4 appear twice and 5 once: 4 x 2 + 1 = 9 chips.
    level["chips"] = {1, 2, 3, 4, 5, 1, 2, 3, 4};
    // Game has already read the log of the start, and that log is what this test checks, so the
    // presentation is used directly.
    test::Presentation p;
    p.start(level);
    const auto records = p.newRecords();
    EXPECT_EQ(labels(records), (Labels{"build", "DISPATCH_EVENT:turnsChange", "DISPATCH_EVENT:startBoostersComplete",
                                       "DISPATCH_EVENT:endGame"}));
    EXPECT_EQ(records.back().arguments, (std::vector<CommandArgument>{"endGame", false, "noMoves"}));
    EXPECT_EQ(p.host->controller()->state(), nullptr);
    EXPECT_EQ(p.host->queuedMessages(), 4u) << "thread_ready, the build, ready and the ending's announcement";
    // The log is not read between these two calls, so the empty result covers both.
    p.host->updateState();
    p.host->move(0, 1);
    EXPECT_TRUE(p.newRecords().empty()) << "an ended level takes no input";
    // Two more moves do not help a board that cannot be shuffled: the count is reported and the
    // level ends without a wait for input.
    p.host->continuePlay(2);
    EXPECT_EQ(labels(p.newRecords()), (Labels{"DISPATCH_EVENT:turnsChange", "DISPATCH_EVENT:endGame"}))
        << "the shuffle stays given up, so the level ends again";
    EXPECT_EQ(p.host->controller()->state(), nullptr);
}

TEST(TurnStateMachine, MovesOffTheBoardOrOutsideInputAreIgnored)
{
    Game game(test::rowOfThreeLevel(10));
    // Cells run from 0 to 24: -1 lies before the first, 25 is one past the last and 99 is far
    // outside. The first pair has a bad start cell, the other two a bad target.
    for (auto [from, to] : std::vector<std::pair<int, int>>{{-1, 0}, {0, 25}, {24, 99}}) {
        game.p.host->move(from, to);
    }
    EXPECT_TRUE(game.p.newRecords().empty());
    EXPECT_EQ(game.c().state(), game.c().inputState());
}

TEST(TurnStateMachine, AdditionalColoursComeIntoForceAfterTheirChargedMove)
{
    Json level = test::rowOfThreeLevel(10);
    // Colours 5 and 6, weighted 1 each, take over with the first charged move; they replace 1 to 4
    // and do not join them.
    level["additional_colors"] = {{{"colors_attempt", 0}, {"colors_weights", {{"5", 1}, {"6", 1}}}, {"activate_on_move", 1}}};
    Game game(level);
    EXPECT_EQ(game.c().chipsColors(), (std::vector<uint32_t>{1, 2, 3, 4}));
    // Special type 30 without a colour: a basket entry that the change of colours must leave in
    // place.
    const uint32_t candy = BitwiseMasks::getChipFromComponents(0, 30, 0, 0, 0, false, 0);
    // All components are zero except the goal flag, so the flag alone decides that this entry is
    // dropped.
    const uint32_t goalChip = BitwiseMasks::getChipFromComponents(0, 0, 0, 0, 0, true, 0);
    game.c().addToChipsBasket(candy);
    game.c().addToChipsBasket(goalChip);

    // Has to come before the matching swap, which switches the colours. It shows that
    // activate_on_move follows charged moves and not turns played.
    game.swap();
    EXPECT_EQ(game.c().chipsColors(), (std::vector<uint32_t>{1, 2, 3, 4})) << "an uncharged turn changes nothing";
    game.matchingSwap();
    EXPECT_EQ(game.c().chipsColors(), (std::vector<uint32_t>{5, 6}));
    // The order counts: the new colours come first, one entry each for weight 1, then the candy,
    // although it was added earlier.
    EXPECT_EQ(game.c().chipsBasket(), (std::vector<uint32_t>{5, 6, candy})) << "special entries survive, goal chips do not";
}

} // namespace
} // namespace wsp
