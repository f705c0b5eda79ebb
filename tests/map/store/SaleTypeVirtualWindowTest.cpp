// The cash sale window over a plain layout, a stand-in for the sales and a purchase queue that
// answers as a test says: what it shows by picture, buying with and without enough cash, a
// purchase that ends after the window has gone, a window without a sale or picture, and the map's
// close bringing the button back.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/IPurchaseController.h"
#include "core/PurchaseQueueElement.h"
#include "data/RewardPrototype.h"
#include "data/UserData.h"
#include "data/UserSaleCollectionData.h"
#include "data/UserSaleData.h"
#include "data/sales/SalePrototype.h"
#include "map/store/MapSaleTypeVirtualComponentController.h"
#include "map/store/SaleWindowFixture.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "store/sales/ISaleController.h"
#include "store/sales/windows/SaleTypeVirtualComponentViewer.h"

namespace wsp::test {
namespace {

using Writer = SaleWindowWriter;

constexpr const char* WINDOW = "component_sales_type_virtual";
constexpr const char* BUTTON = "component_sale_button_type_virtual";
constexpr const char* ORGANIZER = "component_organizer";

// The laid_out text is what the description shows when no picture picks another, so a test can
// tell a description left alone ("as laid out") from a chosen one ("medium chest").
const char* const kStrings = R"({"timer_days": {"en_US": "=1= =1|day|days|days="},
    "offer_tiblo_text_medium": {"en_US": "medium chest"}, "laid_out": {"en_US": "as laid out"}})";

const char* const kLayout = R"({"layout":{"type":"sprite","name":"root","children":[
    {"type":"text","name":"_timerTf","params":{"font":"fixed","width":96,"height":30}},
    {"type":"text","name":"_priceTF","params":{"font":"fixed","width":96,"height":30}},
    {"type":"text","name":"_descriptionTF","params":{"font":"fixed","width":200,"height":30,"localizeKey":"laid_out"}},
    {"type":"layoutGroup","name":"_imagePlaceholder","params":{"width":100,"height":100}},
    {"type":"containerButton","name":"_closeButton","children":[{"type":"quad","name":"c","params":{"width":20,"height":20}}]},
    {"type":"containerButton","name":"_virtualBuyButton","children":[{"type":"quad","name":"b","params":{"width":20,"height":20}}]}]}})";

// A test calls run() to put a sale in place, show() to open the window and press() to use its
// buttons. Without run(), sales.proto stays null and the window finds no sale.
class VirtualSaleWindow : public SaleWindowTest {
protected:
    VirtualSaleWindow() : SaleWindowTest("virtual") {
        // The start time is 5 and not 0, so that a later 0 proves the record was reset.
        user.getSaleCollection().readExternal(Value::parseJson(
            R"({"userSales": [{"saleType": "virtual", "saleIdent": "virtual_offer_1", "backgroundIdent": "bg", "startSaleTime": 5}]})"));
        user.m_currentGame().m_levelIdent(Writer::key(), std::string("level_7"));
        f.addLayout(WINDOW, kLayout);
        registerWindow<SaleTypeVirtualComponentViewer>(WINDOW, [this](SaleTypeVirtualComponentViewer& v, IBaseController* p) {
            auto s = services<SaleTypeVirtualComponentController::Services>();
            // The shared services() leaves purchases unset, so it is added here. It points at the
            // fixture's own billing, where the tests read the queued requests.
            s.purchases = [this]() -> IPurchaseController* { return &billing; };
            return std::make_shared<MapSaleTypeVirtualComponentController>(v, p, s);
        });
        f.add(BUTTON, 104);
        f.add(ORGANIZER, 500);
        f.initHud(kStrings);
        // Zero is less than the 500 price, so tryPurchaseSomething keeps the request in queued and
        // calls neither callback. A test that wants an immediate purchase sets a larger amount.
        billing.cash = 0;
    }

    // Builds a new prototype on every call, so rewards don't pile up when a test loops. An empty
    // image leaves the key out of the JSON altogether.
    void run(const std::string& image, std::int32_t price = 500) {
        sales.proto = std::make_shared<SalePrototype>();
        std::string json = R"({"ident": "virtual_offer_1", "saleType": "virtual", "cashPrice": )" + std::to_string(price);
        if (!image.empty()) json += R"(, "image": ")" + image + "\"";
        sales.proto->readExternal(Value::parseJson(json + "}"));
        // The two rewards are pushed in this order, cash first, and the purchase test checks both
        // their number and the type of the first.
        for (const char* reward : {R"({"type": "cash", "value": 50})", R"({"type": "booster", "subtype": "booster_3", "value": 2})"}) {
            auto r = std::make_shared<RewardPrototype>();
            r->readExternal(Value::parseJson(reward));
            sales.proto->rewardPrototypes(Writer::key()).push_back(r);
        }
        // 3661 seconds is 3600 + 60 + 1, which the timer shows as 01:01:01.
        sales.left = 3661;
        // The texture has to be there before the window opens, or loading the picture fails and
        // the window closes itself.
        if (!image.empty()) f.loader.core().addTexture(image, Texture::withSize(120, 90));
    }
    std::shared_ptr<SaleTypeVirtualComponentViewer> view() {
        return std::dynamic_pointer_cast<SaleTypeVirtualComponentViewer>(f.manager.takeComponent(WINDOW));
    }
    std::shared_ptr<SaleTypeVirtualComponentController> controller() {
        return std::dynamic_pointer_cast<SaleTypeVirtualComponentController>(f.manager.takeController(WINDOW));
    }
    void show() {
        f.manager.show(WINDOW);
        f.tick();
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The tick afterwards
    // lets the window act on the press before the test looks at it.
    void press(const std::shared_ptr<Button>& button) {
        ASSERT_NE(button, nullptr);
        button->dispatchEventWith(Button::TRIGGERED);
        f.tick();
    }
    // Looks the record up by sale type, not by ident, so it is still found after a purchase has
    // cleared the ident.
    std::shared_ptr<UserSaleData> record() { return user.getSaleCollection().getUserSaleDataByType("virtual"); }
    // The reward window here only stores its parameters, so the callback runs when a test calls
    // it. That lets a test look at the state between the purchase and the end of the payout.
    void flyRewards() {
        ASSERT_TRUE(last(rewardShows)["callback"].isCallable());
        last(rewardShows)["callback"].call();
        f.tick();
    }
};

TEST_F(VirtualSaleWindow, ThePictureChoosesTheDescriptionAndThePriceAndCountdownShowWithOrWithoutIt) {
    struct Case {
        const char* image;
        const char* description;
        bool picture;
    };
    // The second picture loads but has no description of its own, so the laid-out text stays. The
    // third case has no picture at all, yet price and countdown must still show.
    for (const Case& c : {Case{"virtual_sale_silver", "medium chest", true}, Case{"virtual_offer_9", "as laid out", true},
                          Case{"", "as laid out", false}}) {
        SCOPED_TRACE(c.image);
        run(c.image);
        show();
        ASSERT_TRUE(f.manager.isOpened(WINDOW));
        EXPECT_EQ(view()->descriptionText()->text(), c.description);
        EXPECT_EQ(view()->priceText()->text(), "500");
        EXPECT_EQ(view()->timerText()->text(), "01:01:01");
        EXPECT_EQ(view()->picture() != nullptr, c.picture);
        EXPECT_TRUE(controller()->countdownPending());
        press(view()->closeButton());
        EXPECT_FALSE(f.manager.isOpened(WINDOW));
        EXPECT_FALSE(controller()->countdownPending());
    }
}

TEST_F(VirtualSaleWindow, BuyingWithEnoughCashPaysEverythingThenEndsTheSaleAndClosesWithoutTheButton) {
    run("virtual_sale_silver");
    // 800 covers the price of 500, so the queue takes the cash and calls successCallback inside
    // the press, leaving 300.
    billing.cash = 800;
    show();
    // The clock moves from 1000 to 4000 while the window is open, which gives the 3000 expected in
    // the buySale record's int1.
    now = 4000;
    press(view()->virtualBuyButton());
    ASSERT_EQ(billing.queued.size(), 1u);
    const PurchaseQueueElement& request = *billing.queued[0];
    EXPECT_EQ(request.purchaseType, "action_pack");
    EXPECT_EQ(request.purchaseSubtype, "virtual_offer_1");
    EXPECT_EQ(request.productCount, 1);
    EXPECT_EQ(request.price.currency, "cash");
    EXPECT_EQ(billing.cash, std::optional<std::int32_t>(300));
    EXPECT_TRUE(view()->visible());
    EXPECT_FALSE(controller()->countdownPending());
    ASSERT_EQ(actions(), (std::vector<std::string>{"show", "buySale"}));
    EXPECT_EQ(records[1]["str4"].asString(), "virtual_offer_1");
    EXPECT_EQ(records[1]["int1"].asNumber(), 3000);
    // The sale ends in two steps: ident and background are cleared on purchase, the start time
    // only once the reward callback has run.
    EXPECT_FALSE(record()->getSaleIdent().has_value());
    EXPECT_FALSE(record()->getBackgroundIdent().has_value());
    EXPECT_EQ(record()->getStartSaleTime(), 5) << "kept until the rewards are paid";
    EXPECT_EQ(last(rewardShows)["saveProcessType"].asString(), "take_save_and_show_after_fly");
    ASSERT_EQ(last(rewardShows)["rewards"].asArray().size(), 2u);
    EXPECT_EQ(last(rewardShows)["rewards"].asArray()[0]["type"].asString(), "cash");

    flyRewards();
    EXPECT_EQ(record()->getStartSaleTime(), 0);
    EXPECT_FALSE(f.manager.isOpened(WINDOW));
    EXPECT_FALSE(f.manager.isOpened(BUTTON));
    EXPECT_EQ(f.loader.getTexture("virtual_sale_silver"), nullptr) << "the picture is let go";
    EXPECT_GE(saves, 2);
}

TEST_F(VirtualSaleWindow, TooLittleCashLeavesTheBankToDecideAndAFailBringsTheWindowBackRunning) {
    run("virtual_sale_silver");
    billing.cash = 100;
    show();
    press(view()->virtualBuyButton());
    ASSERT_EQ(billing.queued.size(), 1u);
    EXPECT_FALSE(view()->visible()) << "hidden while the bank is open";
    // The test answers for the bank. The failure must restore the window and its countdown, and
    // leave the sale record and the rewards untouched.
    billing.queued[0]->failCallback();
    f.tick();
    EXPECT_TRUE(view()->visible());
    EXPECT_TRUE(f.manager.isOpened(WINDOW));
    EXPECT_TRUE(controller()->countdownPending());
    EXPECT_EQ(record()->getSaleIdent(), std::optional<std::string>("virtual_offer_1"));
    EXPECT_FALSE(last(rewardShows).isObject());
}

// The countdown runs out while the bank is open; the purchase made there still pays the sale.
TEST_F(VirtualSaleWindow, APurchaseThatEndsAfterTheWindowClosedStillPaysTheSale) {
    run("virtual_sale_silver");
    show();
    press(view()->virtualBuyButton());
    // The window reads its remaining time from sales.left, so zero ends the countdown while the
    // unanswered request stays in billing.queued.
    sales.left = 0;
    f.tick(61);
    // Must hold before the success callback is called, or the test would not cover a purchase that
    // outlives its window.
    ASSERT_FALSE(f.manager.isOpened(WINDOW));
    billing.queued[0]->successCallback();
    f.tick();
    EXPECT_FALSE(record()->getSaleIdent().has_value());
    ASSERT_EQ(last(rewardShows)["rewards"].asArray().size(), 2u);
    EXPECT_EQ(records.back()["str2"].asString(), "buySale");
    EXPECT_EQ(records.back()["str4"].asString(), "virtual_offer_1");
    flyRewards();
    EXPECT_EQ(record()->getStartSaleTime(), 0);
    EXPECT_FALSE(f.manager.isOpened(WINDOW));
}

TEST_F(VirtualSaleWindow, WithoutASaleOrItsPictureTheWindowClosesAtOnce) {
    // No running cash sale: "show" then "hide", both without a sale ident.
    show();
    EXPECT_FALSE(f.manager.isOpened(WINDOW));
    ASSERT_EQ(actions(), (std::vector<std::string>{"show", "hide"}));
    // Empty even though the profile's record still holds virtual_offer_1, because no prototype is
    // running.
    EXPECT_EQ(records[0]["str4"].asString(), "");
    EXPECT_EQ(records[1]["str4"].asString(), "");
    EXPECT_EQ(records[0]["str3"].asString(), "level_7");

    // A picture the pack does not hold: its load fails and the window goes without showing.
    run("");
    // Read into the prototype after run(""), so the image is named without its texture being
    // added.
    sales.proto->readExternal(Value::parseJson(R"({"ident": "virtual_offer_1", "saleType": "virtual", "image": "virtual_sale_gold"})"));
    show();
    f.tick();
    EXPECT_FALSE(f.manager.isOpened(WINDOW));
}

TEST_F(VirtualSaleWindow, TheMapsCloseBringsTheButtonBackUnlessTheOrganizerIsOpen) {
    // The expected button state is the opposite of organizer: open again after the close when it
    // is false, still closed when it is true.
    for (const bool organizer : {false, true}) {
        SCOPED_TRACE(organizer);
        run("");
        if (organizer) f.manager.show(ORGANIZER);
        // The button is opened first, so that finding it closed after show() proves the window hid
        // it.
        f.manager.show(BUTTON);
        f.tick();
        show();
        EXPECT_FALSE(f.manager.isOpened(BUTTON)) << "the window hides its button";
        // Plays add up over both passes, so the check compares with the count taken just before
        // the press.
        const int taps = f.sounds.plays("tap");
        press(view()->closeButton());
        EXPECT_EQ(f.sounds.plays("tap"), taps + 1);
        EXPECT_FALSE(f.manager.isOpened(WINDOW));
        EXPECT_EQ(f.manager.isOpened(BUTTON), !organizer);
        // The first pass ends with the button open again, so both components are hidden to give
        // the next pass a clean start.
        f.manager.hide(BUTTON);
        f.manager.hide(ORGANIZER);
        f.tick();
    }
}

} // namespace
} // namespace wsp::test
