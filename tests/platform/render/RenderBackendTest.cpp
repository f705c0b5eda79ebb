/*
 * Runs one set of drawing tests against the Software, Offscreen and Window backends, so that all
 * three must agree on the same expected colours. The fixture makes a new backend for each test; a
 * test then records a frame between beginFrame and endFrame, reads it back and compares chosen
 * pixels within a small tolerance. Two tests near the end wrap the fixture's backend in
 * RedrawSkippingBackend and demand byte-for-byte equality with the same frame drawn directly. Both
 * paths draw to one backend, so the wrapped frame has to be read before the direct one is drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "RenderTestSupport.h"
#include "platform/render/RedrawSkippingBackend.h"

namespace wsp::test {
namespace {

// Width and height differ so that swapped axes show up in the size checks and in the sampled
// positions.
constexpr int kWidth = 64;
constexpr int kHeight = 48;
// Packed with red in the highest byte and alpha in the lowest: 0xc8 is 200, 0x64 is 100, 0x32 is
// 50. kClearRgba must stay the same colour, since the tests clear with one and compare with the
// other.
constexpr std::uint32_t kClear = 0xc86432ff; // (200, 100, 50, 255)
constexpr Rgba kClearRgba{200, 100, 50, 255};

class RenderBackendTest : public ::testing::TestWithParam<RenderBackendKind> {
protected:
    // GTEST_SKIP and a failed ASSERT in SetUp both keep the test body from running, so the bodies
    // use backend without a null check. A missing Software backend has already been recorded as a
    // failure by makeBackendOrSkip, so it is not hidden by the skip.
    void SetUp() override {
        std::string reason;
        backend = makeBackendOrSkip(GetParam(), kWidth, kHeight, reason);
        if (!backend) GTEST_SKIP() << reason;
        ASSERT_EQ(backend->pixelWidth(), kWidth);
        ASSERT_EQ(backend->pixelHeight(), kHeight);
    }

    // Draws one batch as a complete frame and reads it back. It sets no clip of its own, and
    // ClipLimitsDrawing relies on that to see whether beginFrame dropped the previous one.
    PixelImage drawFrame(TextureId texture, BlendMode blend, const QuadBatch& batch) {
        backend->beginFrame(kClear);
        backend->drawTriangles(texture, blend, batch.vertices, batch.indices);
        backend->endFrame();
        return backend->readPixels();
    }

    std::unique_ptr<IRenderBackend> backend;
};

TEST_P(RenderBackendTest, DrawsColouredTrianglesAndCountsThem) {
    QuadBatch quad;
    quad.add(8, 8, 24, 24, {255, 0, 0, 255});
    // Fields run x, y, r, g, b, a, and the texture coordinates are left out because texture 0
    // means untextured. Drawn below with an empty index list, so the vertices are taken three at a
    // time in order.
    const std::vector<Vertex> triangle{{40, 8, 0, 0, 255, 255}, {60, 8, 0, 0, 255, 255}, {40, 28, 0, 0, 255, 255}};

    backend->beginFrame(kClear);
    backend->drawTriangles(0, BlendMode::Normal, quad.vertices, quad.indices);
    backend->drawTriangles(0, BlendMode::Normal, triangle, {});
    backend->endFrame();
    const PixelImage frame = backend->readPixels();

    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    EXPECT_TRUE(near(pixelAt(frame, 0, 0), kClearRgba));
    EXPECT_TRUE(near(pixelAt(frame, 10, 10), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(frame, 22, 22), {255, 0, 0, 255}));
    // The quad spans 8 to 24 on both axes, so pixel 22 is inside and pixel 25 just outside. The
    // triangle's long edge runs along x + y = 68: (42, 10) sums to 52 and is covered, (58, 26)
    // sums to 84 and is not.
    EXPECT_TRUE(near(pixelAt(frame, 25, 16), kClearRgba));
    EXPECT_TRUE(near(pixelAt(frame, 42, 10), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixelAt(frame, 58, 26), kClearRgba)); // beyond the hypotenuse
    EXPECT_EQ(backend->lastFrameStats().drawCalls, 2u);
    // Two triangles from the indexed quad and one from the bare vertex list.
    EXPECT_EQ(backend->lastFrameStats().triangles, 3u);
    EXPECT_EQ(backend->lastError(), "");

    // The frame stays readable until the next one ends, and rows run top to bottom.
    const PixelImage again = backend->readPixels();
    EXPECT_EQ(again.rgba, frame.rgba);
}

TEST_P(RenderBackendTest, TexturedQuadKeepsOrientationAndStraightAlpha) {
    // Quadrants of 2x2 texels: opaque red, half-transparent green / transparent, opaque blue.
    // (SDL's software renderer samples 2x2 textures wrongly, so the texture is 4x4.)
    const Rgba quadrants[4] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 0, 0}, {0, 0, 255, 255}};
    PixelImage image{4, 4, {}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            // Each quadrant is two texels wide and high, so halving the coordinates picks it: x =
            // 3, y = 1 gives 0 * 2 + 1, the green one, and x = 0, y = 3 gives 1 * 2 + 0, the
            // transparent one.
            const Rgba& c = quadrants[(y / 2) * 2 + x / 2];
            for (int v : {c.r, c.g, c.b, c.a}) image.rgba.push_back(static_cast<std::uint8_t>(v));
        }
    const TextureId texture = backend->createTexture(image);
    ASSERT_NE(texture, 0u) << backend->lastError();
    QuadBatch quad;
    // Four texels over 32 pixels make each texel 8 pixels wide. White vertices leave the texel
    // colours unchanged, so this quad shows the texture's own alpha.
    quad.add(0, 0, 32, 32, {255, 255, 255, 255});
    QuadBatch tinted;
    tinted.add(32, 0, 64, 32, {255, 255, 255, 128}); // vertex alpha halves the texel alpha

    backend->beginFrame(kClear);
    backend->drawTriangles(texture, BlendMode::Normal, quad.vertices, quad.indices);
    backend->drawTriangles(texture, BlendMode::Normal, tinted.vertices, tinted.indices);
    backend->endFrame();
    const PixelImage frame = backend->readPixels();

    // Quadrant centres sample a single texel even with linear filtering.
    EXPECT_TRUE(near(pixelAt(frame, 3, 3), {255, 0, 0, 255}));
    // Green at alpha 128 covers about half: red is 200 * 0.498 = 100, green is 255 * 0.502 + 100 *
    // 0.498 = 177, blue is 50 * 0.498 = 25. If the texture were treated as premultiplied, green
    // would come out far brighter.
    EXPECT_TRUE(near(pixelAt(frame, 28, 3), {100, 177, 25, 255}));
    EXPECT_TRUE(near(pixelAt(frame, 3, 28), kClearRgba));
    EXPECT_TRUE(near(pixelAt(frame, 28, 28), {0, 0, 255, 255}));
    // Opaque texels under vertex alpha 128 blend at about half: red is 255 * 0.502 + 200 * 0.498 =
    // 228. The blue quadrant on the next line works the same way, with blue 128 + 25 = 153.
    EXPECT_TRUE(near(pixelAt(frame, 35, 3), {228, 50, 25, 255}));
    EXPECT_TRUE(near(pixelAt(frame, 60, 28), {100, 50, 153, 255}));
}

struct BlendCase {
    const char* name;
    BlendMode blend;
    Rgba expected;
};

TEST_P(RenderBackendTest, BlendModesOverOpaqueBackgroundUntexturedAndTextured) {
    // Source (100, 200, 0) at alpha 128 over (200, 100, 50, 255).
    const Rgba source{100, 200, 0, 128};
    // With alpha 128 as 0.502, red works out as follows. Normal: 100 * 0.502 + 200 * 0.498 = 150.
    // Add: 200 + 100 * 0.502 = 250. Multiply: 200 * 100 / 255 * 0.502 + 200 * 0.498 = 139, so a
    // translucent source darkens only in part. None replaces the target outright, alpha included,
    // which is why its expected alpha is 128 and not 255.
    const BlendCase cases[] = {
        {"normal", BlendMode::Normal, {150, 150, 25, 255}},
        {"add", BlendMode::Add, {250, 200, 50, 255}},
        {"multiply", BlendMode::Multiply, {139, 89, 25, 255}},
        {"none", BlendMode::None, {100, 200, 0, 128}},
    };
    // The texture carries the source colour and is drawn with white vertices, while the untextured
    // quad carries it in its vertices. Both routes must reach the same blend result.
    const TextureId texture = backend->createTexture(solidImage(4, 4, source));
    ASSERT_NE(texture, 0u) << backend->lastError();
    for (const BlendCase& c : cases) {
        QuadBatch untextured;
        untextured.add(4, 4, 20, 20, source);
        QuadBatch textured;
        textured.add(4, 4, 20, 20, {255, 255, 255, 255});
        EXPECT_TRUE(near(pixelAt(drawFrame(0, c.blend, untextured), 12, 12), c.expected)) << c.name << " untextured";
        EXPECT_TRUE(near(pixelAt(drawFrame(texture, c.blend, textured), 12, 12), c.expected)) << c.name << " textured";
    }
    // Drawing with Multiply first must not change how the texture draws normally afterwards.
    QuadBatch textured;
    textured.add(4, 4, 20, 20, {255, 255, 255, 255});
    // cases[0] is the normal blend, so that entry has to stay first in the table.
    EXPECT_TRUE(near(pixelAt(drawFrame(texture, BlendMode::Normal, textured), 12, 12), cases[0].expected));
}

struct ClipCase {
    const char* name;
    // nullopt means no clip at all, which differs from a rectangle of zero width: the first lets
    // everything through, the second nothing.
    std::optional<ClipRect> clip;
    int insideX, insideY;   // drawn
    int outsideX, outsideY; // left at the clear colour; -1 when nothing is outside
    bool drawsAnything;
};

TEST_P(RenderBackendTest, ClipLimitsDrawing) {
    // A clip is x, y, width, height with the far edges exclusive. {10, 12, 20, 8} covers columns
    // 10 to 29 and rows 12 to 19, so (29, 19) is the last pixel drawn and (29, 20) the first one
    // missed. The third case reaches past the 64x48 target and must be cut to it, not refused.
    const ClipCase cases[] = {
        {"rect", ClipRect{10, 12, 20, 8}, 11, 13, 9, 13, true},
        {"rect bottom edge", ClipRect{10, 12, 20, 8}, 29, 19, 29, 20, true},
        {"partly outside target", ClipRect{50, 40, 100, 100}, 63, 47, 49, 47, true},
        {"empty", ClipRect{10, 12, 0, 8}, 11, 13, -1, -1, false},
        {"none", std::nullopt, 0, 0, -1, -1, true},
    };
    for (const ClipCase& c : cases) {
        QuadBatch full;
        full.add(0, 0, kWidth, kHeight, {0, 255, 0, 255});
        backend->beginFrame(kClear);
        // Has to come after beginFrame, which resets the clip.
        backend->setClip(c.clip);
        backend->drawTriangles(0, BlendMode::Normal, full.vertices, full.indices);
        backend->endFrame();
        const PixelImage frame = backend->readPixels();
        const Rgba drawn = c.drawsAnything ? Rgba{0, 255, 0, 255} : kClearRgba;
        EXPECT_TRUE(near(pixelAt(frame, c.insideX, c.insideY), drawn)) << c.name;
        // Cases without an outside pixel carry -1, which must not reach pixelAt.
        if (c.outsideX >= 0) {
            EXPECT_TRUE(near(pixelAt(frame, c.outsideX, c.outsideY), kClearRgba)) << c.name;
        }
    }
    // beginFrame starts without a clip even if the last frame ended with one.
    backend->beginFrame(kClear);
    // Leaves a one-pixel clip set at the end of the frame. If it carried over, the sample at (40,
    // 40) below would keep the clear colour.
    backend->setClip(ClipRect{0, 0, 1, 1});
    backend->endFrame();
    QuadBatch full;
    full.add(0, 0, kWidth, kHeight, {0, 255, 0, 255});
    EXPECT_TRUE(near(pixelAt(drawFrame(0, BlendMode::Normal, full), 40, 40), {0, 255, 0, 255}));
}

TEST_P(RenderBackendTest, TexturesAreCreatedDestroyedAndNeverReused) {
    const TextureId a = backend->createTexture(solidImage(8, 8, {255, 0, 0, 255}));
    const TextureId b = backend->createTexture(solidImage(8, 8, {0, 0, 255, 255}));
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);

    backend->destroyTexture(a);
    // Created right after a was destroyed, when a backend that recycles ids would be most likely
    // to hand out the same one. A stale id would then draw someone else's picture instead of being
    // refused.
    const TextureId c = backend->createTexture(solidImage(8, 8, {0, 255, 0, 255}));
    EXPECT_NE(c, a);

    QuadBatch quad;
    quad.add(0, 0, 16, 16, {255, 255, 255, 255});
    PixelImage frame = drawFrame(a, BlendMode::Normal, quad);
    EXPECT_TRUE(near(pixelAt(frame, 8, 8), kClearRgba)) << "a destroyed texture draws nothing";
    // A refused draw is left out of the statistics, yet the frame still completes and shows the
    // clear colour.
    EXPECT_EQ(backend->lastFrameStats().drawCalls, 0u);
    EXPECT_NE(backend->lastError().find("unknown texture"), std::string::npos) << backend->lastError();

    // The textures created before and after the destroyed one must both still draw their own
    // colours.
    frame = drawFrame(b, BlendMode::Normal, quad);
    EXPECT_TRUE(near(pixelAt(frame, 8, 8), {0, 0, 255, 255}));
    frame = drawFrame(c, BlendMode::Normal, quad);
    EXPECT_TRUE(near(pixelAt(frame, 8, 8), {0, 255, 0, 255}));

    backend->destroyTexture(a); // twice: refused, harmless
    EXPECT_NE(backend->lastError().find("unknown texture"), std::string::npos);
}

TEST_P(RenderBackendTest, UpdatedTextureDrawsItsNewPixelsInEveryBlendMode) {
    const TextureId texture = backend->createTexture(solidImage(4, 4, {255, 0, 0, 255}));
    ASSERT_NE(texture, 0u) << backend->lastError();
    QuadBatch quad;
    quad.add(0, 0, 16, 16, {255, 255, 255, 255});
    // Multiply first, so a premultiplied copy of the old pixels exists before the update.
    EXPECT_TRUE(near(pixelAt(drawFrame(texture, BlendMode::Multiply, quad), 8, 8), {200, 0, 0, 255}));

    ASSERT_TRUE(backend->updateTexture(texture, solidImage(4, 4, {0, 255, 0, 255}))) << backend->lastError();
    EXPECT_TRUE(near(pixelAt(drawFrame(texture, BlendMode::Normal, quad), 8, 8), {0, 255, 0, 255}));
    // Green multiplied into (200, 100, 50) keeps only the 100. A copy still holding the old red
    // would give (200, 0, 0) here, even though the normal draw above was already right.
    EXPECT_TRUE(near(pixelAt(drawFrame(texture, BlendMode::Multiply, quad), 8, 8), {0, 100, 0, 255}));

    // An update must match the texture's 4x4 size exactly and bring all 4 * 4 * 4 = 64 bytes. The
    // third image has the right size but only 10 bytes, and the last has no pixels at all.
    const PixelImage refused[] = {
        solidImage(4, 5, {0, 0, 255, 255}),
        solidImage(2, 2, {0, 0, 255, 255}),
        {4, 4, std::vector<std::uint8_t>(10)},
        {},
    };
    for (const PixelImage& image : refused) {
        EXPECT_FALSE(backend->updateTexture(texture, image)) << image.width << "x" << image.height;
        EXPECT_NE(backend->lastError().find("updateTexture"), std::string::npos);
    }
    // An id this test was never given. The image itself is valid, so the refusal can only concern
    // the id.
    EXPECT_FALSE(backend->updateTexture(texture + 100, solidImage(4, 4, {0, 0, 255, 255})));
    EXPECT_NE(backend->lastError().find("unknown texture"), std::string::npos);
    EXPECT_TRUE(near(pixelAt(drawFrame(texture, BlendMode::Normal, quad), 8, 8), {0, 255, 0, 255}))
        << "a refused update leaves the pixels as they were";
}

// The multiplied copy is made from the texture's own pixels at its first multiplied draw, after
// normal draws, with both halves where they belong.
TEST_P(RenderBackendTest, TextureDrawnNormallyThenMultipliedKeepsItsPixels) {
    PixelImage image = solidImage(4, 4, {255, 0, 0, 255});
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x) {
            // Turns columns 2 and 3 from red to blue by clearing the first byte and filling the
            // third; green and alpha stay as they were. Four bytes a texel: x = 2, y = 1 starts at
            // byte (1 * 4 + 2) * 4 = 24.
            std::uint8_t* p = &image.rgba[static_cast<std::size_t>(y * 4 + x) * 4];
            p[0] = 0;
            p[2] = 255;
        }
    const TextureId texture = backend->createTexture(image);
    ASSERT_NE(texture, 0u) << backend->lastError();
    QuadBatch quad;
    quad.add(0, 0, 16, 16, {255, 255, 255, 255});
    for (int i = 0; i < 2; ++i) {
        const PixelImage frame = drawFrame(texture, BlendMode::Normal, quad);
        // Each texel covers 4 pixels, so x = 3 samples between two red columns and x = 12 between
        // two blue ones. Linear filtering therefore cannot mix the halves at either point.
        EXPECT_TRUE(near(pixelAt(frame, 3, 8), {255, 0, 0, 255}));
        EXPECT_TRUE(near(pixelAt(frame, 12, 8), {0, 0, 255, 255}));
    }
    // Drawn twice so that both the draw that makes the multiplied copy and the one that uses it
    // again are checked. Over (200, 100, 50), red keeps only 200 and blue only 50.
    for (int i = 0; i < 2; ++i) {
        const PixelImage frame = drawFrame(texture, BlendMode::Multiply, quad);
        EXPECT_TRUE(near(pixelAt(frame, 3, 8), {200, 0, 0, 255})) << "draw " << i;
        EXPECT_TRUE(near(pixelAt(frame, 12, 8), {0, 0, 50, 255})) << "draw " << i;
    }
    EXPECT_TRUE(near(pixelAt(drawFrame(texture, BlendMode::Normal, quad), 12, 8), {0, 0, 255, 255}));
}

TEST_P(RenderBackendTest, RefusesBadInputWithAnError) {
    // Must stay ahead of any drawing, because a finished frame would make the read succeed.
    EXPECT_TRUE(backend->readPixels().empty()) << "no frame has finished yet";
    EXPECT_NE(backend->lastError(), "");

    // No pixels, too few bytes for the stated size, and a negative width. Each must give id 0, the
    // value the tests treat as no texture.
    const PixelImage badImages[] = {
        {},
        {4, 4, std::vector<std::uint8_t>(10)},
        {-3, 4, {}},
    };
    for (const PixelImage& image : badImages) {
        EXPECT_EQ(backend->createTexture(image), 0u);
        EXPECT_NE(backend->lastError(), "");
    }

    const std::vector<Vertex> three(3), four(4);
    struct BadBatch {
        const char* name;
        const std::vector<Vertex>* vertices;
        std::vector<int> indices;
    };
    // Three vertices allow indices 0 to 2, so 3 is the first one out of range. The last entry has
    // no indices, so its vertices themselves would have to form triangles, and four cannot.
    const BadBatch batches[] = {
        {"index past the end", &three, {0, 1, 3}},
        {"negative index", &three, {0, -1, 2}},
        {"indices not in threes", &three, {0, 1}},
        {"vertices not in threes", &four, {}},
    };
    backend->beginFrame(kClear);
    for (const BadBatch& batch : batches) {
        backend->drawTriangles(0, BlendMode::Normal, *batch.vertices, batch.indices);
        EXPECT_NE(backend->lastError(), "") << batch.name;
    }
    EXPECT_TRUE(backend->readPixels().empty()) << "a frame in progress is not readable";
    backend->endFrame();
    EXPECT_EQ(backend->lastFrameStats().drawCalls, 0u);
    // The refused batches must not spoil the frame around them: it ends normally and shows only
    // the clear colour.
    EXPECT_TRUE(near(pixelAt(backend->readPixels(), 32, 24), kClearRgba));

    // Three vertices without indices form a valid batch, so what is wrong here is only that no
    // frame is open.
    backend->drawTriangles(0, BlendMode::Normal, three, {});
    EXPECT_NE(backend->lastError().find("outside"), std::string::npos);
}

TEST_P(RenderBackendTest, RotatedTexturedQuadsCoverTheirArea) {
    // A 45-degree square of side 20 around (32, 24): its centre and top are drawn, a corner of its
    // bounding box is not. The software rasteriser is a pixel or two generous at edges.
    const TextureId texture = backend->createTexture(solidImage(16, 16, {255, 255, 255, 255}));
    ASSERT_NE(texture, 0u);
    std::vector<Vertex> vertices;
    const float half = 10, angle = std::numbers::pi_v<float> / 4;
    const float corners[4][2] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
    for (auto [cx, cy] : corners) {
        // Rotates each corner about the origin and then moves it to (32, 24). Corner (-10, -10)
        // lands on (32, 9.86), which makes the square a diamond reaching 14.14 pixels from its
        // centre along each axis.
        const float x = 32 + cx * std::cos(angle) - cy * std::sin(angle);
        const float y = 24 + cx * std::sin(angle) + cy * std::cos(angle);
        vertices.push_back({x, y, 0, 255, 0, 255, cx < 0 ? 0.f : 1.f, cy < 0 ? 0.f : 1.f});
    }
    // The corners are listed top left, top right, bottom left, bottom right before turning, so
    // both triangles share the 1-2 diagonal and together cover the square.
    const std::vector<int> indices{0, 1, 2, 2, 1, 3};
    backend->beginFrame(kClear);
    backend->drawTriangles(texture, BlendMode::Normal, vertices, indices);
    backend->endFrame();
    const PixelImage frame = backend->readPixels();
    EXPECT_TRUE(near(pixelAt(frame, 32, 24), {0, 255, 0, 255}));
    // Inside the diamond the x and y distances from the centre add up to at most 14.14. Here they
    // are 10 + 10 = 20, well outside, while (32, 12) below gives 0 + 12 and is inside.
    EXPECT_TRUE(near(pixelAt(frame, 22, 14), kClearRgba));
    EXPECT_TRUE(near(pixelAt(frame, 32, 12), {0, 255, 0, 255}));
}

TEST_P(RenderBackendTest, QuarterTurnedTexturedQuadKeepsItsTurn) {
    // An axis-aligned square whose texture is turned a quarter (as a 90-degree rotated image
    // gives): the texture's left half, red, must come out on top. Also split across one batch with
    // an unturned copy, which must stay unturned.
    PixelImage image{16, 8, {}};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            for (int v : {x < 8 ? 255 : 0, 0, x < 8 ? 0 : 255, 255}) image.rgba.push_back(static_cast<std::uint8_t>(v));
    const TextureId texture = backend->createTexture(image);
    ASSERT_NE(texture, 0u);
    // In the first four vertices u depends on y alone, so the red half (u below 0.5) falls on rows
    // 0 to 15. In the last four u depends on x, so red falls on columns 32 to 47. A backend that
    // takes every axis-aligned square as an unturned copy would get the first one wrong.
    const std::vector<Vertex> vertices{
        {32, 0, 255, 255, 255, 255, 0, 0}, {32, 32, 255, 255, 255, 255, 1, 0},   // turned: u runs down
        {0, 0, 255, 255, 255, 255, 0, 1},  {0, 32, 255, 255, 255, 255, 1, 1},
        {32, 16, 255, 255, 255, 255, 0, 0}, {64, 16, 255, 255, 255, 255, 1, 0},  // plain: u runs right
        {32, 48, 255, 255, 255, 255, 0, 1}, {64, 48, 255, 255, 255, 255, 1, 1}};
    const std::vector<int> indices{0, 1, 2, 1, 3, 2, 4, 5, 6, 5, 7, 6};
    backend->beginFrame(kClear);
    backend->drawTriangles(texture, BlendMode::Normal, vertices, indices);
    backend->endFrame();
    const PixelImage frame = backend->readPixels();
    // At row 6 the turned square has u of about 0.2, which is red, and at row 26 about 0.83, which
    // is blue. The plain square gives the same two values at x = 38 and x = 58.
    EXPECT_TRUE(near(pixelAt(frame, 16, 6), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(frame, 16, 26), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixelAt(frame, 38, 40), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAt(frame, 58, 40), {0, 0, 255, 255}));
    // Both squares come from one drawTriangles call and must count as one, however the backend
    // handles them inside.
    EXPECT_EQ(backend->lastFrameStats().drawCalls, 1u);
}

TEST_P(RenderBackendTest, ASmallAtlasRegionStretchedOverAWindowKeepsItsColour) {
    // The window dim: a 16-pixel black square of a large atlas (its edge repeated around it, as
    // the art tool packs) stretched over a whole window. Every pixel is black, none takes the
    // white of the rest of the atlas; at half opacity every pixel is the clear colour halved.
    constexpr int W = 1024, H = 650;
    std::string reason;
    // The fixture's target is too small for this stretch, so a second backend is made while the
    // first stays alive. It can be unavailable on its own account, hence its own skip.
    auto big = makeBackendOrSkip(GetParam(), W, H, reason);
    if (!big) GTEST_SKIP() << reason;
    PixelImage image{2048, 900, {}};
    image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 255);
    // Paints an 18x18 black block, columns 795 to 812 and rows 833 to 850, into a white atlas.
    // Only the colour bytes change, so the alpha stays 255.
    for (int y = 833; y < 851; ++y)
        for (int x = 795; x < 813; ++x)
            for (int c = 0; c < 3; ++c) image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + c] = 0;
    const TextureId texture = big->createTexture(image);
    ASSERT_NE(texture, 0u);
    // Selects the inner 16x16 texels and leaves one black texel on every side. At the stretched
    // edges linear filtering reaches half a texel outwards and so meets black, not the white
    // beyond.
    const float u0 = 796.0f / 2048, u1 = 812.0f / 2048, v0 = 834.0f / 900, v1 = 850.0f / 900;
    for (const std::uint8_t alpha : {std::uint8_t{255}, std::uint8_t{128}}) {
        const std::vector<Vertex> vertices{{0, 0, 255, 255, 255, alpha, u0, v0},
                                           {W, 0, 255, 255, 255, alpha, u1, v0},
                                           {0, H, 255, 255, 255, alpha, u0, v1},
                                           {W, H, 255, 255, 255, alpha, u1, v1}};
        const std::vector<int> indices{0, 1, 2, 1, 3, 2};
        big->beginFrame(kClear);
        big->drawTriangles(texture, BlendMode::Normal, vertices, indices);
        big->endFrame();
        const PixelImage frame = big->readPixels();
        // The share of the background that shows through black at this alpha: 0 at 255, and 1 -
        // 128 / 255 = 0.498 at 128, which turns the clear colour into about (99, 49, 24).
        const double keep = 1.0 - alpha / 255.0;
        const Rgba want{static_cast<int>(200 * keep), static_cast<int>(100 * keep),
                        static_cast<int>(50 * keep), 255};
        int off = 0;
        // Samples every fifth pixel in both directions to keep the check quick while still
        // covering the whole window. Counting the misses gives one failure per alpha instead of
        // thousands.
        for (int y = 0; y < H; y += 5)
            for (int x = 0; x < W; x += 5) {
                const Rgba p = pixelAt(frame, x, y);
                if (std::abs(p.r - want.r) > 8 || std::abs(p.g - want.g) > 8 || std::abs(p.b - want.b) > 8) ++off;
            }
        EXPECT_EQ(off, 0) << "alpha " << int(alpha) << ": the centre's red is " << pixelAt(frame, W / 2, H / 2).r;
        EXPECT_EQ(big->lastFrameStats().drawCalls, 1u);
    }
}

// A frame drawn in parts over the kept one has the very pixels of the same frame drawn whole:
// textured, blended and clipped batches, a quad moved across them and one turned a little.
TEST_P(RenderBackendTest, AFrameDrawnInPartsHasThePixelsOfTheWholeFrame) {
    PixelImage gradient{16, 16, {}};
    // All four channels vary, alpha included, and stay within a byte (240, 240, 255 and 248 at
    // most). A shifted, missing or twice-blended area therefore changes the bytes.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            for (int v : {x * 16, y * 16, 255 - x * 8, 128 + y * 8}) gradient.rgba.push_back(static_cast<std::uint8_t>(v));
    const TextureId texture = backend->createTexture(gradient);
    ASSERT_NE(texture, 0u);
    auto draw = [&](IRenderBackend& target, float wingX, float turn) {
        QuadBatch ground, wings;
        ground.add(0, 0, kWidth, kHeight, {255, 255, 255, 255});
        wings.add(4, 4, 20, 12, {255, 0, 0, 160});
        wings.add(wingX, 20, wingX + 9, 29, {0, 0, 255, 200});
        // Vertex 5 is the top right corner of the second quad, as each quad adds four vertices.
        // Moving it alone makes the shape no longer a rectangle.
        wings.vertices[5].x += turn;
        target.beginFrame(kClear);
        target.drawTriangles(texture, BlendMode::Normal, ground.vertices, ground.indices);
        target.setClip(ClipRect{0, 0, 50, kHeight});
        target.drawTriangles(0, BlendMode::Normal, wings.vertices, wings.indices);
        target.setClip(std::nullopt);
        target.drawTriangles(texture, BlendMode::Add, wings.vertices, wings.indices);
        target.endFrame();
    };
    // The wrapper draws through the fixture's own backend, so both ways of drawing run on the same
    // renderer and can be compared exactly.
    RedrawSkippingBackend window(*backend);
    draw(window, 30, 0);
    draw(window, 38.5f, 1.5f);
    // The first frame has no kept one to build on, so only the second can be drawn in part. The
    // Software kind is expected to draw both whole.
    EXPECT_EQ(window.partFrames(), GetParam() == RenderBackendKind::Software ? 0u : 1u);
    // Read before the direct draw below replaces the frame in the shared backend.
    const PixelImage parts = window.readPixels();
    draw(*backend, 38.5f, 1.5f);
    const PixelImage whole = backend->readPixels();
    ASSERT_EQ(parts.rgba.size(), whole.rgba.size());
    int differ = 0;
    for (std::size_t i = 0; i < whole.rgba.size(); ++i) differ += parts.rgba[i] != whole.rgba[i];
    EXPECT_EQ(differ, 0);
}

// The still board with its tutorial hand, frame after frame: a hand that keeps moving settles the
// batches below it into the underlay, then a shine on a gem below it, a batch born below it (of
// the multiply blend, whose premultiplied twin is first made while the underlay is drawn) and
// gone again. Every frame has the very pixels of the same frame drawn whole.
TEST_P(RenderBackendTest, FramesDrawnOverTheUnderlayHaveThePixelsOfWholeFrames) {
    PixelImage gradient{16, 16, {}};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            for (int v : {x * 16, y * 16, 255 - x * 8, 96 + y * 8}) gradient.rgba.push_back(static_cast<std::uint8_t>(v));
    const TextureId texture = backend->createTexture(gradient);
    ASSERT_NE(texture, 0u);
    // The only things that change between frames: where the hand is, the alpha of the second gem,
    // and whether the extra batch is there. Everything else is repeated exactly, so any redraw
    // comes from these three.
    struct Scene {
        float handX = 30;
        int shine = 255;
        bool born = false;
    };
    auto draw = [&](IRenderBackend& target, const Scene& s) {
        // The batches go from bottom to top: ground, board, gems, the optional born batch, dim,
        // and the hand twice. Most are translucent, so an area painted over itself would come out
        // with different pixels.
        QuadBatch ground, board, gems, born, dim, hand;
        ground.add(0, 0, kWidth, kHeight, {255, 255, 255, 255});
        board.add(2, 2, 62, 46, {90, 60, 200, 140});
        board.add(16, 18, 48, 40, {255, 255, 255, 90});
        gems.add(4, 4, 14, 14, {255, 255, 255, 230});
        gems.add(20, 6, 30, 16, {255, 255, 255, static_cast<std::uint8_t>(s.shine)});
        gems.add(30, 22, 40, 32, {255, 255, 255, 210});
        gems.add(36, 4, 46, 14, {255, 255, 255, 200});
        born.add(24, 20, 34, 30, {120, 200, 255, 255});
        dim.add(0, 0, kWidth, kHeight, {0, 0, 0, 150});
        hand.add(s.handX, 24, s.handX + 9, 33, {255, 255, 255, 180});
        target.beginFrame(kClear);
        target.drawTriangles(texture, BlendMode::Normal, ground.vertices, ground.indices);
        target.drawTriangles(0, BlendMode::Normal, board.vertices, board.indices);
        target.drawTriangles(texture, BlendMode::Normal, gems.vertices, gems.indices);
        // Its place between the gems and the dim shifts the position of every later batch by one
        // when it appears and back again when it goes.
        if (s.born) target.drawTriangles(texture, BlendMode::Multiply, born.vertices, born.indices);
        target.drawTriangles(0, BlendMode::Normal, dim.vertices, dim.indices);
        target.drawTriangles(texture, BlendMode::Normal, hand.vertices, hand.indices);
        target.drawTriangles(texture, BlendMode::Add, hand.vertices, hand.indices);
        target.endFrame();
    };
    std::vector<std::pair<std::string, Scene>> frames;
    Scene s;
    // The hand starts at 30.75, not at the 30 of the opening frame, so each frame differs from the
    // one before. Running past UNDERLAY_SETTLE gives the underlay time to form before anything
    // below the hand changes.
    for (int i = 0; i < RedrawSkippingBackend::UNDERLAY_SETTLE + 4; ++i) {
        s.handX = 30 + 0.75f * static_cast<float>(i + 1);
        frames.emplace_back("the hand moving, frame " + std::to_string(i), s);
    }
    s.shine = 120;
    frames.emplace_back("a shine below the hand", s);
    // Changes both sides of the underlay at once, the gem below and the hand above, where the
    // frames before changed one at a time.
    s.handX -= 2;
    s.shine = 60;
    frames.emplace_back("the shine and the hand", s);
    s.born = true;
    frames.emplace_back("a batch born below the hand", s);
    s.handX += 1.5f;
    frames.emplace_back("the hand over it", s);
    s.born = false;
    frames.emplace_back("the batch gone", s);
    s.handX += 1;
    frames.emplace_back("the hand after it", s);

    RedrawSkippingBackend window(*backend);
    // The opening frame is left out of the list because it has nothing to build on; partFrames can
    // then be compared with the size of the list.
    draw(window, Scene{});
    std::size_t deepest = 0;
    for (const auto& [what, scene] : frames) {
        draw(window, scene);
        // Keeps the greatest depth seen, since the later changes below the hand may make the
        // underlay shallower again.
        deepest = std::max(deepest, window.underlayDepth());
        const PixelImage parts = window.readPixels();
        // Repeats the same scene straight on the shared backend, so it should leave there the very
        // pixels the wrapper has just produced. Drawing a different scene here would disturb the
        // wrapper's next partial frame.
        draw(*backend, scene);
        const PixelImage whole = backend->readPixels();
        ASSERT_EQ(parts.rgba.size(), whole.rgba.size()) << what;
        int differ = 0;
        for (std::size_t i = 0; i < whole.rgba.size(); ++i) differ += parts.rgba[i] != whole.rgba[i];
        EXPECT_EQ(differ, 0) << what;
    }
    if (GetParam() == RenderBackendKind::Software) {
        EXPECT_EQ(window.partFrames(), 0u);
    } else {
        // Every frame after the opening one must be drawn in part, including those where a batch
        // appears or goes.
        EXPECT_EQ(window.partFrames(), frames.size());
        EXPECT_GE(deepest, 4u) << "the ground, the board, the gems and the dim held below the hand";
    }

    // A chip pulsing every other frame under the moving hand: the underlay settles below the
    // chips rather than waiting for frames that change only the hand.
    RedrawSkippingBackend pulsing(*backend);
    Scene p;
    draw(pulsing, p);
    for (int i = 0; i < 3 * RedrawSkippingBackend::UNDERLAY_SETTLE; ++i) {
        p.handX += 0.5f;
        // Odd frames switch the gem's alpha between 255 and 140 while the hand moves in every
        // frame. There is thus never a run of frames in which only the hand changes.
        if (i % 2 == 1) p.shine = p.shine == 255 ? 140 : 255;
        draw(pulsing, p);
        const PixelImage parts = pulsing.readPixels();
        draw(*backend, p);
        const PixelImage whole = backend->readPixels();
        ASSERT_EQ(parts.rgba.size(), whole.rgba.size());
        int differ = 0;
        for (std::size_t k = 0; k < whole.rgba.size(); ++k) differ += parts.rgba[k] != whole.rgba[k];
        EXPECT_EQ(differ, 0) << "pulsing, frame " << i;
    }
    if (GetParam() != RenderBackendKind::Software) {
        // The pulsing gem is part of the third batch, so the two batches before it are all that
        // can stay settled.
        EXPECT_EQ(pulsing.underlayDepth(), 2u) << "the ground and the board";
    }
}

// Window is listed although it is normally skipped, so the same tests run there once the
// environment asks for it.
INSTANTIATE_TEST_SUITE_P(Backends, RenderBackendTest,
                         ::testing::Values(RenderBackendKind::Software, RenderBackendKind::Offscreen,
                                           RenderBackendKind::Window),
                         [](const auto& info) {
                             std::string name = renderBackendKindName(info.param);
                             // Only changes the name shown in the test report; the kind itself is
                             // passed on as it is.
                             name[0] = static_cast<char>(std::toupper(name[0]));
                             return name;
                         });

} // namespace
} // namespace wsp::test
