/*
 * Drives the threaded game field host through its calls and checks three things it keeps in step:
 * the queue of messages for the presentation, the byte log of records, and the presentation's copy
 * of that log. The handshake test steps a small scene one frame at a time and answers messages
 * from inside the listener. The other tests use the helpers of the support header, where records
 * pile up in the log, an announcement copies them to the buffer, and a rest of the board starts
 * the log afresh. The last tests cover settings, refused levels, disposal and the sharing of a
 * checked level.
 */
#include "EngineTestSupport.h"

#include "board/BoardDataError.h"
#include "engine/CheckedLevel.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/ThreadedGameFieldLogicController.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace wsp {
namespace {

using test::labels;
using test::plainLevel;
using Labels = std::vector<std::string>;
using P = GameFieldThreadProtocol;

// A presentation that answers the host's messages the way the level scene does, one frame at a
// time, and keeps what each frame delivered.
struct Scene {
    // The listener is installed before the first frame, so the "thread_ready" that already waits
    // in the queue still reaches it. It captures this, so a Scene must stay where it was built.
    Scene()
    {
        // Events are stored in the newest entry of frames, so one that arrived outside frame()
        // would find the vector empty; back() must not be called then.
        host.setListener([this](const OneThreadEvent& event) {
            frames.back().push_back(event);
            if (event.action == "thread_ready") {
                // Runs while a frame is being delivered. What init queues has to wait for later
                // frames, which the handshake test checks through the queue length.
                host.init(plainLevel(6, 6), 1, false, {}, buffer);
            } else if (event.action == "ready") {
                host.updateState();
            }
        });
    }
    void frame()
    {
        // The entry is opened first because the listener writes to the last one. A frame that
        // delivers nothing leaves an empty entry behind, which is how a quiet frame is recognised.
        frames.emplace_back();
        host.onEnterFrame();
    }

    ThreadedGameFieldController host{RandomSource(3)};
    // Shared with the host through init, so that the test can compare the pointer itself and not
    // just the bytes.
    std::shared_ptr<std::vector<uint8_t>> buffer = std::make_shared<std::vector<uint8_t>>();
    std::vector<std::vector<OneThreadEvent>> frames;
};

// One message goes out per frame, in the order queued. "thread_ready" is the first, init adds
// three (the build batch, "ready" and the first wait), and the answer to "ready" adds one more, so
// five frames deliver and the sixth is empty.
TEST(LogicHost, StartHandshakeDeliversBuildReadyAndFirstWaitOnSuccessiveFrames)
{
    Scene scene;
    EXPECT_TRUE(scene.host.isSubscribedToFrames()) << "thread_ready waits for a frame";
    ASSERT_TRUE(scene.frames.empty()) << "nothing is delivered during the call that queued it";

    scene.frame();
    ASSERT_EQ(scene.frames[0].size(), 1u);
    EXPECT_EQ(scene.frames[0][0].action, "thread_ready");
    EXPECT_EQ(scene.host.queuedMessages(), 3u) << "init ran inside the frame but delivers nothing in it";

    scene.frame();
    ASSERT_EQ(scene.frames[1].size(), 1u);
    ASSERT_EQ(scene.frames[1][0].action, "execCommands");
    // Compares the pointers, so a second buffer with equal bytes would fail here.
    EXPECT_EQ(scene.frames[1][0].params->buffer, scene.buffer) << "same-thread mode reads the presentation's buffer";
    EXPECT_EQ(labels(test::batchOf(scene.frames[1][0])), Labels{"build"});

    scene.frame();
    ASSERT_EQ(scene.frames[2].size(), 1u);
    EXPECT_EQ(scene.frames[2][0].action, "ready");
    EXPECT_FALSE(scene.frames[2][0].params.has_value());

    scene.frame();
    ASSERT_EQ(scene.frames[3].size(), 1u);
    const auto start = test::batchOf(scene.frames[3][0]);
    EXPECT_EQ(labels(start), (Labels{"DISPATCH_EVENT:turnsChange", "DISPATCH_EVENT:startBoostersComplete", "setFigures",
                                     "WAITING_FOR_CHIPS_MOVE"}));

    // The answer to "ready" passes through input once more: tracking starts, no second wait.
    scene.frame();
    ASSERT_EQ(scene.frames[4].size(), 1u);
    EXPECT_EQ(labels(test::batchOf(scene.frames[4][0])),
              (Labels{"highlightChip", "cancelFakeSwap", "hideFigure", "setFigures", "START_TRACKING"}));

    scene.frame();
    EXPECT_TRUE(scene.frames[5].empty());
    EXPECT_FALSE(scene.host.isSubscribedToFrames()) << "a frame with nothing queued ends the subscription";
}

// Each turn checks the copy in both situations: after a rest, when the log has started again, and
// after a second announcement, when it has only grown.
TEST(LogicHost, PresentationsBufferHoldsTheWholeLogAfterEveryAnnouncement)
{
    // The copy takes only the bytes written since the last announcement, and starts again once
    // the board has rested and the log was emptied.
    test::StartedGame game(test::rowOfThreeLevel(10));
    EXPECT_EQ(*game.p.buffer, game.p.host->messagesByteArray());
    for (int turn = 0; turn < 4; ++turn) {
        // The rest has to come before the swap, since it is what empties the log and makes the
        // next copy start from the beginning.
        game.p.host->no_chips_in_move();
        // Asked for again on each turn because the last swap changed the board. The list is flat,
        // and its first two entries form one swap.
        const auto& moves = game.c().statesResult().possibleMoves;
        ASSERT_GE(moves.size(), 2u);
        game.p.host->move(moves[0], moves[1]);
        EXPECT_EQ(*game.p.buffer, game.p.host->messagesByteArray()) << "turn " << turn;
        game.p.host->updateState(); // a second announcement without a rest between
        EXPECT_EQ(*game.p.buffer, game.p.host->messagesByteArray()) << "turn " << turn;
    }
}

TEST(LogicHost, BetweenCallsTheBufferHoldsWhatWasLastAnnounced)
{
    // A paused reader reads on to the buffer's end, so records a call leaves unannounced stay out
    // of it, and after a rest its old bytes stay until the next announcement.
    test::StartedGame game(test::rowOfThreeLevel(30));
    ThreadedGameFieldController& host = *game.p.host;
    host.forceEndGame(true);
    // Takes the records read so far out of the way, so that the next call to newRecords() returns
    // just what the second forceEndGame adds.
    game.p.newRecords();
    // A copy by value, because the host goes on writing to the same vector.
    const std::vector<uint8_t> won = *game.p.buffer;
    ASSERT_EQ(won, host.messagesByteArray());

    host.forceEndGame(false); // the moves go down to 0 after the end, and nothing announces it
    EXPECT_EQ(*game.p.buffer, won);
    EXPECT_EQ(labels(game.p.newRecords()), Labels{"DISPATCH_EVENT:turnsChange"}) << "in the log all the same";
    // Writing a record alone announces nothing; flush() does, and it carries along the turnsChange
    // record left over from before.
    host.write(P::COMMAND_BOARD, P::BOARD_FUNCTION_SHIFT_CHIP_TO, 0);
    host.flush();
    EXPECT_EQ(*game.p.buffer, host.messagesByteArray()) << "both join the buffer at the next announcement";
    EXPECT_EQ(labels(test::batchOf(game.p.pump().back())), (Labels{"DISPATCH_EVENT:turnsChange", "shiftChipTo"}));

    const std::vector<uint8_t> announced = *game.p.buffer;
    // The rest empties the log but leaves the buffer alone, so the two differ until the flush
    // below.
    host.no_chips_in_move();
    host.write(P::COMMAND_BOARD, P::BOARD_FUNCTION_SHIFT_CHIP_TO, 0);
    EXPECT_EQ(*game.p.buffer, announced);
    host.flush();
    EXPECT_EQ(*game.p.buffer, host.messagesByteArray());
    // The log began again at the rest, so the whole buffer decodes to this one record and the
    // earlier ones are gone.
    EXPECT_EQ(labels(CommandLogDecoder::decode(*game.p.buffer)), Labels{"shiftChipTo"});
}

TEST(LogicHost, TheBufferEndsWithTheLastRecordAfterEveryCall)
{
    // Records are laid out in zeroed room ahead of the log's end; none of it may reach the
    // presentation, whose resume reads on to the buffer's end. Copied before the log is asked for.
    test::StartedGame game(test::rowOfThreeLevel(10));
    ThreadedGameFieldController& host = *game.p.host;
    for (int turn = 0; turn < 4; ++turn) {
        host.no_chips_in_move();
        const auto& moves = game.c().statesResult().possibleMoves;
        ASSERT_GE(moves.size(), 2u);
        host.move(moves[0], moves[1]);
        // Compared directly, the buffer would be looked at only after messagesByteArray() had
        // returned, and a change made by that call would go unnoticed.
        const std::vector<uint8_t> moved = *game.p.buffer;
        EXPECT_EQ(moved, host.messagesByteArray()) << "turn " << turn;
        host.updateState();
        const std::vector<uint8_t> updated = *game.p.buffer;
        EXPECT_EQ(updated, host.messagesByteArray()) << "turn " << turn;
    }
}

TEST(LogicHost, SettingsAndScreenPoints)
{
    ThreadedGameFieldController host(RandomSource(1));
    // A reference to the host's own settings, so what the setters below change shows up in it
    // without asking again.
    GamePrototypeConfig& config = host.gamePrototypeConfig();
    EXPECT_EQ(config.targetPoints.at("Target1_type1"), (GamePrototypeConfig::Point{100, 0}));
    EXPECT_EQ(config.targetPoints.at("Target6_type1"), (GamePrototypeConfig::Point{600, 0}));
    EXPECT_EQ(config.targetPoints.at("Target7_type1"), (GamePrototypeConfig::Point{600, 0}));
    EXPECT_EQ(config.targetPoints.at("Target22_type22"), (GamePrototypeConfig::Point{0, 0}));
    EXPECT_EQ(config.targetPoints.count("Target6_type6"), 0u);

    host.setTargetPoint("Target5_type5", 12, 34);
    host.setMagicPoint(5, 6);
    host.setCashPoint(7, 8);
    host.setProperty("SUPPORT_SHAREABLE_BYTEARRAYS", true);
    host.setProperty("SWAP_ANIMATION_TIME", 0.25);
    host.setProperty("movesPoint", GamePrototypeConfig::Point{250, 20});
    host.setProperty("cashPoint", GamePrototypeConfig::Point{7, 8});
    EXPECT_EQ(config.targetPoints.at("Target5_type5"), (GamePrototypeConfig::Point{12, 34}));
    EXPECT_EQ(config.magicFromPoint, (GamePrototypeConfig::Point{5, 6}));
    EXPECT_EQ(config.cashPoint, (GamePrototypeConfig::Point{7, 8}));
    EXPECT_TRUE(config.SUPPORT_SHAREABLE_BYTEARRAYS);
    // 0.25 is exact in binary floating point, so plain equality is enough.
    EXPECT_EQ(config.SWAP_ANIMATION_TIME, 0.25);
    EXPECT_EQ(config.movesPoint, (GamePrototypeConfig::Point{250, 20})) << "where leaving dragons and bombs fly";

    // An unknown name and a value of the wrong kind are both refused with an exception: 1.0 is not
    // converted for SHOW_SMART_HINTS, nor a single number for a point.
    EXPECT_THROW(host.setProperty("NO_SUCH_SETTING", true), std::invalid_argument);
    EXPECT_THROW(host.setProperty("SHOW_SMART_HINTS", 1.0), std::invalid_argument);
    EXPECT_THROW(host.setProperty("movesPoint", 3.0), std::invalid_argument);
    EXPECT_THROW(host.setProperty("USE_WORKERS", true), std::invalid_argument) << "worker mode is not built";
}

TEST(LogicHost, RefusedLevelWritesAndQueuesNothing)
{
    test::Presentation p;
    // Delivers the waiting "thread_ready" first, so that a queue length of 0 below means the
    // refused start queued nothing.
    p.pump();
    nlohmann::json level = plainLevel(3, 3);
    // Leaves 8 cells for a board of 9.
    level["cells"].erase(0);
    EXPECT_THROW(p.start(level), BoardDataError);
    EXPECT_TRUE(p.host->messagesByteArray().empty());
    EXPECT_EQ(p.host->queuedMessages(), 0u);
    // After a refusal the controller still exists but has no state; after dispose() the controller
    // itself is gone.
    EXPECT_EQ(p.host->controller()->state(), nullptr);
    // The engine stays inert, and can still take a sound level.
    p.host->updateState();
    p.host->move(0, 1);
    p.host->continuePlay(3);
    p.host->forceEndGame(true);
    EXPECT_TRUE(p.host->messagesByteArray().empty());
    p.start(plainLevel(5, 5));
    EXPECT_NE(p.host->controller()->state(), nullptr);
}

TEST(LogicHost, DisposeDropsTheLogTheQueueAndTheEngine)
{
    test::Presentation p;
    p.start(plainLevel(5, 5));
    // Makes sure there is something to drop, or the empty queue below would prove nothing.
    ASSERT_GT(p.host->queuedMessages(), 0u);
    p.host->dispose();
    EXPECT_TRUE(p.host->messagesByteArray().empty());
    EXPECT_EQ(p.host->readFromPos(), 0);
    EXPECT_EQ(p.host->readToPos(), 0);
    EXPECT_EQ(p.host->queuedMessages(), 0u);
    EXPECT_FALSE(p.host->isSubscribedToFrames());
    EXPECT_EQ(p.host->controller(), nullptr);
    // Calls that come after disposal must be harmless no-ops and leave the log empty.
    p.host->move(0, 1);
    p.host->updateState();
    p.host->continuePlay(1);
    p.host->forceEndGame(false);
    p.host->no_chips_in_move();
    EXPECT_TRUE(p.host->messagesByteArray().empty());
}

TEST(LogicHost, TwoEnginesInOneProcessKeepTheirOwnLogsAndSettings)
{
    // Both engines get the same seed, so the difference between their logs comes from the levels.
    // FIELD_AREA is width times height, 25 and 28, and would agree if the settings were shared.
    test::Presentation a(5);
    test::Presentation b(5);
    a.start(plainLevel(5, 5));
    b.start(plainLevel(7, 4));
    EXPECT_EQ(a.host->gamePrototypeConfig().FIELD_AREA, 25);
    EXPECT_EQ(b.host->gamePrototypeConfig().FIELD_AREA, 28);
    EXPECT_NE(a.host->messagesByteArray(), b.host->messagesByteArray());

    test::Presentation again(5);
    again.start(plainLevel(5, 5));
    EXPECT_EQ(again.host->messagesByteArray(), a.host->messagesByteArray()) << "one seed, one game";
}

TEST(LogicHost, ALevelCheckedOnceIsSharedByEnginesAndPlaysAsItsCopy)
{
    nlohmann::json broken = plainLevel(3, 3);
    broken["cells"].erase(0);
    EXPECT_THROW(CheckedLevel::check(broken), BoardDataError);

    const std::shared_ptr<const CheckedLevel> level = CheckedLevel::check(plainLevel(6, 5));
    test::Presentation byCopy(9);
    byCopy.start(plainLevel(6, 5));
    byCopy.pump();
    byCopy.host->updateState();
    // The second round shows that the first game left the shared level unchanged, as its log must
    // still equal that of the copy.
    for (int game = 0; game < 2; ++game) {
        test::Presentation shared(9);
        shared.host->init(level, 1, false, {}, shared.buffer);
        shared.pump();
        shared.host->updateState();
        EXPECT_EQ(shared.host->messagesByteArray(), byCopy.host->messagesByteArray()) << "game " << game;
        EXPECT_EQ(&shared.host->controller()->config(), &level->data()) << "shared, not copied";
        shared.host->dispose();
        // The presentation is still alive here, so dispose() itself has to release the level; the
        // remaining owner is the test's own pointer.
        EXPECT_EQ(level.use_count(), 1) << "a disposed engine lets go of the level";
    }
}

} // namespace
} // namespace wsp
