#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "data/reward/TakeRewardWindowFixture.h"
#include "platform/display/Painter.h"
#include "platform/render/PixelCompare.h"
#include "platform/render/PngIO.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/text/BitmapFont.h"
#include "platform/texture/TextureAtlas.h"

namespace wsp {
namespace {

using test::TakeRewardWindow;

using Rgb = std::array<int, 3>;

#ifdef WISPENDALE_ASSET_DIR
// The colours a picture of the pack's gui atlas shows at (u, v) of its region (0..1 each way):
// the lowest and highest of each channel over the 2 x 2 texels around the point, composited over
// black, so a pixel drawn there with any filtering falls between them.
struct TexelBox {
    Rgb low{255, 255, 255}, high{0, 0, 0};
    bool contains(const Rgb& c, int tolerance) const {
        for (int i = 0; i < 3; ++i) {
            if (c[i] < low[i] - tolerance || c[i] > high[i] + tolerance) return false;
        }
        return true;
    }
};

TexelBox texelsAt(const PixelImage& atlas, const Texture& region, double u, double v) {
    const Rectangle& r = region.region();
    const double x = r.x + u * r.width - 0.5, y = r.y + v * r.height - 0.5;
    TexelBox box;
    for (const int ty : {static_cast<int>(std::floor(y)), static_cast<int>(std::floor(y)) + 1}) {
        for (const int tx : {static_cast<int>(std::floor(x)), static_cast<int>(std::floor(x)) + 1}) {
            const int cx = std::clamp(tx, static_cast<int>(r.x), static_cast<int>(r.x + r.width) - 1);
            const int cy = std::clamp(ty, static_cast<int>(r.y), static_cast<int>(r.y + r.height) - 1);
            const auto at = static_cast<std::size_t>((cy * atlas.width + cx) * 4);
            for (int i = 0; i < 3; ++i) {
                const int c = atlas.rgba[at + static_cast<std::size_t>(i)] * atlas.rgba[at + 3] / 255;
                box.low[i] = std::min(box.low[i], c);
                box.high[i] = std::max(box.high[i], c);
            }
        }
    }
    return box;
}
#endif

// Three rewards on the software renderer: the cash, booster and life pictures side by side over
// the background band, the window undimmed above the dimmed stage. The pictures, the band, the
// dimming square and the captions' font come from the generated content pack.
TEST(TakeRewardScreenshot, ThreeRewardsInARowOverTheBackground) {
#ifndef WISPENDALE_ASSET_DIR
    GTEST_SKIP() << "no generated content pack in this build";
#else
    constexpr int W = 480, H = 320;
    const std::filesystem::path pack = WISPENDALE_ASSET_DIR;
    std::string error;
    auto backend = createRenderBackend(RenderBackendKind::Software, W, H, "take_reward", &error);
    ASSERT_TRUE(backend) << error;
    TakeRewardWindow w(backend.get(), W, H);

    // The pack's gui atlas in place of the fixture's stand-ins under the same names.
    const std::filesystem::path guiPng = pack / "textures" / "gui.png", guiXml = pack / "textures" / "gui.xml";
    ASSERT_TRUE(std::filesystem::exists(guiPng) && std::filesystem::exists(guiXml)) << pack;
    for (const char* name : {"diamond", "booster_1", "life", "reward_bg", "black_square"}) w.loader.removeTexture(name);
    w.loader.addToQueue(false, {guiPng.string(), guiXml.string()});
    w.loader.loadQueue();
    w.tick(20);
    const auto gui = w.loader.getTextureAtlas("gui");
    ASSERT_TRUE(gui) << "the gui atlas did not load";
    for (const char* name : {"diamond", "booster_1", "life", "reward_bg", "black_square"}) {
        ASSERT_TRUE(gui->getTexture(name)) << name << " is not in the pack's gui atlas";
        ASSERT_EQ(w.loader.getTexture(name), gui->getTexture(name)) << name;
    }
    const PixelImage guiPixels = loadPng(guiPng.string(), &error);
    ASSERT_GT(guiPixels.width, 0) << error;

    BitmapFontPtr font = BitmapFont::fromFiles(*backend, (pack / "fonts").string(), "marvin_bitmap", &error);
    ASSERT_TRUE(font) << error;
    w.fonts = [font](const std::string& name) { return name == "marvin_bitmap" ? font : nullptr; };

    w.show(Value::array({TakeRewardWindow::reward("cash", 500), TakeRewardWindow::reward("booster", 2, "1"),
                         TakeRewardWindow::reward("lives", 3)}),
           TakeRewardComponentController::TAKE_SAVE_AND_SHOW_AFTER_FLY);
    w.pass(0.5);
    ASSERT_EQ(w.viewer()->rows().size(), 3u);

    Painter painter(*backend);
    painter.drawFrame(*w.stage);
    const PixelImage shot = backend->readPixels();
#ifdef WISPENDALE_RENDER_OUT
    std::filesystem::create_directories(WISPENDALE_RENDER_OUT);
    savePng(shot, std::string(WISPENDALE_RENDER_OUT) + "/take_reward_three.png");
#endif
    auto pixel = [&](int x, int y) {
        const auto at = static_cast<std::size_t>((y * shot.width + x) * 4);
        return Rgb{shot.rgba[at], shot.rgba[at + 1], shot.rgba[at + 2]};
    };
    auto near = [](Rgb a, Rgb b) {
        for (int i = 0; i < 3; ++i) {
            if (std::abs(a[i] - b[i]) > 4) return false;
        }
        return true;
    };
    auto shows = [&](const Rgb& c, const char* name, double u, double v) {
        return texelsAt(guiPixels, *gui->getTexture(name), u, v).contains(c, 4);
    };
    // Four slots would not fit: three reach 280 of the half stage's 240, so the row is scaled
    // by 240 / 280 around the centre (240, 160); rows sit at x -140, 0, 140 and y 30, each
    // picture centred on its row.
    const double scale = 240.0 / 280.0;
    const int y = static_cast<int>(160 + 30 * scale);
    const int cashX = static_cast<int>(240 - 140 * scale), lifeX = static_cast<int>(240 + 140 * scale);
    // A pixel's centre lies half a pixel past the row's point: a fraction of a texel, as the
    // pictures are drawn at about their own size.
    EXPECT_TRUE(shows(pixel(cashX, y), "diamond", 0.5, 0.5)) << "cash";
    EXPECT_TRUE(shows(pixel(240, y), "booster_1", 0.5, 0.5)) << "booster";
    EXPECT_TRUE(shows(pixel(lifeX, y), "life", 0.5, 0.5)) << "life";
    // The band is stretched over the stage's width and centred on it.
    EXPECT_TRUE(shows(pixel(10, 160), "reward_bg", 10.5 / W, 0.5)) << "the background spans the stage";
    EXPECT_TRUE(near(pixel(10, 20), {0, 0, 0})) << "the dimmed stage above the band";
#endif
}

} // namespace
} // namespace wsp
