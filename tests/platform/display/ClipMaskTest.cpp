/*
 * Checks clip masks by drawing a small stage and comparing it with a picture built from filled
 * rectangles, and then by hit testing. A mask lives in the space of the object that carries it, so
 * the container's position and scale act on mask and children alike: local x lands at 10 + 2x on
 * screen and local y at 5 + 2y.
 */
#include <gtest/gtest.h>

#include "platform/display/ClipMask.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/support/HeadlessRender.h"

namespace wsp {
namespace {

// A container with a red and a green quad, moved and scaled, masked in its own space.
class MaskedContainer : public ::testing::Test {
protected:
    MaskedContainer() : render(80, 60) {
        render.stage->setColor(0x000000FF);
        container = std::make_shared<Sprite>();
        container->setPosition(10, 5);
        container->setScale(2);
        auto red = std::make_shared<Quad>(20, 20, 0xFF0000);
        auto green = std::make_shared<Quad>(10, 10, 0x00FF00);
        // Placed against the red quad's right edge, so a mask crossing x = 20 cuts both colours.
        green->setPosition(20, 0);
        container->addChild(red);
        container->addChild(green);
        render.stage->addChild(container);
    }
    test::HeadlessRender render;
    std::shared_ptr<Sprite> container;
};

TEST_F(MaskedContainer, DrawsOnlyInsideTheMaskInTheObjectsSpace) {
    container->setMask(std::make_shared<ClipMask>(Rectangle{5, 5, 20, 10}));
    const PixelImage actual = render.draw("masked_container");
    // Mask (5,5)-(25,15) local is (20,15)-(60,35) on screen; red covers local x < 20.
    PixelImage expected = test::solidImage(80, 60, 0x000000FF);
    // Red keeps local x 5 to 20, 30 pixels wide once doubled. Green keeps x 20 to 25 and, being 10
    // high, only y 5 to 10, hence 10 x 10.
    test::fillRect(expected, 20, 15, 30, 20, 0xFF0000FF);
    test::fillRect(expected, 50, 15, 10, 10, 0x00FF00FF);
    const auto cmp = comparePixels(expected, actual, 2);
    EXPECT_TRUE(cmp.matches()) << cmp.differingPixels << " pixels differ";
}

TEST_F(MaskedContainer, TweenedMaskSizeAndRemovalAndNestedMasks) {
    auto mask = std::make_shared<ClipMask>(Rectangle{0, 0, 30, 20});
    container->setMask(mask);
    // Changes the mask already set on the container, which has to follow without a new setMask
    // call.
    ASSERT_TRUE(mask->setTweenProperty("width", 10));
    double w = 0;
    ASSERT_TRUE(mask->getTweenProperty("width", w));
    EXPECT_EQ(w, 10);
    EXPECT_FALSE(mask->setTweenProperty("alpha", 1));
    PixelImage expected = test::solidImage(80, 60, 0x000000FF);
    // Ten local units give a width of 20 pixels, and green, starting at local x 20, is cut away
    // entirely.
    test::fillRect(expected, 10, 5, 20, 40, 0xFF0000FF);
    EXPECT_TRUE(comparePixels(expected, render.draw(), 2).matches());

    // A child's own mask is intersected with the parent's.
    container->getChildAt(0)->setMask(std::make_shared<ClipMask>(Rectangle{5, 0, 100, 100}));
    expected = test::solidImage(80, 60, 0x000000FF);
    // The masks cover local x 0 to 10 and 5 to 105. They share 5 to 10, which is 20 to 30 on
    // screen.
    test::fillRect(expected, 20, 5, 10, 40, 0xFF0000FF);
    EXPECT_TRUE(comparePixels(expected, render.draw(), 2).matches());

    // An empty mask hides everything; without a mask all is drawn again, siblings unclipped.
    mask->setWidth(0);
    EXPECT_TRUE(comparePixels(test::solidImage(80, 60, 0x000000FF), render.draw(), 0).matches());
    container->setMask(nullptr);
    container->getChildAt(0)->setMask(nullptr);
    expected = test::solidImage(80, 60, 0x000000FF);
    test::fillRect(expected, 10, 5, 40, 40, 0xFF0000FF);
    test::fillRect(expected, 50, 5, 20, 20, 0x00FF00FF);
    EXPECT_TRUE(comparePixels(expected, render.draw(), 2).matches());
}

TEST_F(MaskedContainer, TouchesOutsideTheMaskMissTheObject) {
    container->setMask(std::make_shared<ClipMask>(Rectangle{0, 0, 10, 10}));
    // The point (12, 7) is local (1, 1), inside the mask. The next one, (35, 7), is local (12.5,
    // 1): within the red quad but past the mask's edge at 10, so the touch falls through to the
    // stage.
    EXPECT_EQ(render.stage->hitTest({12, 7}), container->getChildAt(0));
    EXPECT_EQ(render.stage->hitTest({35, 7}), render.stage.get()); // red, but outside the mask
}

} // namespace
} // namespace wsp
