#include <gtest/gtest.h>

#include "data/reward/TakeRewardWindowFixture.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {
namespace {

using test::TakeRewardWindow;
using C = TakeRewardComponentController;

struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

class TakeReward : public ::testing::Test {
protected:
    void SetUp() override {
        w.manager.show("component_main_cash");
        w.manager.show("component_main_life");
        w.manager.show("component_main_play");
        w.tick();
    }
    TakeRewardWindow w;
};

// One cash reward of 500 in each mode: granted at opening or not at all by the window, the
// counter lowered by 500 either way; after the tap the row's move ends at 0.4 s, "complete"
// follows 0.8 s later, and the money flight brings the counter back at 1.45 s.
TEST_F(TakeReward, ACashRewardInTheTakeSaveModes) {
    for (const char* mode : {C::TAKE_SAVE_AND_SHOW_AFTER_FLY, C::TAKE_SAVE_WITHOUT_CASH_AND_SHOW_AFTER_FLY}) {
        SCOPED_TRACE(mode);
        w.rewards.granted.clear();
        w.users.saves = 0;
        w.callbacks = 0;
        w.cash().shown = 0;
        w.show(Value::array({TakeRewardWindow::reward("cash", 500)}), mode);
        const bool grants = std::string(mode) == C::TAKE_SAVE_AND_SHOW_AFTER_FLY;
        EXPECT_EQ(w.rewards.granted, grants ? std::vector<std::string>{"cash  500"} : std::vector<std::string>{});
        EXPECT_EQ(w.users.saves, 1);
        EXPECT_TRUE(w.cash().blocked);
        EXPECT_EQ(w.cash().shown, -500);

        w.tick();
        ASSERT_EQ(w.viewer()->rows().size(), 1u);
        EXPECT_EQ(w.viewer()->rows()[0]->x(), 0);
        w.tap(); // before n * 0.1 + 0.1 s: ignored
        w.pass(0.3);
        EXPECT_EQ(w.viewer()->runningFlights(), 0) << "no flight before the tap";
        w.tap();
        w.pass(0.45);
        EXPECT_EQ(w.viewer()->runningFlights(), 0) << "the move in place ended";
        w.pass(0.7);
        EXPECT_TRUE(w.open());
        EXPECT_EQ(w.callbacks, 0);
        w.pass(0.15);
        EXPECT_EQ(w.callbacks, 1);
        EXPECT_FALSE(w.open());
        w.pass(0.3);
        EXPECT_GE(w.cash().realValueShown, 1) << "the money flight shows the real value at its end";
        EXPECT_EQ(w.rewards.granted.size(), grants ? 1u : 0u) << "nothing more is granted at closing";
    }
}

// Unlimited lives wait for the flights in the parked time; two of them add up.
TEST_F(TakeReward, UnlimitedLivesAreParkedAddedUpAndGrantedAfterTheFlights) {
    w.show(Value::array({TakeRewardWindow::reward("unlim", 3'600'000), TakeRewardWindow::reward("unlim", 1'800'000),
                         TakeRewardWindow::reward("lives", 2)}),
           C::TAKE_SAVE_AND_SHOW_AFTER_FLY);
    EXPECT_EQ(w.rewards.granted, std::vector<std::string>{"lives  2"});
    EXPECT_EQ(w.user.getLives().getSavedUnlimLifeTimer(), 5'400'000);
    EXPECT_TRUE(w.lives().blocked);
    w.pass(0.5);
    w.tap();
    w.pass(3);
    EXPECT_EQ(w.callbacks, 1);
    EXPECT_EQ(w.rewards.granted, (std::vector<std::string>{"lives  2", "unlim  5400000"}));
    EXPECT_EQ(w.user.getLives().getSavedUnlimLifeTimer(), 0);
    EXPECT_FALSE(w.lives().blocked);
    EXPECT_EQ(w.users.saves, 2);
}

// A paid order's window: the purchase granted everything with its order (the unlimited lives
// parked), so the window grants and saves nothing at opening, shows the cash flying in, and
// starts the parked time when it closes.
TEST_F(TakeReward, APaidOrdersWindowOnlyShowsWhatWasGranted) {
    LiveData& lives = w.user.getLives();
    lives.setSavedUnlimLifeTimer(Writer::key(), 3'600'000);
    w.show(Value::array({TakeRewardWindow::reward("cash", 5000), TakeRewardWindow::reward("booster", 2, "2"),
                         TakeRewardWindow::reward("unlim", 3'600'000)}),
           C::SHOW_GRANTED_AFTER_FLY);
    EXPECT_TRUE(w.rewards.granted.empty());
    EXPECT_EQ(w.users.saves, 0);
    EXPECT_EQ(lives.getSavedUnlimLifeTimer(), 3'600'000) << "not parked a second time";
    EXPECT_TRUE(w.cash().blocked);
    EXPECT_EQ(w.cash().shown, -5000);
    w.pass(0.5);
    w.tap();
    w.pass(3);
    EXPECT_EQ(w.callbacks, 1);
    EXPECT_EQ(w.rewards.granted, std::vector<std::string>{"unlim  3600000"});
    EXPECT_EQ(lives.getSavedUnlimLifeTimer(), 0);
}

// Whatever flies or not, the window ends: an empty list, rows without a flight, no cash counter.
TEST_F(TakeReward, TheWindowAlwaysEndsAfterTheTap) {
    struct Case {
        const char* name;
        Value rewards;
        bool hideCash;
        double closesBy;
    } cases[] = {
        {"empty list", Value::array(), false, 0.85},
        {"coins only", Value::array({TakeRewardWindow::reward("coin", 3), TakeRewardWindow::reward("specChip", 1)}),
         false, 0.85},
        {"no cash counter", Value::array({TakeRewardWindow::reward("booster", 1, "1")}), true, 0.85},
        {"booster and coin", Value::array({TakeRewardWindow::reward("booster", 1, "1"), TakeRewardWindow::reward("coin", 3)}),
         false, 1.85},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.hideCash) w.manager.hide("component_main_cash", true);
        w.rewards.granted.clear();
        w.callbacks = 0;
        const std::size_t n = c.rewards.size();
        w.show(c.rewards, "");
        EXPECT_TRUE(w.rewards.granted.empty()) << "after the flights in this mode";
        // Shown in full only once it hears the tap: a script waiting for it then taps in time.
        w.pass(n * 0.1 + 0.05);
        EXPECT_FALSE(w.viewer()->isViewerComplete());
        w.pass(0.1);
        EXPECT_TRUE(w.viewer()->isViewerComplete());
        w.tap();
        w.pass(c.closesBy - 0.1);
        EXPECT_EQ(w.callbacks, 0);
        w.pass(0.15);
        EXPECT_EQ(w.callbacks, 1);
        EXPECT_FALSE(w.open());
        EXPECT_EQ(w.rewards.granted.size(), n);
        if (c.hideCash) {
            EXPECT_NE(std::find_if(w.logs.lines().begin(), w.logs.lines().end(),
                                   [](const std::string& l) {
                                       return l == "[TakeRewardComponentControllerMap] ::: ERROR ::: cashViewer is NULL!";
                                   }),
                      w.logs.lines().end());
            w.manager.show("component_main_cash");
        }
    }
}

TEST_F(TakeReward, RowsLayoutAndScale) {
    for (int n : {1, 2, 3, 4}) {
        SCOPED_TRACE(n);
        Value list = Value::array();
        for (int i = 0; i < n; ++i) list.push(TakeRewardWindow::reward("booster", 1, "1"));
        w.show(list, "");
        w.pass(0.5);
        std::vector<double> xs;
        for (const auto& row : w.viewer()->rows()) xs.push_back(row->x());
        const std::vector<std::vector<double>> expected = {{0}, {-70, 70}, {-140, 0, 140}, {-210, -70, 70, 210}};
        EXPECT_EQ(xs, expected[static_cast<std::size_t>(n - 1)]);
        w.manager.hide("component_take_reward");
        w.tick();
        EXPECT_TRUE(w.viewer()->rewardsContainer()->numChildren() == 0) << "hiding empties the row";
    }
    // A stage 650 wide: four rows reach 350, beyond half the stage, so the row is scaled down.
    TakeRewardWindow narrow(nullptr, 650, 400);
    Value four = Value::array();
    for (int i = 0; i < 4; ++i) four.push(TakeRewardWindow::reward("lives", 1));
    narrow.show(four, "");
    EXPECT_DOUBLE_EQ(narrow.viewer()->rewardsContainer()->scaleX(), 325.0 / 350.0);
}

// Each reward shows its picture, unlimited lives too when their animation is missing, with its
// amount large and centred under the picture.
TEST_F(TakeReward, EachRowShowsItsPictureWithTheAmountLargeUnderIt) {
    for (const char* type : {"cash", "booster", "unlim"}) {
        SCOPED_TRACE(type);
        w.show(Value::array({TakeRewardWindow::reward(type, type == std::string("unlim") ? 60 : 20, "1")}), "");
        w.pass(0.5);
        ASSERT_EQ(w.viewer()->rows().size(), 1U);
        const auto& row = w.viewer()->rows()[0];
        std::shared_ptr<Image> picture;
        for (const auto& child : row->children()) {
            if (auto image = std::dynamic_pointer_cast<Image>(child)) picture = image;
        }
        ASSERT_TRUE(picture) << "no picture";
        const auto& caption = row->caption();
        ASSERT_TRUE(caption);
        EXPECT_GE(caption->fontSize(), 48);
        EXPECT_DOUBLE_EQ(caption->x() + caption->width() / 2, 0) << "centred on the picture";
        const Rectangle shown = picture->getBounds(row.get());
        EXPECT_GE(caption->y(), shown.y + shown.height - 1) << "under the picture";
        w.manager.hide("component_take_reward");
        w.tick();
    }
}

TEST_F(TakeReward, AMissingSaveModeIsRefusedAndTheWindowStaysShut) {
    try {
        w.manager.show("component_take_reward", Value::object({{"rewards", Value::array({TakeRewardWindow::reward("cash", 5)})}}));
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Not find saveProcessType in additionalControllerParams!");
    }
    EXPECT_FALSE(w.open());
    EXPECT_TRUE(w.rewards.granted.empty());
    w.show(Value::array(), "");
    EXPECT_TRUE(w.open()) << "the manager still opens it with a proper parameter";
}

TEST_F(TakeReward, AResizeShowsTheLayoutAgainOnTheNextFrame) {
    w.show(Value::array({TakeRewardWindow::reward("cash", 5)}), "");
    w.tick(2);
    const auto layout = w.viewer()->layoutGroup();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->alpha(), 1);
    w.viewer()->resizeNow();
    EXPECT_EQ(w.viewer()->layoutGroup()->alpha(), 0);
    w.tick(2);
    EXPECT_EQ(w.viewer()->layoutGroup()->alpha(), 1);
}

// The pack's layout has no row container: the window makes its own on the stage's middle, and a
// turned stage moves it to the new middle instead of leaving the rewards where the old one was.
TEST(TakeRewardOwnRow, StaysOnTheStagesMiddleWhenTheStageTurns) {
    TakeRewardWindow w;
    w.loader.core().addObject("component_take_reward", Value::parseJson(
        R"({"layout":{"type":"sprite","name":"root","children":[{"type":"layoutGroup","name":"_layout"}]}})"));
    w.show(Value::array({TakeRewardWindow::reward("cash", 5)}), "");
    w.tick(2);
    const auto row = w.viewer()->rewardsContainer();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->x(), 512);
    EXPECT_EQ(row->y(), 325);
    w.stage->fitToWindow(650, 1024);
    w.viewer()->resizeNow();
    EXPECT_EQ(row->x(), w.stage->stageWidth() / 2);
    EXPECT_EQ(row->y(), w.stage->stageHeight() / 2);
    EXPECT_NE(row->x(), 512);
}

} // namespace
} // namespace wsp
