// The start-booster purchase window over the real purchase queue and the new-start-booster
// window, with the generated pack's layouts, font, pictures and texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../events/EventWindowFixture.h"
#include "core/IStatisticController.h"
#include "data/user/IUserController.h"
#include "core/ISegmentationController.h"
#include "data/BoosterPackPrototype.h"
#include "data/CurrentGameData.h"
#include "data/LiveData.h"
#include "data/StartBoosterPrototypeCollection.h"
#include "data/StartUserBoosterCollectionData.h"
#include "data/StartUserBoosterData.h"
#include "data/UserMoneyData.h"
#include "data/LevelPrototypeCollection.h"
#include "level/GoalIconControl.h"
#include "level/StartBoosterButtonControl.h"
#include "level/StartBoostersController.h"
#include "level/StartLevelController.h"
#include "map/MapModuleUserData.h"
#include "map/windows/BuyStartBoostersComponentController.h"
#include "map/windows/NewStartBoostersComponentController.h"
#include "map/windows/StartBoostersComponentController.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "store/PurchaseController.h"

namespace wsp::test {
namespace {

// Runs the purchase window, the new-booster window and the pre-level window on one EventStage, all
// reading and changing the same profile. Shop wires them to a real PurchaseController and to small
// fakes that record what reaches them. A test sets the profile, shows a window through the
// component manager, ticks the stage, and presses buttons by sending their events. It then reads
// three kinds of trace: the profile's values, the journal filled by callbacks and the level start,
// and the order of statistics. Profile changes for a case have to come before the window is shown.
constexpr const char* BUY = BuyStartBoostersComponentController::COMPONENT_NAME;
constexpr const char* NEW = NewStartBoostersComponentController::COMPONENT_NAME;
constexpr const char* PRE_LEVEL = StartBoostersComponentController::COMPONENT_NAME;

// Pack 1 costs 800 for 5 here but 300 for 3 in Segments, so the price and count on screen tell
// which source the window used. There is no prototype "3" or "9": "3" serves as a picture that
// must stay hidden, "9" as the unknown ident.
const char* const kPrototypes = R"({"startBoosterPrototypes": [
  {"ident": "1", "name": "start_booster_title_1", "description": "start_booster_description_1", "rewardAfterLevelIdent": "003",
   "config": [{"specType": 4, "value": 2}], "purchasePack": {"size": 5, "price": {"type": "money", "subtype": "cash", "value": 800}}},
  {"ident": "2", "name": "start_booster_title_2", "description": "start_booster_description_2", "rewardAfterLevelIdent": "005",
   "config": [{"specType": 5, "value": 1}], "purchasePack": {"size": 3, "price": {"type": "money", "subtype": "cash", "value": 1000}}}]})";

// The records in the order they come, the virtual purchase's as "virtualpurchase".
struct Statistics : BaseController, IStatisticController {
    Statistics() : BaseController(nullptr) {}
    void sendLoadingEvent(const std::string&) override {}
    void gameControllerInited() override {}
    void sendBoosterUsageEvent(const Value&) override {}
    // Leaves its name in `order` but nothing in `records`, so loops over `records` meet just the
    // extra events, whose "str" fields they check.
    void sendVirtualPurchaseEvent(const Value&) override { order.push_back("virtualpurchase"); }
    void sendExtraEvent(Value record) override {
        // "str2" has to be read before the record is moved into `records` on the next line.
        order.push_back(record["str2"].asString());
        records.push_back(std::move(record));
    }
    std::vector<std::string> order;
    std::vector<Value> records;
};

// The player's start-booster segment sells pack 1 as 3 for 300.
struct Segments : BaseController, ISegmentationController {
    // `pack` is declared further down but has its own initializer, so it already exists when this
    // body fills it.
    Segments() : BaseController(nullptr) {
        pack->readExternal(Value::parseJson(R"({"size": 3, "price": {"type": "money", "subtype": "cash", "value": 300}})"));
    }
    void init() override {}
    std::string getLevelPostfix(const std::string&) override { return {}; }
    std::shared_ptr<const TurnsPurchasePrices> getTurnsPurchasePrices() override { return nullptr; }
    std::vector<std::shared_ptr<BoosterPackPrototype>> getBoostersPurchasePrice(const std::string&) override { return {}; }
    std::shared_ptr<const SubTypedQuantityData> getWheelOfFortunePrice() override { return nullptr; }
    bool getVideoADEnabled() override { return true; }
    // Gives null for an ident other than "1", which leaves the unknown ident "9" without a pack
    // from this side as well. Each call is counted, whatever it returns.
    std::shared_ptr<const BoosterPackPrototype> getStartBoostersPurchasePrice(const std::string& id) override {
        ++asked;
        return id == "1" ? pack : nullptr;
    }
    std::vector<std::shared_ptr<BankPackProto>> getBankPack() override { return {}; }
    std::shared_ptr<BoosterPackPrototype> pack = std::make_shared<BoosterPackPrototype>();
    // Lets a test see that the pack is looked up anew instead of being kept from the opening; set
    // it to 0 just before the step to be measured.
    int asked = 0;
};

// The profile's owner as far as the purchase queue takes money through it.
struct Users : IUserController {
    // Keeps a reference, so the profile must outlive this object; in Shop `user` is declared above
    // `users` for that.
    explicit Users(UserData& user) : user(user) {}
    void saveUser() override {}
    void deleteUser(std::function<void()>, std::function<void()>) override {}
    // Applies the change straight to the profile's money of that type, so tests read the result
    // from the profile. A type without a money record changes nothing and gives two zeros.
    std::array<std::int32_t, 2> changeGodMoney(std::string_view type, std::int32_t delta, bool isFree) override {
        auto money = user.getMoneyDataBySubType(EventKeys::modelKey(), type);
        return money ? money->increase(EventKeys::modelKey(), delta, isFree) : std::array<std::int32_t, 2>{0, 0};
    }
    void addUnlimLifeTimer(double) override {}
    double calcTimeForNextLife() override { return 0; }
    void checkLives() override {}
    UserData& user;
};

// The level start with its windows and the game screen as journal lines.
class LevelStart : public StartLevelController {
public:
    // The base is built before `_journal` is bound, so the base constructor must not lead to
    // anything that writes to the journal.
    LevelStart(ApplicationServices* app, UserData* user, std::vector<std::string>& journal)
        : StartLevelController(nullptr, servicesOf(app, user)), _journal(journal) {}

protected:
    // Static because it runs while the base's arguments are being made, when there is no object
    // yet to call a member on. Services other than `app` and `user` stay at their defaults.
    static Services servicesOf(ApplicationServices* app, UserData* user) {
        Services s;
        s.app = app;
        s.user = user;
        return s;
    }
    // Replaces the opening of the pre-level window with a line naming the level, so "pre-level
    // 004" proves both that the start got this far and which level it chose.
    void showPreGameWindows() override { _journal.push_back("pre-level " + _startingLevelIdent); }
    void openGame() override {}

private:
    std::vector<std::string>& _journal;
};

// One complete set-up per test case. Members are built in the order they are declared: `users`
// needs `user`, and `start` needs `s`, `user` and `journal`, so these must stay above them. The
// factories and callbacks capture `this`, so a Shop must stay where it was built and not be copied
// or moved.
struct Shop {
    Shop() : s({BUY, NEW, PRE_LEVEL, "control_game_goals", StartBoosterButtonControl::CONTROL_NAME}) {
        // Both control names are bound to their classes before the stage starts and before a
        // window that uses them is shown.
        s.classes.setClass<BaseControl, GoalIconControl, const ControlArgs&>("control_game_goals");
        s.classes.setClass<BaseControl, StartBoosterButtonControl, const ControlArgs&>(StartBoosterButtonControl::CONTROL_NAME);
        prototypes.readExternal(Value::parseJson(kPrototypes));
        levels.readExternal(Value::parseJson(R"({"levelPrototypes": [{"ident": "004"}]})"));
        // The cash equals the segment's price exactly, so a purchase leaves 0. Booster "1" starts
        // at 0 and ends at the pack's 3, while booster "2" already holds the 3 that the
        // new-booster window must show. Level "004" is the open one, the level that continue
        // should start.
        user.readExternal(Value::parseJson(R"({"cash": {"type": "money", "subtype": "cash", "value": 300},
            "lives": {"type": "lives", "value": 5},
            "levelsCollection": {"userLevels": [{"ident": "001"}, {"ident": "002"}, {"ident": "003"}, {"ident": "004"}],
                                 "lastUserLevels": ["004"]},
            "startBoostersCollection": {"startUserBoosters": [{"type": "1", "value": 0}, {"type": "2", "value": 3}]}})"));
        // Differs from the open level "004" on purpose of telling them apart: the statistics must
        // carry this ident in "str3", not that of the next level.
        user.m_currentGame().m_levelIdent(EventKeys::modelKey(), "007");
        StartBoostersController::Services bs;
        bs.user = &user;
        bs.prototypes = &prototypes;
        logic = std::make_unique<StartBoostersController>(nullptr, bs);
        // The queue gets the stage's own manager and scheduler, so it can open the bank there, and
        // its delayed steps run when a test ticks the stage.
        PurchaseController::Services ps;
        ps.user = &user;
        ps.userController = &users;
        ps.statistics = &statistics;
        ps.componentManager = &s.manager;
        ps.scheduler = &s.scheduler;
        purchases = std::make_unique<PurchaseController>(nullptr, ps);
        s.add(BUY,
              [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                  // Services are functions called when the window needs them, not values fixed at
                  // wiring. They return addresses inside this Shop.
                  BuyStartBoostersComponentController::Services services;
                  services.user = [this] { return &user; };
                  services.prototypes = [this] { return &prototypes; };
                  services.segmentation = [this] { return &segments; };
                  services.purchases = [this] { return purchases.get(); };
                  services.statistics = [this] { return &statistics; };
                  // Counts saves instead of writing anything, so a test can demand exactly one
                  // save per purchase.
                  services.saveUser = [this] { ++saves; };
                  // The static_cast is unchecked and holds because the viewer factory just below
                  // makes this very type; change the two together.
                  return std::make_shared<BuyStartBoostersComponentController>(static_cast<BuyStartBoostersComponentViewer&>(v), p,
                                                                               services);
              },
              [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                  return std::make_shared<BuyStartBoostersComponentViewer>(a);
              },
              20005, true);
        s.add(NEW,
              [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                  NewStartBoostersComponentController::Services services;
                  services.user = [this] { return &user; };
                  services.prototypes = [this] { return &prototypes; };
                  // This is the LevelStart above, so continue ends in a journal line and not in an
                  // opened pre-level window.
                  services.start = [this] { return &start; };
                  return std::make_shared<NewStartBoostersComponentController>(static_cast<NewStartBoostersComponentViewer&>(v), p,
                                                                               services);
              },
              [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                  return std::make_shared<NewStartBoostersComponentViewer>(a);
              },
              20000, true);
        s.add(PRE_LEVEL,
              [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                  StartBoostersComponentController::Services services;
                  services.user = [this] { return &user; };
                  // The same boosters logic and profile stand behind the purchase window's credit,
                  // so a pack bought there is seen by the pre-level window without reopening it.
                  services.boosters = [this] { return logic.get(); };
                  services.start = [this] { return &start; };
                  services.levels = [this] { return &levels; };
                  services.events = [this] { return &events; };
                  return std::make_shared<StartBoostersComponentController>(static_cast<StartBoostersComponentViewer&>(v), p, services);
              },
              [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                  return std::make_shared<StartBoostersComponentViewer>(a);
              },
              20000, true);
        // The file is in the loader before a window asks for it. Its start-booster indexes 4 and 5
        // match the "specType" of prototypes 1 and 2, so the level has a cell for both boosters
        // and neither is locked for want of one.
        s.loader.core().addObject("004", Value::parseJson(R"({"goals": [{"type": 1, "val1": 10, "val2": 1}],
                                                           "cells": [1, 1], "indexesForStartBooster": [4, 5]})"));
        // For the bank and the lives window the tests need just the fact of being opened or
        // hidden, so plain windows are enough.
        s.addPlain(PurchaseController::BANK);
        s.addPlain("component_get_lives");
        s.start();
    }
    // The callback notes its first argument: "bought 1" for ident "1", or "bought " with nothing
    // after it if it is called without arguments. An empty journal therefore means it was not
    // called at all.
    void openBuy(const Value& ident) {
        Value params = Value::object({{"boosterIdent", ident}});
        params.set("buySuccessCallback", Value::Callable([this](const Value::Array& args) {
                       journal.push_back("bought " + (args.empty() ? std::string() : args.front().asString()));
                       return Value();
                   }));
        s.manager.show(BUY, params);
        s.tick(30);
    }
    // Despite its name, takeComponent leaves the window with the manager: tests call this
    // repeatedly on the same open window. The result is null if the component is of another type.
    std::shared_ptr<BuyStartBoostersComponentViewer> buyViewer() const {
        return std::dynamic_pointer_cast<BuyStartBoostersComponentViewer>(s.manager.takeComponent(BUY));
    }
    std::shared_ptr<NewStartBoostersComponentViewer> newViewer() const {
        return std::dynamic_pointer_cast<NewStartBoostersComponentViewer>(s.manager.takeComponent(NEW));
    }
    // Sends the button's event directly, with no touch or hit test, then ticks so that the
    // purchase queue can finish its steps. The ASSERT leaves just this helper on a null button;
    // the calling test goes on.
    void tap(const std::shared_ptr<Button>& button) {
        ASSERT_TRUE(button);
        button->dispatchEventWith(Button::TRIGGERED);
        s.tick(5);
    }
    // Dereferences without a check, so ask just for "1" or "2", the types in this profile.
    StartUserBoosterData& booster(const char* type) { return *user.getStartBoostersCollection().getBoosterByIdent(type); }

    EventStage s;
    MapModuleUserData user;
    StartBoosterPrototypeCollection prototypes;
    LevelPrototypeCollection levels;
    FakeEvents events;
    std::unique_ptr<StartBoostersController> logic;
    Statistics statistics;
    Segments segments;
    std::unique_ptr<PurchaseController> purchases;
    std::vector<std::string> journal;
    Users users{user};
    LevelStart start{&s.services, &user, journal};
    int saves = 0;
};

TEST(StartBoosterPurchaseWindow, SellsTheSegmentsPackForTheBalanceAndCallsBackAfterItsHide) {
    Shop f;
    f.openBuy(Value("1"));
    auto v = f.buyViewer();
    ASSERT_TRUE(f.s.manager.isOpened(BUY));
    // The prototype holds text keys such as "start_booster_title_1"; these are the texts the pack
    // gives for them, so editing the pack's texts changes what is expected here.
    EXPECT_EQ(v->titleText()->text(), "Bomb start");
    EXPECT_EQ(v->descriptionText()->text(), "Two bombs wait on the board when the level starts.");
    EXPECT_EQ(v->priceText()->text(), "300") << "the segment's pack, not the prototype's 800";
    EXPECT_EQ(v->countText()->text(), "\u00D73");
    EXPECT_TRUE(v->picture("1")->visible());
    EXPECT_FALSE(v->picture("2")->visible());
    EXPECT_FALSE(v->picture("3")->visible());
    f.s.shoot("start_booster_purchase");

    // Drops the lookups made while the window was opening, so the count below belongs to the
    // purchase alone.
    f.segments.asked = 0;
    f.tap(v->buyButton());
    EXPECT_GE(f.segments.asked, 2) << "the pack is asked again when paying and crediting";
    // 300 held minus the segment's 300 leaves 0; the prototype's 800 could not have been paid from
    // this balance.
    EXPECT_EQ(f.user.getCash().getValue(), 0);
    EXPECT_EQ(f.booster("1").getValue(), 3);
    EXPECT_EQ(f.saves, 1);
    EXPECT_FALSE(f.s.manager.isOpened(BUY));
    EXPECT_EQ(f.journal, std::vector<std::string>{"bought 1"});
    // The order matters: money is taken while the window is still open, then it hides, and the
    // purchase is reported after that. Three of these four entries have a record;
    // "virtualpurchase" has none.
    EXPECT_EQ(f.statistics.order, (std::vector<std::string>{"show", "virtualpurchase", "hide", "buyStartBooster"}));
    for (const Value& r : f.statistics.records) {
        EXPECT_EQ(r["event_type"].asString(), "component");
        EXPECT_EQ(r["str1"].asString(), BUY);
        EXPECT_EQ(r["str3"].asString(), "007");
        EXPECT_EQ(r["str4"].asString(), "1");
    }
}

TEST(StartBoosterPurchaseWindow, ShortCashHidesItUntilTheBankClosesUnbought) {
    Shop f;
    // 100 is below the segment's 300, so paying must lead to the bank.
    f.user.getCash().m_value(EventKeys::modelKey(), 100);
    f.openBuy(Value("1"));
    f.tap(f.buyViewer()->buyButton());
    ASSERT_TRUE(f.s.manager.isOpened(PurchaseController::BANK));
    // Open and visible are separate states: the manager still holds the window while its viewer is
    // hidden, which is what lets it return without being shown anew.
    EXPECT_TRUE(f.s.manager.isOpened(BUY));
    EXPECT_FALSE(f.buyViewer()->visible());
    // The balance is still 100 when the bank closes, so the waiting purchase has to end without
    // charge, credit or callback.
    f.s.manager.hide(PurchaseController::BANK);
    f.s.tick(5);
    EXPECT_TRUE(f.s.manager.isOpened(BUY));
    EXPECT_TRUE(f.buyViewer()->visible());
    EXPECT_EQ(f.user.getCash().getValue(), 100);
    EXPECT_EQ(f.booster("1").getValue(), 0);
    EXPECT_TRUE(f.journal.empty());
}

// An ident without a prototype: nothing shown, buy ignored, the records with an empty "str4",
// and the close button still closes.
TEST(StartBoosterPurchaseWindow, AnIdentWithoutAPrototypeShowsNothingAndClosesNormally) {
    Shop f;
    f.openBuy(Value("9"));
    // Holding the pointer keeps the viewer usable for the checks, even after the manager has
    // hidden the window.
    auto v = f.buyViewer();
    EXPECT_EQ(v->priceText()->text(), "");
    for (const char* type : {"1", "2", "3"}) EXPECT_FALSE(v->picture(type)->visible());
    f.tap(v->buyButton());
    EXPECT_TRUE(v->visible());
    EXPECT_EQ(f.user.getCash().getValue(), 300);
    f.tap(v->closeButton());
    EXPECT_FALSE(f.s.manager.isOpened(BUY));
    // Neither "virtualpurchase" nor "buyStartBooster" may appear: the ignored press leaves no
    // trace in the statistics.
    EXPECT_EQ(f.statistics.order, (std::vector<std::string>{"show", "hide"}));
    for (const Value& r : f.statistics.records) EXPECT_EQ(r["str4"].asString(), "");
    EXPECT_TRUE(f.journal.empty());
}

// Over the pre-level window, as the player meets it: an unlocked start booster at 0 opens the
// purchase with the pre-level window invisible; bought, both come back with it switched on; short
// of cash, both stay invisible while the bank is open and come back when it closes unbought.
TEST(StartBoosterPurchaseWindow, OverThePreLevelWindowABoughtPackIsSwitchedOnAndShortCashHidesBoth) {
    // A new Shop for each pass keeps the first pass's credit and switched-on booster out of the
    // second.
    for (const bool shortCash : {false, true}) {
        SCOPED_TRACE(shortCash ? "short cash" : "cash enough");
        Shop f;
        if (shortCash) f.user.getCash().m_value(EventKeys::modelKey(), 100);
        Value params = Value::object({{"levelIdent", "004"}, {"restartMode", false}});
        params.set("playCallback", Value::Callable([](const Value::Array&) { return Value(); }));
        f.s.manager.show(PRE_LEVEL, params);
        f.s.tick(30);
        auto pre = std::dynamic_pointer_cast<StartBoostersComponentViewer>(f.s.manager.takeComponent(PRE_LEVEL));
        // The tile exists once the level file has been read and the window filled, so this also
        // checks that the ticks above were enough. Both pointers are used below.
        ASSERT_TRUE(pre && pre->tileOf("1"));
        pre->tileOf("1")->dispatchEventWith(StartBoosterButtonControl::TRIGGERED);
        f.s.tick(30);
        ASSERT_TRUE(f.s.manager.isOpened(BUY));
        EXPECT_FALSE(pre->visible());
        f.tap(f.buyViewer()->buyButton());
        if (shortCash) {
            ASSERT_TRUE(f.s.manager.isOpened(PurchaseController::BANK));
            EXPECT_FALSE(f.buyViewer()->visible());
            EXPECT_FALSE(pre->visible());
            f.s.manager.hide(PurchaseController::BANK);
            f.s.tick(5);
            EXPECT_TRUE(f.s.manager.isOpened(BUY));
            EXPECT_TRUE(f.buyViewer()->visible());
            EXPECT_FALSE(pre->visible()) << "still under the open purchase window";
            // The window under the purchase returns when the purchase closes, not when the bank
            // does; with nothing bought the booster stays off.
            f.tap(f.buyViewer()->closeButton());
            EXPECT_FALSE(f.booster("1").isActivated());
        } else {
            EXPECT_FALSE(f.s.manager.isOpened(BUY));
            EXPECT_EQ(f.user.getCash().getValue(), 0);
            EXPECT_EQ(f.booster("1").getValue(), 3);
            // Nobody taps the tile again after buying: the purchase's callback is what switches
            // the booster on.
            EXPECT_TRUE(f.booster("1").isActivated());
        }
        EXPECT_TRUE(pre->visible());
        EXPECT_TRUE(f.s.manager.isOpened(PRE_LEVEL));
    }
}

TEST(NewStartBoosterWindow, ShowsTheWholeCountOwnedAndContinueStartsTheNextLevel) {
    struct Case {
        const char* name;
        Value ident;
        int lives;
        std::vector<std::string> journal;
        bool closed;
    };
    // The number 2 must behave like the text "2". Without lives, continue still closes the window
    // but leads to the lives window, not to a level. Without a prototype, continue does nothing
    // and the window stays.
    for (const Case& c : {Case{"a given start booster", Value("2"), 5, {"pre-level 004"}, true},
                          Case{"its ident as a number from the store", Value(2), 5, {"pre-level 004"}, true},
                          Case{"no lives", Value("2"), 0, {}, true},
                          Case{"no prototype", Value("9"), 5, {}, false}}) {
        SCOPED_TRACE(c.name);
        Shop f;
        f.user.getLives().m_value(EventKeys::modelKey(), c.lives);
        // The ident itself is the whole parameter here, not a field of an object as for the other
        // two windows.
        f.s.manager.show(NEW, c.ident);
        f.s.tick(30);
        auto v = f.newViewer();
        ASSERT_TRUE(v);
        // The number check comes first so that asString is asked just of idents that are text.
        const bool known = c.ident.isNumber() || c.ident.asString() != "9";
        // The profile already holds 3 for booster "2", new one included, and the window shows that
        // total without adding to it.
        EXPECT_EQ(v->countText()->text(), known ? "\u00D73" : "") << "two held and the one just given";
        for (const char* type : {"1", "2", "3"}) EXPECT_EQ(v->picture(type)->visible(), known && std::string(type) == "2") << type;
        if (std::string(c.name) == "a given start booster") f.s.shoot("new_start_booster");
        f.tap(v->continueButton());
        EXPECT_EQ(f.journal, c.journal);
        EXPECT_EQ(f.s.shownOf("component_get_lives").size(), c.lives == 0 ? 1u : 0u);
        EXPECT_EQ(f.s.manager.isOpened(NEW), !c.closed);
        // Where continue left the window open, the close button must still be a way out.
        if (!c.closed) {
            f.tap(v->closeButton());
            EXPECT_FALSE(f.s.manager.isOpened(NEW));
        }
    }
}

} // namespace
} // namespace wsp::test
