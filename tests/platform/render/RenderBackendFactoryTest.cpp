/*
 * Checks how render backends are created by kind: names convert to kinds and back, unusable sizes
 * give null and a message, and several backends can exist in one process. The last test
 * interleaves creation and destruction on purpose, then draws with a survivor to show that its
 * texture and target still work.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"

namespace wsp::test {
namespace {

TEST(RenderBackendFactoryTest, KindNamesParseBack) {
    for (RenderBackendKind kind : {RenderBackendKind::Auto, RenderBackendKind::Window, RenderBackendKind::Offscreen,
                                   RenderBackendKind::Software})
        EXPECT_EQ(parseRenderBackendKind(renderBackendKindName(kind)), kind);
    // Unknown and empty names give nullopt, and matching is case-sensitive, so a capitalised name
    // is refused too.
    EXPECT_EQ(parseRenderBackendKind("gpu"), std::nullopt);
    EXPECT_EQ(parseRenderBackendKind(""), std::nullopt);
    EXPECT_EQ(parseRenderBackendKind("Software"), std::nullopt);
}

TEST(RenderBackendFactoryTest, RefusesImpossibleSizes) {
    const int sizes[][2] = {{0, 10}, {10, -1}, {100000, 10}};
    for (auto [w, h] : sizes)
        for (RenderBackendKind kind : {RenderBackendKind::Software, RenderBackendKind::Auto}) {
            // Declared inside the loop so that a message left by one size cannot satisfy the check
            // for the next.
            std::string error;
            EXPECT_EQ(createRenderBackend(kind, w, h, "t", &error), nullptr) << w << "x" << h;
            EXPECT_NE(error, "");
        }
}

TEST(RenderBackendFactoryTest, SeveralBackendsLiveAndDieInOneProcess) {
    // Headless backends share SDL's video subsystem; destroying one must leave the others working.
    auto first = createRenderBackend(RenderBackendKind::Auto, 16, 16);
    auto second = createRenderBackend(RenderBackendKind::Auto, 24, 8);
    auto software = createRenderBackend(RenderBackendKind::Software, 8, 8);
    ASSERT_TRUE(first && second && software);
    const TextureId texture = second->createTexture(solidImage(4, 4, {0, 0, 255, 255}));
    ASSERT_NE(texture, 0u);
    first.reset();
    first = createRenderBackend(RenderBackendKind::Auto, 16, 16);
    ASSERT_TRUE(first);
    first.reset();

    QuadBatch quad;
    quad.add(0, 0, 24, 8, {255, 255, 255, 255});
    second->beginFrame(0x000000ff);
    second->drawTriangles(texture, BlendMode::Normal, quad.vertices, quad.indices);
    second->endFrame();
    const PixelImage frame = second->readPixels();
    ASSERT_EQ(frame.width, 24) << second->lastError();
    // x = 20 lies beyond the 16-pixel width of the other Auto backend, so this pixel belongs to
    // second's own target.
    EXPECT_TRUE(near(pixelAt(frame, 20, 4), {0, 0, 255, 255}));
}

} // namespace
} // namespace wsp::test
