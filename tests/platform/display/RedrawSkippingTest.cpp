#include <gtest/gtest.h>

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

} // namespace
} // namespace wsp
