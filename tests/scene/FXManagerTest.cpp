#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/animation/QuavlePlayer.h"
#include "platform/display/Image.h"
#include "scene/BoardFixture.h"
#include "scene/FXManager.h"
#include "scene/VirtualQuavlePlayer.h"

namespace wsp {
namespace {

constexpr double kPi = 3.141592653589793;

// Effects over a 5 x 5 board: the container holds the board, the background layer is the board's.
class FXManagerTest : public ::testing::Test, public test::BoardFixture {
protected:
    void SetUp() override {
        loader.core().addTexture("diamond", Texture::withSize(16, 16));
        pools.init(boardLibrary.get(), runesLibrary.get(), &loader, Value::object({}), [] {}, 25, nullptr);
        make(5, 5, std::vector<std::uint32_t>(25, 1), std::vector<std::uint32_t>(25, 1));
        container = this->board;
        fx = std::make_unique<FXManager>(pools, config, layers, stage.get(), nullptr);
        fx->init(container);
        base = container->numChildren();
    }
    // The effects drawn in the container, above the board.
    int drawn() const { return container->numChildren() - base; }
    VirtualQuavlePlayer* effect(int n) const {
        return dynamic_cast<VirtualQuavlePlayer*>(container->getChildAt(base + n));
    }
    bool plays(VirtualQuavlePlayer* view, const std::string& movie) {
        return view != nullptr && view->animation() == pools.animationFromPOOL(movie);
    }

    std::shared_ptr<Sprite> container;
    std::unique_ptr<FXManager> fx;
    int base = 0;
};

TEST_F(FXManagerTest, ARecordDelayAndAnArgumentDelayAddUp) {
    const std::vector<CommandArgument> args{"efbomb", nullptr, 12, 0.3};
    auto function = fx->getFunction(0);
    scheduler.delayCall(0.5, [function, args] { function(args); });
    run(0.75);
    EXPECT_EQ(drawn(), 0);
    run(0.1);
    ASSERT_EQ(drawn(), 1);
    EXPECT_TRUE(plays(effect(0), "efbomb"));
    EXPECT_EQ(effect(0)->x(), 2 * 70 + 35);
    EXPECT_EQ(effect(0)->y(), 2 * 70 + 35);
    // Zero or less draws at once.
    fx->showEffect("efbomb", "", 0, -1);
    EXPECT_EQ(drawn(), 2);
}

TEST_F(FXManagerTest, UnknownIdsRaiseAndBadIndexesDrawNothing) {
    for (std::uint32_t id = 0; id <= 18; ++id) EXPECT_NO_THROW(fx->getFunction(id)) << id;
    try {
        fx->getFunction(19);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "FXManager::getFunction() functionId 19 not founded!");
    }
    fx->showEffect("efbomb", "", 25, 0);
    fx->showEffect("efbomb", "", -1, 0);
    fx->getFunction(2)(std::vector<CommandArgument>{"efflypart", nullptr, 0, 99, 1, 0});
    fx->showLinearBombEffect(3, 2, 0);
    fx->showParticleEffect("nothing", 3, 0, 0);
    EXPECT_EQ(drawn(), 0);
}

TEST_F(FXManagerTest, TheLinearBombAndItsParticleEffect) {
    fx->showLinearBombEffect(7, 0, 0);
    ASSERT_EQ(drawn(), 3);
    EXPECT_TRUE(plays(effect(0), "efver"));
    EXPECT_TRUE(plays(effect(1), "effly1"));
    EXPECT_NEAR(effect(1)->DisplayObject::rotation(), -kPi / 2, 1e-9);
    EXPECT_NEAR(effect(2)->DisplayObject::rotation(), kPi / 2, 1e-9);
    fx->showParticleEffect("linearBombEffect", 7, 0, 0);
    ASSERT_EQ(drawn(), 5);
    EXPECT_TRUE(plays(effect(3), "effly1"));
    EXPECT_TRUE(plays(effect(4), "effly1"));
    fx->showParticleEffect("linearBombEffect", 7, 1, 0);
    EXPECT_NEAR(effect(5)->DisplayObject::rotation(), 0, 1e-9);
    EXPECT_NEAR(std::abs(effect(6)->DisplayObject::rotation()), kPi, 1e-9);
}

TEST_F(FXManagerTest, BorderPiecesOfAFigure) {
    EXPECT_EQ(FXManager::borderPiece({4, -1}, 0, 4, 5), "15");
    // A plus around cell 12: the centre gets none, the arms 13 (top), 7 (bottom), 11 (left), 14 (right).
    const std::vector<std::int32_t> plus = {99, 12, 7, 17, 11, 13, -1, 3};
    EXPECT_EQ(FXManager::borderPiece(plus, 1, 12, 5), "");
    EXPECT_EQ(FXManager::borderPiece(plus, 1, 7, 5), "13");
    EXPECT_EQ(FXManager::borderPiece(plus, 1, 17, 5), "7");
    EXPECT_EQ(FXManager::borderPiece(plus, 1, 11, 5), "11");
    EXPECT_EQ(FXManager::borderPiece(plus, 1, 13, 5), "14");
    fx->showFigureHint(plus, 1);
    const auto& background = layers.backgroundFXLayer;
    ASSERT_EQ(background->numChildren(), 4);
    EXPECT_TRUE(plays(dynamic_cast<VirtualQuavlePlayer*>(background->getChildAt(0)), "hint_border_13"));
    fx->clearBGEffect();
    EXPECT_EQ(background->numChildren(), 0);
    EXPECT_EQ(fx->idleViews(), FXManager::POOL_SIZE);
}

TEST_F(FXManagerTest, GoalHintsFollowTheirPositionInTheList) {
    const auto& background = layers.backgroundFXLayer;
    fx->showGoalsHint({12, 13, -4, 14});
    EXPECT_EQ(background->numChildren(), 1);
    scheduler.advanceTime(0.012);
    EXPECT_EQ(background->numChildren(), 2);
    scheduler.advanceTime(0.012);
    EXPECT_EQ(background->numChildren(), 2);
    scheduler.advanceTime(0.008);
    EXPECT_EQ(background->numChildren(), 3);
    EXPECT_EQ(background->getChildAt(2)->x(), 4 * 70 + 35);
}

TEST_F(FXManagerTest, CollectsFlyForTheCollectTimeAndAStillImageWhenNoMovieHasTheName) {
    fx->getFunction(5)(std::vector<CommandArgument>{6, "label_png", 300, 20, 0.2, 0});
    ASSERT_EQ(drawn(), 1);
    auto* image = dynamic_cast<Image*>(container->getChildAt(base));
    ASSERT_NE(image, nullptr);
    run(0.5);
    EXPECT_EQ(drawn(), 1);
    EXPECT_LT(image->x(), 300);
    run(0.55);
    EXPECT_EQ(drawn(), 0);
    // A movie of the library plays looped.
    fx->showCollectEffect(6, "glass", 300, 20, 0.2, 0, "Idle_1");
    ASSERT_EQ(drawn(), 1);
    EXPECT_EQ(effect(0)->playingAnimation(), "Idle_1");
    EXPECT_TRUE(effect(0)->loops());
}

// A goal chip's mark flies on every collect of a goal level: a landed one flies again instead of
// a new image each time, while marks still in the air are never handed out twice.
TEST_F(FXManagerTest, ALandedStillImageFliesAgainAndMarksInTheAirAreDistinct) {
    auto shown = [&](int n) { return dynamic_cast<Image*>(container->getChildAt(base + n)); };
    fx->showCollectEffect(6, "label_png", 300, 20, 0.2, 0, "", fx->linearAnimator());
    fx->showCollectEffect(7, "label_png", 300, 20, 0.2, 0, "", fx->linearAnimator());
    ASSERT_EQ(drawn(), 2);
    Image* const first = shown(0);
    Image* const second = shown(1);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_NE(first, second);
    first->setAlpha(0.25);
    run(2);
    ASSERT_EQ(drawn(), 0);
    for (int i = 0; i < 3; ++i) fx->showCollectEffect(8, "label_png", 300, 20, 0.2, 0, "", fx->linearAnimator());
    ASSERT_EQ(drawn(), 3);
    EXPECT_EQ(shown(0), first);
    EXPECT_EQ(shown(1), second);
    EXPECT_NE(shown(2), first);
    EXPECT_NE(shown(2), second);
    EXPECT_EQ(shown(0)->alpha(), 1);
    EXPECT_EQ(shown(0)->x(), 3 * 70 + 35) << "starts on its own cell again";
    // A name that is neither a movie nor a still image of the library stays an error.
    EXPECT_THROW(fx->showCollectEffect(8, "no_such_symbol", 300, 20, 0.2, 0), std::exception);
    // Closed with three marks in the air: their flights end with the manager (the leak check
    // of the sanitized build sees any that would live on).
    fx.reset();
    EXPECT_EQ(drawn(), 3);
}

TEST_F(FXManagerTest, TheOptionalAnimatorFliesLongerByTheDistance) {
    double given = 0;
    fx->showCollectEffect(0, "glass", 35 + 900, 35 + 1700, 0.5, 0, "", [&](auto object, int x, int y, double time) {
        given = time;
        EXPECT_EQ(x, 935);
        EXPECT_EQ(y, 1735);
        object->removeFromParent(true);
    });
    EXPECT_NEAR(given, 2.5, 1e-9);
    EXPECT_EQ(drawn(), 0);
    // The wobbling flight itself arrives and removes the view.
    fx->showCollectEffect(0, "glass", 300, 300, 0.5, 0, "", fx->linearAnimator());
    EXPECT_EQ(drawn(), 1);
    run(1.0);
    EXPECT_EQ(drawn(), 0);
    EXPECT_EQ(fx->idleViews(), FXManager::POOL_SIZE);
}

TEST_F(FXManagerTest, InMagicTimeCashFliesAboveTheHudWhileBurstsStayInTheScene) {
    auto magicLayer = std::make_shared<Sprite>();
    magicLayer->setPosition(100, 20);
    stage->addChild(magicLayer);
    layers.effectsLayer = magicLayer;
    config.cashPoint = {300, 50};
    fx->showCashFlight(0, 0.6);
    fx->showEffect("efbomb", "", 0, 0);
    ASSERT_EQ(magicLayer->numChildren(), 1);
    EXPECT_EQ(drawn(), 1);
    auto* diamond = magicLayer->getChildAt(0);
    EXPECT_EQ(diamond->scaleX(), 0.5);
    EXPECT_EQ(diamond->pivotX(), 8);
    run(0.3);
    EXPECT_NEAR(diamond->x(), (35 + 200) / 2.0, 3);
    run(0.35);
    EXPECT_EQ(magicLayer->numChildren(), 0);
    // The landed diamond is back in its pool, behind the ones made when the effects started.
    const auto& diamonds = pools.imagesPool().at("diamond");
    ASSERT_EQ(diamonds.size(), FXManager::CASH_FLIGHTS);
    EXPECT_EQ(diamonds.back().get(), diamond);
}

// With the board fitted smaller, the magic-time layer is scaled like it: the stage points of the
// moves counter and the cash counter are turned into the layer's own space.
TEST_F(FXManagerTest, OnAScaledLayerFlightsStillStartAndEndAtTheirStagePoints) {
    auto magicLayer = std::make_shared<Sprite>();
    magicLayer->setPosition(100, 20);
    magicLayer->setScale(0.5);
    stage->addChild(magicLayer);
    layers.effectsLayer = magicLayer;
    config.cashPoint = {300, 50};
    fx->showCashFlight(0, 0.6);
    ASSERT_EQ(magicLayer->numChildren(), 1);
    auto* diamond = magicLayer->getChildAt(0);
    // Halfway from the cell's centre to (300, 50) turned into the layer: (400, 60).
    run(0.3);
    EXPECT_NEAR(diamond->x(), (35 + 400) / 2.0, 3);
    EXPECT_NEAR(diamond->y(), (35 + 60) / 2.0, 3);
    run(0.35);

    config.magicFromPoint = {60, 120};
    fx->showMagicEffect(12, 1.0);
    ASSERT_GE(magicLayer->numChildren(), 1);
    auto* piece = magicLayer->getChildAt(0);
    EXPECT_NEAR(piece->x(), -80, 1e-6);
    EXPECT_NEAR(piece->y(), 200, 1e-6);
}

TEST_F(FXManagerTest, TheRuneCollectPassesTheScreenCentreAndEndsAtOnePointSeven) {
    auto magicLayer = std::make_shared<Sprite>();
    stage->addChild(magicLayer);
    layers.effectsLayer = magicLayer;
    fx->showRuneCollectEffect(0, "2x2", 600, 10, 0);
    ASSERT_EQ(magicLayer->numChildren(), 1);
    auto* rune = magicLayer->getChildAt(0);
    run(1.7 - 0.618);
    EXPECT_NEAR(rune->x(), 320, 1);
    EXPECT_NEAR(rune->y(), 320, 1);
    EXPECT_NEAR(rune->scaleX(), 2.5, 1e-6);
    run(0.55);
    EXPECT_EQ(magicLayer->numChildren(), 1);
    run(0.1);
    EXPECT_EQ(magicLayer->numChildren(), 0);
}

TEST_F(FXManagerTest, EveryViewGoesBackToThePool) {
    EXPECT_EQ(fx->idleViews(), FXManager::POOL_SIZE);
    for (int i = 0; i < 130; ++i) fx->showEffect("efbomb", "", i % 25, 0);
    EXPECT_EQ(fx->idleViews(), 0u);
    run(1);
    EXPECT_EQ(drawn(), 0);
    EXPECT_EQ(fx->idleViews(), 130u);
    fx->init(container);
    EXPECT_EQ(fx->idleViews(), 130u);
}

} // namespace
} // namespace wsp
