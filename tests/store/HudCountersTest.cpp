// The lives and cash counters of the HUD over layouts of plain quads and texts: what each shows
// for the lives, the unlimited period and the cash, its refresh, its freeze and fake increments,
// and which taps it takes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/components/MapHudFixture.h"
#include "core/utils/FormatStringUtils.h"
#include "data/BalancePrototype.h"
#include "data/LiveData.h"
#include "data/UserData.h"
#include "data/UserMoneyData.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "store/LivesComponentController.h"
#include "store/LivesComponentViewer.h"
#include "store/MoneyComponentController.h"
#include "store/MoneyComponentViewer.h"

namespace wsp::test {
namespace {

// Shows the lives and cash counters through a HUD fixture and compares their texts, visibility and
// touch state with the profile behind them. Model writes reach a counter within the call, so many
// checks follow a write without a tick, while the timed refresh of the lives needs ticks. Both
// controllers point at the same profile and report through counting callbacks. Freezing a counter
// holds its text against the model, and opening its window makes it untouchable until that window
// hides.
constexpr const char* LIVES = "component_main_life";
constexpr const char* CASH = "component_main_cash";
// Milliseconds held as doubles, the unit that the life timer and the next-life callback use here.
constexpr double HOUR = 3600 * 1000.0, DAY = 24 * HOUR;

// Opens the protected write key to the tests, which change the profile's values without going
// through game logic.
struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// The day pattern takes the number for its first mark and picks a word form for its second, so 2
// gives "2 days".
const char* const kStrings = R"({"general_text_lives_full": {"en_US": "FULL"},
                                 "timer_days": {"en_US": "=1= =1|day|days|days="}})";

// The number and the unlimited heart share one spot, so only one of them may be visible at a time.
// The plus lies inside the button, which is how a tap on the plus counts as a tap on the counter.
const char* const kLivesLayout = R"({"layout":{"type":"sprite","name":"root","children":[{"type":"layoutGroup","name":"_layout",
  "children":[{"type":"containerButton","name":"livesButton","children":[
    {"type":"quad","name":"bg","params":{"width":210,"height":64}},
    {"type":"text","name":"_LifeAmountTf","params":{"font":"fixed","width":50,"height":40}},
    {"type":"quad","name":"_lifeUnlim","params":{"width":60,"height":60}},
    {"type":"text","name":"_TimerTf","params":{"font":"fixed","x":60,"width":100,"height":40}},
    {"type":"quad","name":"_shadow_plus","params":{"x":170,"y":40,"width":30,"height":10}},
    {"type":"quad","name":"_mapLifeBtn","params":{"x":170,"width":30,"height":30}}]}]}]}})";

// The container hangs on the right edge by its anchor data, right -10 and top 12. The left mode
// test expects these exact values back.
const char* const kCashLayout = R"({"layout":{"type":"sprite","name":"root","children":[{"type":"layoutGroup","name":"_layout",
  "layout":{"type":"anchor"},"children":[{"type":"sprite","name":"_container","params":{"layoutData":{"right":-10,"top":12}},
  "children":[{"type":"containerButton","name":"cashButton","children":[
    {"type":"quad","name":"bg","params":{"width":180,"height":64}},
    {"type":"text","name":"_valueAmountTf","params":{"font":"fixed","x":56,"y":10,"width":84,"height":44}},
    {"type":"quad","name":"_shadow_plus","params":{"x":140,"y":40,"width":30,"height":10}},
    {"type":"quad","name":"_mapBankBtn","params":{"x":140,"width":30,"height":30}}]},
    {"type":"sprite","name":"_animationContainer"}]}]}]}})";

// Both counters over one profile, the get-lives window and the bank standing for their windows.
class Counters : public ::testing::Test {
protected:
    // Starts with 3 of 5 lives and 12 000 cash. Layouts and registrations are in place before the
    // HUD is initialised, and the viewers are fetched by key afterwards.
    Counters() {
        f.addLayout(LIVES, kLivesLayout);
        f.addLayout(CASH, kCashLayout);
        balance.readExternal(Value::parseJson(R"({"maxLives": 5})"));
        user.getLives().m_value(Writer::key(), 3);
        user.getCash().m_value(Writer::key(), 12000);
        f.registry.registeredComponents().insert_or_assign(
            LIVES, std::make_shared<ComponentRegistryInfo>(
                       LIVES,
                       [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                           LivesComponentController::Services s;
                           s.user = &user;
                           s.balance = &balance;
                           s.calcTimeForNextLife = [this] {
                               // Counting the questions makes the refresh measurable: each
                               // recalculation of the time adds to this number.
                               ++timeAsks;
                               return nextLife;
                           };
                           return std::make_shared<LivesComponentController>(static_cast<LivesComponentViewer&>(v), p, s);
                       },
                       [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                           return std::make_shared<LivesComponentViewer>(a);
                       },
                       15000));
        f.registry.registeredComponents().insert_or_assign(
            CASH, std::make_shared<ComponentRegistryInfo>(
                      CASH,
                      [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                          MoneyComponentController::Services s;
                          s.user = &user;
                          s.sendClickBtnOpenBank = [this] { ++bankEvents; };
                          return std::make_shared<MoneyComponentController>(static_cast<MoneyComponentViewer&>(v), p, s);
                      },
                      [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                          return std::make_shared<MoneyComponentViewer>(a);
                      },
                      15000));
        for (const char* key : {"component_get_lives", "component_new_bank", "component_game"}) f.add(key, 20000);
        f.initHud(kStrings);
    }
    std::shared_ptr<LivesComponentViewer> lives() { return std::dynamic_pointer_cast<LivesComponentViewer>(f.manager.takeComponent(LIVES)); }
    std::shared_ptr<LivesComponentController> livesController() {
        return std::dynamic_pointer_cast<LivesComponentController>(f.manager.takeController(LIVES));
    }
    std::shared_ptr<MoneyComponentViewer> cash() { return std::dynamic_pointer_cast<MoneyComponentViewer>(f.manager.takeComponent(CASH)); }
    // The parameter defaults to a null value, which is a different case from an explicit false.
    // The tick lets the showing take effect before the checks.
    void show(const char* key, Value params = {}) {
        f.manager.show(key, std::move(params));
        f.tick();
    }
    // The timer stores an end moment rather than a length: the given milliseconds are added to a
    // base of 1e12.
    void unlimitedFor(double milliseconds) { user.getLives().unlimLifeTimer().m_value(Writer::key(), 1e12 + milliseconds); }

    MapHudFixture f;
    BalancePrototype balance;
    UserData user;
    double nextLife = 60000;
    int timeAsks = 0;
    int bankEvents = 0;
};

TEST_F(Counters, TheLivesCounterShowsTheLivesWithTheTimeToTheNextLifeOrTheUnlimitedPeriod) {
    struct Case {
        const char* name;
        int lives;
        double unlimited; // milliseconds left of an unlimited period, 0 for none
        double next;      // what the lives rules answer
        bool inLevel;
        const char* number;
        const char* timer;
        bool heart;
        bool plus;
        // Whether another refresh is scheduled; with full lives and no unlimited period there is
        // nothing to count down.
        bool pending;
    };
    // Seconds round up, so 59001 ms is 59.001 s and shows as 01:00. Days round to the nearest: 2 d
    // 11 h is about 2.46 and gives 2, while 2 d 12 h is 2.5 and gives 3. In a level the countdown
    // goes on but the plus is gone.
    const Case cases[] = {
        {"3 of 5, 125 s", 3, 0, 125000, false, "3", "02:05", false, true, true},
        {"3 of 5, an hour", 3, 0, HOUR, false, "3", "01:00:00", false, true, true},
        {"a part second rounds up", 3, 0, 59001, false, "3", "01:00", false, true, true},
        {"unlimited, 2 d 11 h", 5, 2 * DAY + 11 * HOUR, 2 * DAY + 11 * HOUR, false, "5", "2 days", true, false, true},
        {"unlimited, 2 d 12 h", 5, 2 * DAY + 12 * HOUR, 2 * DAY + 12 * HOUR, false, "5", "3 days", true, false, true},
        {"full", 5, 0, 0, false, "5", "FULL", false, false, false},
        {"in a level", 2, 0, 125000, true, "2", "02:05", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user.getLives().m_value(Writer::key(), c.lives);
        // The cases share one profile, so an unlimited period left by the previous case has to be
        // cleared first.
        user.getLives().unlimLifeTimer().m_value(Writer::key(), 0);
        if (c.unlimited > 0) unlimitedFor(c.unlimited);
        nextLife = c.next;
        // The level opens before the counter, so the counter already finds it open when it is
        // shown.
        if (c.inLevel) show("component_game");
        show(LIVES);
        auto view = lives();
        EXPECT_EQ(view->livesText()->text(), c.number);
        EXPECT_EQ(view->livesText()->visible(), !c.heart);
        EXPECT_EQ(view->unlimitedHeart()->visible(), c.heart);
        EXPECT_EQ(view->timerText()->text(), c.timer);
        EXPECT_EQ(view->plusSign()->visible(), c.plus);
        EXPECT_EQ(view->touchable(), c.plus) << "taps are taken exactly while the plus shows";
        EXPECT_EQ(livesController()->refreshPending(), c.pending);
        // Both are hidden whether or not this case opened the level, so the next case starts from
        // a clean screen.
        f.manager.hide(LIVES);
        f.manager.hide("component_game");
        f.tick();
        EXPECT_FALSE(livesController()->refreshPending()) << "a hidden counter has no refresh";
    }
}

TEST_F(Counters, ALostLifeRestartsTheRefreshAndAFreezeHoldsTheNumberUntilTheMaximum) {
    user.getLives().m_value(Writer::key(), 5);
    show(LIVES);
    EXPECT_FALSE(livesController()->refreshPending());
    // The counter listens to the model: the new number and the restarted refresh are there without
    // any tick.
    user.getLives().increment(Writer::key(), -1);
    EXPECT_TRUE(livesController()->refreshPending());
    EXPECT_EQ(lives()->livesText()->text(), "4");
    // One refresh a second while a life is on its way.
    const int asked = timeAsks;
    // 61 ticks run just past one second, enough for one refresh and too few for a second.
    f.tick(61);
    EXPECT_EQ(timeAsks, asked + 1);

    user.getLives().m_value(Writer::key(), 2);
    lives()->setBlockUpdateText(true);
    user.getLives().m_value(Writer::key(), 3);
    // Lets a timed refresh run during the freeze as well, since it must hold the number just as a
    // model change does.
    f.tick(61);
    EXPECT_EQ(lives()->livesText()->text(), "2") << "frozen below the maximum";
    // Reaching 5 of 5 breaks through the freeze, so a full counter cannot be left showing an old
    // number.
    user.getLives().m_value(Writer::key(), 5);
    EXPECT_EQ(lives()->livesText()->text(), "5") << "the maximum shows whatever the freeze";
    lives()->setBlockUpdateText(false);
    user.getLives().m_value(Writer::key(), 4);
    EXPECT_EQ(lives()->livesText()->text(), "4");
}

TEST_F(Counters, ATapOnTheLivesOpensGetLivesAndBlocksTheCounterUntilItCloses) {
    user.getLives().m_value(Writer::key(), 5);
    show(LIVES);
    f.tap(*lives()->plusSign());
    EXPECT_FALSE(f.manager.isOpened("component_get_lives")) << "a full counter takes no tap";
    EXPECT_EQ(f.sounds.plays("tap"), 0);

    // Dropping below the maximum makes the counter take taps again at once, with no new showing.
    user.getLives().m_value(Writer::key(), 3);
    f.tap(*lives()->plusSign());
    EXPECT_TRUE(f.manager.isOpened("component_get_lives"));
    EXPECT_EQ(f.sounds.plays("tap"), 1);
    EXPECT_TRUE(lives()->blocked);
    EXPECT_FALSE(lives()->touchable());
    // Long enough for one refresh, which on its own would restore touch because the lives are
    // still below the maximum.
    f.tick(61);
    EXPECT_FALSE(lives()->touchable()) << "the refresh leaves a blocked counter alone";
    // The checks follow without a tick, so the block must be lifted within the hide call itself.
    f.manager.hide("component_get_lives");
    EXPECT_FALSE(lives()->blocked);
    EXPECT_TRUE(lives()->touchable());
}

TEST(CashText, DigitsAreGroupedInThreesFromTheRight) {
    struct Case {
        std::int64_t value;
        const char* text;
    };
    // Groups count from the right and the minus sign takes no digit place: -1234 gives "-1 234".
    // The smallest 64-bit value is the hard case, because its magnitude is one more than the
    // largest positive value and cannot be negated in the same type.
    for (const Case c : {Case{0, "0"}, Case{999, "999"}, Case{1234, "1 234"}, Case{12000, "12 000"}, Case{1000000, "1 000 000"},
                         Case{-1234, "-1 234"}, Case{std::numeric_limits<std::int64_t>::min(), "-9 223 372 036 854 775 808"}}) {
        EXPECT_EQ(FormatStringUtils::groupDigits(c.value), c.text) << c.value;
    }
}

// The counter shows what the profile holds, however large: grouped, and never a sign it has not.
TEST_F(Counters, CashBeyondWhatACounterHoldsShowsItsNearestEnd) {
    struct Case {
        double cash;
        const char* text;
    };
    // Converting a double outside the integer's range is undefined in C++, so the value has to be
    // limited before it is cast. 9.3e18 already exceeds the 64-bit maximum of about 9.22e18.
    // Fractions round to the nearest, 1234567.6 to 1 234 568, and -0.4 becomes 0 without a minus.
    // 2147483648 is one past the 32-bit maximum, and a NaN shows as 0.
    for (const Case c : {Case{1e300, "9 223 372 036 854 775 807"}, Case{9.3e18, "9 223 372 036 854 775 807"},
                         Case{1234567.6, "1 234 568"}, Case{-1e300, "-9 223 372 036 854 775 808"},
                         Case{2147483648.0, "2 147 483 648"}, Case{-0.4, "0"}, Case{std::nan(""), "0"}}) {
        user.getCash().m_value(Writer::key(), c.cash);
        show(CASH);
        EXPECT_EQ(cash()->valueText()->text(), c.text) << c.cash;
    }
}

TEST_F(Counters, FrozenCashCountsUpByFakeIncrementsAndTheRealValueReturnsOnDemand) {
    show(CASH);
    auto view = cash();
    EXPECT_EQ(view->valueText()->text(), "12 000");
    view->setBlockUpdateText(true);
    // A fake increment changes the shown number only, and it works while the counter is frozen: 12
    // 000 - 500 = 11 500.
    view->incrementValueFake(-500);
    EXPECT_EQ(view->valueText()->text(), "11 500");
    user.getCash().m_value(Writer::key(), 12500);
    EXPECT_EQ(view->valueText()->text(), "11 500") << "frozen: the model's change does not show";
    std::vector<std::string> seen;
    for (int coin = 0; coin < 5; ++coin) {
        // Each step adds to the number on screen, not to the profile's 12 500, so five coins end
        // at 11 500 + 500 = 12 000.
        view->incrementValueFake(100);
        seen.push_back(view->valueText()->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"11 600", "11 700", "11 800", "11 900", "12 000"}));
    view->setBlockUpdateText(false);
    // The screen is 500 behind the profile at this point; this call drops the faked number and
    // reads the real one.
    view->updateRealValue();
    EXPECT_EQ(view->valueText()->text(), "12 500");
    // A hidden counter still follows its model.
    f.manager.hide(CASH);
    user.getCash().m_value(Writer::key(), 900);
    EXPECT_EQ(view->valueText()->text(), "900");
}

TEST_F(Counters, TheCashTapOpensTheBankOnceAndAFalseShowTakesNoTaps) {
    show(CASH, Value(false));
    f.tap(*cash()->plusSign());
    EXPECT_FALSE(f.manager.isOpened("component_new_bank")) << "shown with false it takes no tap";
    // Touch is all that the false parameter took away: once it is given back, the same tap opens
    // the bank.
    cash()->setTouchable(true);
    f.tap(*cash()->plusSign());
    EXPECT_TRUE(f.manager.isOpened("component_new_bank"));
    EXPECT_EQ(bankEvents, 1);
    EXPECT_EQ(f.sounds.plays("tap"), 1);
    EXPECT_FALSE(cash()->touchable());
    // A second tap while the bank is open, even one that gets through, does nothing.
    cash()->plusSign()->dispatchEventWith(Button::TRIGGERED, true);
    EXPECT_EQ(bankEvents, 1);
    EXPECT_EQ(f.sounds.plays("tap"), 1);
    // Hiding the bank gives the counter its touch back at once, before any tick.
    f.manager.hide("component_new_bank");
    EXPECT_TRUE(cash()->touchable());
    f.manager.hide(CASH);
    show(CASH);
    EXPECT_TRUE(cash()->touchable()) << "shown without a parameter it takes taps";
}

TEST_F(Counters, LeftModeMovesTheCashToTheLeftEdgeWithoutItsPlus) {
    show(CASH);
    auto view = cash();
    const auto& holder = view->container();
    ASSERT_NE(holder, nullptr);
    // Anchor data is kept by the parent group for each child, so the edges are read through the
    // parent and not from the container.
    auto* layout = dynamic_cast<LayoutGroup*>(holder->parent());
    ASSERT_NE(layout, nullptr);
    auto controller = std::dynamic_pointer_cast<MoneyComponentController>(f.manager.takeController(CASH));
    controller->setLeftMode(true);
    EXPECT_FALSE(view->plusSign()->visible());
    EXPECT_EQ(layout->layoutData(holder.get())["left"].asNumber(), 25);
    // The edges replace each other: left 25 must come with an empty right, or the container would
    // be anchored on both sides. Top stays 12 throughout.
    EXPECT_TRUE(layout->layoutData(holder.get())["right"].isNull());
    EXPECT_EQ(layout->layoutData(holder.get())["top"].asNumber(), 12);
    // Leaving the mode brings back the layout's own right of -10 and clears left, so switching
    // back and forth leaves no trace.
    controller->setLeftMode(false);
    EXPECT_TRUE(view->plusSign()->visible());
    EXPECT_EQ(layout->layoutData(holder.get())["right"].asNumber(), -10);
    EXPECT_TRUE(layout->layoutData(holder.get())["left"].isNull());
}

} // namespace
} // namespace wsp::test
