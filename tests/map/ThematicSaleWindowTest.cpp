// The thematic sale window over plain layouts, a stand-in bank, billing and sales: the marks of
// bought products, buying one and the last, the price and reward tiles, a bank without prices,
// unknown control classes, the close button on the map, and a purchase answered after the close.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/IAppEventsController.h"
#include "core/IBankController.h"
#include "core/IBankProductData.h"
#include "core/IPurchaseController.h"
#include "core/components/BaseControl.h"
#include "core/components/UiBuilder.h"
#include "core/registry/ClassRegistry.h"
#include "data/RewardPrototype.h"
#include "data/UserData.h"
#include "data/UserSaleCollectionData.h"
#include "data/UserSaleData.h"
#include "data/UserStatisticData.h"
#include "data/bank/BankPackProto.h"
#include "data/bank/BankProductData.h"
#include "data/sales/SaleProductPrototype.h"
#include "data/sales/SalePrototype.h"
#include "map/store/MapSaleTypeThematicComponentController.h"
#include "map/store/SaleWindowFixture.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "store/sales/ISaleController.h"
#include "store/sales/windows/SaleControlClasses.h"
#include "store/sales/windows/SaleRewardControl.h"
#include "store/sales/windows/SaleThematicControl.h"
#include "store/sales/windows/SaleTypeThematicComponentViewer.h"

namespace wsp::test {
namespace {

using Writer = SaleWindowWriter;

// The organizer and the map button are separate components. The sale window's own name carries the
// sale's "_autumn" ending, which the purchase record leaves off: str1 there is
// "component_sales_type_thematic".
constexpr const char* WINDOW = "component_sales_type_thematic_autumn";
constexpr const char* BUTTON = "component_sale_button_type_thematic_autumn";

const char* const kStrings = R"({"timer_days": {"en_US": "=1= =1|day|days|days="},
  "timer_hours_short": {"en_US": "h"}, "timer_minutes_short": {"en_US": "min"}, "timer_days_short": {"en_US": "d"}})";

const char* const kWindowLayout = R"({"layout":{"type":"sprite","name":"root","children":[
  {"type":"text","name":"_tfTimer","params":{"font":"fixed","width":200,"height":30}},
  {"type":"button","name":"_close","params":{"x":900},"children":[{"type":"quad","name":"x","params":{"width":40,"height":40}}]},
  {"type":"layoutGroup","name":"_controlsContainer","params":{"y":100,"width":900,"height":400},
   "layout":{"type":"horizontal","gap":10}}]}})";

// The buy button and the bought mark stand at the same place, x 40 and y 260, so a product may
// show just one of them. The shadow comes last and is as large as the background, 200 by 320. When
// visible it lies over everything else in the product, the place of the buy button included.
const char* const kProductLayout = R"({"layout":{"type":"sprite","name":"root","children":[
  {"type":"quad","name":"_background","params":{"width":200,"height":320}},
  {"type":"text","name":"_tfSale","params":{"font":"fixed","width":80,"height":20}},
  {"type":"text","name":"_tfCount","params":{"font":"fixed","y":30,"width":80,"height":20}},
  {"type":"sprite","name":"_imageContainer","params":{"x":100,"y":100}},
  {"type":"layoutGroup","name":"_rewardsContainer","params":{"y":180,"width":200,"height":60},"layout":{"type":"horizontal"}},
  {"type":"button","name":"_buyButton","params":{"x":40,"y":260},"children":[
    {"type":"quad","name":"bg","params":{"width":120,"height":40}},
    {"type":"text","name":"label","params":{"font":"fixed","width":120,"height":40}}]},
  {"type":"layoutGroup","name":"_alreadyBuyButton","params":{"x":40,"y":260,"width":120,"height":40}},
  {"type":"quad","name":"_shadow","params":{"width":200,"height":320,"color":"#000000","alpha":0.5}}]}})";

// All three icons are visible as laid out, so a tile is right only if its control hides those that
// don't belong to the reward. The count starts as "as laid out" for the same reason: an amount
// that was never written would show up as that text.
const char* const kRewardLayout = R"({"layout":{"type":"sprite","name":"root","children":[
  {"type":"quad","name":"_background","params":{"width":50,"height":50}},
  {"type":"sprite","name":"_layout","children":[
    {"type":"quad","name":"_booster_1","params":{"width":30,"height":30}},
    {"type":"quad","name":"_unlim","params":{"width":30,"height":30}},
    {"type":"quad","name":"_sale_autumn_start_booster_2","params":{"width":30,"height":30}}]},
  {"type":"text","name":"_tfCount","params":{"font":"fixed","text":"as laid out","y":30,"width":50,"height":20}}]}})";

// Both store and sale idents come from one argument: "autumn_pack_1" gives the goods ident
// "store_autumn_pack_1", and the tests tell by the prefix which of the two was used. The discount
// is a string here, "40", and is shown as "-40%". Only the control class can be changed, for
// products whose control must not be built.
std::string product(const std::string& ident, const std::string& controlClass = "SaleThematicControl") {
    return R"({"ident": ")" + ident + R"(", "goods_ident": "store_)" + ident + R"(", "price": 2.99, "cash_value": 1200,
      "amount_of_discount": "40", "controlIdent": "control_sale_thematic_product", "controlClass": ")" + controlClass +
           R"(", "rewardControlIdent": "control_sale_reward", "rewardControlClass": "SaleRewardControl"})";
}

class ThematicWindow : public SaleWindowTest {
public:
    // The class registry is a member of this class, so it exists only once the base constructor is
    // done. The control classes are therefore registered in the body, ahead of the layouts and the
    // window that name them.
    ThematicWindow() : SaleWindowTest(SalePrototype::TYPE_THEMATIC, std::string(WINDOW), std::string(BUTTON)) {
        SaleControlClasses::registerIn(classRegistry);
        f.app.classes = &classRegistry;
        user.m_currentGame().m_levelIdent(Writer::key(), std::string("level_7"));
        // The start time 5 is only a marker that differs from 0. Completing the sale sets it to 0,
        // so a later 5 proves that the sale is still running.
        user.getSaleCollection().readExternal(Value::parseJson(
            R"({"userSales": [{"saleType": "thematic", "saleIdent": "thematic_autumn_1", "backgroundIdent": "bg", "startSaleTime": 5}]})"));
        f.addLayout(WINDOW, kWindowLayout);
        f.addLayout("control_sale_thematic_product", kProductLayout);
        f.addLayout("control_sale_reward", kRewardLayout);
        registerWindow<SaleTypeThematicComponentViewer>(
            WINDOW,
            [this](SaleTypeThematicComponentViewer& v, IBaseController* p) {
                auto s = services<SaleTypeThematicComponentController::Services>();
                s.bank = [this] { return &bank; };
                s.purchases = [this] { return &billing; };
                s.appEvents = [this] { return &appEvents; };
                return std::make_shared<MapSaleTypeThematicComponentController>(v, p, s);
            },
            true);
        // Nothing of these two is tested but whether they are open, so plain components will do.
        for (const char* plain : {BUTTON, "component_organizer"}) f.add(plain, 104);
        f.initHud(kStrings);
    }

    // Three products of three, two and one rewards; `products` replaces them.
    void run(std::vector<std::string> products = {}) {
        // An empty list means the default three, so a sale without any products can't be asked for
        // through this argument.
        if (products.empty()) products = {product("autumn_pack_1"), product("autumn_pack_2"), product("autumn_pack_3")};
        // A new prototype on each call keeps products from piling up when a test calls this more
        // than once, as the tests that loop over cases do.
        sales.proto = std::make_shared<SalePrototype>();
        sales.proto->readExternal(Value::parseJson(R"({"ident": "thematic_autumn_1", "saleType": "thematic"})"));
        // The sale item resolves the products from their idents; here they are given whole.
        for (const std::string& json : products) {
            auto made = std::make_shared<SaleProductPrototype>();
            made->readExternal(Value::parseJson(json));
            sales.proto->saleProductPrototype(Writer::key()).push_back(made);
        }
        // Cash comes last in each row, which matters because the last reward gets no tile. The
        // null entries only pad the shorter rows to three.
        const char* const rewards[][3] = {
            {R"({"type": "booster", "subtype": "1", "value": 2})", R"({"type": "unlim", "value": 5400000})", R"({"type": "cash", "value": 1200})"},
            {R"({"type": "start_booster", "subtype": "2", "value": 1})", R"({"type": "cash", "value": 1200})", nullptr},
            {R"({"type": "cash", "value": 1200})", nullptr, nullptr}};
        // Rewards go by the product's position and not by its ident: product 0 gets three, product
        // 1 two, product 2 one, and a fourth product would start again with the first row.
        for (std::size_t i = 0; i < sales.proto->saleProductPrototype().size(); ++i) {
            auto& list = sales.proto->saleProductPrototype()[i]->rewardPrototypes(Writer::key());
            for (const char* reward : rewards[i % 3]) {
                if (reward == nullptr) continue;
                auto r = std::make_shared<RewardPrototype>();
                r->readExternal(Value::parseJson(reward));
                list.push_back(r);
            }
        }
    }
    // Call run() first, because a window that finds no sale closes itself at once. Idents that
    // should count as bought from the start also go in before this.
    void open() {
        f.manager.show(WINDOW);
        f.tick(2);
    }
    // The window is looked up on each call and not kept in the fixture, so the fixture doesn't
    // hold a closed window alive. The cast gives null for a component of another type, so use it
    // only while the window is open.
    std::shared_ptr<SaleTypeThematicComponentViewer> view() {
        return std::dynamic_pointer_cast<SaleTypeThematicComponentViewer>(f.manager.takeComponent(WINDOW));
    }
    std::shared_ptr<SaleTypeThematicComponentController> controller() {
        return std::dynamic_pointer_cast<SaleTypeThematicComponentController>(f.manager.takeController(WINDOW));
    }
    // The index counts the controls that were built, not the products of the sale. A product with
    // an unknown control class has no control, and those after it move up. An index past the end
    // throws.
    std::shared_ptr<SaleThematicControl> control(std::size_t i) { return view()->controls().at(i); }
    // The order is fixed: the tap starts the purchase that the billing then answers, and the tick
    // after each lets the controller act on it. Tests that look at the state between tap and
    // answer do these steps themselves.
    void buy(std::size_t i, bool success = true) {
        f.tap(*control(i)->buyButton());
        f.tick();
        billing.answer(success);
        f.tick();
    }
    // The take-reward window's flights end: its callback runs and it hides.
    void flightsEnd() {
        // A failed assertion here leaves only this helper, not the test that called it. It keeps
        // back() from being called on an empty list.
        ASSERT_FALSE(rewardShows.empty());
        // The callback is copied out and run before the window is hidden. It is what closes the
        // sale window after the last product, so a test that skips this helper sees the sale
        // window still open.
        const Value callback = rewardShows.back()["callback"];
        if (callback.isCallable()) callback.call();
        f.manager.hide(TAKE_REWARD);
        f.tick();
    }
    // This is the user's own list, by reference, so tests both fill it and check it. It holds
    // product idents and, once every product is bought, the ident of the sale as well.
    std::vector<std::string>& bought() { return user.getPurchasedSaleIdents(); }

    ClassRegistry classRegistry;
};

TEST_F(ThematicWindow, AProductBoughtEarlierIsShadedAndMarkedAndTheOthersShowTheirOffer) {
    run();
    // Only the middle product is marked, so a mark set by position or on all of them would fail on
    // its neighbours.
    bought().push_back("autumn_pack_2");
    open();
    ASSERT_TRUE(f.manager.isOpened(WINDOW));
    ASSERT_EQ(view()->controls().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const bool isBought = i == 1;
        auto c = control(i);
        EXPECT_EQ(c->buyButton()->visible(), !isBought);
        EXPECT_EQ(c->shadow()->visible(), isBought);
        EXPECT_EQ(c->boughtMark()->visible(), isBought);
        // A product that is bought keeps its discount, cash and price texts. Only the button, the
        // shadow and the mark change.
        EXPECT_FALSE(c->boughtMark()->touchable());
        EXPECT_EQ(c->discountText()->text(), "-40%");
        EXPECT_EQ(c->cashText()->text(), "1200");
        EXPECT_EQ(c->priceText(), "2.99 EUR");
    }
    // The bank product is completed from the sale's product where it has nothing.
    const auto& priced = bank.products.at("autumn_pack_1");
    // The bank's product takes its quantity from the sale product's cash value, 1200, and its
    // store id from the goods ident.
    EXPECT_EQ(priced->quantity(), 1200);
    EXPECT_EQ(priced->bankProto()->getId(), "store_autumn_pack_1");
    EXPECT_EQ(view()->timerText()->text(), "02:00:00");
    // The layout turns opaque once the controls are in.
    EXPECT_DOUBLE_EQ(view()->alpha(), 1.0);

    // A tap on the bought one reports nothing.
    f.tap(*control(1)->shadow());
    f.tick();
    EXPECT_TRUE(billing.bought.empty());
}

// The last reward is the cash, which the product shows in its own text, so three rewards make two
// tiles, two make one, and a single one makes none.
TEST_F(ThematicWindow, EveryRewardButTheLastGetsATileWithItsIconAndAmount) {
    run();
    open();
    struct Case {
        std::size_t product;
        std::vector<std::pair<std::string, std::string>> tiles;  // visible icon, amount
    };
    // The two escaped bytes are the multiplication sign in UTF-8. The digit after it is a literal
    // of its own because a hex escape takes in every hex digit that follows, so "\x972" would be
    // read as one escape. The "1h" comes from 5400000 milliseconds, an hour and a half, of which
    // the tile shows whole hours only.
    for (const Case& c : {Case{0, {{"_booster_1", "\xC3\x97" "2"}, {"_unlim", "1h"}}},
                          Case{1, {{"_sale_autumn_start_booster_2", "\xC3\x97" "1"}}}, Case{2, {}}}) {
        SCOPED_TRACE(c.product);
        auto container = control(c.product)->rewardsContainer();
        ASSERT_EQ(container->numChildren(), static_cast<int>(c.tiles.size()));
        for (std::size_t i = 0; i < c.tiles.size(); ++i) {
            auto* tile = dynamic_cast<SaleRewardControl*>(container->getChildAt(static_cast<int>(i)));
            ASSERT_NE(tile, nullptr);
            // The names of all visible icons are collected and compared as a list, so a second
            // icon left visible fails just as a missing one does.
            std::vector<std::string> shown;
            for (int k = 0; k < tile->icons()->numChildren(); ++k) {
                if (tile->icons()->getChildAt(k)->visible()) shown.push_back(tile->icons()->getChildAt(k)->name());
            }
            EXPECT_EQ(shown, std::vector<std::string>{c.tiles[i].first});
            EXPECT_EQ(tile->countText()->text(), c.tiles[i].second);
        }
    }
}

TEST_F(ThematicWindow, BuyingOneLocksTouchesRecordsItAndPaysAllButItsCash) {
    run();
    open();
    // The clock moves on after the window has opened. The record's int1 is then 3500 and not 4500,
    // so it is counted from 1000 and is not the clock's own reading.
    now = 4500;
    f.tap(*control(0)->buyButton());
    f.tick();
    ASSERT_EQ(billing.bought, std::vector<std::string>{"autumn_pack_1"});
    EXPECT_EQ(appEvents.clicks, 1);
    EXPECT_EQ(f.sounds.plays("tap"), 1);
    // The purchase is still unanswered here. Until the answer comes, neither another product nor
    // the close button takes touches, so no second purchase can start from the window and the
    // player can't close it.
    EXPECT_FALSE(control(2)->touchable());
    EXPECT_FALSE(view()->closeButton()->touchable());
    // This has to be read before the billing answers, while the record of the tap is still the
    // last one.
    const Value& record = records.back();
    EXPECT_EQ(record["str2"].asString(), "buySale");
    EXPECT_EQ(record["str1"].asString(), "component_sales_type_thematic");
    EXPECT_EQ(record["str3"].asString(), "level_7");
    EXPECT_EQ(record["str4"].asString(), "thematic_autumn_1");
    EXPECT_EQ(record["str5"].asString(), "autumn_pack_1");
    EXPECT_EQ(record["str6"].asString(), "store_autumn_pack_1");
    EXPECT_EQ(record["int1"].asNumber(), 3500);

    billing.answer(true);
    f.tick();
    EXPECT_EQ(bought(), std::vector<std::string>{"autumn_pack_1"});
    EXPECT_EQ(user.getStatisticData().m_saleTransactionCount(), 1);
    // How often the user is saved is left open; at least one save must follow the purchase.
    EXPECT_GE(saves, 1);
    EXPECT_FALSE(control(0)->buyButton()->visible());
    EXPECT_TRUE(control(0)->shadow()->visible());
    ASSERT_EQ(rewardShows.size(), 1u);
    EXPECT_EQ(rewardShows[0]["saveProcessType"].asString(), "show_granted_after_fly");
    EXPECT_EQ(rewardShows[0]["rewards"].size(), 3u);

    flightsEnd();
    // Not the last one: the window stays, its touches and its countdown with it.
    EXPECT_TRUE(f.manager.isOpened(WINDOW));
    EXPECT_TRUE(control(1)->touchable());
    EXPECT_TRUE(controller()->countdownPending());
    EXPECT_EQ(user.getSaleCollection().getUserSaleDataByType("thematic")->getStartSaleTime(), 5);

    // A failed purchase gives the touches back and changes nothing.
    buy(1, false);
    EXPECT_TRUE(control(1)->buyButton()->visible());
    EXPECT_TRUE(control(1)->touchable());
    EXPECT_EQ(bought().size(), 1u);
    EXPECT_EQ(rewardShows.size(), 1u);
}

TEST_F(ThematicWindow, BuyingTheLastCompletesTheSaleAndClosesAfterTheFlightsFreeingItsResources) {
    run();
    // With the first and third product bought beforehand, the one at index 1 is the last of the
    // sale, and a single purchase completes it.
    bought() = {"autumn_pack_1", "autumn_pack_3"};
    open();
    buy(1);
    // The order counts: the product's ident is added first and the sale's ident after it.
    EXPECT_EQ(bought(), (std::vector<std::string>{"autumn_pack_1", "autumn_pack_3", "autumn_pack_2", "thematic_autumn_1"}));
    // The user's record for this type of sale stays in the collection and is emptied: no start
    // time, no sale ident, no background.
    auto record = user.getSaleCollection().getUserSaleDataByType("thematic");
    EXPECT_EQ(record->getStartSaleTime(), 0);
    EXPECT_FALSE(record->getSaleIdent());
    EXPECT_FALSE(record->getBackgroundIdent());
    EXPECT_FALSE(controller()->countdownPending());
    // The sale is over and its countdown stopped, yet the window must stay until the rewards have
    // flown. Only the callback of the take-reward window closes it.
    EXPECT_TRUE(f.manager.isOpened(WINDOW));

    flightsEnd();
    EXPECT_FALSE(f.manager.isOpened(WINDOW));
    // The product and reward layouts are released when the window closes, so the loader no longer
    // finds them.
    EXPECT_EQ(f.loader.getObject("control_sale_thematic_product"), nullptr);
    EXPECT_EQ(f.loader.getObject("control_sale_reward"), nullptr);
    // Closed by the sale's end, not by the button: the map button stays away.
    EXPECT_FALSE(f.manager.isOpened(BUTTON));
    EXPECT_EQ(actions(), (std::vector<std::string>{"show", "buySale", "hide"}));
}

TEST_F(ThematicWindow, APurchaseAnsweredAfterTheWindowClosedIsStillRecordedCompletedAndPaid) {
    run();
    bought() = {"autumn_pack_1", "autumn_pack_2"};
    open();
    f.tap(*control(2)->buyButton());
    f.tick();
    // The countdown runs out while the store's dialog is up.
    sales.left = 0;
    f.tick(61);
    // Everything below depends on the window being gone, so the test stops here if it is still
    // open. From here on view() and control() can't be used.
    ASSERT_FALSE(f.manager.isOpened(WINDOW));

    billing.answer(true);
    f.tick();
    // Recording and completing can't lean on the view, which no longer exists. The result is the
    // same as with an open window: product first, then the sale.
    EXPECT_EQ(bought(), (std::vector<std::string>{"autumn_pack_1", "autumn_pack_2", "autumn_pack_3", "thematic_autumn_1"}));
    EXPECT_EQ(user.getSaleCollection().getUserSaleDataByType("thematic")->getStartSaleTime(), 0);
    EXPECT_EQ(user.getStatisticData().m_saleTransactionCount(), 1);
    ASSERT_EQ(rewardShows.size(), 1u);
    EXPECT_EQ(rewardShows[0]["saveProcessType"].asString(), "show_granted_after_fly");
    EXPECT_EQ(rewardShows[0]["rewards"].size(), 1u);
}

TEST_F(ThematicWindow, ClosesAtOnceWithoutStorePricesOrASale) {
    struct Case {
        const char* name;
        std::function<void(ThematicWindow&)> setUp;
    };
    for (const Case& c : std::vector<Case>{
             {"no store prices", [](ThematicWindow& t) { t.bank.available = false; }},
             {"no sale", [](ThematicWindow& t) { t.sales.proto.reset(); }},
         }) {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture, so the records of the first would otherwise be counted
        // with the second.
        records.clear();
        run();
        // This must come after run(), which makes a new prototype and would undo the removal of
        // the sale.
        c.setUp(*this);
        f.manager.show(WINDOW);
        f.tick(2);
        EXPECT_FALSE(f.manager.isOpened(WINDOW));
        EXPECT_EQ(actions(), (std::vector<std::string>{"show", "hide"}));
    }
}

TEST_F(ThematicWindow, AProductWithoutAPriceCannotBeBoughtAndUnknownControlClassesBuildNothing) {
    bank.price.reset();
    // A control class of another window's control, and a tile class that is no sale control.
    run({product("autumn_pack_1"), product("autumn_pack_2", "control_game_goals"), product("autumn_pack_3", "SaleRewardControl")});
    int otherControlsMade = 0;
    // The class named by the second product does have a working factory. It is therefore turned
    // down because it is no sale control, not because nothing is registered under its name.
    classRegistry.set<UiBuilder::ControlFactory>("control_game_goals", [&otherControlsMade](const ControlArgs& args) -> std::shared_ptr<BaseControl> {
        ++otherControlsMade;
        return std::make_shared<BaseControl>(args);
    });
    open();
    ASSERT_EQ(view()->controls().size(), 1u);
    // Another window's control is never made from sale data.
    EXPECT_EQ(otherControlsMade, 0);
    // The product has a price of its own, 2.99, but the text stays empty: the price shown comes
    // from the bank alone.
    EXPECT_EQ(control(0)->priceText(), "");
    f.tap(*control(0)->buyButton());
    f.tick();
    EXPECT_TRUE(billing.bought.empty());
}

TEST_F(ThematicWindow, TheCloseButtonBringsTheMapButtonBackUnlessTheOrganizerIsOpen) {
    for (bool organizer : {false, true}) {
        SCOPED_TRACE(organizer);
        run();
        if (organizer) f.manager.show("component_organizer");
        // The map button is opened first in both passes, so that the check after open() shows the
        // window hiding it.
        f.manager.show(BUTTON);
        f.tick();
        open();
        EXPECT_FALSE(f.manager.isOpened(BUTTON));
        f.tap(*view()->closeButton());
        f.tick();
        EXPECT_FALSE(f.manager.isOpened(WINDOW));
        EXPECT_EQ(f.manager.isOpened(BUTTON), !organizer);
        // Closing by the button leaves the sale running.
        EXPECT_TRUE(bought().empty());
        // Both passes run in the same fixture, so whatever is still open is closed here and the
        // next pass starts with neither component showing.
        if (organizer) f.manager.hide("component_organizer");
        if (f.manager.isOpened(BUTTON)) f.manager.hide(BUTTON);
        f.tick();
    }
}

} // namespace
} // namespace wsp::test
