// The puzzle sale window over plain layouts and stand-ins for the sales, the bank and the buyers:
// pieces taken in any order and paid, the whole picture once all are taken with the finishing
// time restarted on the game's clock, the end of the sale, the close button on the map, and a
// purchase answered after the window closed.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/IAppEventsController.h"
#include "core/IBankController.h"
#include "core/IBankProductData.h"
#include "core/IPurchaseController.h"
#include "core/PurchaseQueueElement.h"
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
#include "map/store/MapSaleTypePuzzleComponentController.h"
#include "map/store/SaleWindowFixture.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/texture/Texture.h"
#include "platform/ui/Button.h"
#include "store/sales/ISaleController.h"
#include "store/sales/windows/BasePuzzleSaleProductControl.h"
#include "store/sales/windows/SaleControlClasses.h"
#include "store/sales/windows/SalePuzzleFreeControl.h"
#include "store/sales/windows/SalePuzzleRealControl.h"
#include "store/sales/windows/SalePuzzleVirtualControl.h"
#include "store/sales/windows/SaleTypePuzzleComponentViewer.h"

namespace wsp::test {
namespace {

using Writer = SaleWindowWriter;

// Each name serves twice: as the layout's key in the loader and as the component name the tests
// show, hide and query in the manager.
constexpr const char* WINDOW = "component_sales_type_puzzle_valentin";
constexpr const char* BUTTON = "component_sale_button_type_puzzle_valentin";

const char* const kStrings = R"({"bank_text_free": {"en_US": "Free"}})";

const char* const kWindowLayout = R"({"layout":{"type":"sprite","name":"root","children":[
  {"type":"text","name":"_tfTimer","params":{"font":"fixed","width":200,"height":30}},
  {"type":"text","name":"_description","params":{"font":"fixed","y":40,"width":200,"height":30}},
  {"type":"button","name":"_close","params":{"x":900},"children":[{"type":"quad","name":"x","params":{"width":40,"height":40}}]},
  {"type":"layoutGroup","name":"_controlsContainer","params":{"y":100,"width":900,"height":300},"layout":{"type":"horizontal","gap":10}},
  {"type":"sprite","name":"_animationContainer"}]}})";

// One layout serves all three kinds of piece. The button spans x 40 to 160 and y 200 to 240, so it
// lies inside the 200 by 260 background.
const char* const kProductLayout = R"({"layout":{"type":"sprite","name":"root","children":[
  {"type":"quad","name":"_background","params":{"width":200,"height":260}},
  {"type":"sprite","name":"_imageBackgroundContainer"},
  {"type":"sprite","name":"_productContainer","children":[
    {"type":"text","name":"_tfSale","params":{"font":"fixed","width":80,"height":20}},
    {"type":"text","name":"_priceTF","params":{"font":"fixed","y":60,"width":80,"height":20}},
    {"type":"button","name":"_buyButton","params":{"x":40,"y":200},"children":[{"type":"quad","name":"face","params":{"width":120,"height":40}}]}]}]}})";

// The ident is also built into the store name and the picture: "valentin_free" gives
// "store_valentin_free" and "piece_valentin_free". Price and cash value are the same for every
// piece, so only the type and the control class tell the kinds apart.
std::string product(const std::string& ident, const std::string& type, const std::string& controlClass) {
    return R"({"ident": ")" + ident + R"(", "goods_ident": "store_)" + ident + R"(", "price": 1.99, "cash_value": 200,
      "productType": ")" + type + R"(", "amount_of_discount": "25", "backgroundImage": "piece_)" + ident + R"(",
      "controlIdent": "control_sale_puzzle_product", "controlClass": ")" + controlClass + R"("})";
}

// The constructor sets up everything that outlives one sale: control classes, texture, saved
// record, layouts and the window's factory. The sale itself comes from run(), which has to be
// called before open().
class PuzzleWindow : public SaleWindowTest {
public:
    PuzzleWindow() : SaleWindowTest(SalePrototype::TYPE_PUZZLE, std::string(WINDOW), std::string(BUTTON)) {
        // The products name their controls as strings in "controlClass", so the classes must be
        // registered and the registry handed to the app before a window is opened.
        SaleControlClasses::registerIn(classRegistry);
        f.app.classes = &classRegistry;
        // The name must match the "backgroundImage" that run() gives the sale, since this is the
        // picture shown once no piece is left.
        f.loader.core().addTexture("puzzle_valentin_finish", Texture::withSize(300, 200));
        // The start time of 5 is far from anything computed from gameClock, so a restarted sale
        // can't be mistaken for an untouched one.
        user.getSaleCollection().readExternal(Value::parseJson(
            R"({"userSales": [{"saleType": "puzzle", "saleIdent": "puzzle_valentin_1", "backgroundIdent": "bg", "startSaleTime": 5}]})"));
        f.addLayout(WINDOW, kWindowLayout);
        f.addLayout("control_sale_puzzle_product", kProductLayout);
        registerWindow<SaleTypePuzzleComponentViewer>(
            WINDOW,
            [this](SaleTypePuzzleComponentViewer& v, IBaseController* p) {
                // The fixture's common services come first, then the four added here. The lambdas
                // read the members when called, so a test may still change the bank's price or the
                // clock after the window is registered.
                auto s = services<SaleTypePuzzleComponentController::Services>();
                s.bank = [this] { return &bank; };
                s.purchases = [this] { return &billing; };
                s.appEvents = [this] { return &appEvents; };
                s.gameClock = [this] { return gameClock; };
                return std::make_shared<MapSaleTypePuzzleComponentController>(v, p, s);
            },
            true);
        // The tests only ask whether the map button is opened, so a plain component is enough for
        // it.
        for (const char* plain : {BUTTON, "component_organizer"}) f.add(plain, 104);
        f.initHud(kStrings);
    }

    // A free, a cash and a real-money piece, each with a booster and its cash as rewards.
    void run(bool withProducts = true, double finishHours = 2) {
        // A fresh prototype on every call replaces the former sale, so a test that calls run()
        // twice doesn't pile up six pieces.
        sales.proto = std::make_shared<SalePrototype>();
        sales.proto->readExternal(Value::parseJson(R"({"ident": "puzzle_valentin_1", "saleType": "puzzle", "duration": 72,
            "finishDuration": )" + std::to_string(finishHours) + R"(, "backgroundImage": "puzzle_valentin_finish"})"));
        // Leaving here gives a sale whose product list is empty, the "none to take" case.
        if (!withProducts) return;
        for (const std::string& json : {product("valentin_free", "free", "SalePuzzleFreeControl"),
                                        product("valentin_cash", "virtual", "SalePuzzleVirtualControl"),
                                        product("valentin_real", "real", "SalePuzzleRealControl")}) {
            auto made = std::make_shared<SaleProductPrototype>();
            made->readExternal(Value::parseJson(json));
            // All pieces carry the same two rewards, so a difference in how they are paid out
            // comes from the kind of piece and not from its contents.
            for (const char* reward : {R"({"type": "booster", "subtype": "1", "value": 1})", R"({"type": "cash", "value": 200})"}) {
                auto r = std::make_shared<RewardPrototype>();
                r->readExternal(Value::parseJson(reward));
                made->rewardPrototypes(Writer::key()).push_back(r);
            }
            sales.proto->saleProductPrototype(Writer::key()).push_back(made);
        }
    }
    void open() {
        f.manager.show(WINDOW);
        f.tick(2);
    }
    // Fetched anew on each call, so a helper never holds on to a view from an earlier opening. The
    // result is null if the component is of another type.
    std::shared_ptr<SaleTypePuzzleComponentViewer> view() {
        return std::dynamic_pointer_cast<SaleTypePuzzleComponentViewer>(f.manager.takeComponent(WINDOW));
    }
    std::shared_ptr<BasePuzzleSaleProductControl> control(const std::string& ident) {
        for (const auto& c : view()->controls()) {
            if (c->saleProductPrototype()->getIdent() == ident) return c;
        }
        return nullptr;
    }
    // The ident must belong to a piece the open window shows, because the result is dereferenced
    // without a check. The button is reached through the concrete class, so a new kind of control
    // needs its own line here.
    Button& buyButton(const std::string& ident) {
        auto c = control(ident);
        if (auto* free = dynamic_cast<SalePuzzleFreeControl*>(c.get())) return *free->buyButton();
        if (auto* cash = dynamic_cast<SalePuzzleVirtualControl*>(c.get())) return *cash->buyButton();
        return *dynamic_cast<SalePuzzleRealControl*>(c.get())->buyButton();
    }
    // Taps the piece; the buyers answer yes at once.
    void take(const std::string& ident) {
        // One path serves all three kinds. A cash piece leaves an element in the queue, a real one
        // waits for the billing's answer, and a free one needs neither.
        f.tap(buyButton(ident));
        f.tick();
        if (!billing.queued.empty()) {
            // The element is kept in a local and the queue emptied before the callback runs, so
            // the next take() can't answer the same purchase again and anything the callback
            // queues isn't wiped.
            auto element = billing.queued.back();
            billing.queued.clear();
            element->successCallback();
        }
        billing.answer(true);
        f.tick();
        flightsEnd();
    }
    // Plays the part of the reward window: calls the callback handed over with the latest show, if
    // there is one, then hides that window. The list of shows is not cleared, so tests can count
    // the payouts.
    void flightsEnd() {
        if (rewardShows.empty()) return;
        const Value callback = rewardShows.back()["callback"];
        if (callback.isCallable()) callback.call();
        f.manager.hide(TAKE_REWARD);
        f.tick();
    }
    // Three signs are needed together: a single child, that child being an image, and a hidden
    // description. The count alone would not tell the picture from one last piece.
    bool showsWholePicture() {
        const auto& container = view()->controlsContainer();
        return container->numChildren() == 1 && dynamic_cast<Image*>(container->getChildAt(0)) != nullptr &&
               !view()->description()->visible();
    }
    // Returned by reference, so a test can also assign the list to begin with pieces already
    // taken.
    std::vector<std::string>& taken() { return user.getPurchasedSaleIdents(); }
    double startTime() { return user.getSaleCollection().getUserSaleDataByType("puzzle")->getStartSaleTime(); }

    ClassRegistry classRegistry;
    // In milliseconds, like the start time derived from it.
    double gameClock = 1.8e12;
};

TEST_F(PuzzleWindow, PiecesAreTakenInAnyOrderAndTheLastShowsTheWholePictureAndRestartsTheTime) {
    run();
    open();
    ASSERT_EQ(view()->controls().size(), 3u);
    struct Step {
        const char* ident;
        const char* mode;
    };
    // Taken in another order than the sale lists them (free, cash, real). Each kind has its own
    // payout mode, which is why the expected mode stands beside the ident.
    const Step steps[] = {{"valentin_real", "show_granted_after_fly"},
                          {"valentin_free", "take_save_and_show_after_fly"},
                          {"valentin_cash", "take_save_without_cash_and_show_after_fly"}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(steps[i].ident);
        // Checked before every step, the last included: with two of three pieces taken the window
        // must still show pieces.
        EXPECT_FALSE(showsWholePicture());
        take(steps[i].ident);
        ASSERT_EQ(rewardShows.size(), i + 1);
        EXPECT_EQ(rewardShows[i]["saveProcessType"].asString(), steps[i].mode);
        EXPECT_EQ(taken().back(), steps[i].ident);
        EXPECT_EQ(user.getStatisticData().m_saleTransactionCount(), static_cast<int>(i + 1));
        // Only the third piece may move the start time; after the first two it must still be the
        // saved 5.
        if (i < 2) {
            EXPECT_EQ(startTime(), 5);
        }
    }
    // Only the real-money piece went to the store.
    EXPECT_EQ(billing.bought, std::vector<std::string>{"valentin_real"});
    EXPECT_TRUE(showsWholePicture());
    // Two hours left on the game's clock, whatever the server says.
    EXPECT_DOUBLE_EQ(startTime(), gameClock + (2 - 72) * 3600000.0);
    EXPECT_TRUE(f.manager.isOpened(WINDOW));
}

// Without store prices the real piece cannot be bought, as in the thematic window; the free and
// cash pieces, which the store never charges, stay open.
TEST_F(PuzzleWindow, ARealPieceWithoutAStorePriceCannotBeBought) {
    // Cleared before open(), because the pieces' buttons are judged against the price at the
    // opening.
    bank.price.reset();
    run();
    open();
    ASSERT_EQ(view()->controls().size(), 3u);
    EXPECT_FALSE(buyButton("valentin_real").enabled());
    EXPECT_TRUE(buyButton("valentin_free").enabled());
    EXPECT_TRUE(buyButton("valentin_cash").enabled());
    f.tap(buyButton("valentin_real"));
    f.tick();
    EXPECT_TRUE(billing.bought.empty()) << "a disabled piece reaches no store";

    // Priced at the next opening, it can be bought again.
    f.manager.hide(WINDOW);
    f.tick(2);
    bank.price = 2.99;
    open();
    EXPECT_TRUE(buyButton("valentin_real").enabled());
}

TEST_F(PuzzleWindow, ASaleWithEveryPieceTakenOrNoneToTakeOpensOnTheWholePicture) {
    for (bool withProducts : {true, false}) {
        SCOPED_TRACE(withProducts);
        run(withProducts);
        // Both passes use the same taken list. In the first it covers all three products; in the
        // second there are no products for it to match.
        taken() = {"valentin_free", "valentin_cash", "valentin_real"};
        open();
        EXPECT_TRUE(showsWholePicture());
        EXPECT_TRUE(f.manager.isOpened(WINDOW));
        // Closed at the end of each pass, so that the next one opens the window anew with its own
        // sale.
        f.manager.hide(WINDOW);
        f.tick();
    }
}

TEST_F(PuzzleWindow, AtTheEndABoughtOutSaleIsEnteredOnceItsRecordClearedAndTheWindowClosesWithoutTheButton) {
    run();
    // The sale's map button entered it already.
    taken() = {"valentin_free", "valentin_cash", "valentin_real", "puzzle_valentin_1"};
    open();
    sales.left = 0;
    f.tick(61);
    EXPECT_FALSE(f.manager.isOpened(WINDOW));
    EXPECT_FALSE(f.manager.isOpened(BUTTON));
    // The sale's ident was in the list before the end, so a count of 2 would mean the end had
    // entered it again.
    EXPECT_EQ(std::count(taken().begin(), taken().end(), "puzzle_valentin_1"), 1);
    auto record = user.getSaleCollection().getUserSaleDataByType("puzzle");
    // The saved record stays but is emptied: the start time goes from 5 to 0 and the ident is
    // unset.
    EXPECT_EQ(record->getStartSaleTime(), 0);
    EXPECT_FALSE(record->getSaleIdent());
    // The pieces' layout must be gone from the loader once the window has closed.
    EXPECT_EQ(f.loader.getObject("control_sale_puzzle_product"), nullptr);
}

TEST_F(PuzzleWindow, ACashPieceTheBankDidNotBuyRestoresTheWindowAndTheCloseButtonBringsTheMapButtonBack) {
    run();
    open();
    f.tap(buyButton("valentin_cash"));
    f.tick();
    ASSERT_EQ(billing.queued.size(), 1u);
    EXPECT_EQ(billing.queued[0]->purchaseType, "puzzle_action_pack");
    EXPECT_EQ(billing.queued[0]->purchaseSubtype, "valentin_cash");
    // The price is the product's cash value of 200, not its store price of 1.99.
    EXPECT_EQ(billing.queued[0]->price.value, 200);
    // While the purchase is pending the window is hidden, not closed, so a failure can bring the
    // same window back.
    EXPECT_FALSE(view()->visible());
    billing.queued[0]->failCallback();
    f.tick();
    EXPECT_TRUE(view()->visible());
    EXPECT_TRUE(view()->closeButton()->touchable());
    EXPECT_TRUE(taken().empty());

    f.tap(*view()->closeButton());
    f.tick();
    EXPECT_FALSE(f.manager.isOpened(WINDOW));
    // Closing by hand leaves the sale running, so its map button returns, unlike at the end of the
    // sale.
    EXPECT_TRUE(f.manager.isOpened(BUTTON));
}

TEST_F(PuzzleWindow, APieceBoughtAfterTheWindowClosedIsStillRecordedAndPaid) {
    run();
    open();
    // Tapped directly and not through take(), which would answer at once; here the purchase has to
    // be still open when the sale ends.
    f.tap(buyButton("valentin_real"));
    f.tick();
    sales.left = 0;
    f.tick(61);
    ASSERT_FALSE(f.manager.isOpened(WINDOW));
    billing.answer(true);
    f.tick();
    // The list holds the piece alone: a sale that ended with pieces left does not enter its own
    // ident.
    EXPECT_EQ(taken(), std::vector<std::string>{"valentin_real"});
    EXPECT_EQ(user.getStatisticData().m_saleTransactionCount(), 1);
    ASSERT_EQ(rewardShows.size(), 1u);
    EXPECT_EQ(rewardShows[0]["saveProcessType"].asString(), "show_granted_after_fly");
}

} // namespace
} // namespace wsp::test
