// The bank window over small quad layouts: which packs it lists and in what order, the rows it
// makes, the drag-or-tap rule with its input lock, the purchase and the no-internet detour.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/ApplicationServices.h"
#include "core/BaseController.h"
#include "core/IBankController.h"
#include "core/IPurchaseController.h"
#include "core/IStatisticController.h"
#include "core/components/BaseControl.h"
#include "core/components/ComponentFixture.h"
#include "core/registry/ClassRegistry.h"
#include "data/RewardPrototype.h"
#include "data/bank/BankPackProto.h"
#include "data/bank/BankProductData.h"
#include "map/store/NewBankComponentControllerMap.h"
#include "platform/ui/Button.h"
#include "store/BaseBankControlItemRenderer.h"
#include "store/NewBankComponentController.h"
#include "store/NewBankComponentViewer.h"

namespace wsp::test {
namespace {

constexpr const char* KEY = "component_new_bank";

struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

struct Bank : BaseController, IBankController {
    Bank() : BaseController(nullptr) {}
    std::shared_ptr<IBankProductData> getProductByUniqueIdent(const std::string& ident, bool) override {
        const auto found = products.find(ident);
        return found != products.end() && available ? found->second : nullptr;
    }
    void loadExternalProducts(std::function<void()> done) override { loads.push_back(std::move(done)); }
    std::map<std::string, std::shared_ptr<IBankProductData>> products;
    bool available = true;
    std::vector<std::function<void()>> loads;
};

struct Purchases : BaseController, IPurchaseController {
    Purchases() : BaseController(nullptr) {}
    void checkPending() override { ++pendingChecks; }
    void tryPurchaseSomething(std::shared_ptr<PurchaseQueueElement>) override {}
    void purchaseProduct(const std::string& ident, std::function<void(bool)> callback) override {
        bought.push_back(ident);
        callbacks.push_back(std::move(callback));
    }
    int pendingChecks = 0;
    std::vector<std::string> bought;
    std::vector<std::function<void(bool)>> callbacks;
};

struct Statistics : BaseController, IStatisticController {
    Statistics() : BaseController(nullptr) {}
    void sendLoadingEvent(const std::string&) override {}
    void gameControllerInited() override {}
    void sendExtraEvent(Value record) override { records.push_back(std::move(record)); }
    void sendBoosterUsageEvent(const Value&) override {}
    std::vector<Value> records;
};

// Keeps the parameters of its last showing.
struct ParamsController : TestController {
    using TestController::TestController;
    void pre_component_show(const Value& params) override {
        lastParams = params;
        TestController::pre_component_show(params);
    }
    Value lastParams;
};

const char* BUTTON = R"({"type":"containerButton","name":"_buyContainer","params":{"x":300,"y":10},
    "children":[{"type":"quad","name":"face","params":{"width":100,"height":50}}]})";

std::string row(const std::string& name, int height) {
    return R"({"layout":{"type":"sprite","name":")" + name + R"(","children":[
        {"type":"quad","name":"_background","params":{"width":400,"height":)" + std::to_string(height) + R"(}},)" +
           BUTTON + "]}}";
}

// A list area 400 x 295 (the more-items button 5 px below it) whose rows are 100 px high.
const char* WINDOW = R"({"layout":{"type":"sprite","name":"root","children":[
    {"type":"button","name":"_closeButton","params":{"x":500},"children":[{"type":"quad","name":"c","params":{"width":40,"height":40}}]},
    {"type":"sprite","name":"_maskedContainer","params":{"y":100},"children":[
        {"type":"quad","name":"area","params":{"width":400,"height":295}},
        {"type":"sprite","name":"_bankItemsContainer"}]},
    {"type":"sprite","name":"_moreItemsButtonContainer","params":{"y":400},"children":[
        {"type":"button","name":"_moreItemsButton","children":[{"type":"quad","name":"m","params":{"width":200,"height":60}}]}]}]}})";

struct Pack {
    std::string ident;
    int order;
    std::vector<std::string> rewards = {"cash_500"};
};

class BankWindow {
public:
    explicit BankWindow(const std::vector<Pack>& packs) {
        f.addLayout(KEY, WINDOW);
        f.addLayout("control_cash_bank", row("control_cash_bank", 90));
        f.addLayout("control_booster_bank", row("control_booster_bank", 90));
        for (const char* control : {"control_cash_bank", "control_booster_bank"}) {
            classes.setClass<BaseControl, BaseBankControlItemRenderer, const ControlArgs&>(control);
        }
        for (const Pack& p : packs) add(p);
        services.classes = &classes;
        services.scheduler = &f.scheduler;
        services.stage = f.stage.get();
        services.loader = &f.loader;
        services.componentManager = &f.manager;
        f.addWith<ParamsController>("component_no_internet", 100);
        for (const char* key : {"component_bank_preloader", "component_take_reward", "component_main_life",
                                "component_main_star", "component_main_play", "component_event_map_buttons", "component_event_lives",
                                "component_game"}) {
            f.add(key, 100);
        }
        f.registry.registeredComponents().insert_or_assign(
            KEY, std::make_shared<ComponentRegistryInfo>(
                     KEY,
                     [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                         NewBankComponentController::Services s;
                         s.statistics = &statistics;
                         s.packs = [this] { return order; };
                         s.bank = [this]() -> IBankController* { return &bank; };
                         s.purchases = [this]() -> IPurchaseController* { return &purchases; };
                         s.clock = [this] { return now; };
                         return std::make_shared<NewBankComponentControllerMap>(static_cast<NewBankComponentViewer&>(v), p, s,
                                                                                [this] { return eventMap; });
                     },
                     [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                         return std::make_shared<NewBankComponentViewer>(a);
                     },
                     20009, 0, true));
        ComponentManager::InitOptions options;
        options.services = &services;
        f.manager.init(f.loader, nullptr, *f.stage, &f.system, options);
    }

    void add(const Pack& p) {
        auto proto = std::make_shared<BankPackProto>();
        Value idents = Value::array();
        for (const auto& r : p.rewards) idents.push(r);
        proto->readExternal(Value::object({{"id", "store." + p.ident}, {"uniqueIdent", p.ident}, {"orderInMiniBank", p.order},
                                           {"rewardProtoIdents", idents}}));
        for (const auto& r : p.rewards) {
            auto reward = std::make_shared<RewardPrototype>();
            const bool cash = r.rfind("cash_", 0) == 0;
            reward->readExternal(Value::object({{"type", cash ? "cash" : "booster"}, {"subtype", "1"}, {"value", 1}}));
            proto->addRewardPrototype(reward);
        }
        auto product = std::make_shared<BankProductData>();
        product->setBankProto(Writer::key(), proto);
        bank.products[p.ident] = product;
        order.push_back(proto);
    }

    void open() {
        f.manager.show(KEY);
        f.tick();
    }
    std::shared_ptr<NewBankComponentViewer> view() {
        return std::dynamic_pointer_cast<NewBankComponentViewer>(f.manager.takeComponent(KEY));
    }
    std::shared_ptr<NewBankComponentController> controller() {
        return std::dynamic_pointer_cast<NewBankComponentController>(f.manager.takeController(KEY));
    }
    std::vector<std::string> shown() {
        std::vector<std::string> idents;
        for (const auto& r : view()->renderers()) idents.push_back(r->product()->bankProto()->getUniqueIdent());
        return idents;
    }
    DisplayObject* buy(std::size_t row) { return view()->renderers().at(row)->buyButton().get(); }
    // A touch that starts on a row's buy button, lasts `ms` and drags the list by `dy`.
    void touch(std::size_t row, double ms, double dy) {
        DisplayObject* target = buy(row);
        view()->onListTouch(TouchPhase::Began, 300, target);
        now += ms;
        view()->onListTouch(TouchPhase::Moved, 300 + dy, target);
        view()->onListTouch(TouchPhase::Ended, 300 + dy, target);
    }

    ComponentFixture f;
    ClassRegistry classes;
    ApplicationServices services;
    Bank bank;
    Purchases purchases;
    Statistics statistics;
    std::vector<std::shared_ptr<BankPackProto>> order;
    double now = 1000;
    bool eventMap = false;
};

TEST(NewBankWindow, TheShortListTakesItsOwnOrderAndTheMoreButtonShowsEverything) {
    struct Case {
        std::vector<int> orders;
        std::vector<std::string> mini;
        bool moreButton;
    };
    const Case cases[] = {
        {{0, 2, 1}, {"p0", "p2", "p1"}, true},
        {{-1, 0, -1}, {"p1"}, true},
        // No pack in the short list: the whole list, not the no-internet window.
        {{-1, -1, -1}, {"p0", "p1", "p2"}, false},
    };
    for (const Case& c : cases) {
        std::vector<Pack> packs;
        for (std::size_t i = 0; i < c.orders.size(); ++i) packs.push_back({"p" + std::to_string(i), c.orders[i]});
        BankWindow w(packs);
        w.open();
        EXPECT_EQ(w.shown(), c.mini);
        EXPECT_FALSE(w.f.manager.isOpened("component_no_internet"));
        EXPECT_EQ(w.view()->moreItemsButton()->parent()->visible(), c.moreButton);
        w.view()->moreItemsButton()->dispatchEventWith(Button::TRIGGERED);
        EXPECT_EQ(w.shown(), (std::vector<std::string>{"p0", "p1", "p2"})) << "the segment's order";
        EXPECT_FALSE(w.view()->moreItemsButton()->parent()->visible());
        w.f.manager.hide(KEY);
        w.open();
        EXPECT_EQ(w.shown(), c.mini) << "each opening starts with the short list";
    }
}

TEST(NewBankWindow, RowsShowTheGroupedCashAndThePriceOnceTheStoreGivesOne) {
    BankWindow w({{"boosters", 0, {"cash_5000", "booster_1_1"}}, {"plain", 1, {"cash_500"}}, {"broken", 2, {"cash_lots"}}});
    w.open();
    const auto& rows = w.view()->renderers();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->controlName(), "control_booster_bank");
    EXPECT_EQ(rows[1]->controlName(), "control_cash_bank");
    EXPECT_EQ(rows[0]->product()->quantity(), 5000);
    EXPECT_EQ(BaseBankControlItemRenderer::groupDigits(static_cast<long long>(rows[0]->product()->quantity())), "5 000");
    EXPECT_EQ(w.bank.products["broken"]->quantity(), 0) << "a cash amount that is no number credits nothing";
    EXPECT_EQ(rows[0]->buyButton()->name(), "boosters");
    EXPECT_EQ(BaseBankControlItemRenderer::priceText(*rows[0]->product()), "");
    w.bank.products["boosters"]->setCurrencyAndPrice(Writer::key(), "USD", 4.99);
    EXPECT_EQ(BaseBankControlItemRenderer::priceText(*rows[0]->product()), "4.99 USD");
    EXPECT_EQ(BaseBankControlItemRenderer::groupDigits(1234567), "1 234 567");
    EXPECT_EQ(BaseBankControlItemRenderer::groupDigits(999), "999");
}

TEST(NewBankWindow, ATouchOnATallListBuysOnlyWhenShortAndStill) {
    struct Case {
        double ms, dy;
        bool buys;
    };
    const Case cases[] = {{140, -10, true}, {150, 0, false}, {100, -11, false}, {0, 0, true}};
    for (const Case& c : cases) {
        // Four rows of 100 px in a 295 px area: the list scrolls.
        BankWindow w({{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}});
        w.open();
        ASSERT_LT(w.view()->maskHeight(), 400);
        w.touch(0, c.ms, c.dy);
        EXPECT_EQ(w.purchases.bought.size(), c.buys ? 1u : 0u) << c.ms << " ms, " << c.dy << " px";
        EXPECT_EQ(w.view()->list()->y(), c.dy) << "the list follows the finger";
    }
    BankWindow w({{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}});
    w.open();
    w.touch(0, 10, 50);
    EXPECT_EQ(w.view()->list()->y(), 0) << "no gap above the list";
    w.f.tick(100);
    w.touch(0, 200, -500);
    EXPECT_EQ(w.view()->list()->y(), w.view()->maskHeight() - 390) << "no gap below";
}

TEST(NewBankWindow, AFittingListBuysOnALongPressAndTheLockLetsOnePurchaseThrough) {
    BankWindow w({{"a", 0}, {"b", 1}});
    w.open();
    w.touch(0, 2000, 0);
    ASSERT_EQ(w.purchases.bought, (std::vector<std::string>{"a"})) << "everything fits: only the end counts";
    w.touch(1, 10, 0);
    EXPECT_EQ(w.purchases.bought.size(), 1u) << "a second tap within 1.618 s";
    w.f.tick(100);
    w.touch(1, 10, 0);
    EXPECT_EQ(w.purchases.bought, (std::vector<std::string>{"a", "b"}));
    // A touch beside the buttons buys nothing; neither does a pack without a product.
    w.f.tick(100);
    w.view()->onListTouch(TouchPhase::Ended, 300, w.view()->renderers()[0].get());
    w.view()->dispatchEventWith(NewBankComponentViewer::REAL_PURCHASE, false, Value("unknown"));
    w.view()->dispatchEventWith(NewBankComponentViewer::REAL_PURCHASE, false, Value());
    EXPECT_EQ(w.purchases.bought.size(), 2u);
    EXPECT_EQ(w.purchases.pendingChecks, 1);
}

TEST(NewBankWindow, ABoughtPackOpensTheRewardsBeforeTheBankClosesAndTheHudComesBack) {
    for (bool eventMap : {false, true}) {
        BankWindow w({{"a", 0, {"cash_500", "booster_1_1"}}});
        w.eventMap = eventMap;
        for (const char* key : {"component_main_life", "component_main_star", "component_main_play", "component_event_map_buttons",
                                "component_event_lives"}) {
            w.f.manager.show(key);
        }
        w.open();
        const char* hidden = eventMap ? "component_event_lives" : "component_main_life";
        const char* kept = eventMap ? "component_main_life" : "component_event_lives";
        EXPECT_FALSE(w.f.manager.isOpened(hidden));
        EXPECT_TRUE(w.f.manager.isOpened(kept));
        w.touch(0, 10, 0);
        ASSERT_EQ(w.purchases.callbacks.size(), 1u);
        w.purchases.callbacks[0](false);
        EXPECT_TRUE(w.f.manager.isOpened(KEY)) << "a failed purchase keeps the bank";
        w.f.events.clear();
        w.purchases.callbacks[0](true);
        const auto& e = w.f.events;
        const auto reward = std::find(e.begin(), e.end(), "show:component_take_reward");
        const auto closed = std::find(e.begin(), e.end(), "hide:component_new_bank");
        ASSERT_NE(reward, e.end());
        ASSERT_NE(closed, e.end());
        EXPECT_LT(reward, closed);
        EXPECT_TRUE(w.f.manager.isOpened(hidden)) << "the HUD is back";
        const Value& last = w.statistics.records.back();
        EXPECT_EQ(last["str2"].asString(), "hide");
        EXPECT_EQ(last["str4"].asString(), "a");
    }
    // Inside a level the map HUD is left alone.
    BankWindow w({{"a", 0}});
    w.f.manager.show("component_game");
    w.f.manager.show("component_main_life");
    w.open();
    EXPECT_TRUE(w.f.manager.isOpened("component_main_life"));
}

TEST(NewBankWindow, WithoutProductsTheNoInternetRetryReloadsUnderTheBusyOverlay) {
    BankWindow w({{"a", 0}, {"gone", 1}});
    w.bank.products.erase("gone");
    w.bank.available = false;
    w.open();
    ASSERT_TRUE(w.f.manager.isOpened("component_no_internet"));
    EXPECT_FALSE(w.view()->visible());
    EXPECT_TRUE(w.f.logs.contains("Not found bank product 'store.gone'"));

    auto noInternet = std::dynamic_pointer_cast<ParamsController>(w.f.manager.takeController("component_no_internet"));
    ASSERT_TRUE(noInternet);
    const Value& params = noInternet->lastParams;
    ASSERT_TRUE(params["callback"].isCallable());
    params["callback"].call();
    EXPECT_TRUE(w.f.manager.isOpened("component_bank_preloader"));
    ASSERT_EQ(w.bank.loads.size(), 1u);
    w.f.manager.hide("component_no_internet");
    EXPECT_TRUE(w.f.manager.isOpened(KEY)) << "the retry's own close keeps the bank";
    w.bank.available = true;
    w.bank.loads[0]();
    EXPECT_TRUE(w.view()->visible());
    EXPECT_EQ(w.shown(), (std::vector<std::string>{"a"}));
    EXPECT_FALSE(w.f.manager.isOpened("component_bank_preloader"));

    // Closed without a retry, the no-internet window takes the bank with it.
    w.f.manager.hide(KEY);
    w.bank.available = false;
    w.open();
    w.f.manager.hide("component_no_internet");
    EXPECT_FALSE(w.f.manager.isOpened(KEY));
}

} // namespace
} // namespace wsp::test
