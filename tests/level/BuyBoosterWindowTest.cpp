/*
 * Checks the window that sells booster packs, from the tiles it builds to the purchase it
 * requests. Each test fills the segmentation's pack list first and then shows the window with a
 * booster ident, as the tiles come from that list. Purchases go to a fake that records requests,
 * and the outcome is read from the user's counts, the save counter, the open components and the
 * call log.
 */
#include <gtest/gtest.h>

#include "data/UserBoosterCollectionData.h"
#include "data/UserBoosterData.h"
#include "level/ShopWindowFixture.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp::test {
namespace {

// Fills the prototype through readExternal, so the values pass through its own reading code.
// Nothing is checked here, which lets tests build broken packs such as size 0 or a negative price.
std::shared_ptr<BoosterPackPrototype> pack(int size, double discount, double price) {
    auto p = std::make_shared<BoosterPackPrototype>();
    p->readExternal(Value::object({{"size", size},
                                   {"discount", discount},
                                   {"price", Value::object({{"type", "money"}, {"subtype", "cash"}, {"value", price}})}}));
    return p;
}

// Dereferences the record directly, so the player must have one for this ident; the case with
// booster "9" below does not call it.
std::int32_t count(const ShopWindow& w, const std::string& ident) {
    return static_cast<std::int32_t>(w.user.getBoostersCollection().getUseBoosterBySubtype(ident)->getValue());
}

TEST(BuyBoosterWindow, StickersFollowTheDiscounts) {
    struct Case {
        std::vector<double> discounts;
        std::vector<std::string> stickers; // "" for none
    };
    // The stickers follow the order of the packs, not the size of the discount: {20, 0} gives
    // "-20%" and then none. Fractions are kept, so 12.5 reads "-12.5%", while 10 has no decimals.
    for (const Case& c : {Case{{0, 10, 20}, {"", "-10%", "-20%"}}, Case{{20, 0}, {"-20%", ""}}, Case{{12.5}, {"-12.5%"}}}) {
        ShopWindow w;
        for (double d : c.discounts) w.segmentation.packs.push_back(pack(3, d, 900));
        w.manager.show("component_get_booster", "3");
        w.tick();
        auto viewer = w.booster();
        ASSERT_TRUE(viewer);
        ASSERT_EQ(viewer->tiles().size(), c.stickers.size());
        for (std::size_t i = 0; i < c.stickers.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& tile = viewer->tiles()[i];
            // The sticker and its text field exist even without a discount; the sticker is merely
            // hidden. Its text is therefore compared only where a sticker is expected.
            ASSERT_TRUE(tile->stickerLayout() && tile->discountTf());
            EXPECT_EQ(tile->stickerLayout()->visible(), !c.stickers[i].empty());
            if (!c.stickers[i].empty()) {
                EXPECT_EQ(tile->discountTf()->text(), c.stickers[i]);
            }
            // Booster 3 shows its own picture on every tile.
            for (int b = 1; b <= 5; ++b) EXPECT_EQ(tile->boosterImage(b)->visible(), b == 3) << b;
        }
        EXPECT_EQ(viewer->headerTf()->text(), "Rocket");
    }
}

TEST(BuyBoosterWindow, APackBoughtIsAddedSavedClosedAndArmed) {
    ShopWindow w;
    w.segmentation.packs = {pack(5, 0, 300)};
    // Read before the purchase, so that the check is on the 5 added and does not depend on the
    // starting stock.
    const std::int32_t before = count(w, "2");
    w.manager.show("component_get_booster", "2");
    w.tick();
    // The window swaps two other components while it is open: the cash display is shown and the
    // settings button is gone. Closing has to reverse both.
    EXPECT_TRUE(w.manager.isOpened("component_main_cash"));
    EXPECT_FALSE(w.manager.isOpened("component_game_settings"));
    auto tile = w.booster()->tiles().at(0);
    EXPECT_EQ(tile->counterTf()->text(), "\u00D75");
    EXPECT_EQ(tile->priceTf()->text(), "300");
    // Sends the button's event directly, so the test does not depend on where the tile lies on the
    // screen.
    tile->buyButton()->dispatchEventWith(Button::TRIGGERED);
    w.tick();

    ASSERT_EQ(w.purchases.requests.size(), 1u);
    const auto& request = *w.purchases.requests[0];
    EXPECT_EQ(request.purchaseType, "booster");
    EXPECT_EQ(request.purchaseSubtype, "2");
    EXPECT_EQ(request.productCount, 5);
    EXPECT_EQ(request.price.value, 300);
    EXPECT_EQ(request.price.currency, "cash");
    EXPECT_EQ(count(w, "2"), before + 5);
    EXPECT_EQ(w.saves, 1);
    EXPECT_FALSE(w.manager.isOpened("component_get_booster"));
    EXPECT_TRUE(w.manager.isOpened("component_game_settings"));
    EXPECT_FALSE(w.manager.isOpened("component_main_cash"));
    // Compares the whole log, so a second activation or any other logged call would fail too.
    EXPECT_EQ(w.calls.log, (std::vector<std::string>{"activateBooster 2"}));
    ASSERT_EQ(w.statistics.withAction("getBoosterButton").size(), 1u);
}

TEST(BuyBoosterWindow, AFailedPurchaseChangesNothing) {
    ShopWindow w;
    // The fake holds back its answer, which lets the test look at the window while the purchase is
    // pending and then fail it by hand.
    w.purchases.answer = FakePurchases::Answer::Later;
    w.segmentation.packs = {pack(3, 0, 1200), pack(6, 15, 2000)};
    const std::int32_t before = count(w, "1");
    w.manager.show("component_get_booster", "1");
    w.tick();
    auto viewer = w.booster();
    viewer->tiles().at(1)->buyButton()->dispatchEventWith(Button::TRIGGERED);
    EXPECT_FALSE(viewer->visible()) << "invisible while the purchase queue works";
    w.purchases.requests.at(0)->failCallback();
    // Checked without a tick in between: the failure callback itself has to bring the window back,
    // with both tiles.
    EXPECT_TRUE(viewer->visible());
    EXPECT_EQ(viewer->tiles().size(), 2u);
    EXPECT_EQ(count(w, "1"), before);
    EXPECT_EQ(w.saves, 0);
    EXPECT_TRUE(w.manager.isOpened("component_get_booster"));
    EXPECT_TRUE(w.calls.log.empty());
}

TEST(BuyBoosterWindow, NothingToSellHidesOnTheNextFrame) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<BoosterPackPrototype>> packs;
        std::string ident;
    };
    // The last case uses a valid pack, so the missing booster record alone must make the window
    // close.
    for (const Case& c : {Case{"no packs", {}, "4"},
                          Case{"only broken packs", {pack(0, 0, 100), pack(3, 0, -5)}, "4"},
                          Case{"a booster the player has no record of", {pack(3, 0, 100)}, "9"}}) {
        SCOPED_TRACE(c.name);
        ShopWindow w;
        w.segmentation.packs = c.packs;
        w.manager.show("component_get_booster", c.ident);
        // The window still counts as open right after show; it goes away during the following
        // frames, not inside the show call.
        EXPECT_TRUE(w.manager.isOpened("component_get_booster"));
        w.tick(2);
        EXPECT_FALSE(w.manager.isOpened("component_get_booster"));
        EXPECT_TRUE(w.manager.isOpened("component_game_settings")) << "the settings button comes back";
        EXPECT_TRUE(w.purchases.requests.empty());
    }
}

TEST(BuyBoosterWindow, BrokenPacksAreLeftOutOfTheList) {
    ShopWindow w;
    // The valid pack sits between two broken ones, so skipping has to work on both sides of it and
    // leave a single tile reading 3.
    w.segmentation.packs = {pack(0, 0, 100), pack(3, 0, 900), pack(2, 0, -1)};
    w.manager.show("component_get_booster", "5");
    w.tick();
    ASSERT_EQ(w.booster()->tiles().size(), 1u);
    EXPECT_EQ(w.booster()->tiles()[0]->counterTf()->text(), "\u00D73");
    EXPECT_TRUE(w.logged("is skipped"));
}

TEST(BuyBoosterWindow, ScreenshotOfThreePacks) {
    ShopWindow w;
    w.segmentation.packs = {pack(3, 0, 1200), pack(6, 15, 2000), pack(12, 30, 3600)};
    w.manager.show("component_get_booster", "1");
    w.tick(30);
    const PixelImage shot = w.shoot("level_buy_booster_window");
    // Only the width is asserted; the look of the three tiles is not compared with anything.
    EXPECT_EQ(shot.width, 1024);
}

} // namespace
} // namespace wsp::test
