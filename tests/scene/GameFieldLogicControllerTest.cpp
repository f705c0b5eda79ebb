#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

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
    explicit FakeFunctions(std::string name, int* frame) : _name(std::move(name)), _frame(frame) {}
    void checkFunction(uint32_t id) const override {
        if (id == 5 || id > 22) throw std::out_of_range(_name + "::getFunction() functionId " + std::to_string(id) + " not founded!");
    }
    void callFunction(uint32_t id, const Arguments& arguments) override {
        calls.push_back({id, *_frame, arguments});
    }
    EventDispatcher& boardEvents() override { return events; }
    int32_t chipsInMove() const override { return moving; }
    double boardWidth() const override { return width; }
    double boardHeight() const override { return height; }
    int32_t leftOffset() const override { return left; }
    int32_t topOffset() const override { return top; }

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
    int frame = 0;
    Scheduler scheduler;
    FakeFunctions board{"Board", &frame};
    FakeFunctions fx{"FXManager", &frame};
    std::vector<std::string> events;
    std::unique_ptr<GameFieldLogicController> bridge;

    void make(nlohmann::json level = nlohmann::json::object()) {
        GameFieldLogicController::Setup setup;
        setup.scheduler = &scheduler;
        setup.board = &board;
        setup.fx = &fx;
        setup.level = std::move(level);
        setup.random = RandomSource(7);
        setup.clock = [this] { return static_cast<int64_t>(frame) * 1000 / 60; };
        bridge = std::make_unique<GameFieldLogicController>(std::move(setup));
        for (const char* type : {"waitUserAction", "goalsChange", "endGame", "runBooster", "gameReady"}) {
            bridge->addEventListener(type, [this, type](const Event& e) {
                events.push_back(std::string(type) + "@" + std::to_string(frame) +
                                 (e.data().isString() ? ":" + e.data().asString() : ""));
            });
        }
        step(); // "thread_ready": the empty level is refused
        ASSERT_TRUE(bridge->failed());
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            scheduler.advanceTime(1.0 / 60);
        }
    }
    ThreadedGameFieldController& host() { return *bridge->host(); }
    void publish() { host().flush(); }
};

TEST_F(BridgeFixture, DelayZeroRunsNextStepAndADispatchAtOnce) {
    make();
    host().write(P::COMMAND_BOARD, 16, 0, 12);
    host().write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_DISPATCH_EVENT, 0, "endGame", false, "win");
    publish();
    step(); // the notice is delivered and read on this frame
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "endGame@" + std::to_string(frame) + ":win");
    EXPECT_TRUE(board.calls.empty());
    const int readOn = frame;
    step();
    ASSERT_EQ(board.calls.size(), 1u);
    EXPECT_EQ(board.calls[0].frame, readOn + 1);
    EXPECT_EQ(board.calls[0].arguments[0].as<double>(), 12);
}

TEST_F(BridgeFixture, WaitingForBoardHoldsTheRestUntilTheBoardSettles) {
    make();
    host().write(P::COMMAND_BOARD, 13, 0, std::vector<int32_t>{1, 10});
    host().write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_WAITING_FOR_BOARD, 0.5, 0);
    host().write(P::COMMAND_BOARD, 16, 0.1, 3);
    publish();
    step();
    EXPECT_TRUE(bridge->readingPaused());
    board.moving = 1;
    step(40); // past the 0.5 s: chips still fall
    ASSERT_EQ(board.calls.size(), 1u);
    board.moving = 0;
    board.events.dispatchEventWith(ISceneBoard::MOVE_COMPLETE);
    EXPECT_FALSE(bridge->readingPaused());
    const int resumed = frame;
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
    step(10);
    ASSERT_EQ(board.calls.size(), 2u);
    // Notices come one per frame: the resume reads the last batch before its notice arrives.
    host().write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_WAITING_FOR_BOARD, 0, 0);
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
    EXPECT_EQ(host().messagesByteArray().size(), 0u);
}

TEST_F(BridgeFixture, RunBoosterFalseOrUnarmedChangesNothingAndUnknownUserRecordIsType3) {
    make();
    host().write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_RUN_BOOSTER, 0, true); // none armed
    publish();
    step();
    bridge->activateBooster("2");
    // armed, but refused
    host().write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_RUN_BOOSTER, 0, false);
    publish();
    step();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(bridge->activatedBooster(), std::optional<std::string>("2"));
    Value seen;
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
    host().write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_WAITING_FOR_CHIPS_MOVE, 1.0, std::vector<int32_t>{1, 2, -1});
    publish();
    step();
    host().write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_WAITING_FOR_CHIPS_MOVE, 0.2, std::vector<int32_t>{1, 2, -1});
    publish();
    step();
    board.moving = 2;
    step(15);
    EXPECT_FALSE(bridge->touchActive());
    board.moving = 0;
    board.events.dispatchEventWith(ISceneBoard::MOVE_COMPLETE);
    EXPECT_TRUE(bridge->touchActive());
    step(70); // the replaced 1 s wait never fires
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
    centred.destroy();
    EXPECT_EQ(container->x(), 0);
}

} // namespace
} // namespace wsp
