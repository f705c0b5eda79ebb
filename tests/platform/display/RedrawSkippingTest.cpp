#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/render/RedrawSkippingBackend.h"
#include "RecordingBackend.h"

namespace wsp {
namespace {

// Each step changes (or keeps) something and says whether the real backend must draw again.
TEST(RedrawSkipping, OnlyAChangedFrameReachesTheWindow) {
    test::RecordingBackend inner;
    RedrawSkippingBackend window(inner);
    auto stage = std::make_shared<Stage>();
    auto quad = std::make_shared<Quad>(100, 50, 0x336699);
    stage->addChild(quad);
    Painter painter(window);

    struct Step {
        const char* what;
        std::function<void()> change;
        bool drawn;
    };
    const Step steps[] = {
        {"the first frame", [] {}, true},
        {"nothing changed", [] {}, false},
        {"still nothing", [] {}, false},
        {"a move", [&] { quad->setX(10); }, true},
        {"a colour", [&] { quad->setColor(0x112233); }, true},
        {"an alpha", [&] { quad->setAlpha(0.5); }, true},
        {"after the alpha", [] {}, false},
        {"a texture upload", [&] { window.destroyTexture(window.createTexture(PixelImage{1, 1, {1, 2, 3, 4}})); }, true},
        {"an exposed window", [&] { window.invalidate(); }, true},
        {"a new size", [&] { inner.width = 800; }, true},
        {"a hidden quad", [&] { quad->setVisible(false); }, true},
        {"still hidden", [] {}, false},
    };
    int frames = 0;
    for (const Step& s : steps) {
        s.change();
        painter.drawFrame(*stage);
        if (s.drawn) ++frames;
        EXPECT_EQ(inner.frames, frames) << s.what;
    }
    EXPECT_EQ(window.drawnFrames(), static_cast<std::uint64_t>(frames));
    EXPECT_EQ(window.skippedFrames(), std::size(steps) - static_cast<std::uint64_t>(frames));
    EXPECT_TRUE(inner.calls.empty()) << "the last drawn frame had nothing visible";
}

// Headless: a finished frame is kept and drawn only when read, with its textures as they were.
TEST(RedrawSkipping, OnlyAReadFrameIsDrawnHeadless) {
    test::RecordingBackend inner;
    RedrawSkippingBackend headless(inner, RedrawSkippingBackend::DrawWhen::Read);
    const TextureId kept = headless.createTexture(PixelImage{1, 1, {1, 2, 3, 4}});
    const TextureId other = headless.createTexture(PixelImage{1, 1, {1, 2, 3, 4}});
    auto stage = std::make_shared<Stage>();
    auto quad = std::make_shared<Quad>(100, 50, 0x336699);
    stage->addChild(quad);
    Painter painter(headless);
    auto frame = [&](TextureId texture) {
        headless.beginFrame(0);
        const Vertex v[3] = {};
        const int i[3] = {0, 1, 2};
        headless.drawTriangles(texture, BlendMode::Normal, v, i);
        headless.endFrame();
    };

    struct Step {
        const char* what;
        std::function<void()> act;
        int drawn;         // frames the inner backend has drawn after it
        TextureId texture; // of the inner's last frame, when one was drawn
    };
    const Step steps[] = {
        {"frames nobody reads", [&] { frame(kept); frame(other); frame(kept); }, 0, 0},
        {"a read draws the last one", [&] { headless.readPixels(); }, 1, kept},
        {"a second read draws nothing", [&] { headless.readPixels(); }, 1, kept},
        {"the same frame again, read", [&] { frame(kept); headless.readPixels(); }, 1, kept},
        {"another texture's removal", [&] { frame(other); headless.destroyTexture(kept); }, 1, kept},
        {"the kept frame's texture updated", [&] { frame(other); headless.updateTexture(other, PixelImage{1, 1, {0, 0, 0, 0}}); }, 2, other},
        {"a texture no kept frame uses", [&] { headless.destroyTexture(headless.createTexture(PixelImage{1, 1, {1, 2, 3, 4}})); }, 2, other},
        {"the display tree's frames", [&] { painter.drawFrame(*stage); quad->setX(10); painter.drawFrame(*stage); }, 2, other},
        {"read after a texture change", [&] { headless.readPixels(); }, 3, 0},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(inner.frames, s.drawn) << s.what;
        if (s.texture != 0) {
            ASSERT_EQ(inner.calls.size(), 1u) << s.what;
            EXPECT_EQ(inner.calls[0].texture, s.texture) << s.what;
        }
    }
    ASSERT_EQ(inner.calls.size(), 1u);
    float right = 0;
    for (const Vertex& v : inner.calls[0].vertices) right = std::max(right, v.x);
    EXPECT_EQ(right, 110.0f) << "the last frame of the tree, after its move";
    EXPECT_EQ(inner.destroyed, (std::vector<TextureId>{kept, 3}));
}

} // namespace
} // namespace wsp
