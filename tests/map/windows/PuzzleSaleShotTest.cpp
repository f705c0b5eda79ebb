// The Valentine puzzle sale's window drawn over the generated pack: its pictures and piece layouts
// load from the pack's shared assets; one piece taken, then two, then the whole picture with its
// finishing animation, midway and at its end.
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
#include "core/animation/QuavlePlayer.h"
#include "map/store/MapSaleTypePuzzleComponentController.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "store/sales/ISaleController.h"
#include "store/sales/windows/SaleControlClasses.h"
#include "store/sales/windows/BasePuzzleSaleProductControl.h"
#include "store/sales/windows/SalePuzzleFreeControl.h"
#include "store/sales/windows/SalePuzzleRealControl.h"
#include "store/sales/windows/SaleTypePuzzleComponentViewer.h"

namespace wsp::test {
namespace {

constexpr const char* WINDOW = "component_sales_type_puzzle_valentin";

// Runs one sale from two pieces taken to the finished picture, with the sale's data read from the
// pack and linked by hand. The steps build on each other: each purchase changes the state the next
// picture is taken in, so they cannot be reordered.
TEST(PuzzleSaleShot, TheValentinePuzzleWithOnePieceTakenThenTwoThenTheWholePicture) {
    EventStage s({WINDOW});
    SaleControlClasses::registerIn(s.classes);
    s.addPlain("component_take_reward");
    SaleWindowSales sales(SalePrototype::TYPE_PUZZLE, std::string(WINDOW));
    // The time left in seconds: 147600 + 1020 + 5 = 148625, that is 41 h 17 min 5 s.
    sales.left = 41 * 3600 + 17 * 60 + 5;
    SaleWindowBank bank;
    // A store id it does not list is priced at nothing.
    bank.price = 0;
    bank.storePrices = {{"wispendale.sale.valentin_real", 4.99}, {"wispendale.cash.small", 4.99}, {"wispendale.cash.medium", 9.99}};
    SaleWindowBilling billing;
    // The test never answers a purchase itself, yet expects the reward window one tick after the
    // tap on the paid piece.
    billing.answerAtOnce = true;
    UserData user;
    // Two of the four products count as bought before the window opens. That leaves the free
    // piece, control 0, and the paid one, control 3, for the test to take.
    user.getPurchasedSaleIdents() = {"valentin_cash", "valentin_gems"};

    const std::filesystem::path pack = WISPENDALE_ASSET_DIR;
    const Value config = Value::parseJson(Files::readText(pack / "data" / "main_config.json"));
    RewardPrototypeCollection rewards;
    rewards.readExternal(config["game"]["rewardPrototypesCollection"]);
    BalancePrototype balance;
    balance.readExternal(config["balance"]);
    // The balance holds many prototypes linked by ident alone, so the sale is searched for by
    // name. The assertion after the loop guards the dereferences that follow.
    for (const auto& proto : balance.getSalePrototypes()) {
        if (proto->getIdent() == std::optional<std::string>("puzzle_valentin_1")) sales.proto = proto;
    }
    ASSERT_TRUE(sales.proto);
    // The outer loop follows the sale's own list, so products are attached in the sale's order and
    // not in the order of the balance. The test later picks controls by index, 0 and 3.
    for (const std::string& ident : sales.proto->getSaleProductPrototypeIdents()) {
        for (const auto& product : balance.getSaleProductPrototype()) {
            if (product->getIdent() != ident) continue;
            for (const std::string& reward : product->getRewardIds()) {
                // A reward id that is not in the collection is passed over, so no null pointer
                // gets into the product's list.
                if (auto r = rewards.getByIdent(reward)) product->rewardPrototypes(EventKeys::modelKey()).push_back(r);
            }
            sales.proto->saleProductPrototype(EventKeys::modelKey()).push_back(product);
        }
    }
    // A product ident without a match would be dropped silently by the loops above; the count
    // brings that to light before the window is built.
    ASSERT_EQ(sales.proto->saleProductPrototype().size(), 4u);

    // The services are handed over as functions that return the local objects captured by
    // reference, so the window works on the same user, bank and sale that the test set up.
    s.add(WINDOW,
          [&](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
              SaleTypePuzzleComponentController::Services services;
              services.sales = [&] { return &sales; };
              services.user = [&] { return &user; };
              services.bank = [&] { return &bank; };
              services.purchases = [&] { return &billing; };
              services.share = (pack / "share").string() + "/";
              return std::make_shared<MapSaleTypePuzzleComponentController>(static_cast<SaleTypePuzzleComponentViewer&>(v), p, services);
          },
          [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
              return std::make_shared<SaleTypePuzzleComponentViewer>(a);
          },
          20003, true);
    s.start();
    // The test's loader reads the pack's own file names; the game's finds them from the store's.
    s.library("sale_puzzle_valentin_anim");
    s.manager.show(WINDOW);
    s.tick(40);
    auto view = std::dynamic_pointer_cast<SaleTypePuzzleComponentViewer>(s.manager.takeComponent(WINDOW));
    ASSERT_TRUE(view);
    // Taken pieces keep their control: all four are present although two were bought beforehand.
    ASSERT_EQ(view->controls().size(), 4u);
    s.shoot("puzzle_sale_two_taken");

    // The free piece shows its gift, playing; its rewards fly, then it shows its piece.
    auto free = std::dynamic_pointer_cast<SalePuzzleFreeControl>(view->controls()[0]);
    ASSERT_TRUE(free);
    ASSERT_EQ(free->animationContainer()->numChildren(), 1);
    // The player belongs to its container and this is a bare pointer to it, so it is used just
    // here, before the tap changes what the piece shows.
    auto gift = dynamic_cast<QuavlePlayer*>(free->animationContainer()->getChildAt(0));
    ASSERT_NE(gift, nullptr);
    EXPECT_TRUE(gift->isPlaying());
    s.tap(*free->buyButton());
    s.tick();
    auto flights = s.shownOf("component_take_reward");
    ASSERT_EQ(flights.size(), 1u);
    flights.back().params["callback"].call();
    s.manager.hide("component_take_reward");
    s.tick(40);
    EXPECT_TRUE(free->pieceContainer()->visible());
    s.shoot("puzzle_sale_three_taken");

    auto real = std::dynamic_pointer_cast<SalePuzzleRealControl>(view->controls()[3]);
    ASSERT_TRUE(real);
    s.tap(*real->buyButton());
    s.tick();
    flights = s.shownOf("component_take_reward");
    // shownOf keeps earlier showings, so the count goes from 1 to 2 and back() is the showing that
    // belongs to this purchase.
    ASSERT_EQ(flights.size(), 2u);
    flights.back().params["callback"].call();
    s.manager.hide("component_take_reward");
    s.tick(40);
    // With the fourth piece taken the separate controls are given up, and the finishing animation
    // takes their place.
    EXPECT_EQ(view->controls().size(), 0u);
    // The pieces fly together over the picture, once.
    ASSERT_EQ(view->animationContainer()->numChildren(), 1);
    auto finish = dynamic_cast<QuavlePlayer*>(view->animationContainer()->getChildAt(0));
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->isPlaying());
    s.shoot("puzzle_sale_finishing");
    // Played once, it takes itself away and leaves the whole picture.
    s.tick(240);
    EXPECT_EQ(view->animationContainer()->numChildren(), 0);
    EXPECT_EQ(view->controlsContainer()->numChildren(), 1);
    s.shoot("puzzle_sale_finished");
}

} // namespace
} // namespace wsp::test
