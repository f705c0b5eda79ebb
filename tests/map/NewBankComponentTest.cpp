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
#include "core/components/MapHudFixture.h"
#include "core/registry/ClassRegistry.h"
#include "core/utils/FormatStringUtils.h"
#include "data/RewardPrototype.h"
#include "data/bank/BankPackProto.h"
#include "data/bank/BankProductData.h"
#include "map/store/NewBankComponentControllerMap.h"
#include "platform/ui/Button.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "store/BankRewardItemControl.h"
#include "store/BaseBankControlItemRenderer.h"
#include "store/BoosterBankControlItemRenderer.h"
#include "store/CashBankControlItemRenderer.h"
#include "store/NewBankComponentController.h"
#include "store/NewBankComponentViewer.h"

namespace wsp::test {
namespace {

// The window's layout, its registry entry and the show and hide calls go by this key. The event
// text hide:component_new_bank further down repeats it, so the two have to change together.
constexpr const char* KEY = "component_new_bank";

// Deriving from ModelAccessLevel gives access to modelKey(), which the model setters used below
// ask for.
struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// A store under the test's control. Clearing available makes products look missing while the map
// keeps them, so setting it again brings the same products back.
struct Bank : BaseController, IBankController {
    Bank() : BaseController(nullptr) {}
    std::shared_ptr<IBankProductData> getProductByUniqueIdent(const std::string& ident, bool) override {
        const auto found = products.find(ident);
        return found != products.end() && available ? found->second : nullptr;
    }
    // The load does not finish by itself: the callback is kept, so a test can look at the window
    // while it waits and then end the load by calling it.
    void loadExternalProducts(std::function<void()> done) override { loads.push_back(std::move(done)); }
    std::map<std::string, std::shared_ptr<IBankProductData>> products;
    bool available = true;
    std::vector<std::function<void()>> loads;
};

// Records purchases without completing them. A test calls callbacks[i] with false or true to play
// the end of bought[i]; the two lists grow together, so their indexes match.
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
    // The bank hands its retry callback to the no-internet window through these parameters;
    // keeping them lets a test call it as the window would.
    void pre_component_show(const Value& params) override {
        lastParams = params;
        TestController::pre_component_show(params);
    }
    Value lastParams;
};

const char* BUTTON = R"({"type":"containerButton","name":"_buyContainer","params":{"x":300,"y":10},
    "children":[{"type":"quad","name":"face","params":{"width":100,"height":50}}]})";

// The pieces are joined as text, so commas matter: BUTTON has none at its end and must stay the
// last child. The caller passes a height of 90, and the scroll limit checked further down counts
// on it.
std::string row(const std::string& name, int height) {
    return R"({"layout":{"type":"sprite","name":")" + name + R"(","children":[
        {"type":"quad","name":"_background","params":{"width":400,"height":)" + std::to_string(height) + R"(}},
        {"type":"text","name":"_valueTextField","params":{"font":"fixed","width":200,"height":30}},
        {"type":"text","name":"_priceTF","params":{"font":"fixed","width":100,"height":30}},)" +
           BUTTON + "]}}";
}

// Searches depth first, the object itself before its children, and returns the first match or
// null. With it a test can tell a picture taken out of the tree from one that is merely invisible.
const DisplayObject* findNamed(const DisplayObject& object, const std::string& name) {
    if (object.name() == name) return &object;
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
        for (const auto& child : container->children()) {
            if (const DisplayObject* found = findNamed(*child, name)) return found;
        }
    }
    return nullptr;
}

// The booster row: the six pictures, title, reward items and both badges beside the common parts.
std::string boosterRow() {
    std::string parts;
    // The entries end in a comma because _noviceFrame follows them in the array.
    for (int k = 1; k <= 6; ++k) parts += R"({"type":"quad","name":"_pack)" + std::to_string(k) + R"(","params":{"width":10,"height":10}},)";
    return R"({"layout":{"type":"sprite","name":"control_booster_bank","children":[
        {"type":"quad","name":"_background","params":{"width":400,"height":90}},)" + parts +
           R"({"type":"quad","name":"_noviceFrame","params":{"width":400,"height":90}},
        {"type":"text","name":"_title","params":{"font":"fixed","width":200,"height":30}},
        {"type":"text","name":"_valueTextField","params":{"font":"fixed","width":200,"height":30}},
        {"type":"text","name":"_priceTF","params":{"font":"fixed","width":100,"height":30}},
        {"type":"sprite","name":"_itemsContainer","params":{"y":60}},
        {"type":"sprite","name":"_saleContainer","children":[{"type":"quad","name":"s","params":{"width":20,"height":20}}]},
        {"type":"sprite","name":"_hitContainer","children":[{"type":"quad","name":"h","params":{"width":20,"height":20}}]},)" +
           BUTTON + "]}}";
}

std::string rewardItem() {
    std::string icons;
    for (const char* name : {"_booster_1", "_booster_2", "_booster_3", "_booster_4", "_booster_5", "_start_booster_1",
                             "_start_booster_2", "_start_booster_3", "_heart_unlim"}) {
        icons += R"({"type":"quad","name":")" + std::string(name) + R"(","params":{"width":40,"height":40}},)";
    }
    return R"({"layout":{"type":"sprite","name":"control_bank_reward_item","children":[)" + icons +
           R"({"type":"text","name":"_valueTF","params":{"font":"fixed","x":42,"width":60,"height":30}}]}})";
}

// pack_gold is the title that add() gives to its packs, and the timer entries are the units shown
// behind the time of unlimited lives. The constructor sets the matching locale, en_US.
const char* STRINGS = R"({"pack_gold":{"en_US":"Pot of gold"},"timer_days_short":{"en_US":"d"},
    "timer_hours_short":{"en_US":"h"},"timer_minutes_short":{"en_US":"m"}})";

// A list area 400 x 295 (the more-items button 5 px below it) whose rows are 100 px high.
const char* WINDOW = R"({"layout":{"type":"sprite","name":"root","children":[
    {"type":"button","name":"_closeButton","params":{"x":500},"children":[{"type":"quad","name":"c","params":{"width":40,"height":40}}]},
    {"type":"sprite","name":"_maskedContainer","params":{"y":100},"children":[
        {"type":"quad","name":"area","params":{"width":400,"height":295}},
        {"type":"sprite","name":"_bankItemsContainer"}]},
    {"type":"sprite","name":"_moreItemsButtonContainer","params":{"y":400},"children":[
        {"type":"button","name":"_moreItemsButton","children":[{"type":"quad","name":"m","params":{"width":200,"height":60}}]}]}]}})";

// Tests fill this by position, so the order of the fields matters and a new one belongs at the
// end. The default reward is cash alone, which makes a cash row; in the cases below a further
// reward beside it makes a booster row.
struct Pack {
    std::string ident;
    // The place in the short list; -1 keeps the pack out of it. Orders 0, 2, 1 for p0, p1, p2 list
    // them as p0, p2, p1.
    int order;
    std::vector<std::string> rewards = {"cash_500"};
    std::string imageName = "";
    bool novice = false;
    bool hit = false;
};

// A reward from an ident as the configuration names them: "cash_N", "booster_S_V",
// "start_booster_S_V", "unlim_V" (milliseconds); another ident is a reward of its own first word.
std::shared_ptr<RewardPrototype> rewardOf(const std::string& ident) {
    std::vector<std::string> words;
    std::size_t from = 0;
    // Cuts at each underscore and goes on just behind it. The last word has no underscore after
    // it, so it is added once the loop ends: start_booster_3_2 becomes start, booster, 3 and 2.
    for (std::size_t at; (at = ident.find('_', from)) != std::string::npos; from = at + 1) words.push_back(ident.substr(from, at - from));
    words.push_back(ident.substr(from));
    Value data = Value::object({{"ident", ident}});
    // atof yields 0 for text that is no number, so cash_lots becomes a reward of value 0 instead
    // of an error.
    auto number = [](const std::string& text) { return std::atof(text.c_str()); };
    // This type name contains an underscore itself and is split in two, so the subtype is word 2
    // of four, where a plain booster has it as word 1 of three.
    if (words[0] == "start" && words.size() == 4) {
        data = Value::object({{"type", "start_booster"}, {"subtype", words[2]}, {"value", number(words[3])}});
    } else if (words[0] == "booster" && words.size() == 3) {
        data = Value::object({{"type", "booster"}, {"subtype", words[1]}, {"value", number(words[2])}});
    } else {
        data = Value::object({{"type", words[0]}, {"value", number(words.back())}});
    }
    auto reward = std::make_shared<RewardPrototype>();
    reward->readExternal(data);
    return reward;
}

// Runs the real viewer and controller under a component manager, with recording classes for the
// store, purchases and statistics. A test builds it from packs, calls open(), acts through the
// viewer or the manager and then reads the rows and the records.
class BankWindow {
public:
    explicit BankWindow(const std::vector<Pack>& packs) {
        f.addLayout(KEY, WINDOW);
        f.addLayout("control_cash_bank", row("control_cash_bank", 90));
        f.addLayout("control_booster_bank", boosterRow());
        f.addLayout("control_bank_reward_item", rewardItem());
        f.addLayout("strings", STRINGS);
        f.loader.core().addFont("fixed", fixedFont());
        // Rows are built by control name: the name picks the class registered here, and the
        // layouts above are stored under the same names.
        classes.setClass<BaseControl, CashBankControlItemRenderer, const ControlArgs&>(CashBankControlItemRenderer::CONTROL_NAME);
        classes.setClass<BaseControl, BoosterBankControlItemRenderer, const ControlArgs&>(BoosterBankControlItemRenderer::CONTROL_NAME);
        classes.setClass<BaseControl, BankRewardItemControl, const ControlArgs&>(BankRewardItemControl::CONTROL_NAME);
        for (const Pack& p : packs) add(p);
        // services keeps plain pointers to members and the factories below capture this, so a
        // BankWindow has to stay where it was built; a copy would still refer to the old object.
        services.classes = &classes;
        services.scheduler = &f.scheduler;
        services.stage = f.stage.get();
        services.loader = &f.loader;
        services.componentManager = &f.manager;
        f.addWith<ParamsController>("component_no_internet", 100);
        for (const char* key : {"component_bank_preloader", "component_take_reward", "component_main_life",
                                "component_main_star", "component_main_setting_btn", "component_main_play", "component_event_map_buttons", "component_event_lives",
                                "component_game"}) {
            f.add(key, 100);
        }
        f.registry.registeredComponents().insert_or_assign(
            KEY, std::make_shared<ComponentRegistryInfo>(
                     KEY,
                     [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                         // The controller gets functions rather than values, and they read the
                         // members when called. A test can therefore change now or eventMap after
                         // construction and the controller sees it.
                         NewBankComponentController::Services s;
                         s.statistics = &statistics;
                         s.packs = [this] { return order; };
                         s.bank = [this]() -> IBankController* { return &bank; };
                         s.purchases = [this]() -> IPurchaseController* { return &purchases; };
                         s.clock = [this] { return now; };
                         // The cast holds because the viewer factory below creates a
                         // NewBankComponentViewer for this same key.
                         return std::make_shared<NewBankComponentControllerMap>(static_cast<NewBankComponentViewer&>(v), p, s,
                                                                                [this] { return eventMap; });
                     },
                     [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                         return std::make_shared<NewBankComponentViewer>(a);
                     },
                     20009, 0, true));
        ComponentManager::InitOptions options;
        options.services = &services;
        options.locale = "en_US";
        f.manager.init(f.loader, nullptr, *f.stage, &f.system, options);
    }

    // A pack gets two names: the id, such as store.a, which appears in the log, and the unique
    // ident a, which keys products and is what a purchase asks for.
    void add(const Pack& p) {
        auto proto = std::make_shared<BankPackProto>();
        Value idents = Value::array();
        for (const auto& r : p.rewards) idents.push(r);
        proto->readExternal(Value::object({{"id", "store." + p.ident}, {"uniqueIdent", p.ident}, {"orderInMiniBank", p.order},
                                           {"rewardProtoIdents", idents}, {"imageName", p.imageName}, {"title", "pack_gold"},
                                           {"isNovice", p.novice}, {"isHit", p.hit}}));
        for (const auto& r : p.rewards) proto->addRewardPrototype(rewardOf(r));
        auto product = std::make_shared<BankProductData>();
        product->setBankProto(Writer::key(), proto);
        bank.products[p.ident] = product;
        // Keeps the packs as listed, which is the order of the full list; the short list goes by
        // orderInMiniBank instead.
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
        // Calls the list's handler directly instead of going through the stage, so target plays
        // the part of the object a hit test would have found.
        view()->onListTouch(TouchPhase::Began, 300, target);
        // Moves the clock by which the controller measures the touch. The scheduler's time is
        // separate and moves with f.tick().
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
    // In the first case the short list already holds the three packs and the button is still
    // there: what counts is that a short list is shown, not that packs are left over.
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
        // The button sits in a container of its own, and the container is what gets shown and
        // hidden, so the parent is asked.
        EXPECT_EQ(w.view()->moreItemsButton()->parent()->visible(), c.moreButton);
        // Dispatched straight at the button, so it also arrives in the last case, where the button
        // is invisible and the full list simply stays.
        w.view()->moreItemsButton()->dispatchEventWith(Button::TRIGGERED);
        EXPECT_EQ(w.shown(), (std::vector<std::string>{"p0", "p1", "p2"})) << "the segment's order";
        EXPECT_FALSE(w.view()->moreItemsButton()->parent()->visible());
        // Closing has to drop the choice of the full list, or the second opening would still show
        // the three packs.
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
    // A reward beside cash is enough for a booster row, even though this pack has no picture.
    EXPECT_EQ(rows[0]->controlName(), "control_booster_bank");
    EXPECT_EQ(rows[1]->controlName(), "control_cash_bank");
    // 5000 is the cash part alone; the booster in the same pack does not add to the quantity.
    EXPECT_EQ(rows[0]->product()->quantity(), 5000);
    EXPECT_EQ(FormatStringUtils::groupDigits(static_cast<long long>(rows[0]->product()->quantity())), "5 000");
    EXPECT_EQ(w.bank.products["broken"]->quantity(), 0) << "a cash amount that is no number credits nothing";
    // The button carries the pack's ident as its name, which ties a touched button to its pack.
    EXPECT_EQ(rows[0]->buyButton()->name(), "boosters");
    EXPECT_EQ(BaseBankControlItemRenderer::priceText(*rows[0]->product()), "");
    w.bank.products["boosters"]->setCurrencyAndPrice(Writer::key(), "USD", 4.99);
    EXPECT_EQ(BaseBankControlItemRenderer::priceText(*rows[0]->product()), "4.99 USD");
    // Groups of three are counted from the right: 1234567 splits into 1, 234 and 567, while 999
    // needs no separator.
    EXPECT_EQ(FormatStringUtils::groupDigits(1234567), "1 234 567");
    EXPECT_EQ(FormatStringUtils::groupDigits(999), "999");
}

TEST(NewBankWindow, RowsTakeTheirControlPictureBadgesAndOneItemPerRewardBesideCash) {
    struct Case {
        Pack pack;
        const char* control;
        const char* amount;
        const char* keptPicture; // none: no picture left
        std::vector<std::string> items;
    };
    // The expected items skip cash wherever it stands: in rich it is in the middle, leaving the
    // start booster and the time. 7200000 ms is 2 * 3600000, hence 2h. pack_2 keeps the picture
    // _pack2, while pack_9 matches none of the six. The unknown kind coin still takes an item,
    // with empty text.
    const Case cases[] = {
        {{"mixed", 0, {"cash_5000", "booster_1_1"}, "pack_2"}, "control_booster_bank", "5 000", "_pack2", {"×  1"}},
        {{"plain", 0, {"cash_500"}}, "control_cash_bank", "500", nullptr, {}},
        {{"rich", 0, {"start_booster_3_2", "cash_12000", "unlim_7200000"}, "pack_6", true}, "control_booster_bank", "12 000",
         "_pack6", {"×  2", "× 2h"}},
        {{"odd", 0, {"cash_1000", "coin_5"}, "pack_9", false, true}, "control_booster_bank", "1 000", nullptr, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack.ident);
        BankWindow w({c.pack});
        w.open();
        ASSERT_EQ(w.view()->renderers().size(), 1u);
        const auto& row = w.view()->renderers()[0];
        EXPECT_EQ(row->controlName(), c.control);
        EXPECT_EQ(row->valueText()->text(), c.amount);
        auto booster = std::dynamic_pointer_cast<BoosterBankControlItemRenderer>(row);
        // A pack with cash alone gets the plain row, which has no pictures, badges or items, so
        // the cast fails and the remaining checks are skipped.
        if (booster == nullptr) {
            EXPECT_NE(std::dynamic_pointer_cast<CashBankControlItemRenderer>(row), nullptr);
            continue;
        }
        for (int k = 1; k <= 6; ++k) {
            const std::string name = "_pack" + std::to_string(k);
            const bool kept = c.keptPicture != nullptr && name == c.keptPicture;
            // The other pictures are taken out of the row, not hidden, so the search by name must
            // come back empty for them.
            EXPECT_EQ(findNamed(*row, name) != nullptr, kept) << name;
        }
        EXPECT_EQ(booster->title()->text(), "Pot of gold");
        EXPECT_EQ(booster->noviceFrame()->visible(), c.pack.novice);
        // The sale badge follows isNovice just as the frame does; isHit drives its own badge.
        EXPECT_EQ(booster->saleBadge()->visible(), c.pack.novice);
        EXPECT_EQ(booster->hitBadge()->visible(), c.pack.hit);
        std::vector<std::string> texts;
        for (const auto& item : booster->rewardItems()) texts.push_back(item->valueText()->text());
        EXPECT_EQ(texts, c.items);
        // The comparison above does not stop the test when it fails, so this guards the access to
        // items 0 and 1.
        ASSERT_GE(booster->rewardItems().size(), c.items.size());
        if (c.items.size() == 2) {
            EXPECT_GT(booster->rewardItems()[1]->x(), booster->rewardItems()[0]->x()) << "side by side";
        }
    }
}

TEST(NewBankWindow, ARewardItemShowsTheIconOfItsKindAndItsCountOrTime) {
    struct Case {
        const char* reward;
        int icon; // index among booster 1..5, start booster 1..3, unlimited lives; -1: none
        const char* text;
    };
    // Booster subtype n has icon n - 1 and start booster subtype n has icon n + 4, so
    // start_booster_3_1 gives 7. Booster 6 and start booster 4 lie past the icons: they show none
    // but keep their count. 86400000 ms is 24 hours and reads 1d, and 1800000 ms reads 30m. The
    // unknown kind coin has neither icon nor text.
    const Case cases[] = {
        {"booster_1_1", 0, "×  1"},          {"booster_5_3", 4, "×  3"},        {"booster_6_1", -1, "×  1"},
        {"start_booster_1_2", 5, "×  2"},    {"start_booster_3_1", 7, "×  1"},  {"start_booster_4_1", -1, "×  1"},
        {"unlim_86400000", 8, "× 1d"},       {"unlim_1800000", 8, "× 30m"},    {"coin_7", -1, ""},
    };
    BankWindow w({{"a", 0, {"cash_500", "booster_1_1"}}});
    w.open();
    auto booster = std::dynamic_pointer_cast<BoosterBankControlItemRenderer>(w.view()->renderers().at(0));
    ASSERT_NE(booster, nullptr);
    ASSERT_EQ(booster->rewardItems().size(), 1u);
    BankRewardItemControl& item = *booster->rewardItems()[0];
    for (const Case& c : cases) {
        // The same item is refilled for case after case, so switching the new icon on is not
        // enough: after booster_5_3, icon 4 must be off again for booster_6_1.
        item.setRewardProto(*rewardOf(c.reward), w.f.manager.localizator());
        for (int i = 0; i < 9; ++i) EXPECT_EQ(item.icons()[i]->visible(), i == c.icon) << c.reward << " icon " << i;
        EXPECT_EQ(item.valueText()->text(), c.text) << c.reward;
    }
}

TEST(NewBankWindow, ARowTakesTouchesOnlyOnItsBuyButtonAndItsPriceFollowsTheStore) {
    // Pack a makes a booster row and b, with the default reward, a cash row, so both kinds are
    // checked.
    BankWindow w({{"a", 0, {"cash_500", "booster_1_1"}, "pack_1"}, {"b", 1}});
    w.open();
    for (const auto& row : w.view()->renderers()) {
        SCOPED_TRACE(row->controlName());
        // The button sits at 300,10 and is 100 x 50; the rest of the row lets the touch through.
        EXPECT_EQ(row->hitTest({350, 30}), row->buyButton().get());
        EXPECT_EQ(row->hitTest({50, 30}), nullptr);
        EXPECT_EQ(row->priceField()->text(), "") << "no price until the store gives one";
    }
    w.bank.products["a"]->setCurrencyAndPrice(Writer::key(), "USD", 4.99);
    // The open row is updated in place when its product gets a price, without reopening the
    // window. The row of b stays empty because its own product has none.
    EXPECT_EQ(w.view()->renderers()[0]->priceField()->text(), "4.99 USD");
    EXPECT_EQ(w.view()->renderers()[1]->priceField()->text(), "");
}

TEST(NewBankWindow, ATouchOnATallListBuysOnlyWhenShortAndStill) {
    struct Case {
        double ms, dy;
        bool buys;
    };
    // The cases sit on both sides of the limits: 140 ms is short enough and 150 ms too long, 10 px
    // still counts as still and 11 px does not. Breaking one limit is enough to stop the purchase:
    // the 150 ms touch did not move, and the 11 px one was short.
    const Case cases[] = {{140, -10, true}, {150, 0, false}, {100, -11, false}, {0, 0, true}};
    for (const Case& c : cases) {
        // Four rows of 100 px in a 295 px area: the list scrolls.
        BankWindow w({{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}});
        w.open();
        // The tap rule applies to a list taller than its mask, so the test stops here if the
        // layout no longer gives one.
        ASSERT_LT(w.view()->maskHeight(), 400);
        w.touch(0, c.ms, c.dy);
        EXPECT_EQ(w.purchases.bought.size(), c.buys ? 1u : 0u) << c.ms << " ms, " << c.dy << " px";
        // The list moves even under a touch that buys: a drag of 10 px shifts it by 10 px without
        // spoiling the tap.
        EXPECT_EQ(w.view()->list()->y(), c.dy) << "the list follows the finger";
    }
    BankWindow w({{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}});
    w.open();
    w.touch(0, 10, 50);
    EXPECT_EQ(w.view()->list()->y(), 0) << "no gap above the list";
    w.f.tick(100);
    w.touch(0, 200, -500);
    // 390 is the height of four rows: three steps of 100 px plus the last row's own 90. With a
    // mask of 295 px the list stops at 295 - 390 = -95, although the finger went 500 px.
    EXPECT_EQ(w.view()->list()->y(), w.view()->maskHeight() - 390) << "no gap below";
}

TEST(NewBankWindow, AFittingListBuysOnALongPressAndTheLockLetsOnePurchaseThrough) {
    BankWindow w({{"a", 0}, {"b", 1}});
    w.open();
    // Two rows end at 190 px, inside the 295 px area, so there is nothing to scroll and holding
    // for 2000 ms does not spoil the tap.
    w.touch(0, 2000, 0);
    ASSERT_EQ(w.purchases.bought, (std::vector<std::string>{"a"})) << "everything fits: only the end counts";
    // The tap itself is valid and is stopped by the lock from the first purchase. It is dropped,
    // not queued: b appears just once in the list after the later tap.
    w.touch(1, 10, 0);
    EXPECT_EQ(w.purchases.bought.size(), 1u) << "a second tap within 1.618 s";
    // The lock runs on the scheduler, not on now: the clock has moved by a mere 10 ms since the
    // purchase, and this tick is what frees the input.
    w.f.tick(100);
    w.touch(1, 10, 0);
    EXPECT_EQ(w.purchases.bought, (std::vector<std::string>{"a", "b"}));
    // A touch beside the buttons buys nothing; neither does a pack without a product.
    w.f.tick(100);
    w.view()->onListTouch(TouchPhase::Ended, 300, w.view()->renderers()[0].get());
    // Sent past the touch handling to reach the controller's own check: an ident without a product
    // and a null ident are both dropped.
    w.view()->dispatchEventWith(NewBankComponentViewer::REAL_PURCHASE, false, Value("unknown"));
    w.view()->dispatchEventWith(NewBankComponentViewer::REAL_PURCHASE, false, Value());
    EXPECT_EQ(w.purchases.bought.size(), 2u);
    // Pending purchases were checked once in the whole run, so neither a purchase nor a refused
    // tap triggers another check.
    EXPECT_EQ(w.purchases.pendingChecks, 1);
}

TEST(NewBankWindow, ABoughtPackOpensTheRewardsBeforeTheBankClosesAndTheHudComesBack) {
    for (bool eventMap : {false, true}) {
        BankWindow w({{"a", 0, {"cash_500", "booster_1_1"}}});
        w.eventMap = eventMap;
        // Components of both kinds of map are opened, so the checks can tell that the bank hides
        // what belongs to the current map and leaves the other map's alone.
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
        // The same callback is called first as a failure and then as a success, so one purchase
        // covers both ends.
        w.purchases.callbacks[0](false);
        EXPECT_TRUE(w.f.manager.isOpened(KEY)) << "a failed purchase keeps the bank";
        // Drops what opening the HUD and the bank recorded, so the searches below find events of
        // the successful purchase alone.
        w.f.events.clear();
        w.purchases.callbacks[0](true);
        const auto& e = w.f.events;
        const auto reward = std::find(e.begin(), e.end(), "show:component_take_reward");
        const auto closed = std::find(e.begin(), e.end(), "hide:component_new_bank");
        ASSERT_NE(reward, e.end());
        ASSERT_NE(closed, e.end());
        // Both iterators point into the same list of events, so the smaller one is the event that
        // came first.
        EXPECT_LT(reward, closed);
        EXPECT_TRUE(w.f.manager.isOpened(hidden)) << "the HUD is back";
        const Value& last = w.statistics.records.back();
        EXPECT_EQ(last["str2"].asString(), "hide");
        EXPECT_EQ(last["str4"].asString(), "a");
    }
    // Inside a level the map HUD is left alone.
    BankWindow w({{"a", 0}});
    // An open component_game is what marks a running level; the HUD part shown next to it must
    // survive the opening of the bank.
    w.f.manager.show("component_game");
    w.f.manager.show("component_main_life");
    w.open();
    EXPECT_TRUE(w.f.manager.isOpened("component_main_life"));
}

TEST(NewBankWindow, WithoutProductsTheNoInternetRetryReloadsUnderTheBusyOverlay) {
    BankWindow w({{"a", 0}, {"gone", 1}});
    // The pack stays in order while its product goes, as when the configuration lists a pack that
    // the store does not have.
    w.bank.products.erase("gone");
    w.bank.available = false;
    w.open();
    ASSERT_TRUE(w.f.manager.isOpened("component_no_internet"));
    EXPECT_FALSE(w.view()->visible());
    // The log names the pack by its store id, not by the unique ident used for the lookup.
    EXPECT_TRUE(w.f.logs.contains("Not found bank product 'store.gone'"));

    auto noInternet = std::dynamic_pointer_cast<ParamsController>(w.f.manager.takeController("component_no_internet"));
    ASSERT_TRUE(noInternet);
    const Value& params = noInternet->lastParams;
    ASSERT_TRUE(params["callback"].isCallable());
    params["callback"].call();
    EXPECT_TRUE(w.f.manager.isOpened("component_bank_preloader"));
    ASSERT_EQ(w.bank.loads.size(), 1u);
    // After a retry this close is part of the retry. Further down the same hide without a retry
    // takes the bank down, so the controller has to remember which of the two happened.
    w.f.manager.hide("component_no_internet");
    EXPECT_TRUE(w.f.manager.isOpened(KEY)) << "the retry's own close keeps the bank";
    // The products must be back before the load callback runs, because the list is rebuilt from
    // them during that call.
    w.bank.available = true;
    w.bank.loads[0]();
    EXPECT_TRUE(w.view()->visible());
    // gone still has no product and is skipped, which does not keep a from being listed.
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
