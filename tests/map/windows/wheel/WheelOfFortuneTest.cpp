// The wheel of fortune, its odds window and its button over the generated pack's layouts, atlas,
// font and texts, on a stepped device clock and a seeded random source.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/ApplicationServices.h"
#include "core/IPurchaseController.h"
#include "core/IStatisticController.h"
#include "core/PurchaseQueueElement.h"
#include "core/assets/AssetLoader.h"
#include "core/components/ComponentFixture.h"
#include "core/support/LogCapture.h"
#include "data/BalancePrototype.h"
#include "data/RewardPrototypeCollection.h"
#include "data/UserData.h"
#include "data/WheelOfFortuneProto.h"
#include "data/WheelOfFortuneRewardProto.h"
#include "map/windows/wheel/WheelHintComponentController.h"
#include "map/windows/wheel/WheelHintComponentViewer.h"
#include "map/windows/wheel/WheelOfFortuneBtnComponentController.h"
#include "map/windows/wheel/WheelOfFortuneBtnComponentViewer.h"
#include "map/windows/wheel/WheelOfFortuneComponentController.h"
#include "map/windows/wheel/WheelOfFortuneComponentViewer.h"
#include "map/windows/wheel/WheelRewardHintItem.h"
#include "platform/display/Image.h"
#include "platform/files/Files.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/render/StageShot.h"
#include "platform/text/BitmapFont.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

#ifdef WISPENDALE_ASSET_DIR

namespace wsp {
namespace {

namespace fs = std::filesystem;
using test::ComponentFixture;

// The windows' names double as the names of their layout files, which SetUp relies on when it
// loads them.
constexpr const char* WHEEL = WheelOfFortuneComponentController::COMPONENT_NAME;
constexpr const char* HINT = WheelHintComponentController::COMPONENT_NAME;
constexpr const char* BUTTON = WheelOfFortuneBtnComponentController::COMPONENT_NAME;
constexpr double HOUR_MS = 3600.0 * 1000;
// The starting time is far larger than the longest span the tests subtract, 73 hours or
// 262,800,000 ms, so past moments stay positive and a last use of 0 lies well beyond the free-spin
// delay.
constexpr double START_MS = 1.7e12;

// Brings modelKey() within reach for the setters of UserData that ask for a key.
struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

struct Statistics : BaseController, IStatisticController {
    Statistics() : BaseController(nullptr) {}
    void sendLoadingEvent(const std::string&) override {}
    void gameControllerInited() override {}
    void sendExtraEvent(Value record) override { records.push_back(std::move(record)); }
    void sendBoosterUsageEvent(const Value&) override {}
    // Returns copies of the records with this action in the order they were sent. Tests index the
    // result with at(0), which throws if there was none.
    std::vector<Value> with(const std::string& action) const {
        std::vector<Value> out;
        for (const Value& r : records) {
            if (r["str2"].asString() == action) out.push_back(r);
        }
        return out;
    }
    std::vector<Value> records;
};

struct Purchases : BaseController, IPurchaseController {
    Purchases() : BaseController(nullptr) {}
    void checkPending() override {}
    // The request is stored before its outcome, so failed ones are counted too. The callback runs
    // before this method returns, which means that the outcome of a purchase is already in effect
    // when a tap's single frame is stepped.
    void tryPurchaseSomething(std::shared_ptr<PurchaseQueueElement> element) override {
        requests.push_back(element);
        if (succeed) {
            element->successCallback();
        } else {
            element->failCallback();
        }
    }
    bool succeed = true;
    std::vector<std::shared_ptr<PurchaseQueueElement>> requests;
};

// The take-reward window as a stand-in that keeps what it was shown with.
class TakeReward : public BaseComponentController {
public:
    // Keeps a reference to the fixture's list, so what it was shown with can still be read after
    // the window has closed.
    TakeReward(BaseComponentViewer& v, IBaseController* p, std::vector<Value>& shown) : BaseComponentController(v, p), _shown(shown) {}
    void pre_component_show(const Value& params) override {
        _shown.push_back(params);
        BaseComponentController::pre_component_show(params);
    }

private:
    std::vector<Value>& _shown;
};

// Runs the three wheel windows on the pack's real balance and rewards, with the time, the random
// draw, the purchases and the saves in the test's hands. The services are mostly lambdas that read
// the fixture when they are called, so changing nowMs, fixedR, broken or purchases.succeed takes
// effect without registering anything again.
class Wheel : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        backend = createRenderBackend(RenderBackendKind::Software, 1024, 650, "wheel", &error);
        ASSERT_TRUE(backend) << error;
        loader = std::make_unique<AssetLoader>(ui.scheduler, backend.get());
        // Only the gui atlas is queued. The wheel's own atlas is loaded when the window opens,
        // which is why open() has to wait for the viewer to be built.
        loader->addToQueue(false, {(pack / "textures/gui.png").string(), (pack / "textures/gui.xml").string()});
        loader->loadQueue();
        tick(30);
        if (BitmapFontPtr font = BitmapFont::fromFiles(*backend, (pack / "fonts").string(), "marvin_bitmap", &error)) {
            loader->core().addFont("marvin_bitmap", font);
        }
        loader->core().addObject("strings", Value::parseJson(Files::readText(fs::path(WISPENDALE_SOURCE_DIR) / "data/strings.json")));
        for (const char* layout : {WHEEL, HINT, BUTTON}) {
            loader->core().addObject(layout, Value::parseJson(Files::readText(pack / "data/layouts" / (std::string(layout) + ".json"))));
        }
        // The numbers that the tests expect, such as the price of 700, the delay of 72 hours and
        // the weights, come from this configuration and change with it.
        const Value config = Value::parseJson(Files::readText(pack / "data/main_config.json"));
        balance.readExternal(config["balance"]);
        rewards.readExternal(config["game"]["rewardPrototypesCollection"]);
        // -1 stands for no pending prize, the value that the tests also expect back once a prize
        // has been granted.
        user.setWheelOfFortuneRewardId(Writer::key(), -1);
        registerWindows();
        ComponentManager::InitOptions options;
        options.locale = "en_US";
        // The address is taken before the fields are filled, which is fine because they are set
        // before init is called.
        options.services = &services;
        services.componentManager = &ui.manager;
        services.loader = loader.get();
        services.scheduler = &ui.scheduler;
        services.stage = ui.stage.get();
        // No animation library is passed, unlike in the organizer's fixture.
        ui.manager.init(*loader, nullptr, *ui.stage, &ui.system, options);
    }

    // Closes whatever the test left open, then gives the closing 40 frames while the data and
    // fakes are still alive.
    void TearDown() override {
        for (const char* key : {HINT, WHEEL, BUTTON, "component_take_reward"}) {
            if (ui.manager.isOpened(key)) ui.manager.hide(key);
        }
        tick(40);
    }

    // Both operands are existing objects of one type, so the choice makes no copy and the returned
    // pointer leads into a balance owned by the fixture. It is worked out anew at each call, so it
    // follows broken as soon as that is set.
    const WheelOfFortuneProto* proto() const { return (broken ? *broken : balance).getWheelOfFortuneProto().get(); }

    void registerWindows() {
        auto& records = ui.registry.registeredComponents();
        records.insert_or_assign(
            WHEEL, std::make_shared<ComponentRegistryInfo>(
                       WHEEL,
                       [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                           // This Services is filled for each controller that is made; its raw
                           // pointers and captured this need the fixture to outlive the window.
                           WheelOfFortuneComponentController::Services s;
                           s.user = &user;
                           s.proto = [this] { return proto(); };
                           s.rewards = [this] { return &rewards; };
                           s.statistics = &statistics;
                           s.purchases = &purchases;
                           s.price = [this] { return std::shared_ptr<const SubTypedQuantityData>(proto()->getSpinPrice()); };
                           // Copies the player's values at the moment of saving. Reading the user
                           // later would not tell whether a change was made before the save or
                           // after it; with several saves the last one counts.
                           s.saveUser = [this] {
                               ++saves;
                               savedPaidSpins = user.getCountOfPaidSpins();
                               savedPending = user.getWheelOfFortuneRewardId();
                           };
                           // Uses the same calculation as the wheel's button, fed with the stepped
                           // clock instead of the real one.
                           s.diffFreeSpin = [this] {
                               return WheelOfFortuneBtnComponentController::diffFreeSpin(user.getLastUseWheelOfFortuneLocalTime(),
                                                                                         proto()->getFreeSpinDelayHours(), nowMs);
                           };
                           s.nowMs = [this] { return nowMs; };
                           // A set fixedR is returned at every call; otherwise the value comes
                           // from the seeded engine and lies from 0 up to, but not including, 1.
                           s.random = [this] { return fixedR ? *fixedR : std::uniform_real_distribution<double>(0.0, 1.0)(random); };
                           // The 73 hours are added by this lambda, so a test that compares the
                           // result checks when the notification was asked for, not the length of
                           // the delay.
                           s.scheduleNotification = [this] { notifications.push_back(nowMs + 73 * HOUR_MS); };
                           s.starsTouchable = [this](bool on) { starsTouchable = on; };
                           s.journalButtonVisible = [this](bool on) { journalVisible = on; };
                           s.share = (pack / "share").string() + "/";
                           return std::make_shared<WheelOfFortuneComponentController>(static_cast<WheelOfFortuneComponentViewer&>(v), p, s);
                       },
                       [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                           return std::make_shared<WheelOfFortuneComponentViewer>(a);
                       },
                       20005, 0, true, false));
        // The odds window gets no user, no clock and no purchases, so what it shows can depend on
        // the balance and the rewards alone.
        records.insert_or_assign(
            HINT, std::make_shared<ComponentRegistryInfo>(
                      HINT,
                      [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                          WheelHintComponentController::Services s;
                          s.proto = [this] { return proto(); };
                          s.rewards = [this] { return &rewards; };
                          s.share = (pack / "share").string() + "/";
                          return std::make_shared<WheelHintComponentController>(static_cast<WheelHintComponentViewer&>(v), p, s);
                      },
                      [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                          return std::make_shared<WheelHintComponentViewer>(a);
                      },
                      20006, 0, true, false));
        records.insert_or_assign(
            BUTTON, std::make_shared<ComponentRegistryInfo>(
                        BUTTON,
                        [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                            WheelOfFortuneBtnComponentController::Services s;
                            s.user = &user;
                            s.proto = [this] { return proto(); };
                            s.nowMs = [this] { return nowMs; };
                            return std::make_shared<WheelOfFortuneBtnComponentController>(static_cast<WheelOfFortuneBtnComponentViewer&>(v),
                                                                                          p, s);
                        },
                        [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                            return std::make_shared<WheelOfFortuneBtnComponentViewer>(a);
                        },
                        103, 0, false, false));
        // The controller hands its parameters to takeRewards, where tests find the rewards and the
        // callback to run when they have been taken.
        records.insert_or_assign(
            "component_take_reward",
            std::make_shared<ComponentRegistryInfo>(
                "component_take_reward",
                [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                    return std::make_shared<TakeReward>(v, p, takeRewards);
                },
                [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<test::TestViewer>(a); },
                30000, 0, false, false));
    }

    // Moves the scheduler and the wall clock together, 1/60 of a second each. The scheduler goes
    // first, so code running in a frame still sees the time from before that frame.
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ui.scheduler.advanceTime(1.0 / 60);
            nowMs += 1000.0 / 60;
        }
    }
    // Whole seconds on both clocks.
    void seconds(int n) { tick(60 * n); }
    // A cast of a pointer gives null on a wrong or absent viewer, which open() counts on while it
    // waits. The manager owns the viewer, so fetch it again after the wheel has been reopened.
    WheelOfFortuneComponentViewer* viewer() {
        return dynamic_cast<WheelOfFortuneComponentViewer*>(ui.manager.takeComponent(WHEEL).get());
    }
    WheelOfFortuneComponentController* controller() {
        return dynamic_cast<WheelOfFortuneComponentController*>(ui.manager.takeController(WHEEL).get());
    }
    // Waits up to 120 frames for the viewer to be built, then 40 more for the opening. At worst
    // that is 160 frames, about 2.7 seconds of the test's clock, which matters where a countdown
    // is running.
    void open() {
        ui.manager.show(WHEEL);
        for (int i = 0; i < 120 && !(viewer() != nullptr && viewer()->built()); ++i) tick();
        tick(40);
    }
    // Runs the slow-down out, up to the take-reward window.
    void spinOut() {
        // The limit of 2000 frames, about 33 seconds, turns a wheel that does not stop into a
        // failed check instead of an endless loop. The two frames after it let the reward window
        // appear.
        for (int i = 0; i < 2000 && viewer()->spinState() != WheelOfFortuneComponentViewer::SpinState::Stopped; ++i) tick();
        tick(2);
    }
    void fly() {
        ASSERT_FALSE(takeRewards.empty());
        takeRewards.back()["callback"].call();
        ui.manager.hide("component_take_reward");
        tick(40);
    }
    // Refuses a missing or hidden button, since an event dispatched from code would reach a button
    // that the player cannot press. One frame follows for the reaction.
    void tap(const std::shared_ptr<Button>& button) {
        ASSERT_TRUE(button && button->visible());
        button->dispatchEventWith(Button::TRIGGERED);
        tick();
    }
    PixelImage shoot(const std::string& name) { return test::shootStage(*backend, *ui.stage, name); }

    const fs::path pack = WISPENDALE_ASSET_DIR;
    // Made first and gone last: the textures of everything below are its.
    std::unique_ptr<IRenderBackend> backend;
    ApplicationServices services;
    // Declared after the services and before the loader, so it is destroyed while the services
    // still exist, and the loader goes before the scheduler it was given.
    ComponentFixture ui;
    std::unique_ptr<AssetLoader> loader;
    BalancePrototype balance;
    // A data update's balance, in place of the pack's when set.
    std::unique_ptr<BalancePrototype> broken;
    RewardPrototypeCollection rewards;
    UserData user;
    Statistics statistics;
    Purchases purchases;
    std::vector<Value> takeRewards;
    std::vector<double> notifications;
    // The fixed seed makes the draws repeat from run to run.
    std::mt19937_64 random{20260};
    // The draw's r in place of the seeded source, when set.
    std::optional<double> fixedR;
    double nowMs = START_MS;
    int saves = 0;
    // The starting values are ones that a save in these tests does not produce: a count is not
    // negative, and -1 already means no pending prize, so the second starts at -2.
    std::int32_t savedPaidSpins = -1;
    std::int32_t savedPending = -2;
    // Both flags start as true, so finding false while the wheel is open proves that the wheel
    // switched them.
    bool starsTouchable = true;
    bool journalVisible = true;
};

TEST_F(Wheel, ANewPlayerSpinsFreeAndTheNextFreeSpinIsThreeDaysAway) {
    open();
    auto* v = viewer();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->built()) << "the atlas loads on demand";
    EXPECT_EQ(controller()->spinMode(), WheelOfFortuneComponentController::SpinMode::Free);
    EXPECT_TRUE(v->freeStopButton()->visible());
    EXPECT_FALSE(v->buyStopButton()->visible());
    EXPECT_FALSE(v->hintButton()->visible());
    EXPECT_FALSE(starsTouchable);
    EXPECT_FALSE(journalVisible);
    shoot("wheel_free");
    // Kept from before the tap, to compare with what is saved and granted afterwards.
    const auto drawn = controller()->drawnPrize();
    ASSERT_TRUE(drawn);
    tap(v->freeStopButton());
    EXPECT_EQ(savedPending, drawn->getId()) << "the prize is saved before the slow-down";
    spinOut();
    ASSERT_EQ(takeRewards.size(), 1U);
    // The window must receive one entry for each reward of the drawn sector; the next check makes
    // sure that this is not a match of zero with zero.
    EXPECT_EQ(takeRewards[0]["rewards"].asArray().size(), drawn->rewardPrototypes().size());
    EXPECT_FALSE(drawn->rewardPrototypes().empty());
    // Granting clears the pending prize, so the next opening does not grant it again.
    EXPECT_EQ(user.getWheelOfFortuneRewardId(), -1);
    const double spunAt = user.getLastUseWheelOfFortuneLocalTime();
    ASSERT_EQ(notifications.size(), 1U);
    // The notification was asked for at the very time stored as the last spin, without a frame
    // between them.
    EXPECT_DOUBLE_EQ(notifications[0], spunAt + 73 * HOUR_MS);
    // The clock is moved by hand to one second after the spin. The delay of 72 hours is 259,200
    // seconds, which leaves 259,199.
    nowMs = spunAt + 1000;
    EXPECT_DOUBLE_EQ(WheelOfFortuneBtnComponentController::diffFreeSpin(spunAt, proto()->getFreeSpinDelayHours(), nowMs), 259199);
    fly();
    EXPECT_FALSE(ui.manager.isOpened(WHEEL));
    EXPECT_TRUE(starsTouchable);
    EXPECT_TRUE(journalVisible);
    // One whole visit leaves one record each for the spin, the taking of the prize and the
    // closing.
    EXPECT_EQ(statistics.with("wof_buy").size(), 1U);
    EXPECT_EQ(statistics.with("wof_take").size(), 1U);
    EXPECT_EQ(statistics.with("hide").size(), 1U);
}

TEST_F(Wheel, EverySectorStopsUnderTheMarker) {
    open();
    auto* v = viewer();
    ASSERT_TRUE(v != nullptr && v->built());
    // Ten sectors share the circle, so each spans 36 degrees, about 0.628 radians.
    const double beta = 2 * std::numbers::pi / 10;
    for (int k = 0; k < 10; ++k) {
        // The second argument places the stop within the sector; the values try one end, the
        // middle and nearly the other end.
        for (double u : {0.0, 0.5, 0.999}) {
            // From wherever the wheel stands, a full slow-down in frames.
            v->slowDownTo(k, u);
            // Steps the viewer directly, without the scheduler, up to a limit of 3000 frames.
            // Either end state will do, and the extra frame afterwards lets the viewer take its
            // final position.
            for (int i = 0; i < 3000 && v->spinState() != WheelOfFortuneComponentViewer::SpinState::Complete &&
                            v->spinState() != WheelOfFortuneComponentViewer::SpinState::Stopped;
                 ++i) {
                v->frame();
            }
            v->frame();
            // Sector k's picture is under the marker when the body stands at k beta + pi/10.
            double off = std::fmod(v->angle() + beta / 2 - (k * beta + std::numbers::pi / 10), 2 * std::numbers::pi);
            if (off > std::numbers::pi) off -= 2 * std::numbers::pi;
            if (off < -std::numbers::pi) off += 2 * std::numbers::pi;
            EXPECT_LT(std::abs(off), beta / 2) << "sector " << k << " u " << u;
        }
    }
}

// The drawn sector is the one whose run of weights holds floor(total x r): the pack's normal
// weights (18, 10, 16, 1, 18, 7, 7, 7, 15, 1) for a free spin, its rich ones (0, 30, 0, 2, 0, 14,
// 22, 30, 0, 2) for a first paid spin. Each r sits just inside a boundary of the runs.
TEST_F(Wheel, TheDrawPicksTheSectorWhoseWeightsHoldTheTotalTimesR) {
    // Both sets of weights add up to 100. With the normal ones sector 0 holds 0 to 17 and sector 1
    // holds 18 to 27, so an r just below 0.18 gives 17 and sector 0, and one just above gives 18
    // and sector 1. The margin of 1e-7 keeps rounding at the boundary from deciding the result.
    struct Case {
        bool paid;
        double r;
        std::int32_t sector;
    } cases[] = {
        {false, 0.0, 0},         {false, 0.18 - 1e-7, 0}, {false, 0.18 + 1e-7, 1}, {false, 0.28 - 1e-7, 1},
        {false, 0.28 + 1e-7, 2}, {false, 0.44 + 1e-7, 3}, {false, 0.45 - 1e-7, 3}, {false, 0.45 + 1e-7, 4},
        {false, 0.99 - 1e-7, 8}, {false, 0.99 + 1e-7, 9}, {false, 0.9999999, 9},
        {true, 0.0, 1},          {true, 0.30 - 1e-7, 1},  {true, 0.30 + 1e-7, 3},  {true, 0.32 + 1e-7, 5},
        {true, 0.46 + 1e-7, 6},  {true, 0.68 + 1e-7, 7},  {true, 0.98 - 1e-7, 7},  {true, 0.98 + 1e-7, 9},
    };
    // The wheel is opened and hidden without a spin being stopped, so no prize is left pending and
    // the count of paid spins stays at 0. That is why every paid case still draws from the rich
    // weights.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.paid ? "paid" : "free") << " r " << c.r);
        // A free spin taken a moment less than the delay ago leaves the wheel paid.
        user.setLastUseWheelOfFortuneLocalTime(Writer::key(), c.paid ? nowMs - 72 * HOUR_MS + 60000 : 0);
        fixedR = c.r;
        open();
        ASSERT_NE(controller(), nullptr);
        ASSERT_EQ(controller()->spinMode(), c.paid ? WheelOfFortuneComponentController::SpinMode::Paid
                                                   : WheelOfFortuneComponentController::SpinMode::Free);
        ASSERT_TRUE(controller()->drawnPrize());
        // In this configuration a sector's id equals its position, so the two can be compared
        // directly.
        EXPECT_EQ(controller()->drawnPrize()->getId(), c.sector);
        ui.manager.hide(WHEEL);
        tick(40);
    }
}

TEST_F(Wheel, ThePaidModeCountsDownPaysRichOnceAndTurnsFreeAtZero) {
    // Three seconds remain until the free spin. Opening uses up at most about 2.7 of them, so the
    // wheel is still paid when it is first checked.
    user.setLastUseWheelOfFortuneLocalTime(Writer::key(), nowMs - 72 * HOUR_MS + 3000);
    open();
    auto* v = viewer();
    ASSERT_TRUE(v != nullptr && v->built());
    EXPECT_EQ(controller()->spinMode(), WheelOfFortuneComponentController::SpinMode::Paid);
    EXPECT_TRUE(v->buyStopButton()->visible());
    EXPECT_TRUE(v->hintButton()->visible());
    EXPECT_EQ(v->priceField()->text(), "700");
    // The rich weights of sectors 0, 2, 4 and 8 are zero, so the list may hold only the odd
    // sectors and sector 6.
    for (const auto& sector : controller()->drawList()) {
        EXPECT_NE(sector->getId() % 2 == 0 && sector->getId() != 6, true) << "the rich draw holds sector " << sector->getId();
    }
    // The third number of the record is the count of paid spins so far; the prize record below
    // carries the price in its second.
    EXPECT_EQ(statistics.with("show").at(0)["int3"].asInt(), 0);
    EXPECT_EQ(statistics.with("generated_wheel_prize_id").at(0)["int2"].asInt(), 700);
    // Runs past the end of the countdown while the window stays open, so the switch has to happen
    // without a new showing.
    seconds(4);
    EXPECT_EQ(controller()->spinMode(), WheelOfFortuneComponentController::SpinMode::Free) << "the countdown reached 0";
    EXPECT_TRUE(v->freeStopButton()->visible());
    EXPECT_FALSE(v->buyStopButton()->visible());
    EXPECT_EQ(statistics.with("generated_wheel_prize_id").size(), 2U) << "a new draw with the normal weights";
}

TEST_F(Wheel, AFirstPaidSpinIsCountedBeforeItsSaveAndAFailedPurchaseKeepsTurning) {
    // 71 hours of the delay remain, so the wheel stays paid for the whole test.
    user.setLastUseWheelOfFortuneLocalTime(Writer::key(), nowMs - HOUR_MS);
    open();
    auto* v = viewer();
    ASSERT_TRUE(v != nullptr && v->built());
    shoot("wheel_paid");
    EXPECT_NE(v->timeField()->text(), "");
    purchases.succeed = false;
    const auto drawn = controller()->drawnPrize();
    tap(v->buyStopButton());
    EXPECT_TRUE(v->visible());
    EXPECT_EQ(v->spinState(), WheelOfFortuneComponentViewer::SpinState::Moving);
    // The same prize object is still held after the refused purchase, so a failure does not cause
    // a new draw.
    EXPECT_EQ(controller()->drawnPrize(), drawn);
    EXPECT_TRUE(v->buyStopButton()->visible());
    purchases.succeed = true;
    tap(v->buyStopButton());
    // The refused request is the first and the successful one the second, so the details are read
    // from index 1.
    ASSERT_EQ(purchases.requests.size(), 2U);
    EXPECT_EQ(purchases.requests[1]->purchaseType, "wheel_of_fortune_spin");
    EXPECT_EQ(purchases.requests[1]->productCount, 1);
    // Read from the copy made at the moment of saving, not from the user as it stands now.
    EXPECT_EQ(savedPaidSpins, 1) << "a game that ends in the slow-down keeps the count";
    EXPECT_EQ(savedPending, drawn->getId());
    // The stop is still reported with the count from before this spin; the closing record further
    // down carries the raised count.
    EXPECT_EQ(statistics.with("wof_stop").at(0)["int3"].asInt(), 0);
    spinOut();
    ui.manager.hide(WHEEL);
    tick(5);
    EXPECT_EQ(statistics.with("hide").at(0)["int3"].asInt(), 1) << "the next record after the first paid spin";
    EXPECT_TRUE(notifications.empty()) << "a paid spin does not start the free period";
}

TEST_F(Wheel, APrizeStoppedAndNotGrantedIsGrantedAtTheNextOpeningAtOnce) {
    // The first pass removes the atlas before reopening, so the prize must be granted without
    // waiting for the wheel's pictures; the second leaves the atlas in place.
    for (bool atlasLoaded : {false, true}) {
        SCOPED_TRACE(atlasLoaded ? "atlas loaded" : "atlas loading");
        takeRewards.clear();
        open();
        ASSERT_TRUE(viewer()->built());
        const auto drawn = controller()->drawnPrize();
        tap(viewer()->freeStopButton());
        // Ten frames take the wheel only a little way into its slow-down, so it is hidden before
        // it can stop and grant.
        tick(10);
        ui.manager.hide(WHEEL);
        tick(40);
        EXPECT_TRUE(takeRewards.empty());
        EXPECT_EQ(user.getWheelOfFortuneRewardId(), drawn->getId());
        if (!atlasLoaded) loader->core().removeTextureAtlas(WheelOfFortuneComponentController::ATLAS);
        // A last use of 0 makes the reopening a free one, so the check below can tell that the
        // grant itself set the time.
        user.setLastUseWheelOfFortuneLocalTime(Writer::key(), 0);
        open();
        // The list was emptied at the start of this pass and was still empty after the hide, so
        // the single entry comes from the reopening.
        ASSERT_EQ(takeRewards.size(), 1U);
        EXPECT_EQ(viewer()->spinState(), WheelOfFortuneComponentViewer::SpinState::None);
        EXPECT_GT(user.getLastUseWheelOfFortuneLocalTime(), 0) << "granted in free mode, the free period starts";
        fly();
        // Without this the grant's new time would leave the wheel paid, and the next pass would
        // find no visible free button to tap.
        user.setLastUseWheelOfFortuneLocalTime(Writer::key(), 0);
    }
}

TEST_F(Wheel, AJackpotBlinksEveryLight) {
    ui.manager.show(WHEEL);
    tick(120);
    auto* v = viewer();
    ASSERT_TRUE(v->built());
    v->slowDownTo(3, 0.5);
    // The jackpot is switched on by hand, so the test does not depend on what the draw picked.
    v->setJackpot(true);
    tick(7);
    std::size_t lit = 0;
    for (const auto& light : v->lightsOn()) lit += light->visible() ? 1 : 0;
    // The lights may be in either half of their blink at this frame, so all lit and all dark are
    // both right; a mixture is not.
    EXPECT_TRUE(lit == 0 || lit == v->lightsOn().size()) << lit << " lights lit";
    shoot("wheel_jackpot");
}

TEST_F(Wheel, BrokenWeightsAndAPendingIdNamingNoSectorAreLoggedNotRaised) {
    test::LogCapture logs;
    // The balance below has a single sector with id 0, so 42 matches nothing, and the sector's
    // weight of 0 leaves a total of 0 with nothing to draw from.
    user.setWheelOfFortuneRewardId(Writer::key(), 42);
    broken = std::make_unique<BalancePrototype>();
    broken->readExternal(Value::parseJson(R"({"wheelOfFortuneProto": {"freeSpinDelayHours": 72,
        "rewardProtoIdents": [{"id": 0, "image": "rewards/2", "reward_ids": ["no_such_reward"], "weight": 0}]}})"));
    ui.manager.show(WHEEL);
    tick(5);
    // With nothing to draw, the wheel does not stay open.
    EXPECT_FALSE(ui.manager.isOpened(WHEEL));
    std::string text;
    for (const std::string& line : logs.lines()) text += line + "\n";
    EXPECT_NE(text.find("Wrong weights"), std::string::npos) << text;
    EXPECT_NE(text.find("names no sector"), std::string::npos) << text;
}

TEST_F(Wheel, TheOddsShowTenSectorsInFiveRowsWithTheirNormalWeights) {
    // The spin an hour ago puts the player in the paid period, where sector 0 has a rich weight of
    // 0. The window must show 18% for it all the same.
    user.setLastUseWheelOfFortuneLocalTime(Writer::key(), nowMs - HOUR_MS);
    ui.manager.show(HINT);
    tick(60);
    auto* v = dynamic_cast<WheelHintComponentViewer*>(ui.manager.takeComponent(HINT).get());
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->cells().size(), 10U);
    struct Case {
        int sector;
        double x, y;
        const char* text;
    };
    // The cells stand in two columns 200 apart and in rows 100 apart, filled from left to right:
    // sector 9 is in the second column of the fifth row, at (200, 400). The weights add up to 100,
    // so each one is its own percentage.
    for (const Case& c : {Case{0, 0, 0, "18%"}, Case{1, 200, 0, "10%"}, Case{3, 200, 100, "1%"}, Case{9, 200, 400, "1%"}}) {
        const auto& cell = v->cells()[static_cast<std::size_t>(c.sector)];
        EXPECT_EQ(cell->x(), c.x) << c.sector;
        EXPECT_EQ(cell->y(), c.y) << c.sector;
        EXPECT_EQ(cell->text()->text(), c.text) << c.sector;
    }
    shoot("wheel_odds");
}

TEST_F(Wheel, TheButtonMarksADueFreeSpinAndOpensTheWheel) {
    struct Case {
        double lastUse;
        bool mark;
    };
    // The three cases are no spin so far, one inside the delay of 72 hours and one an hour past
    // it. The hour of margin makes the few frames that pass between the cases harmless.
    for (const Case& c : {Case{0, true}, Case{nowMs - HOUR_MS, false}, Case{nowMs - 73 * HOUR_MS, true}}) {
        // Set before the button is shown, because each case checks the state that a fresh showing
        // takes up.
        user.setLastUseWheelOfFortuneLocalTime(Writer::key(), c.lastUse);
        ui.manager.show(BUTTON);
        tick(5);
        auto* b = dynamic_cast<WheelOfFortuneBtnComponentViewer*>(ui.manager.takeComponent(BUTTON).get());
        ASSERT_TRUE(b != nullptr && b->exclamationMark());
        EXPECT_EQ(b->exclamationMark()->visible(), c.mark) << c.lastUse;
        ui.manager.hide(BUTTON);
        tick(5);
    }
    // The last case's time is still in place, so the wheel is opened here with a free spin due.
    ui.manager.show(BUTTON);
    tick(5);
    auto* b = dynamic_cast<WheelOfFortuneBtnComponentViewer*>(ui.manager.takeComponent(BUTTON).get());
    b->button()->dispatchEventWith(Button::TRIGGERED);
    tick(5);
    EXPECT_TRUE(ui.manager.isOpened(WHEEL));
    EXPECT_FALSE(ui.manager.isOpened(BUTTON)) << "the wheel hides its button while open";
}

} // namespace
} // namespace wsp

#endif
