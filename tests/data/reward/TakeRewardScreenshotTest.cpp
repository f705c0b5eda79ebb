#include <gtest/gtest.h>

#include "data/reward/TakeRewardWindowFixture.h"
#include "platform/display/Painter.h"
#include "platform/render/PixelCompare.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/text/BitmapFont.h"

namespace wsp {
namespace {

using test::TakeRewardWindow;

// Three rewards on the software renderer: the cash, booster and life pictures side by side over
// the background band, the window undimmed above the dimmed stage. The art is plain colour
// stand-ins under the real texture names.
TEST(TakeRewardScreenshot, ThreeRewardsInARowOverTheBackground) {
    constexpr int W = 480, H = 320;
    std::string error;
    auto backend = createRenderBackend(RenderBackendKind::Software, W, H, "take_reward", &error);
    ASSERT_TRUE(backend) << error;
    TakeRewardWindow w(backend.get(), W, H);
#ifdef WISPENDALE_FONT_DIR
    BitmapFontPtr font = BitmapFont::fromFiles(*backend, WISPENDALE_FONT_DIR, "marvin_bitmap", &error);
    w.fonts = [font](const std::string& name) { return name == "marvin_bitmap" ? font : nullptr; };
#endif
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
        return std::array<int, 3>{shot.rgba[at], shot.rgba[at + 1], shot.rgba[at + 2]};
    };
    auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
        for (int i = 0; i < 3; ++i) {
            if (std::abs(a[i] - b[i]) > 4) return false;
        }
        return true;
    };
    // Four slots would not fit: three reach 280 of the half stage's 240, so the row is scaled
    // by 240 / 280 around the centre (240, 160); rows sit at x -140, 0, 140 and y 30.
    const double scale = 240.0 / 280.0;
    const int y = static_cast<int>(160 + 30 * scale);
    EXPECT_TRUE(near(pixel(static_cast<int>(240 - 140 * scale), y), {40, 200, 255})) << "cash";
    EXPECT_TRUE(near(pixel(240, y), {250, 200, 30})) << "booster";
    EXPECT_TRUE(near(pixel(static_cast<int>(240 + 140 * scale), y), {230, 40, 60})) << "life";
    EXPECT_TRUE(near(pixel(10, 160), {250, 240, 200})) << "the background spans the stage";
    EXPECT_TRUE(near(pixel(10, 20), {0, 0, 0})) << "the dimmed stage above the band";
}

} // namespace
} // namespace wsp
