/*
 * Checks how GameFieldLogicController carries engine records to a board and an effects object, and
 * how it turns touches into swaps and booster use. Both receivers are fakes that log what they are
 * told, stamped with a shared frame counter. In the first group a test writes records to the host,
 * publishes them as a batch and steps the scheduler, since nothing is read before a frame passes.
 * The second group starts a real level, steps until touch is active and then feeds touches by
 * cell. The fakes move no chips, so a test sets the moving count and dispatches the move-complete
 * event itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/BitwiseMasks.h"
#include "engine/GameFieldThreadProtocol.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/DisplayObjectContainer.h"
#include "scene/GameFieldLogicController.h"

namespace wsp {
namespace {

using P = GameFieldThreadProtocol;

// Records every call it gets, with the frame it ran on; lists ids 0 to 22 but 5, like the board.
class FakeFunctions : public ISceneBoard {
public:
    // Keeps the pointer, not the number, so each recorded call gets the frame current when it
    // runs. The counter has to outlive the fake.
    explicit FakeFunctions(std::string name, int* frame) : _name(std::move(name)), _frame(frame) {}
    // Both fakes refuse the same ids, whatever their name. The throw is how the controller learns
    // that a record cannot be carried out.
    void checkFunction(uint32_t id) const override {
        if (id == 5 || id > 22) throw std::out_of_range(_name + "::getFunction() functionId " + std::to_string(id) + " not founded!");
    }
    // Stores its own copy of the arguments, so a test can read them many frames after the call.
    void callFunction(uint32_t id, ArgumentSpan arguments) override {
        calls.push_back({id, *_frame, Arguments(arguments.begin(), arguments.end())});
    }
    EventDispatcher& boardEvents() override { return events; }
    // Set by hand in the tests. Lowering it to 0 announces nothing: a test that needs the
    // controller to notice at once also dispatches MOVE_COMPLETE.
    int32_t chipsInMove() const override { return moving; }
    double boardWidth() const override { return width; }
    double boardHeight() const override { return height; }
    int32_t leftOffset() const override { return left; }
    int32_t topOffset() const override { return top; }
    bool canMove(int32_t cell) const override { return !blocked.contains(cell); }
    // Switching off is stored as -1 - cell, so it stays distinct even for cell 0: on gives 0, off
    // gives -1. Cell 20 gives 20 and -21.
    void highlightChip(int32_t cell, bool on) override { highlights.push_back(on ? cell : -1 - cell); }
    // Only notes the pair, in the order given. No chip changes place and no event follows, so the
    // words in the maps stay as the test set them.
    void swapChips(int32_t a, int32_t b, double) override { swaps.push_back({a, b}); }
    void cancelFakeSwap() override {}
    void showFigure() override { hints.push_back(*_frame); }
    void setAvailableShowFigure(bool on) override { showFigure_ = on; }
    // A cell without an entry gives nullopt, which differs from a chip whose word is 0.
    std::optional<uint32_t> chipWord(int32_t cell) const override {
        const auto found = chips.find(cell);
        return found == chips.end() ? std::nullopt : std::optional<uint32_t>(found->second);
    }
    std::optional<uint32_t> cellWord(int32_t cell) const override {
        const auto found = cells.find(cell);
        return found == cells.end() ? std::nullopt : std::optional<uint32_t>(found->second);
    }
    // Empty by default, which lets every cell move.
    std::set<int32_t> blocked;
    std::vector<int32_t> highlights;
    std::vector<std::pair<int32_t, int32_t>> swaps;
    std::vector<int> hints;
    bool showFigure_ = true;
    std::map<int32_t, uint32_t> chips;
    std::map<int32_t, uint32_t> cells;

    struct Call {
        uint32_t id;
        int frame;
        Arguments arguments;
    };
    std::vector<Call> calls;
    EventDispatcher events;
    int32_t moving = 0;
    double width = 770, height = 770;
    int32_t left = 0, top = 0;

private:
    std::string _name;
    int* _frame;
};

// A bridge over a real host whose level the engine refuses, so the test writes every batch itself
// with the engine's own writer; the scheduler is stepped one frame at a time.
struct BridgeFixture : ::testing::Test {
    // Comes before the two fakes because they are built with its address.
    int frame = 0;
    Scheduler scheduler;
    FakeFunctions board{"Board", &frame};
    FakeFunctions fx{"FXManager", &frame};
    std::vector<std::string> events;
    // Last of the members, so it is destroyed first, while the scheduler and the fakes it points
    // to still exist.
    std::unique_ptr<GameFieldLogicController> bridge;

    void make(nlohmann::json level = nlohmann::json::object()) {
        GameFieldLogicController::Setup setup;
        setup.scheduler = &scheduler;
        setup.board = &board;
        setup.fx = &fx;
        setup.level = std::move(level);
        setup.random = RandomSource(7);
        // The clock follows the stepped frames and not real time, so runs repeat exactly: frame 90
        // reads as 90 * 1000 / 60 = 1500 ms.
        setup.clock = [this] { return static_cast<int64_t>(frame) * 1000 / 60; };
        bridge = std::make_unique<GameFieldLogicController>(std::move(setup));
        // The listeners are added before the first step, so events of that step are logged too. An
        // entry reads type@frame, with :text behind it only when the data is a string, as in
        // "endGame@2:win".
        for (const char* type : {"waitUserAction", "goalsChange", "endGame", "runBooster", "gameReady"}) {
            bridge->addEventListener(type, [this, type](const Event& e) {
                events.push_back(std::string(type) + "@" + std::to_string(frame) +
                                 (e.data().isString() ? ":" + e.data().asString() : ""));
            });
        }
        step(); // "thread_ready": the empty level is refused
        ASSERT_TRUE(bridge->failed());
    }
    // The counter goes up before time advances, so whatever runs inside advanceTime sees the
    // number of its own frame. Sixty steps make one second.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            scheduler.advanceTime(1.0 / 60);
        }
    }
    // Valid only after the bridge is made, as both pointers are followed without a test.
    ThreadedGameFieldController& host() { return *bridge->host(); }
    // Ends the batch: records written after this belong to the next one. The controller sees the
    // batch on a later step.
    void publish() { host().flush(); }
};

TEST_F(BridgeFixture, DelayZeroRunsNextStepAndADispatchAtOnce) {
    make();
    // Written ahead of the event on purpose: the event still comes first, because a delay of 0
    // puts a board call on the next step while a dispatch happens during reading.
    host().write(P::COMMAND_BOARD, 16, 0, 12);
    host().write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_DISPATCH_EVENT, 0, "endGame", false, "win");
    publish();
    step(); // the notice is delivered and read on this frame
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "endGame@" + std::to_string(frame) + ":win");
    EXPECT_TRUE(board.calls.empty());
    // Frame of the reading. The board call has to carry exactly this number plus one.
    const int readOn = frame;
    step();
    ASSERT_EQ(board.calls.size(), 1u);
    EXPECT_EQ(board.calls[0].frame, readOn + 1);
    EXPECT_EQ(board.calls[0].arguments[0].as<double>(), 12);
}

TEST_F(BridgeFixture, WaitingForBoardHoldsTheRestUntilTheBoardSettles) {
    make();
    // Stands before the wait, so it runs during the pause and is the one call counted below.
    host().write(P::COMMAND_BOARD, 13, 0, std::vector<int32_t>{1, 10});
    host().write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_WAITING_FOR_BOARD, 0.5, 0);
    host().write(P::COMMAND_BOARD, 16, 0.1, 3);
    publish();
    step();
    EXPECT_TRUE(bridge->readingPaused());
    board.moving = 1;
    // 40 frames are about 0.67 s. The time alone does not end the wait while the moving count is
    // above 0.
    step(40); // past the 0.5 s: chips still fall
    ASSERT_EQ(board.calls.size(), 1u);
    board.moving = 0;
    // The resume happens inside this dispatch, without another step, as the next check shows.
    board.events.dispatchEventWith(ISceneBoard::MOVE_COMPLETE);
    EXPECT_FALSE(bridge->readingPaused());
    const int resumed = frame;
    // The delay of 0.1 s is 6 frames. Five are too few, and eight leave room for rounding in the
    // summed frame times. Counted from the first reading, the call would already have been due.
    step(5);
    EXPECT_EQ(board.calls.size(), 1u) << "its delay counts from the resume";
    step(3);
    ASSERT_EQ(board.calls.size(), 2u);
    EXPECT_GE(board.calls[1].frame, resumed + 6);
}

TEST_F(BridgeFixture, ANoticeDuringAPauseIsReadOnceByTheResume) {
    make();
    host().write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_WAITING_FOR_BOARD, 0.1, 0);
    host().write(P::COMMAND_BOARD, 16, 0, 1);
    publish();
    step();
    host().write(P::COMMAND_BOARD, 16, 0, 2);
    publish();
    step(); // the second notice arrives during the pause
    // 10 frames are about 0.17 s, past the 0.1 s wait. Exactly two calls show that neither the
    // resume nor the second notice read a record twice.
    step(10);
    ASSERT_EQ(board.calls.size(), 2u);
    // Notices come one per frame: the resume reads the last batch before its notice arrives.
    host().write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_WAITING_FOR_BOARD, 0, 0);
    // Each publish makes a separate batch, so the records with 3 and 4 have notices of their own
    // still queued when the pause begins. The total of four calls and the values in order rule out
    // both repeats and losses.
    publish();
    host().write(P::COMMAND_BOARD, 16, 0, 3);
    publish();
    host().write(P::COMMAND_BOARD, 16, 0, 4);
    publish();
    step(10);
    ASSERT_EQ(board.calls.size(), 4u);
    EXPECT_EQ(board.calls[2].arguments[0].as<double>(), 3);
    EXPECT_EQ(board.calls[3].arguments[0].as<double>(), 4);
}

TEST_F(BridgeFixture, AnUnknownIdSkipsItsRecordOnly) {
    make();
    // Both bad records stand in front of good ones in the same batch, so the good ones run only if
    // reading goes on behind a refused id.
    host().write(P::COMMAND_BOARD, 5, 0, 1); // no board function 5
    host().write(P::COMMAND_FX, 30, 0, 1);   // no effect 30
    host().write(P::COMMAND_BOARD, 16, 0, 4);
    host().write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_DISPATCH_EVENT, 0, "endGame", false, "noMoves");
    publish();
    step(2);
    ASSERT_EQ(board.calls.size(), 1u);
    EXPECT_EQ(board.calls[0].id, 16u);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(BridgeFixture, ADamagedBatchEndsAndTheLevelStillSettles) {
    make();
    host().write(P::COMMAND_BOARD, 16, 0, 4);
    // The log's length after one record is the offset at which the next one begins, which lets the
    // test hit a byte inside the second record.
    const std::size_t second = host().messagesByteArray().size();
    host().write(P::COMMAND_BOARD, 16, 0, 5);
    host().write(P::COMMAND_BOARD, 16, 0, 6);
    // Damage in transport: the second record's argument tag (behind ids, delay and count).
    const_cast<std::vector<uint8_t>&>(host().messagesByteArray())[second + 13] = 9;
    publish();
    step(3);
    ASSERT_EQ(board.calls.size(), 1u) << "the records behind the damage are not read";
    EXPECT_EQ(bridge->damagedBatches(), 1u);
    EXPECT_TRUE(bridge->touchActive()) << "answered as a wait for the chips of delay 0";
    // An empty log shows that the damaged batch was answered as well, so its bytes are not read
    // again with later ones.
    EXPECT_EQ(host().messagesByteArray().size(), 0u);
}

TEST_F(BridgeFixture, RunBoosterFalseOrUnarmedChangesNothingAndUnknownUserRecordIsType3) {
    make();
    host().write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_RUN_BOOSTER, 0, true); // none armed
    publish();
    step();
    // Arming alone raises no event. The booster stays armed through the refusal and is given up
    // only when a record with true arrives.
    bridge->activateBooster("2");
    // armed, but refused
    host().write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_RUN_BOOSTER, 0, false);
    publish();
    step();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(bridge->activatedBooster(), std::optional<std::string>("2"));
    Value seen;
    // The fixture's own listener keeps only string data, so a second one is needed to look at the
    // fields of this event.
    bridge->addEventListener("runBooster", [&seen](const Event& e) { seen = e.data(); });
    host().write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_RUN_BOOSTER, 0, true);
    publish();
    step();
    EXPECT_EQ(seen["booster_id"].asString(), "2");
    EXPECT_EQ(seen["booster_type"].asInt(), 3); // no spending hook: the user has no record
    EXPECT_FALSE(bridge->activatedBooster());
}

TEST_F(BridgeFixture, ChipsStoppedActivatesTouchOnceAndANewWaitReplacesAPendingOne) {
    make();
    // A negative number closes a group of cells, so this list holds one move, 1 with 2.
    host().write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_WAITING_FOR_CHIPS_MOVE, 1.0, std::vector<int32_t>{1, 2, -1});
    publish();
    step();
    host().write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_WAITING_FOR_CHIPS_MOVE, 0.2, std::vector<int32_t>{1, 2, -1});
    publish();
    step();
    board.moving = 2;
    // 15 frames are 0.25 s, so the 0.2 s of the second wait are over and only the moving chips
    // hold touch back.
    step(15);
    EXPECT_FALSE(bridge->touchActive());
    board.moving = 0;
    board.events.dispatchEventWith(ISceneBoard::MOVE_COMPLETE);
    EXPECT_TRUE(bridge->touchActive());
    step(70); // the replaced 1 s wait never fires
    // Entries end in the frame number, so they are compared by prefix. A second entry would mean
    // that the replaced wait had fired during the 70 frames, about 1.17 s.
    EXPECT_EQ(std::count_if(events.begin(), events.end(),
                            [](const std::string& e) { return e.rfind("waitUserAction", 0) == 0; }),
              1);
    EXPECT_EQ(host().messagesByteArray().size(), 0u) << "no_chips_in_move emptied the log";
}

TEST_F(BridgeFixture, TeardownInAPauseCancelsTheResume) {
    make();
    host().write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_WAITING_FOR_BOARD, 0.2, 0);
    host().write(P::COMMAND_BOARD, 16, 0, 1);
    host().write(P::COMMAND_FX, 0, 0.5, 1);
    publish();
    step();
    bridge->destroy();
    // One second covers both the 0.2 s pause and the 0.5 s effect delay, so a timer left behind by
    // destroy would show up as a call.
    step(60);
    EXPECT_TRUE(board.calls.empty());
    EXPECT_TRUE(fx.calls.empty());
}

TEST_F(BridgeFixture, CentringShiftsByTheFirstUsedColumnAndRow) {
    auto container = std::make_shared<DisplayObjectContainer>();
    GameFieldLogicController::Setup setup;
    setup.scheduler = &scheduler;
    setup.board = &board;
    setup.container = container;
    // Two unused columns of 70 give 140 and one unused row gives 70. The container moves back by
    // that much, while the touch zone starts there and keeps 770 - 140 = 630 of the width.
    board.left = 2;
    board.top = 1;
    board.width = 630 + 140;
    board.height = 630 + 140;
    GameFieldLogicController centred(std::move(setup));
    board.events.dispatchEventWith(ISceneBoard::COMPLETE);
    EXPECT_EQ(container->x(), -140);
    EXPECT_EQ(container->y(), -70);
    EXPECT_EQ(centred.touchZone().x, 140);
    EXPECT_EQ(centred.touchZone().y, 70);
    EXPECT_EQ(centred.touchZone().width, 630);
    // Teardown puts the container back at 0, so a container used again does not keep the shift.
    centred.destroy();
    EXPECT_EQ(container->x(), 0);
}

// Touch over a real 9 x 9 level: the engine is waiting for input once the first turn has settled.
struct TouchFixture : BridgeFixture {
    void SetUp() override {
        std::ifstream file(std::string(WISPENDALE_SOURCE_DIR) + "/data/levels/001.json");
        nlohmann::json level = nlohmann::json::parse(file);
        level["noSwaps"] = nlohmann::json::array({2 * 30 + 1}); // a wall between cells 30 and 31
        GameFieldLogicController::Setup setup;
        setup.scheduler = &scheduler;
        setup.board = &board;
        setup.fx = &fx;
        setup.level = level;
        setup.random = RandomSource(3);
        bridge = std::make_unique<GameFieldLogicController>(std::move(setup));
        // Steps up to 600 frames, 10 s, and stops as soon as touch is on. The assertion after it
        // separates a level that never settles from a failing touch test.
        for (int i = 0; i < 600 && !bridge->touchActive(); ++i) step();
        ASSERT_TRUE(bridge->touchActive());
        // Needed before any touch, because centre() divides by it.
        width = bridge->host()->gamePrototypeConfig().FIELD_WIDTH_CELLS;
    }
    // Cells are numbered row by row and are 70 wide. With a width of 9, cell 20 is column 2, row
    // 2, so its centre is (175, 175).
    Point centre(int32_t cell) const {
        return {(cell % width) * 70.0 + 35, (cell / width) * 70.0 + 35};
    }
    void touch(TouchPhase phase, int32_t cell) { bridge->handleTouch(phase, centre(cell)); }
    // The swaps the engine lists for the board as it stands, mover first.
    std::vector<std::pair<int32_t, int32_t>> listedMoves() const {
        std::vector<std::pair<int32_t, int32_t>> moves;
        // The moves lie in one flat list, with a negative number behind each group. Only the first
        // two cells of a group are taken: 1, 2, -1, 7, 8, 9, -1 gives (1, 2) and (7, 8).
        const auto& flat = bridge->possibleMoves().front().as<CommandArgument::VectorInt>();
        for (std::size_t i = 0; i + 1 < flat.size(); ++i) {
            if ((i == 0 || flat[i - 1] < 0) && flat[i] >= 0) moves.emplace_back(flat[i], flat[i + 1]);
        }
        return moves;
    }
    // Two neighbours the engine lists no swap of, either way round.
    std::pair<int32_t, int32_t> unlistedPair() const {
        const auto moves = listedMoves();
        for (int32_t cell = 0; cell + 1 < width * width; ++cell) {
            // Skips the last cell of a row, whose next number lies at the start of the row below
            // and is no neighbour.
            if ((cell + 1) % width == 0) continue;
            const auto pair = std::make_pair(cell, cell + 1);
            const auto reversed = std::make_pair(cell + 1, cell);
            if (std::find(moves.begin(), moves.end(), pair) == moves.end() &&
                std::find(moves.begin(), moves.end(), reversed) == moves.end()) {
                return pair;
            }
        }
        // No such pair was found. The caller has to test for -1 before using the cells.
        return {-1, -1};
    }
    int32_t width = 0;
};

TEST_F(TouchFixture, DragOntoANeighbourSwapsAsTheFingerEntersIt) {
    touch(TouchPhase::Began, 20);
    // No lift is sent: entering the neighbour is enough, and the swap turns touch off at once.
    touch(TouchPhase::Moved, 21);
    ASSERT_EQ(board.swaps.size(), 1u);
    EXPECT_EQ(board.swaps[0], std::make_pair(20, 21));
    EXPECT_FALSE(bridge->touchActive());
}

TEST_F(TouchFixture, TapsSelectOrSwapByNeighbourhood) {
    struct Case {
        int32_t first, second;
        bool swaps;
    };
    // With a width of 9 the pairs are 20 and 29 one above the other, 20 and 22 two apart, 8 and 9
    // consecutive but in different rows, 30 and 31 with the wall between them, and 29 and 30 side
    // by side.
    for (const Case c : {Case{20, 20 + width, true}, Case{20, 22, false}, Case{width - 1, width, false},
                         Case{30, 31, false}, Case{29, 30, true}}) {
        SCOPED_TRACE(std::to_string(c.first) + "->" + std::to_string(c.second));
        board.swaps.clear();
        bridge->activateTouch();
        touch(TouchPhase::Began, c.first);
        touch(TouchPhase::Ended, c.first);
        touch(TouchPhase::Began, c.second);
        touch(TouchPhase::Ended, c.second);
        EXPECT_EQ(board.swaps.size(), c.swaps ? 1u : 0u);
        if (!c.swaps) {
            // A second tap that makes no swap normally becomes the new selection. Across the wall
            // the first chip, 30, stays selected.
            EXPECT_EQ(bridge->startCell(), c.second == 31 ? 30 : c.second);
        }
        bridge->deactivateTouch();
    }
}

TEST_F(TouchFixture, AWallCellNextToTheChipMakesNoSwap) {
    board.blocked = {21};
    touch(TouchPhase::Began, 20);
    touch(TouchPhase::Moved, 21);
    touch(TouchPhase::Ended, 21);
    EXPECT_TRUE(board.swaps.empty());
}

TEST_F(TouchFixture, RestrictionAllowsOnlyItsPairAndIsLiftedBySwapOrWhenUnswappable) {
    ASSERT_FALSE(listedMoves().empty());
    const auto [first, second] = listedMoves().front();
    int32_t other = 0;
    while (other == first || other == second) ++other;
    // Setting a restriction also switches the board's own hints off, and they stay off until it is
    // lifted.
    EXPECT_TRUE(bridge->setAvailableSwapIndexes(first, second));
    EXPECT_FALSE(board.showFigure_);
    // A touch outside the pair is dropped before it selects anything, so it cannot become the
    // start of a swap.
    touch(TouchPhase::Began, other);
    EXPECT_EQ(bridge->startCell(), -1);
    touch(TouchPhase::Began, first);
    touch(TouchPhase::Moved, second);
    ASSERT_EQ(board.swaps.size(), 1u);
    EXPECT_EQ(bridge->availableSwap(), std::make_pair(-1, -1));
    EXPECT_TRUE(board.showFigure_);

    // Set while the turn plays, it is tested when touch goes on again.
    int lifted = 0;
    bridge->addEventListener(GameFieldLogicController::SWAP_RESTRICTION_LIFTED, [&](const Event&) { ++lifted; });
    EXPECT_TRUE(bridge->setAvailableSwapIndexes(40, 41));
    // Blocked only after the restriction was accepted, so the lifting below comes from the test
    // made by activateTouch.
    board.blocked = {41};
    bridge->activateTouch();
    EXPECT_EQ(bridge->availableSwap(), std::make_pair(-1, -1)) << "no legal move was left";
    EXPECT_TRUE(board.showFigure_);
    EXPECT_EQ(lifted, 1);
}

// While the board stands (a lesson opened over a waiting board) a restriction is tested as it is
// set: one the board cannot make is refused at once, with the hints back and the news announced,
// so the lesson can give way, and every listed swap still works.
TEST_F(TouchFixture, ARestrictionSetWhileTheBoardWaitsIsRefusedWhenItCannotBeMade) {
    ASSERT_FALSE(listedMoves().empty());
    const auto listed = listedMoves().front();
    const auto unlisted = unlistedPair();
    ASSERT_GE(unlisted.first, 0);
    int lifted = 0;
    bridge->addEventListener(GameFieldLogicController::SWAP_RESTRICTION_LIFTED, [&](const Event&) { ++lifted; });
    struct Case {
        const char* name;
        std::pair<int32_t, int32_t> pair;
        std::set<int32_t> blocked;
        bool stands;
    };
    const Case cases[] = {{"a listed move", listed, {}, true},
                          {"the same the other way round", {listed.second, listed.first}, {}, true},
                          {"a chip that cannot move", listed, {listed.second}, false},
                          {"a swap that matches nothing", unlisted, {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter, the blocked cells and the hint flag are set anew for each case, since a
        // standing restriction leaves the flag false. No case makes a swap, so touch stays on
        // throughout.
        lifted = 0;
        board.blocked = c.blocked;
        board.showFigure_ = true;
        ASSERT_TRUE(bridge->touchActive());
        EXPECT_EQ(bridge->setAvailableSwapIndexes(c.pair.first, c.pair.second), c.stands);
        // An accepted pair is kept in the order given, also when the engine lists it the other way
        // round.
        EXPECT_EQ(bridge->availableSwap(), c.stands ? c.pair : std::make_pair(-1, -1));
        EXPECT_EQ(board.showFigure_, !c.stands) << "the board's own hints come back with a refusal";
        EXPECT_EQ(lifted, c.stands ? 0 : 1);
    }
    board.blocked.clear();
    bridge->setAvailableSwapIndexes(unlisted.first, unlisted.second);
    touch(TouchPhase::Began, listed.first);
    touch(TouchPhase::Moved, listed.second);
    EXPECT_EQ(board.swaps.size(), 1u) << "the listed swap is taken after a refusal";
}

// A pair that could never be swapped sets no restriction, so the player is not left without a
// legal swap for the rest of the level.
TEST_F(TouchFixture, ARestrictionOffTheBoardOrOnCellsApartIsNotSet) {
    const int32_t cells = width * width;
    struct Case {
        const char* name;
        // With a width of 9 the pairs are 80 and 89, -1 and 0, 10 and 12, 8 and 9, and 10 and 20.
        // Each has a cell off the board or two cells that share no side.
        int32_t first, second;
    } cases[] = {{"off the bottom", cells - 1, cells - 1 + width}, {"negative", -1, 0}, {"two apart", 10, 12},
                 {"row wrap", width - 1, width}, {"diagonal", 10, 11 + width}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board.swaps.clear();
        // The swap at the end of a case turns touch off, so it is switched on again before the
        // next pair.
        bridge->activateTouch();
        bridge->setAvailableSwapIndexes(c.first, c.second);
        EXPECT_EQ(bridge->availableSwap(), std::make_pair(-1, -1));
        touch(TouchPhase::Began, 20);
        touch(TouchPhase::Moved, 21);
        EXPECT_EQ(board.swaps.size(), 1u) << "any swap still works";
        bridge->deactivateTouch();
    }
}

TEST_F(TouchFixture, TouchesJustOffTheTopLeftAreIgnored) {
    // Cutting -10 / 70 to a whole number gives 0, the first column or row. A point left of or
    // above the board therefore has to be refused by its sign, or it would select a cell on the
    // edge.
    bridge->handleTouch(TouchPhase::Began, Point{-10, 20});
    bridge->handleTouch(TouchPhase::Began, Point{20, -10});
    EXPECT_EQ(bridge->startCell(), -1);
    bridge->handleTouch(TouchPhase::Ended, Point{5, 5}); // a lift with nothing selected
    EXPECT_TRUE(board.swaps.empty());
}

TEST_F(TouchFixture, BoosterTargetsByTheTable) {
    using M = BitwiseMasks;
    const uint32_t plainChip = M::setChipColor(0, 1);
    // Both chips have the same colour. The second also carries 27 from bit 5 upwards, and that
    // alone decides whether booster "1" takes it.
    board.chips = {{1, plainChip}, {2, plainChip | (27u << 5)}};
    // Cells 5 and 6 have a cell word but no chip, so the answers there depend on the cell word:
    // booster "1" refuses 1 and accepts 2. Cell 70 has neither word.
    board.cells = {{5, 1u}, {6, 2u}};
    struct Case {
        const char* booster;
        int32_t cell;
        bool accepted;
    };
    for (const Case c : {Case{"1", 1, true}, Case{"1", 2, false}, Case{"1", 5, false}, Case{"1", 6, true},
                         Case{"4", 5, false}, Case{"5", 2, true}, Case{"2", 70, false}, Case{"9", 1, false}}) {
        SCOPED_TRACE(std::string(c.booster) + "@" + std::to_string(c.cell));
        // An accepted target turns touch off, so it has to be on again for the next case.
        // Otherwise a refusal could not be told from an acceptance.
        bridge->activateTouch();
        bridge->activateBooster(std::string(c.booster));
        touch(TouchPhase::Began, c.cell);
        EXPECT_EQ(!bridge->touchActive(), c.accepted);
        EXPECT_EQ(bridge->activatedBooster(), std::optional<std::string>(c.booster)) << "stays armed until spent";
        EXPECT_EQ(bridge->startCell(), -1);
    }
}

TEST_F(TouchFixture, AHintEveryFiveSecondsWhileTouchIsActive) {
    // One frame beyond the 300 that make 5 s, so rounding in the summed times cannot push the hint
    // past the check.
    step(5 * 60 + 1);
    step(5 * 60 + 1);
    EXPECT_EQ(board.hints.size(), 2u);
    touch(TouchPhase::Began, 20);
    touch(TouchPhase::Moved, 21);
    ASSERT_FALSE(bridge->touchActive());
    // Waits for the turn to end, up to 20 s. The hint count afterwards is still 2, so time spent
    // with touch off brings no hint.
    for (int i = 0; i < 1200 && !bridge->touchActive(); ++i) step();
    ASSERT_TRUE(bridge->touchActive());
    EXPECT_EQ(board.hints.size(), 2u);
    // 294 frames after touch came back are 4.9 s, and the next 10 pass the 5 s mark. The interval
    // thus starts anew with touch and does not go on from the last hint.
    step(5 * 60 - 6);
    EXPECT_EQ(board.hints.size(), 2u);
    step(10);
    EXPECT_EQ(board.hints.size(), 3u);
}

} // namespace
} // namespace wsp
