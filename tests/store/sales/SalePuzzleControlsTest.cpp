// The puzzle sale's product controls and the sales' reward tile, built by the layout builder from
// plain layouts as the class a product names: offer and taken looks, taps, the free piece's
// wobble, the piece's fade and the reward tile's icon and amount.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/components/BaseControl.h"
#include "core/components/MapHudFixture.h"
#include "core/components/UiBuilder.h"
#include "core/registry/ClassRegistry.h"
#include "data/RewardPrototype.h"
#include "data/sales/SaleProductPrototype.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "store/sales/windows/SaleControlClasses.h"
#include "store/sales/windows/SaleProductEvent.h"
#include "store/sales/windows/SalePuzzleFreeControl.h"
#include "store/sales/windows/SalePuzzleRealControl.h"
#include "store/sales/windows/SalePuzzleVirtualControl.h"
#include "store/sales/windows/SaleRewardControl.h"

namespace wsp::test {
namespace {

// Deriving from the access level gives reach to controllerKey(), which make() has to present to
// get the UI builder.
struct Keys : ControllerAccessLevel {
    static ControllerAccessLevel::Key key() { return controllerKey(); }
};

// Every part any of the three controls binds; each binds what it knows.
const char* const kProductLayout = R"({"layout":{"type":"sprite","name":"root","children":[
  {"type":"quad","name":"_background","params":{"width":200,"height":260}},
  {"type":"sprite","name":"_imageBackgroundContainer"},
  {"type":"sprite","name":"_productContainer","children":[
    {"type":"text","name":"_tfSale","params":{"font":"fixed","width":80,"height":20}},
    {"type":"text","name":"_tfCount","params":{"font":"fixed","y":30,"width":80,"height":20}},
    {"type":"text","name":"_priceTF","params":{"font":"fixed","y":60,"width":80,"height":20}},
    {"type":"sprite","name":"_imageContainer","params":{"x":100,"y":120}},
    {"type":"layoutGroup","name":"_rewardsContainer","params":{"y":150,"width":200,"height":50},"layout":{"type":"horizontal"}},
    {"type":"button","name":"_buyButton","params":{"x":40,"y":200},"children":[{"type":"quad","name":"face","params":{"width":120,"height":40}}]}]},
  {"type":"sprite","name":"_animationContainer"}]}})";

// The text "as laid out" is a marker: a tile that leaves its amount alone still shows it after
// init(). The icons are found by their names, so these have to match what the reward's type and
// subtype produce.
const char* const kRewardLayout = R"({"layout":{"type":"sprite","name":"root","children":[
  {"type":"quad","name":"_background","params":{"width":50,"height":50}},
  {"type":"sprite","name":"_layout","children":[
    {"type":"quad","name":"_booster_1","params":{"width":30,"height":30}},
    {"type":"quad","name":"_unlim","params":{"width":30,"height":30}},
    {"type":"quad","name":"_sale_autumn_start_booster_2","params":{"width":30,"height":30}}]},
  {"type":"text","name":"_tfCount","params":{"font":"fixed","text":"as laid out","y":30,"width":50,"height":20}}]}})";

const char* const kStrings = R"({"timer_hours_short": {"en_US": "h"}, "timer_minutes_short": {"en_US": "min"},
  "timer_days_short": {"en_US": "d"}})";

// Holds one stage with the sale control classes registered and both layouts loaded. Tests build
// controls through make(), fill them with init() and then drive them by taps and ticks of the
// fixture f.
class PuzzleControls : public ::testing::Test {
protected:
    PuzzleControls() {
        // The app gets the registry already filled; make() later asks the builder for a class by
        // name, and without this entry there would be no factory for it.
        SaleControlClasses::registerIn(classes);
        f.app.classes = &classes;
        f.addLayout("control_sale_puzzle_product", kProductLayout);
        f.addLayout("control_sale_reward", kRewardLayout);
        f.initHud(kStrings);
        product->readExternal(Value::parseJson(R"({"ident": "valentin_free", "productType": "free"})"));
    }
    template <class Control>
    std::shared_ptr<Control> make(const std::string& layout = "control_sale_puzzle_product") {
        // Goes through the builder by class name instead of constructing the control, so the
        // registration and the binding of layout parts are tested too. If the builder makes some
        // other class the cast gives null, nothing is put on the stage and the caller gets null.
        auto made = f.manager.getUiBuilder(Keys::key())->create(ControlArgs{layout, &f.app, &f.loader, nullptr}, Control::CLASS_NAME);
        auto control = std::dynamic_pointer_cast<Control>(made);
        if (control) f.stage->addChild(control);
        return control;
    }
    // A fresh picture per call, since a display object has one parent at a time. It has the size
    // of the layout's _background, 200 by 260.
    std::shared_ptr<DisplayObject> piece() { return std::make_shared<Quad>(200, 260, 0xFF0000); }
    // Whether a tap on the control's buy button reports "pressed" with the control as target.
    template <class Control>
    bool reportsTap(Control& control) {
        bool pressed = false;
        // The handler writes to a local through a reference, so it has to be removed before this
        // method returns; that also keeps repeated calls on one control from piling up listeners.
        const ListenerId id = control.addEventListener(SaleProductEvent::PRESSED, [&](const Event& e) {
            pressed = e.target() == &control;
        });
        f.tap(*control.buyButton());
        f.tick();
        control.removeEventListener(SaleProductEvent::PRESSED, id);
        return pressed;
    }

    MapHudFixture f;
    ClassRegistry classes;
    std::shared_ptr<SaleProductPrototype> product = std::make_shared<SaleProductPrototype>();
};

TEST_F(PuzzleControls, EachShowsItsOfferUntilTakenThenOnlyItsPieceAndReportsTapsOnlyUntilThen) {
    for (bool taken : {false, true}) {
        SCOPED_TRACE(taken);
        auto free = make<SalePuzzleFreeControl>();
        auto real = make<SalePuzzleRealControl>();
        auto cash = make<SalePuzzleVirtualControl>();
        ASSERT_TRUE(free && real && cash);
        // The controls are 200 wide, so offsets of 0, 250 and 500 keep them apart and a tap
        // reaches only the one it is meant for.
        real->setX(250);
        cash->setX(500);
        free->init("Free", "300", "", product, {}, taken, piece());
        real->init("-25%", "500", "1.99 EUR", product, {}, taken, piece(), piece());
        cash->init("-25%", "200", product, {}, taken, piece());
        // The two kinds take their price from different places: the real control from its third
        // argument, the virtual one from its second.
        EXPECT_EQ(real->priceText()->text(), "1.99 EUR");
        EXPECT_EQ(cash->priceText()->text(), "200");
        EXPECT_EQ(free->saleProductPrototype(), product);
        EXPECT_EQ(free->productContainer()->visible(), !taken);
        EXPECT_EQ(free->pieceContainer()->visible(), taken);
        EXPECT_EQ(real->productContainer()->visible(), !taken);
        EXPECT_EQ(real->pieceContainer()->visible(), taken);
        EXPECT_EQ(cash->productContainer()->visible(), !taken);
        EXPECT_EQ(cash->pieceContainer()->visible(), taken);
        EXPECT_EQ(reportsTap(*real), !taken);
        EXPECT_EQ(reportsTap(*cash), !taken);
        if (!taken) {
            EXPECT_TRUE(reportsTap(*free));
            // Taken in this showing: the window switches it and it stops reporting.
            free->resetVisibility(true);
            EXPECT_FALSE(reportsTap(*free));
            EXPECT_TRUE(free->pieceContainer()->visible());
        } else {
            EXPECT_FALSE(reportsTap(*free));
        }
        // The next round builds three new controls in the same places, and old ones left on the
        // stage could take their taps.
        for (auto* c : std::vector<DisplayObject*>{free.get(), real.get(), cash.get()}) f.stage->removeChild(c);
    }
}

TEST_F(PuzzleControls, TheRewardTilesGoInOrderAndTheControlsMeasureByTheirBackground) {
    auto real = make<SalePuzzleRealControl>();
    auto tile1 = make<SaleRewardControl>("control_sale_reward");
    auto tile2 = make<SaleRewardControl>("control_sale_reward");
    real->init("-25%", "500", "1.99 EUR", product, {tile1, tile2}, false, std::make_shared<Quad>(400, 400, 0xFF0000), piece());
    // make() first puts both tiles on the stage; init() has to move them into the container in the
    // order of its list. The count is asserted so that the two lookups below stay in range.
    ASSERT_EQ(real->rewardsContainer()->numChildren(), 2);
    EXPECT_EQ(real->rewardsContainer()->getChildAt(0), tile1.get());
    EXPECT_EQ(real->rewardsContainer()->getChildAt(1), tile2.get());
    // A picture larger than the control does not make it larger.
    const Rectangle bounds = real->getBounds(real.get());
    // The picture given to init() is 400 by 400, yet the bounds stay those of the 200 by 260
    // _background.
    EXPECT_DOUBLE_EQ(bounds.width, 200);
    EXPECT_DOUBLE_EQ(bounds.height, 260);
}

TEST_F(PuzzleControls, AnUntakenFreePieceWithAnAnimationWobblesAndStopsUpright) {
    auto plain = make<SalePuzzleFreeControl>();
    // No animation is passed here, so nothing is scheduled and the pivot stays at the corner.
    plain->init("Free", "300", "", product, {}, false, piece());
    EXPECT_FALSE(plain->wobblePending());
    EXPECT_DOUBLE_EQ(plain->pivotX(), 0);

    auto taken = make<SalePuzzleFreeControl>();
    // An animation alone is not enough: a taken piece neither wobbles nor shows it.
    taken->init("Free", "300", "", product, {}, true, piece(), std::make_shared<Quad>(40, 40, 0x00FF00));
    EXPECT_FALSE(taken->wobblePending());
    EXPECT_FALSE(taken->animationContainer()->visible());

    auto wobbling = make<SalePuzzleFreeControl>();
    wobbling->init("Free", "300", "", product, {}, false, piece(), std::make_shared<Quad>(40, 40, 0x00FF00));
    // It turns about its middle, without moving.
    EXPECT_DOUBLE_EQ(wobbling->pivotX(), 100);
    EXPECT_DOUBLE_EQ(wobbling->pivotY(), 130);
    EXPECT_DOUBLE_EQ(wobbling->getBounds(f.stage.get()).x, 0);
    EXPECT_TRUE(wobbling->wobblePending());
    f.tick(66);
    EXPECT_LT(wobbling->rotation(), -0.05);
    // By now the first swing is over and has returned to upright, with the tolerance allowing for
    // rounding in the tween.
    f.tick(60);
    EXPECT_NEAR(wobbling->rotation(), 0, 1e-9);
    // The next swing comes 3 seconds after the first.
    f.tick(120);
    // This look comes 60 + 120 = 180 ticks after the first one, which is the 3 seconds at 60 ticks
    // a second, so it meets the second swing at the same point.
    EXPECT_LT(wobbling->rotation(), -0.05);
    // Stopped in the middle of a swing: the control is set upright at once, and the 60 further
    // ticks show that no leftover tween turns it again.
    wobbling->stopAnimate();
    EXPECT_DOUBLE_EQ(wobbling->rotation(), 0);
    EXPECT_FALSE(wobbling->wobblePending());
    f.tick(60);
    EXPECT_DOUBLE_EQ(wobbling->rotation(), 0);
}

TEST_F(PuzzleControls, APieceFadesInAfterATake) {
    auto real = make<SalePuzzleRealControl>();
    real->init("-25%", "500", "1.99 EUR", product, {}, false, piece(), piece());
    // The piece has to be visible before it can fade, so the look is switched first and
    // tweenAlpha() follows.
    real->resetVisibility(true);
    // The alpha drops to 0 right away, without waiting for a tick. After 15 ticks it is about half
    // way, and after 35 it has to be exactly 1.
    real->tweenAlpha();
    EXPECT_DOUBLE_EQ(real->pieceContainer()->alpha(), 0);
    f.tick(15);
    EXPECT_GT(real->pieceContainer()->alpha(), 0.3);
    EXPECT_LT(real->pieceContainer()->alpha(), 0.7);
    f.tick(20);
    EXPECT_DOUBLE_EQ(real->pieceContainer()->alpha(), 1);
}

TEST_F(PuzzleControls, ARewardTileShowsTheIconOfItsKindAndItsAmount) {
    struct Case {
        const char* reward;
        const char* icon;  // "" for none
        const char* amount;
    };
    // The amount of a booster is the UTF-8 sign \xC3\x97 and the value; the literal is split
    // because a digit right after \x97 would be read as part of the escape. An unlim value is in
    // milliseconds and is cut to one whole unit: 5400000 is an hour and a half and shows "1h",
    // 3540000 shows "59min", 172800000 is 48 hours and shows "2d".
    const Case cases[] = {
        {R"({"type": "booster", "subtype": "1", "value": 3})", "_booster_1", "\xC3\x97" "3"},
        {R"({"type": "start_booster", "subtype": "2", "value": 1})", "_sale_autumn_start_booster_2", "\xC3\x97" "1"},
        {R"({"type": "unlim", "value": 5400000})", "_unlim", "1h"},
        {R"({"type": "unlim", "value": 3540000})", "_unlim", "59min"},
        {R"({"type": "unlim", "value": 172800000})", "_unlim", "2d"},
        {R"({"type": "cash", "value": 500})", "", "as laid out"},
        {R"({"type": "lives", "value": 5})", "", "as laid out"},
    };
    const ILocalization* texts = f.app.localization();
    ASSERT_NE(texts, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        RewardPrototype reward;
        reward.readExternal(Value::parseJson(c.reward));
        auto tile = make<SaleRewardControl>("control_sale_reward");
        ASSERT_TRUE(tile);
        tile->init(reward, *texts);
        // The names of the visible icons are joined, so a second icon left showing fails the
        // comparison just as a missing one does.
        std::string shown;
        for (int i = 0; i < tile->icons()->numChildren(); ++i) {
            if (tile->icons()->getChildAt(i)->visible()) shown += tile->icons()->getChildAt(i)->name();
        }
        EXPECT_EQ(shown, c.icon);
        EXPECT_EQ(tile->countText()->text(), c.amount);
    }
}

// The name check and the registry have to agree for the five classes. The refused names show that
// the match is on the whole name and its case: neither a common part such as "SaleControl" nor a
// small first letter passes.
TEST_F(PuzzleControls, OnlyTheSaleControlClassesAreSaleControls) {
    for (const char* name : {"SaleThematicControl", "SaleRewardControl", "SalePuzzleFreeControl", "SalePuzzleVirtualControl",
                             "SalePuzzleRealControl"}) {
        EXPECT_TRUE(SaleControlClasses::isSaleControl(name)) << name;
        EXPECT_TRUE(classes.has<UiBuilder::ControlFactory>(name)) << name;
    }
    for (const char* name : {"control_game_goals", "", "SaleControl", "salePuzzleFreeControl"}) {
        EXPECT_FALSE(SaleControlClasses::isSaleControl(name)) << name;
    }
}

} // namespace
} // namespace wsp::test
