// The sales' map buttons over plain layouts and a stand-in for the sales: the countdown and its
// forms, the end at 0, a tap opening each kind's window with its record, the real-money icon and
// the puzzle sale ending on its button.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/components/MapHudFixture.h"
#include "data/UserData.h"
#include "data/UserSaleCollectionData.h"
#include "data/UserSaleData.h"
#include "data/sales/SaleProductPrototype.h"
#include "data/sales/SalePrototype.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "store/sales/ISaleController.h"
#include "store/sales/windows/ISaleWindowResources.h"
#include "store/sales/windows/SaleBtnTypePuzzleComponentController.h"
#include "store/sales/windows/SaleBtnTypePuzzleComponentViewer.h"
#include "store/sales/windows/SaleBtnTypeRealComponentController.h"
#include "store/sales/windows/SaleBtnTypeRealComponentViewer.h"
#include "store/sales/windows/SaleBtnTypeThematicComponentController.h"
#include "store/sales/windows/SaleBtnTypeThematicComponentViewer.h"
#include "store/sales/windows/SaleBtnTypeVirtualComponentController.h"
#include "store/sales/windows/SaleBtnTypeVirtualComponentViewer.h"

namespace wsp::test {
namespace {

// Makes modelKey() public, because m_levelIdent and the sale's product list ask for a key before
// they let a test write to them.
struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// The running sales by kind with their time left, as a test sets them.
struct Sales : ISaleController {
    // Null means that no sale of the kind runs. A test gets that state by erasing the kind from
    // `protos`.
    std::shared_ptr<SalePrototype> getSaleProtoByType(const std::string& type) const override {
        const auto found = protos.find(type);
        return found != protos.end() ? found->second : nullptr;
    }
    bool checkSaleItemForReadyToShowByType(const std::string&) const override { return true; }
    // Without a prototype there is no name to give, so the answer is empty rather than a default
    // window name.
    std::optional<std::string> getComponentNameByType(const std::string& type) const override {
        auto proto = getSaleProtoByType(type);
        return proto ? proto->getComponentName() : std::nullopt;
    }
    std::optional<std::string> getBtnComponentNameByType(const std::string&) const override { return std::nullopt; }
    // Indexing the map adds a missing kind with 0 seconds, so a kind that was not set up reads as
    // already ended.
    double getSaleTimeByType(const std::string& type) override { return left[type]; }
    double getStartSaleTimeByType(const std::string&) const override { return 0; }
    bool checkOtherSaleExistByType(const std::string&) const override { return false; }
    bool checkBlockerSaleExistByType(const std::string&) const override { return false; }
    std::optional<std::string> getCurrentUserSaleIdentByType(const std::string&) const override { return std::nullopt; }
    void resetUserSaleDataByType(const std::string&) override {}

    std::map<std::string, std::shared_ptr<SalePrototype>> protos;
    // Seconds, not a moment in time. Nothing here counts down: a test lowers the value by hand
    // between two readings.
    std::map<std::string, double> left;
};

// The puzzle window as far as the button sees it: a controller that lets go of its pictures.
struct PuzzleWindow : BaseComponentController, ISaleWindowResources {
    // The counter belongs to the fixture and is held by reference, so the calls can still be read
    // from the test without reaching for the window.
    PuzzleWindow(BaseComponentViewer& v, IBaseController* p, int& unloads) : BaseComponentController(v, p), _unloads(unloads) {}
    void unloadResources() override { ++_unloads; }
    int& _unloads;
};

// The first slot takes the number and the second picks the word that goes with it, so 1 gives "1
// day" and 2 gives "2 days".
const char* const kStrings = R"({"timer_days": {"en_US": "=1= =1|day|days|days="}})";

// The names in the layout are what the viewers look up. The icon group goes to the real and
// virtual buttons; the thematic and puzzle ones are built without it.
std::string buttonLayout(bool icons) {
    // The group's text ends in its own comma, so leaving it out still gives valid JSON. The icon
    // test reads the three children by index, so their order matters.
    const std::string group =
        icons ? R"({"type":"sprite","name":"_imagePlaceHolder","children":[
                    {"type":"quad","name":"buttons/real_offer","params":{"width":40,"height":40}},
                    {"type":"quad","name":"buttons/real_lucky","params":{"width":40,"height":40}},
                    {"type":"quad","name":"","params":{"width":10,"height":10}}]},)"
              : "";
    return R"({"layout":{"type":"sprite","name":"root","children":[{"type":"containerButton","name":"saleButton","children":[)" +
           group + R"({"type":"quad","name":"bg","params":{"width":96,"height":96}},
             {"type":"text","name":"_timerTf","params":{"font":"fixed","width":96,"height":30}}]}]}})";
}

// The thematic and puzzle keys end in a theme (autumn, valentin). The tap report drops that
// ending, which the tap test checks in str1.
constexpr const char* REAL = "component_sale_button_type_real";
constexpr const char* VIRTUAL = "component_sale_button_type_virtual";
constexpr const char* THEMATIC = "component_sale_button_type_thematic_autumn";
constexpr const char* PUZZLE = "component_sale_button_type_puzzle_valentin";

class Buttons : public ::testing::Test {
protected:
    // The user has records for the real and puzzle kinds and none for the other two. Their start
    // time is 5 rather than 0, so that a later reset to 0 can be seen.
    Buttons() {
        user.getSaleCollection().readExternal(Value::parseJson(R"({"userSales": [
            {"saleType": "real", "saleIdent": "real_offer_1", "startSaleTime": 5},
            {"saleType": "puzzle", "saleIdent": "puzzle_valentin_1", "backgroundIdent": "bg", "startSaleTime": 5}]})"));
        user.m_currentGame().m_levelIdent(Writer::key(), std::string("level_7"));
        add<SaleBtnTypeRealComponentController, SaleBtnTypeRealComponentViewer>(REAL, true);
        add<SaleBtnTypeVirtualComponentController, SaleBtnTypeVirtualComponentViewer>(VIRTUAL, true);
        add<SaleBtnTypeThematicComponentController, SaleBtnTypeThematicComponentViewer>(THEMATIC, false);
        add<SaleBtnTypePuzzleComponentController, SaleBtnTypePuzzleComponentViewer>(PUZZLE, false);
        // Plain windows are enough for these three kinds, as the tests ask no more than whether
        // they opened.
        for (const char* key : {"component_sales_type_real", "component_sales_type_virtual", "component_sales_type_thematic_autumn"}) {
            f.add(key, 20003);
        }
        // The puzzle window is registered by hand instead, because its controller has to be a
        // PuzzleWindow that counts unloadResources.
        f.addLayout("component_sales_type_puzzle_valentin", R"({"layout":{"type":"sprite","name":"root"}})");
        f.registry.registeredComponents().insert_or_assign(
            "component_sales_type_puzzle_valentin",
            std::make_shared<ComponentRegistryInfo>(
                "component_sales_type_puzzle_valentin",
                [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                    return std::make_shared<PuzzleWindow>(v, p, unloads);
                },
                [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<BaseComponentViewer>(a); },
                20003));
        f.initHud(kStrings);
    }

    // C and V must be a matching pair: the controller factory casts the viewer to V without a
    // check, relying on the viewer factory below to have made one.
    template <class C, class V>
    void add(const char* key, bool icons) {
        f.addLayout(key, buttonLayout(icons));
        f.registry.registeredComponents().insert_or_assign(
            key, std::make_shared<ComponentRegistryInfo>(
                     key,
                     [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                         // The services lead back to the fixture's own members, so a test can
                         // change the sales or the user after the button was made and the button
                         // sees it.
                         SaleBtnTypeComponentController::Services s;
                         s.sales = [this] { return &sales; };
                         s.user = [this] { return &user; };
                         s.sendExtraEvent = [this](Value record) { records.push_back(std::move(record)); };
                         s.saveUser = [this] { ++saves; };
                         return std::make_shared<C>(static_cast<V&>(v), p, s);
                     },
                     [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<V>(a); },
                     104));
    }

    // Sets the prototype and the time left together and replaces an earlier sale of the kind. The
    // prototype is returned so that a test can still add products to it.
    std::shared_ptr<SalePrototype> run(const std::string& type, const std::string& json, double seconds) {
        auto proto = std::make_shared<SalePrototype>();
        proto->readExternal(Value::parseJson(json));
        sales.protos[type] = proto;
        sales.left[type] = seconds;
        return proto;
    }
    // The cast gives null for a component that is not a sale button; the callers use the result
    // directly, so the key must be one of the four above.
    std::shared_ptr<SaleBtnTypeComponentViewer> view(const char* key) {
        return std::dynamic_pointer_cast<SaleBtnTypeComponentViewer>(f.manager.takeComponent(key));
    }
    // The tick lets the manager carry out the request; the tests look at the button after that
    // frame, not before.
    void show(const char* key) {
        f.manager.show(key);
        f.tick();
    }
    // Steps far enough for a shown button to ask for its time left once more.
    void second() { f.tick(61); }

    MapHudFixture f;
    Sales sales;
    UserData user;
    std::vector<Value> records;
    int saves = 0;
    int unloads = 0;
};

TEST_F(Buttons, TheCountdownTakesTheDayFormFromADayOnAndTheClockFormBelowAndHidesAtZero) {
    struct Case {
        double seconds;
        const char* shown;
    };
    // Days are rounded, not cut: 90000 s is 1.04 days and gives 1, while 129600 s is 1.5 days and
    // gives 2. The clock form drops fractions, so 86399.7 reads as 23:59:59, and below an hour it
    // leaves the hours out.
    for (const Case& c : {Case{90000, "1 day"}, Case{129600, "2 days"}, Case{86400, "1 day"}, Case{86399.7, "23:59:59"},
                          Case{3661, "01:01:01"}, Case{59.5, "00:59"}}) {
        SCOPED_TRACE(c.shown);
        run("real", R"({"ident": "real_offer_1", "saleType": "real", "image": "real_offer_1"})", c.seconds);
        show(REAL);
        EXPECT_EQ(view(REAL)->timerText()->text(), c.shown);
        // Hiding the button between cases makes the next show start afresh with the new time.
        f.manager.hide(REAL);
        f.tick();
    }

    // Once a second the time is asked again: the day form turns into the clock, and 0 hides.
    sales.left["real"] = 86400.5;
    show(REAL);
    EXPECT_EQ(view(REAL)->timerText()->text(), "1 day");
    // One second short of a day: 23 * 3600 + 59 * 60 + 59 = 86399, so the form has to change while
    // the button stays open.
    sales.left["real"] = 86399;
    second();
    EXPECT_EQ(view(REAL)->timerText()->text(), "23:59:59");
    sales.left["real"] = 0;
    second();
    EXPECT_FALSE(f.manager.isOpened(REAL));
    // The controller can still be fetched after the button has closed. A countdown left pending
    // would go on asking for the time of a hidden button.
    EXPECT_FALSE(std::dynamic_pointer_cast<SaleBtnTypeComponentController>(f.manager.takeController(REAL))->countdownPending());
}

TEST_F(Buttons, ATapOpensTheKindsWindowAndReportsTheButton) {
    // The real and virtual sales name no window, so theirs has to follow from the kind. The other
    // two carry a componentName, since their window depends on the theme.
    run("real", R"({"ident": "real_offer_1", "saleType": "real"})", 500);
    run("virtual", R"({"ident": "virtual_offer_1", "saleType": "virtual"})", 500);
    run("thematic", R"({"ident": "thematic_autumn_1", "saleType": "thematic", "componentName": "component_sales_type_thematic_autumn"})", 500);
    run("puzzle", R"({"ident": "puzzle_valentin_1", "saleType": "puzzle", "componentName": "component_sales_type_puzzle_valentin"})", 500);
    struct Case {
        const char* button;
        const char* window;
        const char* str1;
        const char* str4;
    };
    // str4 is the ident in the user's record, not the running sale's: the virtual sale has the
    // ident virtual_offer_1, yet str4 stays empty because the user has no virtual record.
    for (const Case& c : {Case{REAL, "component_sales_type_real", REAL, "real_offer_1"},
                          Case{VIRTUAL, "component_sales_type_virtual", VIRTUAL, ""},
                          Case{THEMATIC, "component_sales_type_thematic_autumn", "component_sale_button_type_thematic", ""},
                          Case{PUZZLE, "component_sales_type_puzzle_valentin", "component_sale_button_type_puzzle", "puzzle_valentin_1"}}) {
        SCOPED_TRACE(c.button);
        records.clear();
        // Plays add up over the cases, so the count before the tap is the base to compare with.
        const int taps = f.sounds.plays("tap");
        show(c.button);
        view(c.button)->dispatchEventWith(Button::TRIGGERED, true);
        f.tick();
        EXPECT_TRUE(f.manager.isOpened(c.window));
        // Stops here when nothing was reported, because the lines below read the first record.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0]["event_type"].asString(), "component");
        EXPECT_EQ(records[0]["str1"].asString(), c.str1);
        EXPECT_EQ(records[0]["str2"].asString(), "buySaleMap");
        EXPECT_EQ(records[0]["str3"].asString(), "level_7");
        EXPECT_EQ(records[0]["str4"].asString(), c.str4);
        EXPECT_EQ(f.sounds.plays("tap"), taps + 1);
        // Both are closed so that the next case starts from an empty map and an open window can
        // only be its own.
        f.manager.hide(c.window);
        f.manager.hide(c.button);
        f.tick();
    }

    // The cash sale's button takes no taps when it shows without a running cash sale.
    sales.protos.erase("virtual");
    records.clear();
    show(VIRTUAL);
    view(VIRTUAL)->dispatchEventWith(Button::TRIGGERED, true);
    f.tick();
    EXPECT_FALSE(f.manager.isOpened("component_sales_type_virtual"));
    EXPECT_TRUE(records.empty());
}

TEST_F(Buttons, TheRealMoneyButtonShowsTheIconOfThePictureWithoutItsLastPart) {
    struct Case {
        const char* image;
        bool offer, lucky;
    };
    // Dropping the last "_" part turns real_offer_1 into real_offer, which matches
    // buttons/real_offer. real_lucky_big_2 becomes real_lucky_big and matches no icon, and
    // reallucky has no part to drop and shows none either.
    for (const Case& c : {Case{"real_offer_1", true, false}, Case{"real_lucky_big_2", false, false}, Case{"real_lucky_2", false, true},
                          Case{"reallucky", false, false}}) {
        SCOPED_TRACE(c.image);
        // The ident is a bare "r" throughout, which shows that the icon follows the image and not
        // the ident.
        run("real", std::string(R"({"ident": "r", "saleType": "real", "image": ")") + c.image + "\"}", 500);
        show(REAL);
        auto icons = std::dynamic_pointer_cast<SaleBtnTypeRealComponentViewer>(view(REAL))->imagePlaceHolder();
        ASSERT_NE(icons, nullptr);
        ASSERT_EQ(icons->numChildren(), 3);
        EXPECT_EQ(icons->children()[0]->visible(), c.offer);
        EXPECT_EQ(icons->children()[1]->visible(), c.lucky);
        EXPECT_TRUE(icons->children()[2]->visible()) << "an unnamed child is decoration";
        f.manager.hide(REAL);
        f.tick();
    }
}

TEST_F(Buttons, APuzzleSaleEndingOnItsButtonIsMarkedPurchasedOnceWhenEveryProductWasTaken) {
    // With 0 seconds left the sale is over as soon as the button shows, so each show(PUZZLE) below
    // runs the ending once.
    auto proto = run("puzzle", R"({"ident": "puzzle_valentin_1", "saleType": "puzzle",
                                   "componentName": "component_sales_type_puzzle_valentin"})", 0);
    for (const char* product : {"valentin_a", "valentin_b"}) {
        auto p = std::make_shared<SaleProductPrototype>();
        p->readExternal(Value::parseJson(std::string(R"({"ident": ")") + product + "\"}"));
        // The products are added straight to the prototype's list; the ending compares their
        // idents with the user's purchased ones.
        proto->saleProductPrototype(Writer::key()).push_back(p);
    }
    auto record = user.getSaleCollection().getUserSaleDataByType("puzzle");

    // One product left untaken: the record's time only is reset; no window made yet, none asked.
    user.getPurchasedSaleIdents() = {"valentin_a"};
    show(PUZZLE);
    EXPECT_FALSE(f.manager.isOpened(PUZZLE));
    EXPECT_EQ(record->getStartSaleTime(), 0);
    EXPECT_EQ(record->getSaleIdent(), std::optional<std::string>("puzzle_valentin_1"));
    EXPECT_EQ(user.getPurchasedSaleIdents(), (std::vector<std::string>{"valentin_a"}));
    EXPECT_EQ(unloads, 0);
    EXPECT_EQ(saves, 1);

    // Every product taken, the window shown in this run: entered once over two endings.
    f.manager.show("component_sales_type_puzzle_valentin");
    f.tick();
    f.manager.hide("component_sales_type_puzzle_valentin");
    f.tick();
    user.getPurchasedSaleIdents().push_back("valentin_b");
    // Two endings in a row: the window unloads twice and the saves go from 1 to 3, but the sale's
    // ident enters the purchased list a single time.
    show(PUZZLE);
    show(PUZZLE);
    EXPECT_EQ(user.getPurchasedSaleIdents(), (std::vector<std::string>{"valentin_a", "valentin_b", "puzzle_valentin_1"}));
    // Unlike the ending with a product left, a full set also clears the sale and its background
    // from the record.
    EXPECT_EQ(record->getSaleIdent(), std::nullopt);
    EXPECT_EQ(record->getBackgroundIdent(), std::nullopt);
    EXPECT_EQ(unloads, 2);
    EXPECT_EQ(saves, 3);
}

} // namespace
} // namespace wsp::test
