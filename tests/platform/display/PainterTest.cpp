#include <gtest/gtest.h>

#include "RecordingBackend.h"
#include "platform/display/Image.h"
#include "platform/display/MeshBatch.h"
#include "platform/display/Painter.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace wsp {
namespace {

PixelImage pixels(int w, int h) { return {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255)}; }

TEST(Painter, BatchesRunsOfTheSameTextureAndBlend) {
    test::RecordingBackend backend;
    auto stage = std::make_shared<Stage>();
    auto a = Texture::fromImage(backend, pixels(8, 8));
    auto b = Texture::fromImage(backend, pixels(8, 8));
    auto group = std::make_shared<Sprite>();
    stage->addChild(group);
    for (int i = 0; i < 3; ++i) group->addChild(std::make_shared<Image>(a));
    stage->addChild(std::make_shared<Image>(b));
    auto added = std::make_shared<Image>(b);
    added->setBlendMode(BlendMode::Add);
    stage->addChild(added);
    stage->addChild(std::make_shared<Image>(a));

    Painter painter(backend);
    painter.drawFrame(*stage);
    ASSERT_EQ(backend.calls.size(), 4u);
    EXPECT_EQ(backend.calls[0].texture, a->backendId());
    EXPECT_EQ(backend.calls[0].indices.size(), 18u); // three quads in one call
    EXPECT_EQ(backend.calls[2].blend, BlendMode::Add);
    EXPECT_EQ(backend.calls[3].texture, a->backendId());
    EXPECT_EQ(backend.frames, 1);
}

TEST(Painter, SkipsHiddenTransparentAndBrokenGeometry) {
    test::RecordingBackend backend;
    auto stage = std::make_shared<Stage>();
    auto hidden = std::make_shared<Quad>(10, 10);
    hidden->setVisible(false);
    auto clear = std::make_shared<Quad>(10, 10);
    clear->setAlpha(0);
    auto parent = std::make_shared<Sprite>();
    parent->setAlpha(0.5);
    auto half = std::make_shared<Quad>(10, 10, 0xFF0000);
    half->setAlpha(0.5);
    parent->addChild(half);
    auto broken = std::make_shared<Mesh>(std::vector<MeshVertex>(3), std::vector<int>{0, 1, 2, 0, 1, 9});
    stage->addChild(hidden);
    stage->addChild(clear);
    stage->addChild(parent);
    stage->addChild(broken);

    Painter painter(backend);
    painter.drawFrame(*stage);
    ASSERT_EQ(backend.calls.size(), 1u);
    const auto& call = backend.calls[0];
    EXPECT_EQ(call.indices.size(), 6u + 3u); // the quad and the one valid triangle
    EXPECT_EQ(call.vertices[0].a, 64);       // 0.5 * 0.5 of 255, rounded
    EXPECT_EQ(call.vertices[0].r, 255);
    EXPECT_EQ(call.vertices[0].g, 0);
    for (int i : call.indices) EXPECT_LT(i, static_cast<int>(call.vertices.size()));
}

TEST(Painter, MapsStageUnitsToWindowPixels) {
    test::RecordingBackend backend;
    backend.width = 1920;
    backend.height = 1080;
    auto stage = std::make_shared<Stage>();
    stage->fitToWindow(1920, 1080); // 1156 x 650 logical units
    auto q = std::make_shared<Quad>(100, 100);
    q->setPosition(578, 325);
    stage->addChild(q);
    Painter painter(backend);
    painter.drawFrame(*stage);
    ASSERT_EQ(backend.calls.size(), 1u);
    EXPECT_NEAR(backend.calls[0].vertices[0].x, 960, 0.01);
    EXPECT_NEAR(backend.calls[0].vertices[0].y, 540, 0.01);
    EXPECT_NEAR(backend.calls[0].vertices[3].y - backend.calls[0].vertices[0].y, 100 * 1080 / 650.0, 0.01);
}

TEST(Texture, UploadIsReleasedWithTheLastTextureUsingIt) {
    test::RecordingBackend backend;
    auto root = Texture::fromImage(backend, pixels(16, 16));
    ASSERT_TRUE(root);
    auto region = Texture::fromTexture(root, {4, 4, 100, 100}); // clipped to the parent
    EXPECT_EQ(region->width(), 12);
    const TextureId id = root->backendId();
    root.reset();
    EXPECT_TRUE(backend.destroyed.empty());
    region.reset();
    EXPECT_EQ(backend.destroyed, std::vector<TextureId>{id});
    EXPECT_EQ(Texture::fromImage(backend, PixelImage{}), nullptr);
}

} // namespace
} // namespace wsp

namespace wsp {
namespace {

TEST(MeshBatch, AppendsMovedCopiesOfRegionsOfOneTexture) {
    test::RecordingBackend backend;
    auto atlas = Texture::fromImage(backend, pixels(64, 32));
    auto left = Texture::fromTexture(atlas, {0, 0, 32, 32});
    auto right = Texture::fromTexture(atlas, {32, 0, 32, 32});
    auto stranger = Texture::fromImage(backend, pixels(8, 8));

    auto batch = std::make_shared<MeshBatch>();
    Image cell(left);
    for (int i = 0; i < 3; ++i) {
        cell.setX(i * 70);
        EXPECT_TRUE(batch->addMesh(cell));
    }
    Image odd(right);
    odd.setY(70);
    EXPECT_TRUE(batch->addMesh(odd));
    EXPECT_FALSE(batch->addMesh(Image(stranger)));
    EXPECT_EQ(batch->numVertices(), 16);

    auto stage = std::make_shared<Stage>();
    stage->addChild(batch);
    Painter painter(backend);
    painter.drawFrame(*stage);
    ASSERT_EQ(backend.calls.size(), 1u);
    const auto& v = backend.calls[0].vertices;
    EXPECT_FLOAT_EQ(v[8].x, 140);            // third copy moved
    EXPECT_FLOAT_EQ(v[12].y, 70);            // the other region's copy
    EXPECT_FLOAT_EQ(v[12].u, 0.5f);          // and its own texture coordinates
    EXPECT_FLOAT_EQ(v[15].u, 1.0f);
}

} // namespace
} // namespace wsp
