// The safe event window over the generated pack, with a fake bank and billing.
#include <gtest/gtest.h>

#include "EventWindowFixture.h"
#include "core/IBankController.h"
#include "core/IBankProductData.h"
#include "data/bank/BankProductData.h"
#include "core/IPurchaseController.h"
#include "core/IStatisticController.h"
#include "map/events/SafeEventComponentController.h"
#include "map/events/SafeEventComponentViewer.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp::test {
namespace {

// Runs the safe event window against a fake bank, fake billing and recorded statistics, from the
// cash bar to the end of a purchase. SafeWindow wires the fakes into the controller, and open()
// puts a safe with the given cash into the user data before showing the window. A test that needs
// a price sets bank.product before open(), and one that buys decides the outcome by calling
// billing.pending. The results are read from the viewer, the windows shown, the event calls, the
// statistics and the save counter.
constexpr const char* WINDOW = SafeEventComponentController::COMPONENT_NAME;

struct FakeBank : BaseController, IBankController {
    FakeBank() : BaseController(nullptr) {}
    // done runs before this method returns, so a reload starts and ends inside one call and tests
    // need not wait for it.
    void loadExternalProducts(std::function<void()> done) override {
        ++loads;
        if (done) done();
    }
    // The answer is the same product for any ident, and null until a test sets one. That null is
    // how a test imitates a product list that has not been loaded.
    std::shared_ptr<IBankProductData> getProductByUniqueIdent(const std::string& ident, bool) override {
        asked.push_back(ident);
        return product;
    }
    void updatePrice(IBankProductData& p) override { p.setCurrencyAndPrice(modelKey(), "$", 4.99); }
    std::shared_ptr<IBankProductData> make(const std::string& ident) {
        auto p = std::make_shared<BankProductData>();
        p->bankProto()->setUniqueIdent(modelKey(), ident);
        return p;
    }
    std::shared_ptr<IBankProductData> product;
    std::vector<std::string> asked;
    int loads = 0;
};

struct FakeBilling : BaseController, IPurchaseController {
    FakeBilling() : BaseController(nullptr) {}
    void checkPending() override {}
    void tryPurchaseSomething(std::shared_ptr<PurchaseQueueElement>) override {}
    // The purchase stays undecided until the test calls pending with true or false, which leaves
    // room for more taps or a change to the safe in between.
    void purchaseProduct(const std::string& ident, std::function<void(bool)> callback) override {
        bought.push_back(ident);
        pending = std::move(callback);
    }
    std::vector<std::string> bought;
    std::function<void(bool)> pending;
};

struct Stats : BaseController, IStatisticController {
    Stats() : BaseController(nullptr) {}
    void sendLoadingEvent(const std::string&) override {}
    void gameControllerInited() override {}
    // Keeps two fields of the record as one string, the action and then the lock state, such as
    // "clickOpen unlocked".
    void sendExtraEvent(Value record) override { actions.push_back(record["str2"].asString() + " " + record["str4"].asString()); }
    void sendBoosterUsageEvent(const Value&) override {}
    std::vector<std::string> actions;
};

Value safeProto(int required, int maximum) {
    Value stages = Value::array();
    for (int i = 0; i < 4; ++i) stages.push(Value::object());
    return Value::object({{"ident", "safe_event_1"}, {"sharedIdent", "safe_event"}, {"type", "safe"}, {"cashRequired", required},
                          {"cashMax", maximum}, {"price", 4.99}, {"bankProduct", "safe_product_1"}, {"stages", std::move(stages)}});
}

struct SafeWindow {
    SafeWindow() : s({WINDOW}) {
        for (const char* plain : {SafeEventComponentController::NO_INTERNET, SafeEventComponentController::BANK_PRELOADER,
                                  SafeEventComponentController::EVENT_HELP, SafeEventComponentController::TAKE_REWARD}) {
            s.addPlain(plain);
        }
        s.add(WINDOW,
              [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                  // The controller gets pointers to the members below, and the lambda captures
                  // this, so the fixture must not be copied or moved.
                  SafeEventComponentController::Services services{&user, &events, &billing, &bank, &stats, [this] { ++saves; }};
                  return std::make_shared<SafeEventComponentController>(static_cast<SafeEventComponentViewer&>(v), p, services);
              },
              [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                  return std::make_shared<SafeEventComponentViewer>(a);
              },
              20002, true);
        s.start();
        // The fake service empties the safe when a purchase is reported to it, so cash of 0
        // afterwards shows that the controller made that report.
        events.onPurchase = [](EventData& e) { e.m_cashCollected(EventKeys::modelKey(), 0); };
    }
    void open(int collected, int required = 500, int maximum = 2000) {
        user.safeEvent = makeEvent(safeProto(required, maximum), Value::object({{"cashCollected", collected}}));
        s.manager.show(WINDOW);
        s.tick();
    }
    std::shared_ptr<SafeEventComponentViewer> viewer() const {
        return std::dynamic_pointer_cast<SafeEventComponentViewer>(s.manager.takeComponent(WINDOW));
    }
    bool isOpen() const { return s.manager.isOpened(WINDOW); }
    std::shared_ptr<IBankProductData> product() {
        return bank.make("safe_event_1");
    }

    EventStage s;
    MapModuleUserData user;
    FakeEvents events;
    FakeBank bank;
    FakeBilling billing;
    Stats stats;
    int saves = 0;
};

TEST(SafeEventWindow, TheBarTheTextsAndTheOpenButtonFollowTheCash) {
    struct Case {
        int c;
        double bar;  // share of the full width
        bool open;
        const char* description;
    };
    // The amount needed to open sits at the middle of the bar, and each half has its own scale. Up
    // to 500 the share is 0.5 * c / 500, so 300 gives 0.30. Above it, the remaining 1500 coins
    // fill the second half: 1250 gives 0.5 + 0.5 * 750 / 1500 = 0.75. Exactly 500 coins already
    // unlock the button.
    const Case cases[] = {
        {1250, 0.75, true, "Every level you win fills the safe. Collect 500 coins to open it!"},
        {300, 0.30, false, "Every level you win fills the safe. Collect 500 coins to open it!"},
        {500, 0.50, true, "Every level you win fills the safe. Collect 500 coins to open it!"},
        {2000, 1.0, true, "The safe is full! Open it to take all the coins."},
    };
    for (const Case& c : cases) {
        SafeWindow f;
        f.bank.product = f.product();
        f.open(c.c);
        auto v = f.viewer();
        EXPECT_NEAR(v->cashProgressFiller()->width(), v->fullBarWidth() * c.bar, 1e-6) << c.c;
        EXPECT_EQ(v->openButton()->touchable(), c.open) << c.c;
        EXPECT_EQ(v->availableBtnBg()->visible(), c.open);
        EXPECT_EQ(v->lockedBtnBg()->visible(), !c.open);
        EXPECT_EQ(v->descriptionTf()->text(), c.description);
        EXPECT_EQ(v->cashTf()->text(), std::to_string(c.c));
        EXPECT_EQ(v->cashValueUnlockTf()->text(), "500");
        EXPECT_EQ(v->cashValueMaxTf()->text(), "2000");
        EXPECT_EQ(v->openTf()->text(), c.open ? "OPEN  4.99$" : "OPEN");
        EXPECT_EQ(f.bank.asked.size(), c.open ? 1u : 0u) << "a locked safe looks up no product";
    }
}

TEST(SafeEventWindow, FivePicturesShareTheFilling) {
    // Picture 1 belongs to the empty safe and 5 to the full one; 900 of 1000 coins still show 4.
    const std::pair<int, int> cases[] = {{0, 1}, {100, 2}, {500, 3}, {900, 4}, {1000, 5}};
    for (const auto& [c, picture] : cases) {
        SafeWindow f;
        f.open(c, 200, 1000);
        EXPECT_EQ(f.viewer()->shownPicture(), picture) << c;
    }
    EXPECT_EQ(SafeEventComponentViewer::pictureIndex(50, 100, 2), 1);
    EXPECT_EQ(SafeEventComponentViewer::pictureIndex(50, 100, 1), 1);
    // Pictures are numbered from 1, so 0 here means that there is none to show.
    EXPECT_EQ(SafeEventComponentViewer::pictureIndex(50, 100, 0), 0);
}

// Without a product list the safe takes its no-connection path: the window to retry, a reload
// behind the bank's busy overlay, and a tap on open that reloads instead of buying.
TEST(SafeEventWindow, WithoutProductsTheNoConnectionWindowOffersAReload) {
    SafeWindow f;
    f.open(800);
    auto v = f.viewer();
    EXPECT_EQ(v->openTf()->text(), "OPEN");
    // 800 coins are enough to open the safe but no product is known, so both button backgrounds
    // show at once. The locked one goes away when the product arrives.
    EXPECT_TRUE(v->availableBtnBg()->visible());
    EXPECT_TRUE(v->lockedBtnBg()->visible());
    auto offers = f.s.shownOf(SafeEventComponentController::NO_INTERNET);
    ASSERT_EQ(offers.size(), 1u);
    // The product must be in the bank before the callback is called, because the reload finishes
    // inside that call.
    f.bank.product = f.product();
    offers.front().params["callback"].call();
    f.s.tick();
    EXPECT_EQ(f.bank.loads, 1);
    EXPECT_EQ(f.s.shownOf(SafeEventComponentController::BANK_PRELOADER).size(), 1u);
    EXPECT_FALSE(f.s.manager.isOpened(SafeEventComponentController::BANK_PRELOADER));
    EXPECT_EQ(v->openTf()->text(), "OPEN  4.99$");
    EXPECT_FALSE(v->lockedBtnBg()->visible());
    // The product is looked up by the safe's ident, safe_event_1, and then filled in from the
    // safe: the quantity is the 800 coins collected and the id is the bankProduct of the safe's
    // data.
    EXPECT_EQ(f.bank.product->quantity(), 800);
    EXPECT_EQ(f.bank.product->statisticQuantity(), 499) << "the dollar price is booked in cents";
    EXPECT_EQ(f.bank.product->bankProto()->getId(), "safe_product_1");

    SafeWindow g;
    g.open(800);
    g.s.tap(*g.viewer()->openButton());
    g.s.tick();
    EXPECT_TRUE(g.billing.bought.empty());
    // The bank has no product even after this reload. The input must be free again all the same,
    // or the player could neither retry nor close the window.
    EXPECT_EQ(g.bank.loads, 1);
    EXPECT_FALSE(g.viewer()->inputLocked());
    EXPECT_EQ(g.stats.actions.back(), "clickOpen_ProductNotLoaded unlocked");
}

TEST(SafeEventWindow, ASecondTapDuringThePurchaseIsIgnoredAndAFailureKeepsTheSafe) {
    SafeWindow f;
    f.bank.product = f.product();
    f.open(1250);
    f.s.tap(*f.viewer()->openButton());
    // This tap and the one on the close button come before billing has answered, so the input lock
    // has to swallow both. Only one purchase is recorded and the window stays open.
    f.s.tap(*f.viewer()->openButton());
    f.s.tap(*f.viewer()->closeButton());
    f.s.tick();
    EXPECT_EQ(f.billing.bought, std::vector<std::string>{"safe_event_1"});
    EXPECT_TRUE(f.isOpen());
    // A refused purchase has to release the lock and leave the cash as it was, with no reward
    // window.
    f.billing.pending(false);
    f.s.tick();
    EXPECT_TRUE(f.isOpen());
    EXPECT_FALSE(f.viewer()->inputLocked());
    EXPECT_EQ(f.user.safeEvent->m_cashCollected(), 1250);
    EXPECT_TRUE(f.s.shownOf(SafeEventComponentController::TAKE_REWARD).empty());
}

TEST(SafeEventWindow, ABoughtSafeShowsItsCashWithoutCreditingItAgain) {
    SafeWindow f;
    f.bank.product = f.product();
    f.open(1250);
    f.s.tap(*f.viewer()->openButton());
    // The safe grows from 1250 to 1300 while the purchase is under way. Both the product's
    // quantity and the reward shown later must stay at 1250, the amount at the moment of the tap.
    f.user.safeEvent->m_cashCollected(EventKeys::modelKey(), 1300);  // a level ended meanwhile
    f.s.tick();
    ASSERT_TRUE(f.billing.pending);
    EXPECT_EQ(f.bank.product->quantity(), 1250) << "the quantity is the cash at the tap";
    f.billing.pending(true);
    f.s.tick();
    const auto rewards = f.s.shownOf(SafeEventComponentController::TAKE_REWARD);
    ASSERT_EQ(rewards.size(), 1u);
    // The reward window is there to show the coins, so it gets a save type that leaves the cash
    // out; crediting them here would count them twice.
    EXPECT_EQ(rewards[0].params["saveProcessType"].asString(), "take_save_without_cash_and_show_after_fly");
    EXPECT_EQ(rewards[0].params["rewards"][0]["type"].asString(), "cash");
    EXPECT_EQ(rewards[0].params["rewards"][0]["value"].asNumber(), 1250);
    EXPECT_EQ(f.events.calls.back(), "purchaseSuccess safe_event_1");
    EXPECT_EQ(f.user.safeEvent->m_cashCollected(), 0);
    EXPECT_EQ(f.saves, 1);
    EXPECT_FALSE(f.isOpen());
    // The whole list is compared, so a successful purchase must add no entry beyond the opening
    // and the tap.
    EXPECT_EQ(f.stats.actions, (std::vector<std::string>{"show unlocked", "clickOpen unlocked"}));
}

TEST(SafeEventWindow, HelpFillsInTheSafesAmounts) {
    SafeWindow f;
    f.open(100, 300, 1500);
    f.s.tap(*f.viewer()->eventHelpBtn());
    f.s.tick();
    const auto help = f.s.shownOf(SafeEventComponentController::EVENT_HELP);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].params["eventData"].asString(), "safe_event_1");
    // The two numbers in the text are cashRequired and cashMax of this safe; the 100 coins
    // collected do not appear.
    EXPECT_EQ(help[0].params["customText"].asString(),
              "Win levels to fill the safe with coins. From 300 coins you can open it; it holds up to 1500.");
    f.s.tap(*f.viewer()->closeButton());
    f.s.tick();
    EXPECT_FALSE(f.isOpen());
}

TEST(SafeEventWindow, BrokenSizesShowAFullLockedSafeAndNoSafeClosesTheWindow) {
    // The required amount has to lie above 0 and below the maximum. With 0 the lower half of the
    // bar would span no coins, with 1000 of 1000 the upper half would, and 1200 lies beyond the
    // top. Each pair must give the full picture and a button that takes no touch, though only 600
    // coins are collected.
    for (const auto& [r, m] : std::vector<std::pair<int, int>>{{0, 1000}, {1000, 1000}, {1200, 1000}}) {
        SafeWindow f;
        f.bank.product = f.product();
        f.open(600, r, m);
        auto v = f.viewer();
        EXPECT_EQ(v->shownPicture(), 5);
        EXPECT_NEAR(v->cashProgressFiller()->width(), v->fullBarWidth(), 1e-6);
        EXPECT_FALSE(v->openButton()->touchable());
        EXPECT_TRUE(f.s.logged("safe sizes out of order"));
    }
    SafeWindow f;
    // Showing the window directly skips open(), so user.safeEvent is never set and the controller
    // finds no safe.
    f.s.manager.show(WINDOW);
    f.s.tick(2);
    EXPECT_FALSE(f.isOpen());
    EXPECT_TRUE(f.s.logged("no live safe event"));
}

TEST(SafeEventWindow, Screenshot) {
    SafeWindow f;
    f.bank.product = f.product();
    f.open(1250);
    f.s.run(0.5);
    EXPECT_EQ(f.s.shoot("event_safe_window").width, 1024);
    SafeWindow g;
    // With 300 of the 500 coins needed this safe is locked, and a locked safe asks for no product,
    // so the bank can stay empty here.
    g.open(300);
    g.s.run(0.5);
    EXPECT_EQ(g.s.shoot("event_safe_window_locked").width, 1024);
}

} // namespace
} // namespace wsp::test
