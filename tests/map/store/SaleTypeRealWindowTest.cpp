// The real-money sale window over plain layouts, a stand-in for the sales, a bank whose products
// and prices a test sets and a billing flow that answers when a test says: the prices and old
// price by discount, the slots and the unlimited-lives text, the countdown forms, no sale, the
// map's close, the no-internet retry, and a purchase that ends after the window has gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IBankController.h"
#include "core/IPurchaseController.h"
#include "core/components/UiBuilder.h"
#include "core/registry/ClassRegistry.h"
#include "data/RewardPrototype.h"
#include "data/RewardPrototypeCollection.h"
#include "data/UserData.h"
#include "data/UserSaleCollectionData.h"
#include "data/UserSaleData.h"
#include "data/UserStatisticData.h"
#include "data/bank/BankPackProto.h"
#include "data/bank/BankProductData.h"
#include "data/sales/SalePrototype.h"
#include "map/store/MapSaleTypeRealComponentController.h"
#include "map/store/SaleWindowFixture.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "store/sales/ISaleController.h"
#include "store/sales/windows/SaleControl.h"
#include "store/sales/windows/SaleTypeRealComponentViewer.h"

namespace wsp::test {
namespace {

using Writer = SaleWindowWriter;

// The idents under which the components are registered with the manager and later asked for.
constexpr const char* WINDOW = "component_sales_type_real";
constexpr const char* BUTTON = "component_sale_button_type_real";
constexpr const char* ORGANIZER = "component_organizer";
constexpr const char* NO_INTERNET = "component_no_internet";
constexpr const char* PRELOADER = "component_bank_preloader";
// A layout and not a window: the sale names it in controlIdent, and the window loads it for its
// reward slots.
constexpr const char* SLOTS = "control_sale_test";

// The short forms begin with a space because the number is put right in front of them, as in "1 d"
// and "1 h".
const char* const kStrings = R"({"timer_days": {"en_US": "=1= =1|day|days|days="}, "timer_days_short": {"en_US": " d"},
    "timer_hours_short": {"en_US": " h"}, "timer_minutes_short": {"en_US": " min"}})";

// The tests reach the strike through the parent of _oldPrice, so the two must stay children of the
// same container.
const char* const kLayout = R"({"layout":{"type":"sprite","name":"root","children":[
    {"type":"text","name":"_timerTf","params":{"font":"fixed","width":96,"height":30}},
    {"type":"text","name":"_saleTf","params":{"font":"fixed","width":96,"height":30}},
    {"type":"text","name":"_cashCountTf","params":{"font":"fixed","width":96,"height":30}},
    {"type":"text","name":"_newPrice","params":{"font":"fixed","width":96,"height":30}},
    {"type":"text","name":"_oldPrice","params":{"font":"fixed","width":96,"height":30}},
    {"type":"quad","name":"oldPriceStrike","params":{"width":96,"height":2}},
    {"type":"layoutGroup","name":"_imagePlaceholder","params":{"width":100,"height":100}},
    {"type":"layoutGroup","name":"_offerPlace","params":{"width":400,"height":100}},
    {"type":"containerButton","name":"_closeButton","children":[{"type":"quad","name":"c","params":{"width":20,"height":20}}]},
    {"type":"containerButton","name":"_buyButton","children":[{"type":"quad","name":"b","params":{"width":20,"height":20}}]}]}})";

// Five slots, the control naming another class: the window makes it a SaleControl all the same.
std::string slotLayout() {
    std::string json = R"({"layout":{"type":"sprite","name":"slots","params":{"customParams":{"customComponentClass":"Elsewhere"}},"children":[)";
    for (int i = 1; i <= 5; ++i) {
        // The slots stand 90 apart, at x 0, 90, 180, 270 and 360. The slot test works out its
        // expected shift from the same 90, so the two change together.
        json += R"({"type":"sprite","name":"_booster)" + std::to_string(i) + R"(","params":{"x":)" + std::to_string((i - 1) * 90) +
                R"(},"children":[
            {"type":"layoutGroup","name":"_boosterImagePlace","params":{"width":60,"height":60}},
            {"type":"text","name":"_count","params":{"font":"fixed","width":60,"height":20,"text":"x"}},
            {"type":"quad","name":"_locked_booster","params":{"width":10,"height":10}}]},)";
    }
    // Each slot above ends with a comma, so the array is valid JSON only because _lifeTime follows
    // as its last child.
    return json + R"({"type":"text","name":"_lifeTime","params":{"font":"fixed","width":200,"height":20}}]}})";
}

// Sets up the window for one sale type. A test calls run() to put a sale on and show() to open the
// window, then acts through press(), the bank or the billing flow. The services are lambdas over
// the fixture's members, so a value that a test changes later is seen at the next call.
class RealSaleWindow : public SaleWindowTest {
protected:
    RealSaleWindow() : SaleWindowTest("real") {
        bank.price = 4.99;
        bank.currency = "USD";
        // Price loads wait for finishLoad(), which lets a test look at the preloader while a load
        // is still open.
        bank.holdLoads = true;
        // Registered under the SaleControl class name alone. The slot layout asks for "Elsewhere",
        // which has no factory here, so a window that followed the layout's own class name would
        // get no SaleControl.
        classes.set<UiBuilder::ControlFactory>(SaleControl::CLASS_NAME, [](const ControlArgs& args) -> std::shared_ptr<BaseControl> {
            return std::make_shared<SaleControl>(args);
        });
        f.app.classes = &classes;
        // The start time of 5 is a mark: the purchase tests see whether it is still there or has
        // been set to 0.
        user.getSaleCollection().readExternal(Value::parseJson(
            R"({"userSales": [{"saleType": "real", "saleIdent": "real_offer_1", "backgroundIdent": "bg", "startSaleTime": 5}]})"));
        user.m_currentGame().m_levelIdent(Writer::key(), std::string("level_7"));
        // The unlimited rewards are in milliseconds: 86400000 is one day and 3600000 one hour.
        // cash_9 is there as a reward that must take no slot.
        std::string rewardList = R"({"rewardPrototypes": [{"ident": "unlim_day", "type": "unlim", "value": 86400000},
            {"ident": "unlim_hour", "type": "unlim", "value": 3600000}, {"ident": "cash_9", "type": "cash", "value": 9})";
        // Odd numbers are boosters and even ones start boosters. The value is the number plus one,
        // so b1 holds 2 and b6 holds 7, and a count on a slot tells which reward stands there.
        for (int i = 1; i <= 6; ++i) {
            rewardList += R"(, {"ident": "b)" + std::to_string(i) + R"(", "type": ")" + (i % 2 == 0 ? "start_booster" : "booster") +
                          R"(", "subtype": ")" + std::to_string(i) + R"(", "value": )" + std::to_string(i + 1) + "}";
        }
        rewards.readExternal(Value::parseJson(rewardList + "]}"));
        // The two kinds take their pictures from differently named textures: booster_1,
        // start_booster_in_bubble_2 and so on.
        for (int i = 1; i <= 6; ++i) {
            f.loader.core().addTexture((i % 2 == 0 ? "start_booster_in_bubble_" : "booster_") + std::to_string(i), Texture::withSize(30, 30));
        }
        f.addLayout(WINDOW, kLayout);
        f.addLayout(SLOTS, slotLayout());
        // The services are filled in when a window is made, not when it is registered, so each
        // opening gets a controller with its own set.
        registerWindow<SaleTypeRealComponentViewer>(WINDOW, [this](SaleTypeRealComponentViewer& v, IBaseController* p) {
            auto s = services<SaleTypeRealComponentController::Services>();
            s.purchases = [this]() -> IPurchaseController* { return &billing; };
            s.bank = [this]() -> IBankController* { return &bank; };
            s.rewards = [this]() -> const RewardPrototypeCollection* { return &rewards; };
            s.clickBuy = [this] { ++clicks; };
            return std::make_shared<MapSaleTypeRealComponentController>(v, p, s);
        });
        // Keeps the arguments of each show of the no-internet window. The retry test takes the
        // callback out of the last one and calls it.
        remember(NO_INTERNET, noInternetShows, 30001);
        f.add(BUTTON, 104);
        f.add(ORGANIZER, 500);
        f.add(PRELOADER, 40000);
        f.initHud(kStrings);
    }

    // A running sale of the given discount and rewards, its picture loaded.
    void run(double discount = 50, const std::vector<std::string>& rewardIds = {"b1", "b2"}) {
        // A new prototype on each call, so a loop over cases starts every round with a sale of its
        // own.
        sales.proto = std::make_shared<SalePrototype>();
        Value ids = Value::array();
        for (const std::string& id : rewardIds) ids.push(id);
        Value json = Value::object({{"ident", "real_offer_1"}, {"saleType", "real"}, {"goods_ident", "store.cash.medium"},
                                    {"price", 4.99}, {"cash_value", 1500}, {"amount_of_discount", discount}, {"image", "real_offer_1"},
                                    {"controlIdent", SLOTS}, {"reward_ids", std::move(ids)}});
        sales.proto->readExternal(json);
        // A second list, apart from reward_ids: the ids fill the slots of the window, while these
        // two prototypes are what the reward window is expected to show after a purchase.
        for (const char* reward : {R"({"type": "cash", "value": 1500})", R"({"type": "booster", "subtype": "1", "value": 2})"}) {
            auto r = std::make_shared<RewardPrototype>();
            r->readExternal(Value::parseJson(reward));
            sales.proto->rewardPrototypes(Writer::key()).push_back(r);
        }
        // One hour, one minute and one second, which the countdown test reads as "01:01:01".
        sales.left = 3661;
        // Added again on each run, because the window lets its picture go when it closes.
        f.loader.core().addTexture("real_offer_1", Texture::withSize(120, 90));
    }
    // Asked of the manager on each use. A shared pointer kept by a test would hold the viewer
    // alive past its hide and show old state.
    std::shared_ptr<SaleTypeRealComponentViewer> view() {
        return std::dynamic_pointer_cast<SaleTypeRealComponentViewer>(f.manager.takeComponent(WINDOW));
    }
    std::shared_ptr<SaleTypeRealComponentController> controller() {
        return std::dynamic_pointer_cast<SaleTypeRealComponentController>(f.manager.takeController(WINDOW));
    }
    void show() {
        f.manager.show(WINDOW);
        f.tick();
    }
    // Sends the event to the button itself, without a touch, so it goes out for a disabled button
    // too. A failed ASSERT here returns from press() and not from the test that called it.
    void press(const std::shared_ptr<Button>& button) {
        ASSERT_NE(button, nullptr);
        button->dispatchEventWith(Button::TRIGGERED);
        f.tick();
    }
    // Found by sale type and not by sale ident, so the record can still be read after a purchase
    // has cleared its ident.
    std::shared_ptr<UserSaleData> record() { return user.getSaleCollection().getUserSaleDataByType("real"); }
    // A missing text field gives "?", which sets it apart from a field that is there but empty.
    std::string slotCount(std::size_t index) {
        auto* count = dynamic_cast<TextField*>(view()->control()->slot(index)->getChildByName("_count"));
        return count != nullptr ? count->text() : "?";
    }
    // Exactly one child is wanted, so a picture that was added twice fails just like a missing
    // one.
    bool slotFilled(std::size_t index) {
        auto* place = dynamic_cast<DisplayObjectContainer*>(view()->control()->slot(index)->getChildByName("_boosterImagePlace"));
        return place != nullptr && place->numChildren() == 1;
    }

    // The arguments of the latest reward window. Before any show the result is not an object, and
    // the failed purchase is checked that way.
    Value rewardShow() const { return last(rewardShows); }
    Value noInternetShow() const { return last(noInternetShows); }

    ClassRegistry classes;
    RewardPrototypeCollection rewards;
    std::vector<Value> noInternetShows;
    int clicks = 0;
};

TEST_F(RealSaleWindow, PricesTheProductAndShowsTheOldPriceOnlyForADiscountBelowAHundred) {
    struct Case {
        double price, discount;
        const char* sale;
        const char* old; // none: hidden
    };
    // The old price is the price divided by 1 - discount / 100: 4.99 / 0.5 = 9.98, and 2.99 / 0.6
    // = 4.983, shown as 4.98. A trailing zero is dropped, as in 9.9. At 100 the divisor would be 0
    // and above that negative, so the old price is hidden, and so it is for a negative discount.
    // The sale text puts a minus before whatever number it gets, hence "--10%".
    for (const Case& c : {Case{4.99, 50, "-50%", "9.98 USD"}, Case{2.99, 40, "-40%", "4.98 USD"}, Case{4.95, 50, "-50%", "9.9 USD"},
                          Case{3, 0, "-0%", "3 USD"}, Case{4.99, 100, "-100%", nullptr}, Case{4.99, 120, "-120%", nullptr},
                          Case{4.99, -10, "--10%", nullptr}}) {
        SCOPED_TRACE(c.discount);
        bank.price = c.price;
        run(c.discount);
        show();
        ASSERT_TRUE(f.manager.isOpened(WINDOW));
        EXPECT_TRUE(view()->visible());
        EXPECT_EQ(view()->saleText()->text(), c.sale);
        EXPECT_EQ(view()->cashCountText()->text(), "1500");
        // The number goes through the controller's own formatter, so this checks the source of the
        // price and the currency behind it. The rounding is checked by the old prices, which are
        // written out in the table.
        EXPECT_EQ(view()->newPriceText()->text(), SaleTypeRealComponentController::formatNumber(c.price) + " USD");
        EXPECT_EQ(view()->oldPriceText()->visible(), c.old != nullptr);
        EXPECT_EQ(view()->oldPriceText()->parent()->getChildByName("oldPriceStrike")->visible(), c.old != nullptr);
        if (c.old != nullptr) {
            EXPECT_EQ(view()->oldPriceText()->text(), c.old);
        }
        EXPECT_NE(view()->picture(), nullptr);
        // Closes the window so that the next case opens it afresh and reads the new price.
        press(view()->closeButton());
        ASSERT_FALSE(f.manager.isOpened(WINDOW));
    }
    // The sale completes a product the bank knew only by its ident.
    EXPECT_EQ(bank.product("real_offer_1")->quantity(), 1500);
    EXPECT_EQ(bank.product("real_offer_1")->bankProto()->getId(), "store.cash.medium");
    EXPECT_EQ(bank.asked.back(), "real_offer_1");
}

TEST_F(RealSaleWindow, FillsOneSlotPerBoosterRewardAndTakesTheLastUnlimitedLivesText) {
    struct Case {
        std::vector<std::string> rewards;
        std::size_t filled;
        const char* life;
    };
    // Cash takes no slot: the second case has six boosters among its seven rewards, and five are
    // shown. In the third, both unlimited rewards are read and the later one stays, so a day
    // replaces an hour. An ident without a prototype is passed over, and the reward after it moves
    // up.
    for (const Case& c : {Case{{"b1", "b2", "b3", "b4"}, 4, ""}, Case{{"b1", "cash_9", "b2", "b3", "b4", "b5", "b6"}, 5, ""},
                          Case{{"unlim_hour", "b1", "unlim_day"}, 1, "1 d"}, Case{{"missing", "b2", "unlim_hour"}, 1, "1 h"}}) {
        SCOPED_TRACE(c.rewards.size());
        run(50, c.rewards);
        show();
        ASSERT_NE(view()->control(), nullptr);
        // The rewards stand in the middle of the five slots' row; the slots left over are gone.
        const double shift = (SaleControl::SLOTS - c.filled) * 90 / 2.0;
        for (std::size_t i = 0; i < SaleControl::SLOTS; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(slotFilled(i), i < c.filled);
            const auto& slot = view()->control()->slot(i);
            EXPECT_EQ(slot->visible(), i < c.filled) << "no empty padlocked plate";
            // The padlock may stay switched on in a hidden slot; what must not happen is that it
            // is seen.
            EXPECT_FALSE(slot->getChildByName("_locked_booster")->visible() && slot->visible());
            if (i < c.filled) {
                EXPECT_DOUBLE_EQ(slot->x(), i * 90 + shift);
            }
        }
        EXPECT_EQ(view()->control()->lifeTime()->text(), c.life);
        press(view()->closeButton());
    }
    // Boosters show their value, start boosters come in a bubble, the sixth reward is not shown.
    run(50, {"b1", "b2", "b3", "b4", "b5", "b6"});
    show();
    // Each count is the reward's value: slot 0 holds b1 with 2, slot 1 holds b2 with 3, slot 4
    // holds b5 with 6. The 7 of b6 has no slot left.
    EXPECT_EQ(slotCount(0), "2");
    EXPECT_EQ(slotCount(1), "3");
    EXPECT_EQ(slotCount(4), "6");
    press(view()->closeButton());
    EXPECT_EQ(view()->control(), nullptr) << "the slots go with the hide";
}

TEST_F(RealSaleWindow, CountsDownInTheDayAndClockFormsAndClosesAtZero) {
    struct Case {
        double left;
        const char* text;
    };
    run();
    show();
    // 90000 seconds are 25 hours, shown as one whole day with the rest dropped. Below a day the
    // clock form is used, without the hours when there are none, and 59.7 is cut to 59 and not
    // rounded up to a minute.
    for (const Case& c : {Case{90000, "1 day"}, Case{3661, "01:01:01"}, Case{59.7, "00:59"}}) {
        SCOPED_TRACE(c.text);
        // The remaining time changes while the window is open, and the ticks that follow let the
        // countdown read it.
        sales.left = c.left;
        f.tick(61);
        EXPECT_EQ(view()->timerText()->text(), c.text);
    }
    sales.left = 0;
    f.tick(61);
    EXPECT_FALSE(f.manager.isOpened(WINDOW));
    EXPECT_FALSE(f.manager.isOpened(BUTTON)) << "the countdown's close leaves the button hidden";
}

TEST_F(RealSaleWindow, WithoutASaleOrItsSlotLayoutTheWindowClosesAtOnce) {
    // No run() before this, so there is no sale. The window still reports a show and a hide with
    // an empty str4, while the level is filled in.
    show();
    EXPECT_FALSE(f.manager.isOpened(WINDOW));
    ASSERT_EQ(actions(), (std::vector<std::string>{"show", "hide"}));
    EXPECT_EQ(records[0]["str4"].asString(), "");
    EXPECT_EQ(records[1]["str4"].asString(), "");
    EXPECT_EQ(records[0]["str3"].asString(), "level_7");

    // A slot layout the pack does not hold: its load fails and the window goes without showing.
    run();
    sales.proto->readExternal(Value::parseJson(R"({"controlIdent": "control_sale_gone"})"));
    show();
    // The failed load gets one tick more than the empty name further down, which needs no load at
    // all.
    f.tick();
    EXPECT_FALSE(f.manager.isOpened(WINDOW));

    // A sale that names no slot layout at all.
    run();
    sales.proto->readExternal(Value::parseJson(R"({"controlIdent": ""})"));
    show();
    EXPECT_FALSE(f.manager.isOpened(WINDOW));
}

// Goes through the purchase in three steps: the press hands the sale to billing, billing's answer
// ends the sale and opens the reward window, and that window's callback finishes the record and
// closes this one.
TEST_F(RealSaleWindow, BuyingPaysAllButTheCashThenEndsTheSaleAndClosesWithoutTheButton) {
    run();
    show();
    now = 4000;
    press(view()->buyButton());
    // Billing is given the ident of the sale, while the record's str6 carries the ident of the
    // goods.
    ASSERT_EQ(billing.bought, (std::vector<std::string>{"real_offer_1"}));
    EXPECT_EQ(clicks, 1);
    ASSERT_EQ(actions(), (std::vector<std::string>{"show", "buySale"}));
    EXPECT_EQ(records[1]["str6"].asString(), "store.cash.medium");
    EXPECT_EQ(records[1]["int1"].asNumber(), 3000);

    // Billing answers when the test says so. A failure must leave the countdown running, show no
    // reward and allow a second press, which the next step makes.
    billing.pending(false);
    f.tick();
    EXPECT_TRUE(f.manager.isOpened(WINDOW)) << "a failed purchase leaves the window as it was";
    EXPECT_TRUE(controller()->countdownPending());
    EXPECT_FALSE(rewardShow().isObject());

    press(view()->buyButton());
    billing.pending(true);
    f.tick();
    EXPECT_FALSE(controller()->countdownPending());
    // The ident and background go as soon as the purchase succeeds, before the reward window is
    // done. The start time goes last, in the callback.
    EXPECT_FALSE(record()->getSaleIdent().has_value());
    EXPECT_FALSE(record()->getBackgroundIdent().has_value());
    EXPECT_EQ(record()->getStartSaleTime(), 5) << "kept until the rewards are paid";
    EXPECT_EQ(user.getStatisticData().m_saleTransactionCount(), 1);
    // The purchase controller granted the whole sale with its order: the window only shows it.
    EXPECT_EQ(rewardShow()["saveProcessType"].asString(), "show_granted_after_fly");
    // As many as run() put into the prototype, the cash among them.
    ASSERT_EQ(rewardShow()["rewards"].asArray().size(), 2u);

    // Stands for the reward window reporting that it has finished. Until this call the start time
    // must stay at 5.
    rewardShow()["callback"].call();
    f.tick();
    EXPECT_EQ(record()->getStartSaleTime(), 0);
    EXPECT_FALSE(f.manager.isOpened(WINDOW));
    EXPECT_FALSE(f.manager.isOpened(BUTTON));
    EXPECT_EQ(f.loader.getTexture("real_offer_1"), nullptr) << "the picture is let go";
    // A lower bound, so further saves do not fail the test.
    EXPECT_GE(saves, 2);
}

// The countdown runs out while the billing flow is open; the purchase made there still pays.
TEST_F(RealSaleWindow, APurchaseThatEndsAfterTheWindowClosedStillPaysTheSale) {
    run();
    show();
    press(view()->buyButton());
    sales.left = 0;
    f.tick(61);
    // The window must be gone before billing answers, or the test would only repeat the ordinary
    // purchase.
    ASSERT_FALSE(f.manager.isOpened(WINDOW));
    billing.pending(true);
    f.tick();
    EXPECT_FALSE(record()->getSaleIdent().has_value());
    EXPECT_EQ(user.getStatisticData().m_saleTransactionCount(), 1);
    ASSERT_EQ(rewardShow()["rewards"].asArray().size(), 2u);
    // The rest of the payment runs through a callback that outlives the window. It must clear the
    // start time and must not bring the window back.
    rewardShow()["callback"].call();
    f.tick();
    EXPECT_EQ(record()->getStartSaleTime(), 0);
    EXPECT_FALSE(f.manager.isOpened(WINDOW));
}

// A missing store price is different from an unavailable bank: the window opens and stays open,
// with empty price texts and the buy button disabled.
TEST_F(RealSaleWindow, AProductWithoutAStorePriceWaitsWithEmptyPricesAndNoBuying) {
    bank.price.reset();
    run();
    show();
    ASSERT_TRUE(f.manager.isOpened(WINDOW));
    EXPECT_EQ(view()->newPriceText()->text(), "");
    EXPECT_FALSE(view()->oldPriceText()->visible());
    EXPECT_FALSE(view()->buyButton()->enabled());
    // The event is sent although the button is disabled, so this checks that no purchase starts
    // and not just how the button looks.
    press(view()->buyButton());
    EXPECT_TRUE(billing.bought.empty());

    // The price arrives at the product itself while the window is open. Both prices and the button
    // must follow without a new show.
    bank.product("real_offer_1")->setCurrencyAndPrice(Writer::key(), "USD", 4.99);
    f.tick();
    EXPECT_EQ(view()->newPriceText()->text(), "4.99 USD");
    EXPECT_EQ(view()->oldPriceText()->text(), "9.98 USD");
    EXPECT_TRUE(view()->buyButton()->enabled());
}

TEST_F(RealSaleWindow, WithoutStorePricesTheNoInternetWindowRetriesOrItsCloseClosesTheSale) {
    bank.available = false;
    run();
    show();
    // With no prices to be had, the sale window is open but invisible. It has to stay open,
    // because a good retry makes this same window visible again.
    ASSERT_TRUE(f.manager.isOpened(NO_INTERNET));
    EXPECT_TRUE(f.manager.isOpened(WINDOW));
    EXPECT_FALSE(view()->visible());

    // A failed retry: the sale stays open and out of sight behind a new no-internet window.
    ASSERT_TRUE(noInternetShow()["callback"].isCallable());
    // The callback comes before the hide, and that order matters: the controller has to know that
    // a retry has begun by the time the no-internet window goes, or it would take the hide for a
    // close.
    noInternetShow()["callback"].call();
    f.manager.hide(NO_INTERNET);
    f.tick();
    EXPECT_TRUE(f.manager.isOpened(PRELOADER));
    EXPECT_TRUE(f.manager.isOpened(WINDOW)) << "the retry's own hide of the no-internet window is not a close";
    // Emptied so that the callback checked below can only belong to a new show.
    noInternetShows.clear();
    // The bank is still unavailable, so the load that finishes here counts as a failed retry.
    bank.finishLoad();
    f.tick();
    EXPECT_TRUE(f.manager.isOpened(NO_INTERNET));
    EXPECT_TRUE(noInternetShow()["callback"].isCallable());
    EXPECT_FALSE(f.manager.isOpened(PRELOADER));
    EXPECT_TRUE(f.manager.isOpened(WINDOW));
    EXPECT_FALSE(view()->visible());

    // A good retry brings the priced window back.
    noInternetShow()["callback"].call();
    f.manager.hide(NO_INTERNET);
    f.tick();
    // Set after the retry has started and before its load ends. The answer at the end of the load
    // decides.
    bank.available = true;
    bank.finishLoad();
    f.tick();
    EXPECT_TRUE(view()->visible());
    EXPECT_EQ(view()->newPriceText()->text(), "4.99 USD");
    EXPECT_FALSE(f.manager.isOpened(PRELOADER));

    // Closing the no-internet window closes the sale.
    press(view()->closeButton());
    // The close above can bring the sale button back, so it is put away before the second round.
    f.manager.hide(BUTTON);
    bank.available = false;
    show();
    ASSERT_TRUE(f.manager.isOpened(NO_INTERNET));
    // The same hide as in the retry but without the callback before it, and this time the sale
    // window closes with it.
    f.manager.hide(NO_INTERNET);
    f.tick();
    EXPECT_FALSE(f.manager.isOpened(WINDOW));
}

// Closing by hand differs from the countdown and the purchase, which leave the button hidden. Here
// the button returns, except while the organizer is open.
TEST_F(RealSaleWindow, TheMapsCloseBringsTheButtonBackUnlessTheOrganizerIsOpen) {
    for (const bool organizer : {false, true}) {
        SCOPED_TRACE(organizer);
        run();
        if (organizer) f.manager.show(ORGANIZER);
        f.manager.show(BUTTON);
        f.tick();
        show();
        EXPECT_FALSE(f.manager.isOpened(BUTTON)) << "the window hides its button";
        // Plays add up over both rounds, so the press is measured as a difference.
        const int taps = f.sounds.plays("tap");
        press(view()->closeButton());
        EXPECT_EQ(f.sounds.plays("tap"), taps + 1);
        EXPECT_FALSE(f.manager.isOpened(WINDOW));
        EXPECT_EQ(f.manager.isOpened(BUTTON), !organizer);
        // Puts both components away, so that the second round starts from the same state as the
        // first.
        f.manager.hide(BUTTON);
        f.manager.hide(ORGANIZER);
        f.tick();
    }
}

} // namespace
} // namespace wsp::test
