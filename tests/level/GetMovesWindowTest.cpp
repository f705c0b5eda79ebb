/*
 * Drives the window that offers more moves when a level runs out, by tapping its buttons in a
 * ShopWindow fixture and advancing time. The tests follow one path: the offers are chosen from
 * price lists by the purchase counter, then a purchase sends its moves flying to the goals panel,
 * or giving up first shows what would be lost. The fixture records calls with their times, so most
 * timings are measured from a moment noted before the tap. Prices, level and event have to be set
 * before the window is opened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "data/UserMoneyData.h"
#include "level/ShopWindowFixture.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/TiledLayout.h"

namespace wsp::test {
namespace {

using Level = ShopWindow::Level;

// The window is filled over the frames after the request, so its viewer is looked at after at
// least these two.
void open(ShopWindow& w, int frames = 2) {
    w.manager.show("component_get_moves_2");
    w.tick(frames);
}

// Sends the button's event directly, so neither touch handling nor visibility stands in the way.
// The assertion leaves this helper alone: the calling test goes on after a null button.
void tap(const std::shared_ptr<Button>& button) {
    ASSERT_TRUE(button);
    button->dispatchEventWith(Button::TRIGGERED);
}

TEST(GetMovesOffers, StageFollowsThePurchaseCounterAndTheLastRepeats) {
    struct Case {
        std::int32_t counter;
        const char* price1;
        const char* price2;
    };
    // The counter is the index into each price list and stops at the last entry: with two prices,
    // counters 1, 2 and 7 all give the second one.
    for (const Case& c : {Case{0, "900", "1800"}, Case{1, "1200", "2300"}, Case{2, "1200", "2300"}, Case{7, "1200", "2300"}}) {
        SCOPED_TRACE(c.counter);
        ShopWindow w;
        w.setLevel(Level{0, {{"_target_1_2", 10, 4}}});
        w.user.m_currentGame().m_turns_PurchasingCounter(ModelWriter::modelKey(), c.counter);
        w.segmentation.prices = ShopWindow::prices({900, 1200}, {1800, 2300});
        open(w);
        auto v = w.moves();
        ASSERT_TRUE(v && v->twoButton() && v->oneButton());
        EXPECT_TRUE(v->twoButton()->visible());
        EXPECT_FALSE(v->oneButton()->visible());
        EXPECT_EQ(v->priceTF(1)->text(), c.price1);
        EXPECT_EQ(v->priceTF(2)->text(), c.price2);
    }
}

TEST(GetMovesOffers, SingleOfferEmptyListAndBonusChipRows) {
    ShopWindow w;
    w.setLevel(Level{0, {{"_target_1_2", 10, 4}}});
    // A single offer with chips: two bombs and a colour bomb, overlapping by 38.2 %.
    w.segmentation.prices = ShopWindow::prices({700}, {}, {}, {{"specChip", "2", 2}, {"specChip", "31", 1}});
    open(w);
    auto v = w.moves();
    EXPECT_FALSE(v->twoButton()->visible());
    EXPECT_TRUE(v->oneButton()->visible());
    EXPECT_EQ(v->priceTF(3)->text(), "700");
    const auto& row = v->rewardsContainer(3);
    // Two of one chip and one of the other make three pictures, one for each piece and not one for
    // each kind. The assertion also guards the child lookups below.
    ASSERT_EQ(row->numChildren(), 3);
    const double step = row->getChildAt(1)->x() - row->getChildAt(0)->x();
    // Each chip starts 61.8 % of a width after the one before it, which leaves the overlap of 38.2
    // %.
    EXPECT_NEAR(step, row->getChildAt(0)->width() * 0.618, 0.01);
    EXPECT_TRUE(v->plus(3)->visible());
    // Hidden and opened again so that the window takes up the new prices. The viewer in v is used
    // on, since the same one comes back.
    w.manager.hide("component_get_moves_2");

    // A stage without rewards: no chips, no plus sign, and the row takes no room.
    w.segmentation.prices = ShopWindow::prices({700}, {1400});
    open(w);
    EXPECT_EQ(v->rewardsContainer(1)->numChildren(), 0);
    EXPECT_EQ(v->rewardsContainer(2)->numChildren(), 0);
    EXPECT_FALSE(v->plus(2)->visible());
    EXPECT_FALSE(v->rewardsContainer(2)->visible());
    w.manager.hide("component_get_moves_2");

    // An empty first list leaves only giving up.
    w.segmentation.prices = ShopWindow::prices({}, {1400});
    open(w);
    EXPECT_TRUE(v->oneButton()->visible());
    EXPECT_FALSE(v->playButton(3)->visible());
    EXPECT_TRUE(v->giveUpButton()->visible());
    EXPECT_TRUE(w.logged("only giving up is offered"));
}

TEST(GetMovesOffers, RewardsThatAreNoSpecialChipsAreSkipped) {
    ShopWindow w;
    w.setLevel(Level{0, {}});
    // Of these four, the cash is no chip at all and chip "7" is not a special one. Two of "6" and
    // one of "5" remain, which makes the three pictures in the row.
    w.segmentation.prices = ShopWindow::prices(
        {900}, {1800}, {{"cash", "cash", 100}, {"specChip", "7", 1}, {"specChip", "6", 2}, {"specChip", "5", 1}});
    open(w);
    auto v = w.moves();
    // Only the cross bombs and the owl: factor 0.5 on the second offer.
    const auto& row = v->rewardsContainer(2);
    ASSERT_EQ(row->numChildren(), 3);
    EXPECT_NEAR(row->getChildAt(1)->x() - row->getChildAt(0)->x(), row->getChildAt(0)->width() * 0.5, 0.01);
    EXPECT_TRUE(v->plus(2)->visible());
    EXPECT_TRUE(w.logged("undefined purchase turns reward"));
    EXPECT_TRUE(w.logged("is no special chip"));
    EXPECT_TRUE(v->visible()) << "the player still gets the offers";
    // The level gets only the chips the offer showed.
    tap(v->playButton(2));
    w.run(2.5);
    // Delivery is recorded once for each kind with its amount, unlike the row, which shows each
    // piece.
    EXPECT_EQ(w.calls.deliveredRewards, (std::vector<std::string>{"6x2", "5x1"}));
}

// Flights: start every spacing, arrive 1 s later, each arrival one green step on the counter;
// the purchase finishes one spacing after the last arrival.
TEST(GetMovesPurchase, FlightsArriveInStepsAndThePurchaseFinishes) {
    struct Case {
        bool second;
        std::int32_t amount;
        double firstArrival, lastArrival, finish;
    };
    // The last arrival is 1 + (amount - 1) x spacing. Five moves at 0.2 s give 1.8 and finish at
    // 2.0; ten at 0.1 s give 1.9 and 2.0; six at 0.1 s give 1.5 and 1.6.
    for (const Case& c : {Case{false, 5, 1.0, 1.8, 2.0}, Case{true, 10, 1.0, 1.9, 2.0}, Case{false, 6, 1.0, 1.5, 1.6}}) {
        SCOPED_TRACE(c.amount);
        ShopWindow w;
        // The keys name the two offers, not their quantities: in the third case amount_5 holds 6,
        // which shows that the number of flights follows the setting.
        w.turns.readExternal(Value::object({{"amount_5", c.second ? 5 : c.amount}, {"amount_10", c.second ? c.amount : 10}}));
        w.setLevel(Level{0, {{"_target_1_2", 10, 4}}});
        w.segmentation.prices = ShopWindow::prices({900}, {1800});
        open(w);
        auto v = w.moves();
        // Read just before the tap; every time below is taken relative to it.
        const double t0 = w.calls.at;
        tap(v->playButton(c.second ? 2 : 1));
        ASSERT_EQ(w.purchases.requests.size(), 1u);
        EXPECT_EQ(w.purchases.requests[0]->purchaseType, "moves");
        EXPECT_EQ(w.purchases.requests[0]->productCount, c.amount);
        EXPECT_EQ(w.purchases.requests[0]->price.value, c.second ? 1800 : 900);
        w.run(c.finish + 0.2);
        FakeGoalsPanel* panel = w.goalsPanel();
        ASSERT_EQ(panel->fakeValues.size(), static_cast<std::size_t>(c.amount));
        // The counter has to pass through 1, 2, 3 and so on up to the amount, with no step skipped
        // or doubled.
        for (std::int32_t i = 0; i < c.amount; ++i) EXPECT_EQ(panel->fakeValues[static_cast<std::size_t>(i)], i + 1);
        EXPECT_EQ(panel->lastColor, std::optional<std::uint32_t>(0x72FF09));
        // Two frames of tolerance, because events can fall only on whole scheduler steps.
        const double frame = 2 * kShopFrame;
        EXPECT_NEAR(w.calls.fakeValueAt.front() - t0, c.firstArrival, frame);
        EXPECT_NEAR(w.calls.fakeValueAt.back() - t0, c.lastArrival, frame);
        ASSERT_EQ(w.calls.purchaseAt.size(), 1u);
        EXPECT_NEAR(w.calls.purchaseAt[0] - t0, c.finish, frame);
        EXPECT_NE(std::find(w.calls.log.begin(), w.calls.log.end(), "handleTurnsPurchase " + std::to_string(c.amount) + " stage"),
                  w.calls.log.end());
        EXPECT_NE(std::find(w.calls.log.begin(), w.calls.log.end(), "increase " + std::to_string(c.amount)), w.calls.log.end());
        // The raised counter is what moves the next opening of the window to the next price stage.
        EXPECT_EQ(w.user.m_currentGame().turns_PurchasingCounter(), 1);
        EXPECT_FALSE(w.manager.isOpened("component_get_moves_2"));
        EXPECT_TRUE(w.manager.isOpened("component_game_settings"));
        EXPECT_EQ(w.saves, 1);
        EXPECT_EQ(w.statistics.withAction("purchase_success").size(), 1u);
    }
}

// A turn of the screen moves the offers: the next purchase's moves fly from where the pressed
// offer stands now, not from where the first flight found it.
TEST(GetMovesPurchase, AfterAResizeTheFlightsStartFromTheOfferWhereItStandsNow) {
    ShopWindow w;
    w.setLevel(Level{0, {{"_target_1_2", 10, 4}}});
    // Two stages with equal prices, since the test buys twice and the second purchase reads the
    // second entry.
    w.segmentation.prices = ShopWindow::prices({900, 900}, {1800, 1800});
    open(w);
    tap(w.moves()->playButton(1));
    w.run(2.5);
    const Point before = w.moves()->startPoint();
    w.stage->fitToWindow(480, 720);
    w.tick(5);
    w.manager.hide("component_get_moves_2");
    w.tick(5);
    open(w);
    auto v = w.moves();
    // Wherever the new stage puts the offer: here a little further right.
    const auto button = v->playButton(1);
    // Shifted by hand so that the offer stands somewhere else whatever the new layout did with it.
    button->setX(button->x() + 60);
    tap(button);
    w.run(0.1);
    const Rectangle bounds = button->getBounds(button.get());
    // The flights start at the middle of the button's width, 50 below its top in its own
    // coordinates, converted to the stage.
    const Point now = button->localToGlobal({bounds.width / 2, 50});
    // Guards the test itself: if the place were the same as before, a stale start point would pass
    // too.
    ASSERT_NE(now.x, before.x);
    EXPECT_NEAR(v->startPoint().x, now.x, 1e-6);
    EXPECT_NEAR(v->startPoint().y, now.y, 1e-6);
    ASSERT_TRUE(v->bezier1());
    w.run(2.5);
}

TEST(GetMovesPurchase, AFailedPurchaseKeepsTheStage) {
    ShopWindow w;
    w.purchases.answer = FakePurchases::Answer::Fail;
    w.setLevel(Level{0, {}});
    w.segmentation.prices = ShopWindow::prices({900, 1200}, {1800, 2300});
    open(w);
    auto v = w.moves();
    tap(v->playButton(1));
    EXPECT_TRUE(v->visible());
    // The offer has to be open to another tap after the failure.
    EXPECT_TRUE(v->playButton(1)->touchable());
    w.run(2.5);
    EXPECT_TRUE(w.manager.isOpened("component_get_moves_2"));
    EXPECT_EQ(w.user.m_currentGame().turns_PurchasingCounter(), 0);
    w.manager.hide("component_get_moves_2");
    open(w);
    // Still the first stage's price; a counter raised by the failed purchase would show 1200 here.
    EXPECT_EQ(v->priceTF(1)->text(), "900");
}

TEST(GetMovesPurchase, MoneyComesBackWhenTheLevelIsGoneAtTheFinish) {
    ShopWindow w;
    // Leaves the level without a scene, so there is nobody to take the moves when the flights end.
    w.withScene = false;
    w.setLevel(Level{0, {}});
    w.segmentation.prices = ShopWindow::prices({900}, {1800});
    const double cash = w.user.getCash().getValue();
    // The purchase takes the money; the placeholder queue's job is faked by hand here.
    w.purchases.answer = FakePurchases::Answer::Later;
    open(w);
    // The purchase stays open after the tap. The money is taken and the success reported by hand,
    // in that order, so the balance can match its start again only if 900 is paid back.
    tap(w.moves()->playButton(1));
    w.user.getCash().increase(ModelWriter::modelKey(), -900, false);
    w.purchases.requests.at(0)->successCallback();
    // Longer than the 2.0 s that a purchase of five or ten moves needs to finish.
    w.run(2.3);
    EXPECT_EQ(w.user.getCash().getValue(), cash);
    EXPECT_TRUE(w.calls.purchaseAt.empty()) << "no moves were given";
    EXPECT_EQ(w.user.m_currentGame().turns_PurchasingCounter(), 0);
    EXPECT_FALSE(w.manager.isOpened("component_get_moves_2"));
    EXPECT_TRUE(w.logged("is given back"));
}

// The loss counts the tiles plus one for the life, unless lives are unlimited. The column count is
// compared just for the tiled layout, so the one-row cases leave it at 0.
struct LossCase {
    const char* name;
    Level level;
    std::int32_t loss;
    bool oneRow;
    double width;
    int columns;
};

TEST(GetMovesGiveUp, WhatGivingUpCostsAndHowItIsLaidOut) {
    // In the first case the repeated booster "1" shares a tile, so there are two boosters and one
    // start booster, and with the life the loss is 4. The last case has five tiles and no life to
    // lose, so its loss stays 5.
    const LossCase cases[] = {
        {"two boosters, one twice, one start booster", Level{0, {}, false, {"1", "3", "1"}, {"1"}}, 4, true, 69, 0},
        {"four items", Level{0, {}, false, {"1", "2", "3"}, {"2"}}, 5, false, 57, 2},
        {"seven items", Level{0, {}, false, {"1", "2", "3", "4", "5"}, {"1", "2"}}, 8, false, 57, 4},
        {"five with unlimited lives", Level{0, {}, true, {"1", "2", "3", "4"}, {"3"}}, 5, true, 75, 0},
    };
    for (const LossCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShopWindow w;
        w.setLevel(c.level);
        w.segmentation.prices = ShopWindow::prices({900}, {1800});
        open(w);
        auto v = w.moves();
        // With something at stake the first tap does not give up yet: it turns the window to the
        // cloud that lists the loss.
        tap(v->giveUpButton());
        w.tick(3);
        EXPECT_EQ(v->displayingStage(), 1);
        EXPECT_EQ(v->loosedItemsCount(), c.loss);
        const auto& items = v->loosedItems();
        EXPECT_EQ(v->loosedItemsContainerHor()->visible(), c.oneRow);
        EXPECT_EQ(v->loosedItemsContainerTile()->visible(), !c.oneRow);
        for (const auto& item : items) EXPECT_NEAR(item->width(), c.width, 0.5);
        if (!c.oneRow) {
            auto* tiled = dynamic_cast<TiledLayout*>(v->loosedItemsContainerTile()->layout().get());
            ASSERT_NE(tiled, nullptr);
            EXPECT_EQ(tiled->requestedColumns, c.columns);
        }
        // With unlimited lives the picture of the lost life is taken out of the display tree, not
        // just hidden, so the parent is what tells.
        EXPECT_EQ(v->minusLifeInCloud()->parent() != nullptr, !c.level.unlim);
        EXPECT_EQ(v->unlimIcon()->visible(), c.level.unlim);
        EXPECT_EQ(w.statistics.withAction("show").size(), 2u) << "again when the cloud shows";
        EXPECT_EQ(w.statistics.withAction("show").back()["int3"].asNumber(), 1);
    }
}

TEST(GetMovesGiveUp, BoosterTilesShowTheirPictureAndCount) {
    ShopWindow w;
    w.setLevel(Level{0, {}, false, {"1", "3", "1"}, {"1"}});
    w.segmentation.prices = ShopWindow::prices({900}, {1800});
    open(w);
    auto v = w.moves();
    tap(v->giveUpButton());
    w.tick(3);
    const auto& items = v->loosedItems();
    ASSERT_EQ(items.size(), 3u);
    // A booster and a start booster with the same ident "1" keep separate tiles. Their pictures
    // differ just by an underscore: _booster_1 here, _booster1 for the start booster.
    EXPECT_EQ(items[0]->visiblePicture(), "_booster_1");
    EXPECT_TRUE(items[0]->boosterCountTf()->visible());
    // The count appears from two pieces on; the single ones below hide it.
    EXPECT_EQ(items[0]->boosterCountTf()->text(), "2");
    EXPECT_EQ(items[1]->visiblePicture(), "_booster_3");
    EXPECT_FALSE(items[1]->boosterCountTf()->visible());
    EXPECT_EQ(items[2]->visiblePicture(), "_booster1");
    EXPECT_FALSE(items[2]->boosterCountTf()->visible());
    EXPECT_EQ(w.calls.log.back(), "idle idle_2 via 1_to_2");
}

TEST(GetMovesGiveUp, NothingAtStakeGivesUpAtTheFirstTap) {
    ShopWindow w;
    // Unlimited lives and no boosters: the loss is empty, so there is no cloud to show.
    w.setLevel(Level{0, {}, true});
    w.segmentation.prices = ShopWindow::prices({900}, {1800});
    open(w);
    auto v = w.moves();
    const double t0 = w.calls.at;
    tap(v->giveUpButton());
    // The times bracket the closing: still open after 0.05 s, closed by 0.15 s, and the level is
    // told at 0.2 s.
    w.run(0.05);
    EXPECT_TRUE(w.manager.isOpened("component_get_moves_2"));
    w.run(0.1);
    EXPECT_FALSE(w.manager.isOpened("component_get_moves_2"));
    EXPECT_EQ(v->displayingStage(), 0) << "no cloud";
    w.run(0.2);
    // Giving up reaches the level through the same call as a purchase, so it is recorded here too.
    ASSERT_EQ(w.calls.purchaseAt.size(), 1u);
    EXPECT_NEAR(w.calls.purchaseAt[0] - t0, 0.2, 2 * kShopFrame);
    const auto records = w.statistics.withAction("giveup");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["int1"].asNumber(), 0);
    EXPECT_EQ(records[0]["int2"].asNumber(), 0);
    EXPECT_EQ(records[0]["int3"].asNumber(), 0);
    EXPECT_EQ(records[0]["int4"].asNumber(), 0);
    EXPECT_EQ(records[0]["str3"].asString(), "007");
    EXPECT_EQ(records[0]["str5"].asString(), "007_a");
}

TEST(GetMovesGiveUp, TwoQuickTapsGiveUpOnce) {
    ShopWindow w;
    // One booster is at stake, so the first tap opens the cloud and the second is the one that
    // gives up.
    w.setLevel(Level{0, {}, false, {"2"}});
    w.segmentation.prices = ShopWindow::prices({900}, {1800});
    open(w);
    auto v = w.moves();
    tap(v->giveUpButton());
    w.run(1.7);
    tap(v->giveUpButton());
    w.tick(3);
    // Three frames after the tap that gave up the window is on its way out, and this further tap
    // must not be counted again.
    tap(v->giveUpButton());
    w.run(1.0);
    EXPECT_EQ(w.calls.purchaseAt.size(), 1u);
    EXPECT_EQ(w.statistics.withAction("giveup").size(), 1u);
    EXPECT_EQ(w.statistics.withAction("giveup")[0]["int3"].asNumber(), 1);
}

TEST(GetMovesGiveUp, EventMapStages) {
    struct Case {
        const char* name;
        std::int32_t stage;
        bool checkPoint;
        std::int32_t lossAfterShow;
        const char* text;
    };
    // At a checkpoint an event costs nothing, so the first tap gives up. At another stage the
    // event stage itself is the one thing lost, so the cloud comes first.
    for (const Case& c : {Case{"checkpoint", 3, true, 0, "If you give up, you lose:"},
                          Case{"stage that is no checkpoint", 2, false, 1, "event_spring_level_lose_text"}}) {
        SCOPED_TRACE(c.name);
        ShopWindow w;
        w.event = GetMovesComponentViewerMap::EnteredMapEvent{"spring", c.stage, c.checkPoint};
        w.setLevel(Level{0, {}});
        w.segmentation.prices = ShopWindow::prices({900}, {1800});
        open(w);
        auto v = w.moves();
        // The loss is known as soon as the window is shown, before any tap.
        EXPECT_EQ(v->loosedItemsCount(), c.lossAfterShow);
        EXPECT_EQ(v->looseTf()->text(), c.text);
        EXPECT_FALSE(v->lifeIconOnButton()->visible());
        tap(v->giveUpButton());
        w.tick(3);
        if (c.checkPoint) {
            EXPECT_EQ(v->displayingStage(), 0);
            EXPECT_TRUE(v->loosedItems().empty());
            w.run(0.3);
            EXPECT_EQ(w.calls.purchaseAt.size(), 1u) << "nothing at stake: given up at once";
        } else {
            EXPECT_EQ(v->displayingStage(), 1);
            ASSERT_EQ(v->loosedItems().size(), 1u);
            EXPECT_EQ(v->loosedItems()[0]->visiblePicture(), "") << "the stage tile shows its own picture";
        }
    }
}

TEST(GetMovesGoals, TileTextsAndMarks) {
    struct Case {
        std::int32_t need, dialled;
        const char* text;
        bool met;
    };
    // A need of -1 means that there is no total: the counter shows the bare number and the goal is
    // met at 0. With a total of 20 the goal is met at 20/20. An unmet goal has its number in red.
    for (const Case& c : {Case{-1, 3, "<font color = #FF0000>3</font>", false}, Case{-1, 0, "0", true},
                          Case{20, 12, "<font color = #FF0000>12</font>/20", false}, Case{20, 20, "20/20", true}}) {
        SCOPED_TRACE(c.text);
        ShopWindow w;
        w.setLevel(Level{0, {{"_target_7", c.need, c.dialled}}});
        w.segmentation.prices = ShopWindow::prices({900}, {1800});
        open(w);
        const auto tiles = w.moves()->goalTiles();
        ASSERT_EQ(tiles.size(), 1u);
        EXPECT_EQ(tiles[0]->counter()->text(), c.text);
        EXPECT_EQ(tiles[0]->tick()->visible(), c.met);
        EXPECT_EQ(tiles[0]->notCompletedIcon()->visible(), !c.met);
        EXPECT_FALSE(tiles[0]->background()->visible());
    }
}

TEST(GetMovesClouds, TheMiddleCloudStandsBetweenTheOthersOrOnTheFirst) {
    const Point p = GetMovesComponentViewer::middleCloudPosition({300, 100}, 60, {100, 300}, 20);
    const double d = std::hypot(200, 200);
    // The middle cloud is centred in the gap between the two edges. With radii 30 and 10 and a
    // distance of about 282.8, the gap is 242.8 and r is 30 + 121.4 = 151.4, so the point is about
    // (192.9, 207.1).
    const double r = 30 + (d - 30 - 10) / 2;
    EXPECT_NEAR(p.x, 300 - r / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(p.y, 100 + r / std::sqrt(2.0), 1e-9);
    // With both centres in one place there is no direction to divide by the distance, so the first
    // cloud's position is the answer.
    const Point same = GetMovesComponentViewer::middleCloudPosition({120, 80}, 60, {120, 80}, 20);
    EXPECT_EQ(same.x, 120);
    EXPECT_EQ(same.y, 80);
}

// Visits the root and everything below it, parents before children. Empty child slots are skipped,
// and hidden images are visited too, since visibility is not looked at.
void eachImage(DisplayObject& root, const std::function<void(Image&)>& visit) {
    if (auto* image = dynamic_cast<Image*>(&root)) visit(*image);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&root)) {
        for (const DisplayObjectPtr& child : container->children()) {
            if (child) eachImage(*child, visit);
        }
    }
}

// Moves and boosters are paid in cash, which the HUD counts with the gem: the shop windows show
// their prices with that picture, never with the gold coin.
TEST(ShopWindowPrices, PricesShowTheCashCountersGem) {
    struct Case {
        const char* window;
        const char* argument;
    };
    for (const Case& c : {Case{"component_get_moves_2", ""}, Case{"component_get_booster", "3"}}) {
        SCOPED_TRACE(c.window);
        ShopWindow w;
        w.setLevel(Level{0, {{"_target_1_2", 12, 7}}});
        w.segmentation.prices = ShopWindow::prices({900}, {1800});
        auto booster = std::make_shared<BoosterPackPrototype>();
        // The pack is priced in cash as well, so the booster window has a price to show with the
        // same picture.
        booster->readExternal(Value::parseJson(R"({"size": 3, "discount": 0, "price": {"type": "money", "subtype": "cash", "value": 900}})"));
        w.segmentation.packs = {booster};
        // An empty argument stands for none: the moves window is shown with a default Value, the
        // booster window with "3".
        w.manager.show(c.window, *c.argument ? Value(c.argument) : Value());
        w.tick(30);
        const auto viewer = w.manager.takeComponent(c.window);
        ASSERT_TRUE(viewer);
        const TexturePtr coin = w.loader.getTexture("icon_coin");
        const TexturePtr gem = w.loader.getTexture("diamond");
        // Both textures must exist: an image without a texture would otherwise equal a missing one
        // and be counted.
        ASSERT_TRUE(coin && gem);
        int gems = 0, coins = 0;
        eachImage(*viewer, [&](Image& image) {
            gems += image.texture() == gem ? 1 : 0;
            coins += image.texture() == coin ? 1 : 0;
        });
        EXPECT_EQ(coins, 0);
        EXPECT_GT(gems, 0);
    }
}

TEST(GetMovesScreenshots, OffersAndTheLossCloud) {
    {
        // Each picture gets its own fixture and scope, so no purchase counter or open window
        // carries over. Nothing is compared here beyond what shoot() itself does.
        ShopWindow w;
        // The three goals show the three kinds of tile: partly done, without a total, and met.
        w.setLevel(Level{0, {{"_target_1_2", 12, 7}, {"_target_7", -1, 3}, {"_target_11", 20, 20}}});
        w.segmentation.prices = ShopWindow::prices({900}, {1800}, {{"specChip", "2", 1}, {"specChip", "6", 1}}, {{"specChip", "5", 1}});
        open(w, 30);
        w.shoot("level_get_moves_two_offers");
    }
    {
        ShopWindow w;
        w.setLevel(Level{0, {{"_target_1_4", 30, 11}}});
        w.segmentation.prices = ShopWindow::prices({900}, {}, {}, {{"specChip", "31", 1}, {"specChip", "2", 2}});
        open(w, 30);
        w.shoot("level_get_moves_one_offer");
    }
    {
        ShopWindow w;
        w.setLevel(Level{0, {{"_target_1_2", 12, 7}}, false, {"1", "3", "1"}, {"1"}});
        w.segmentation.prices = ShopWindow::prices({900}, {1800});
        open(w, 30);
        tap(w.moves()->giveUpButton());
        // Leaves the cloud time to settle before the picture is taken.
        w.run(2.0);
        w.shoot("level_get_moves_loss_cloud");
    }
}

} // namespace
} // namespace wsp::test
