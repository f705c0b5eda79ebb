// The autumn sale's window drawn over the generated pack: its pictures and product layouts load
// from the pack's shared assets, one product is already bought, and a second one is bought.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "core/IBankController.h"
#include "core/IBankProductData.h"
#include "core/IPurchaseController.h"
#include "data/BalancePrototype.h"
#include "data/RewardPrototypeCollection.h"
#include "data/UserData.h"
#include "data/bank/BankPackProto.h"
#include "data/bank/BankProductData.h"
#include "data/sales/SaleProductPrototype.h"
#include "data/sales/SalePrototype.h"
#include "map/events/EventWindowFixture.h"
#include "map/store/SaleWindowFixture.h"
#include "map/store/MapSaleTypeThematicComponentController.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "store/sales/ISaleController.h"
#include "store/sales/windows/SaleControlClasses.h"
#include "store/sales/windows/SaleThematicControl.h"
#include "store/sales/windows/SaleTypeThematicComponentViewer.h"

namespace wsp::test {
namespace {

// One key for the layout, the sale and the registered component; the three must agree for the
// window to open for this sale.
constexpr const char* WINDOW = "component_sales_type_thematic_autumn";

// Takes the sale from the pack's configuration, fills in its products and rewards by hand, then
// opens the window with the first product already owned and buys the third.
TEST(ThematicSaleShot, TheAutumnSaleWithOneProductBoughtThenASecond) {
    EventStage s({WINDOW});
    SaleControlClasses::registerIn(s.classes);
    s.addPlain("component_take_reward");
    SaleWindowSales sales(SalePrototype::TYPE_THEMATIC, std::string(WINDOW));
    // 41 h 17 min 5 s is 148625 seconds, about 1.7 days, which the timer is expected to show as "2
    // days".
    sales.left = 41 * 3600 + 17 * 60 + 5;
    SaleWindowBank bank;
    // A store id it does not list is priced at nothing.
    bank.price = 0;
    bank.storePrices = {
        {"wispendale.sale.autumn_pack_1", 4.99}, {"wispendale.sale.autumn_pack_2", 9.99}, {"wispendale.sale.autumn_pack_3", 19.99}};
    SaleWindowBilling billing;
    // The purchase is answered without delay, so a few frames after the tap are enough to see its
    // result.
    billing.answerAtOnce = true;
    UserData user;
    // Must be in the profile before the window is shown, as the first shot is to have one product
    // bought.
    user.getPurchasedSaleIdents().push_back("autumn_pack_1");

    // The pack's own sale: the products as the sale item resolves them from the configuration.
    const std::filesystem::path pack = WISPENDALE_ASSET_DIR;
    const Value config = Value::parseJson(Files::readText(pack / "data" / "main_config.json"));
    RewardPrototypeCollection rewards;
    rewards.readExternal(config["game"]["rewardPrototypesCollection"]);
    BalancePrototype balance;
    balance.readExternal(config["balance"]);
    for (const auto& proto : balance.getSalePrototypes()) {
        // The ident is optional, so it is compared with an optional; a sale without one does not
        // match.
        if (proto->getIdent() == std::optional<std::string>("thematic_autumn_1")) sales.proto = proto;
    }
    // The prototype is dereferenced from here on, so a pack without this sale has to end the test
    // now.
    ASSERT_TRUE(sales.proto);
    // The outer loop follows the sale's own list of idents, so the products keep the sale's order
    // whatever their order in the balance. The checks by index below depend on it.
    for (const std::string& ident : sales.proto->getSaleProductPrototypeIdents()) {
        for (const auto& product : balance.getSaleProductPrototype()) {
            if (product->getIdent() != ident) continue;
            for (const std::string& reward : product->getRewardIds()) {
                // A reward id that the collection does not know is skipped.
                if (auto r = rewards.getByIdent(reward)) product->rewardPrototypes(EventKeys::modelKey()).push_back(r);
            }
            sales.proto->saleProductPrototype(EventKeys::modelKey()).push_back(product);
        }
    }
    // A product missing from the balance would be dropped silently above and shift the indexes, so
    // the count is checked first.
    ASSERT_EQ(sales.proto->saleProductPrototype().size(), 3u);

    s.add(WINDOW,
          [&](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
              // The services are callbacks that hand back this test's own objects, so what a
              // purchase writes to `user` can be read at the end.
              SaleTypeThematicComponentController::Services services;
              services.sales = [&] { return &sales; };
              services.user = [&] { return &user; };
              services.bank = [&] { return &bank; };
              services.purchases = [&] { return &billing; };
              services.share = (pack / "share").string() + "/";
              return std::make_shared<MapSaleTypeThematicComponentController>(static_cast<SaleTypeThematicComponentViewer&>(v), p,
                                                                                services);
          },
          [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
              return std::make_shared<SaleTypeThematicComponentViewer>(a);
          },
          20003, true);
    s.start();
    s.manager.show(WINDOW);
    // Time for the shared pictures and product layouts to load before the controls are examined.
    s.tick(40);
    auto view = std::dynamic_pointer_cast<SaleTypeThematicComponentViewer>(s.manager.takeComponent(WINDOW));
    // The cast gives null for a viewer of another type, which stops the test here.
    ASSERT_TRUE(view);
    ASSERT_EQ(view->controls().size(), 3u);
    // The second product in the sale's order, priced through its store id in the table above.
    EXPECT_EQ(view->controls()[1]->priceText(), "9.99 EUR");
    EXPECT_EQ(view->timerText()->text(), "2 days");
    s.shoot("thematic_sale_one_bought");

    // The third product, since the first is already owned and the second should stay for sale in
    // the next shot.
    s.tap(*view->controls()[2]->buyButton());
    s.tick(5);
    EXPECT_FALSE(view->controls()[2]->buyButton()->visible());
    // The ident put in by hand plus the one just bought.
    EXPECT_EQ(user.getPurchasedSaleIdents().size(), 2u);
    s.shoot("thematic_sale_two_bought");
}

} // namespace
} // namespace wsp::test
