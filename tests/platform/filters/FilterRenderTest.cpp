/*
 * Draws small scenes with filters off screen and reads single pixels back to see where shadows,
 * glows and tints land. The fixture supplies the stage and the helpers; a test adds objects, sets
 * filters, calls draw and compares the probes with colours worked out by hand. Probe positions are
 * chosen so that a wrong offset, order or clip changes the colour that is read. Tests about
 * half-transparent results turn the stage black first, so that the background adds nothing to the
 * sum.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/display/ClipMask.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/filters/ColorFilter.h"
#include "platform/filters/ColorMatrixFilter.h"
#include "platform/filters/DropShadowFilter.h"
#include "platform/filters/GlowFilter.h"
#include "platform/support/HeadlessRender.h"

namespace wsp {
namespace {

constexpr double kPi = std::numbers::pi;

struct Rgb {
    int r, g, b;
};

// Leaves out the fourth byte, alpha; the probes compare what is seen on the stage.
Rgb rgbAt(const PixelImage& image, int x, int y) {
    const std::uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2]};
}

::testing::AssertionResult near(Rgb actual, Rgb expected, int tolerance = 3) {
    // The tolerance holds for each channel by itself and includes its limit, which leaves room for
    // rounding in the blend.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r << "," << actual.g << "," << actual.b << ") expected ("
                                         << expected.r << "," << expected.g << "," << expected.b << ")";
}

constexpr Rgb kGrey{0x80, 0x80, 0x80}, kBlack{0, 0, 0}, kWhite{255, 255, 255};

// A grey 60 x 40 stage; the probes read single pixels, away from edges where rounding decides.
class FilterRender : public ::testing::Test {
protected:
    // The stage colour carries alpha in its last byte, whereas the quads below take plain RGB.
    FilterRender() : render(60, 40) { render.stage->setColor(0x808080FF); }
    std::shared_ptr<Quad> addQuad(double x, double y, double w, double h, std::uint32_t rgb) {
        auto q = std::make_shared<Quad>(w, h, rgb);
        q->setPosition(x, y);
        render.stage->addChild(q);
        return q;
    }
    // No blur gives the shadow a sharp edge, so a probe inside it reads the full colour. Colour,
    // alpha and strength stay at their defaults, which the tests expect to come out as solid
    // black.
    static DisplayFilterPtr hardShadow(double distance, double angle) {
        DropShadowFilter::Settings s;
        s.distance = distance;
        s.angle = angle;
        s.blur = 0;
        return std::make_shared<DropShadowFilter>(s);
    }
    test::HeadlessRender render;
};

TEST_F(FilterRender, DropShadowFallsAlongItsAngleUnderTheObject) {
    struct Case {
        const char* name;
        double distance, angle;
        // For "down-right", 6 at 45 degrees is about 4.24 each way, so the shadow covers about
        // (24.2,19.2)-(34.2,29.2) and (33,28) lies inside it. y grows downward, so a positive
        // angle turns toward the bottom.
        int shadowX, shadowY; // inside the shadow, outside the quad
        int clearX, clearY;   // on the far side: no shadow
    };
    // The quad covers (20,15)-(30,25).
    const Case cases[] = {
        {"right", 4, 0, 32, 20, 18, 20},
        {"down", 5, kPi / 2, 25, 28, 25, 13},
        {"left", 3, kPi, 18, 20, 31, 20},
        {"down-right", 6, kPi / 4, 33, 28, 18, 13},
    };
    auto quad = addQuad(20, 15, 10, 10, 0xFFFFFF);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same quad gets a new filter for each row, so a shadow left over from the row before
        // would darken a clear probe.
        quad->setFilter(hardShadow(c.distance, c.angle));
        const PixelImage frame = render.draw();
        EXPECT_TRUE(near(rgbAt(frame, c.shadowX, c.shadowY), kBlack));
        EXPECT_TRUE(near(rgbAt(frame, c.clearX, c.clearY), kGrey));
        EXPECT_TRUE(near(rgbAt(frame, 25, 20), kWhite)) << "the object is drawn over its shadow";
    }
    quad->setFilter(nullptr);
    // The probe that was black in the "right" case is background again once the filter is gone.
    EXPECT_TRUE(near(rgbAt(render.draw(), 32, 20), kGrey));
}

TEST_F(FilterRender, AContainersShadowLiesUnderAllItsParts) {
    // The left part's shadow reaches under the right part, which must stay on top of it.
    auto group = std::make_shared<Sprite>();
    auto left = std::make_shared<Quad>(10, 10, 0xFF0000);
    auto right = std::make_shared<Quad>(10, 10, 0x00FF00);
    right->setX(12);
    group->addChild(left);
    group->addChild(right);
    // On screen the left part covers x 10 to 20 and the right part 22 to 32. Moved by 6, their
    // shadows cover 16 to 26 and 28 to 38.
    group->setPosition(10, 10);
    group->setFilter(hardShadow(6, 0));
    render.stage->addChild(group);
    const PixelImage frame = render.draw("filter_container_shadow");
    // x = 24 lies in both the right part and the left part's shadow, so it shows which of the two
    // is on top.
    EXPECT_TRUE(near(rgbAt(frame, 24, 15), Rgb{0, 255, 0}));
    EXPECT_TRUE(near(rgbAt(frame, 21, 15), kBlack)) << "the gap between the parts shows the shadow";
    EXPECT_TRUE(near(rgbAt(frame, 36, 15), kBlack)) << "the right part casts its own";
    EXPECT_TRUE(near(rgbAt(frame, 15, 15), Rgb{255, 0, 0}));
}

TEST_F(FilterRender, ShadowDirectionFollowsTheParentNotTheObjectsOwnTurn) {
    auto quad = addQuad(25, 20, 10, 10, 0xFFFFFF);
    // With the pivot in the middle, the position (25,20) is the centre of the quad and the turn
    // leaves its outline in place.
    quad->setPivotX(5);
    quad->setPivotY(5);
    quad->setRotation(kPi / 2); // a square turned onto itself: covers (20,15)-(30,25)
    quad->setFilter(hardShadow(4, 0));
    PixelImage frame = render.draw();
    EXPECT_TRUE(near(rgbAt(frame, 32, 20), kBlack));
    // Had the shadow turned with the quad, it would fall downward over y 19 to 29 and blacken this
    // pixel.
    EXPECT_TRUE(near(rgbAt(frame, 25, 27), kGrey));

    // A parent scaled twice as large doubles the distance on screen.
    quad->removeFromParent();
    auto parent = std::make_shared<Sprite>();
    parent->setScale(2);
    parent->addChild(quad);
    quad->setPosition(10, 8);
    quad->setRotation(0);
    render.stage->addChild(parent);
    frame = render.draw();
    // Quad on screen: (10,6)-(30,26); shadow moved 8 px: (18,6)-(38,26).
    EXPECT_TRUE(near(rgbAt(frame, 36, 16), kBlack));
    EXPECT_TRUE(near(rgbAt(frame, 40, 16), kGrey));
}

TEST_F(FilterRender, AMaskClipsTheShadowToo) {
    auto quad = addQuad(20, 15, 10, 10, 0xFFFFFF);
    quad->setFilter(hardShadow(4, 0));
    // The mask is in the quad's own coordinates, so on screen it ends at x = 32, while the shadow
    // runs on to 34. Of the two probes, 31 lies inside both and 33 only in the shadow.
    quad->setMask(std::make_shared<ClipMask>(Rectangle{0, 0, 12, 10}));
    const PixelImage frame = render.draw();
    EXPECT_TRUE(near(rgbAt(frame, 31, 20), kBlack));
    EXPECT_TRUE(near(rgbAt(frame, 33, 20), kGrey));
}

TEST_F(FilterRender, GlowSurroundsTheObjectAndFadesOutward) {
    // On black, the green value that is read is the strength of the halo itself.
    render.stage->setColor(0x000000FF);
    auto quad = addQuad(25, 15, 10, 10, 0xFFFFFF);
    GlowFilter::Settings s;
    s.color = 0x00FF00;
    s.alpha = 1;
    s.strength = 1;
    s.blur = 8;
    quad->setFilter(std::make_shared<GlowFilter>(s));
    PixelImage frame = render.draw("filter_glow");
    // The quad starts at x = 25, so these lie in the first, third and sixth pixel to its left.
    // Half the blur is 4 pixels, which puts the last one beyond the halo.
    const Rgb nearEdge = rgbAt(frame, 24, 20), farther = rgbAt(frame, 22, 20), outside = rgbAt(frame, 19, 20);
    EXPECT_GT(nearEdge.g, 150);
    EXPECT_GT(farther.g, 20);
    EXPECT_LT(farther.g, nearEdge.g) << "the halo fades away from the edge";
    EXPECT_TRUE(near(outside, kBlack)) << "it reaches about half the blur";
    // No red: the halo takes only the filter's colour and nothing of the white quad.
    EXPECT_EQ(nearEdge.r, 0);
    // The first pixel above the top edge, the counterpart of the first one to the left.
    EXPECT_TRUE(near(rgbAt(frame, 30, 14), nearEdge, 8)) << "the same on every side";
    EXPECT_TRUE(near(rgbAt(frame, 30, 20), kWhite));

    s.strength = 0;
    quad->setFilter(std::make_shared<GlowFilter>(s));
    EXPECT_TRUE(near(rgbAt(render.draw(), 24, 20), kBlack)) << "no strength, no glow";
}

TEST_F(FilterRender, ColourMatrixIsExactOnPlainColoursAndOnScaledTextures) {
    // Red and blue swapped, green raised by 0x20: exact for an untextured quad.
    auto plain = addQuad(5, 5, 10, 10, 0xC08040);
    // Each row gives one output channel from red, green, blue, alpha and an offset on the 0 to 255
    // scale. From C0, 80, 40: red takes the blue 40, green becomes 80 + 20 = A0, blue takes the
    // red C0.
    plain->setFilter(std::make_shared<ColorMatrixFilter>(
        ColorMatrix::Values{0, 0, 1, 0, 0, 0, 1, 0, 0, 0x20, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
    // A per-channel scale with half alpha is exact on any texture.
    auto texture = Texture::fromImage(*render.backend, test::solidImage(10, 10, 0x80FF40FF));
    ASSERT_TRUE(texture);
    auto image = std::make_shared<Image>(texture);
    image->setPosition(30, 5);
    image->setFilter(std::make_shared<ColorMatrixFilter>(
        ColorMatrix::Values{0.5, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0.25, 0, 0, 0, 0, 0, 0.5, 0}));
    // Needed for the half-transparent image: over grey, the background would add to its colour.
    // The quad is opaque and does not depend on it.
    render.stage->setColor(0x000000FF);
    render.stage->addChild(image);
    const PixelImage frame = render.draw();
    EXPECT_TRUE(near(rgbAt(frame, 10, 10), Rgb{0x40, 0xA0, 0xC0}));
    // Scaled first: 80 becomes 40, FF stays, 40 becomes 10. Half alpha over black then halves each
    // to 20, 80 and 08.
    EXPECT_TRUE(near(rgbAt(frame, 35, 10), Rgb{0x20, 0x80, 0x08}));
}

TEST_F(FilterRender, NestedColourFiltersMultiplyAndSiblingsStayApart) {
    render.stage->setColor(0x000000FF);
    auto outer = std::make_shared<Sprite>();
    outer->setFilter(std::make_shared<ColorFilter>(0xFF8080));
    auto tinted = std::make_shared<Quad>(10, 10, 0xFFFFFF);
    // Tinted to 80, FF, FF, then by the outer filter to 80, 80, 80; half alpha over black leaves
    // 40 in each channel.
    tinted->setFilter(std::make_shared<ColorFilter>(0x80FFFF, 0.5));
    auto plain = std::make_shared<Quad>(10, 10, 0xFFFFFF);
    plain->setX(20);
    // The inner filter goes first: (0 + 0x80) * 0.5 for red, not 0 * 0.5 + 0x80.
    auto halved = std::make_shared<Sprite>();
    halved->setFilter(std::make_shared<ColorFilter>(0x808080));
    auto raised = std::make_shared<Quad>(10, 10, 0x000000);
    halved->addChild(raised);
    halved->setPosition(0, 20);
    raised->setFilter(std::make_shared<ColorMatrixFilter>(
        ColorMatrix::Values{1, 0, 0, 0, 0x80, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}));
    outer->addChild(tinted);
    outer->addChild(plain);
    outer->addChild(halved);
    render.stage->addChild(outer);
    // Drawn after the filtered group but outside it, so it stays white only if the group's tint
    // ends with the group.
    auto outside = addQuad(40, 0, 10, 10, 0xFFFFFF);
    const PixelImage frame = render.draw();
    // The outer filter's red factor is FF, so the 40 left by the two inner filters passes through
    // unchanged.
    EXPECT_TRUE(near(rgbAt(frame, 5, 25), Rgb{0x40, 0, 0}));
    EXPECT_TRUE(near(rgbAt(frame, 5, 5), Rgb{0x40, 0x40, 0x40})) << "both tints, half alpha over black";
    EXPECT_TRUE(near(rgbAt(frame, 25, 5), Rgb{0xFF, 0x80, 0x80}));
    EXPECT_TRUE(near(rgbAt(frame, 45, 5), kWhite));
}

} // namespace
} // namespace wsp
