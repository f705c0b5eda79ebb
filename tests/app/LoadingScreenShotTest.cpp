/*
 * Runs start-up on the software renderer with flat-coloured pictures as art and checks what the
 * first run, the middle of a load and the end of start-up show. Shot builds the backend, the
 * fixture and the runner in that order; each test then starts the runner, brings it to the moment
 * it wants and draws one frame. The frame is saved as a PNG and, in the first two tests, sampled
 * at points worked out from the window size. The colour thresholds lie between the colours of the
 * pictures, so a changed colour can call for a changed check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "StartupFixture.h"
#include "store/LivesComponentViewer.h"
#include "store/MoneyComponentViewer.h"
#include "platform/display/Painter.h"
#include "platform/render/PngIO.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/text/BitmapFont.h"
#include "platform/texture/Texture.h"

namespace wsp {
namespace {

// The sample points are derived from this size, but the offsets added to them, such as 12 or 212,
// are fixed pixels and hold only while the scaled art stays about this large.
constexpr int W = 1024, H = 650;
using Rgba = std::array<std::uint8_t, 4>;

// A picture of one colour with a darker border, so its placement shows in the shot.
PixelImage picture(int w, int h, Rgba fill, Rgba border, int borderWidth = 3) {
    PixelImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4))};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The border lies inside the given size: 400 x 90 with a border of 3 leaves 394 x 84
            // of fill, and a side of at most twice borderWidth leaves none.
            const bool edge = x < borderWidth || y < borderWidth || x >= w - borderWidth || y >= h - borderWidth;
            const Rgba& c = edge ? border : fill;
            // Rows are packed without padding, four bytes to a pixel: with w = 400, the pixel x =
            // 2, y = 1 starts at byte 1608. at() reads by the same formula.
            std::copy(c.begin(), c.end(), image.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * w + x) * 4);
        }
    }
    return image;
}

// A sky-to-meadow launch image.
PixelImage launchImage(int w, int h) {
    // The product is taken in int before the cast, so w * h * 4 must fit an int; 720 x 1280 needs
    // 3,686,400 bytes.
    PixelImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4))};
    for (int y = 0; y < h; ++y) {
        const double t = static_cast<double>(y) / h;
        // The meadow begins at six tenths of the height, row 768 of 1280. Its red stays at 70 and
        // its green between 134 and 150, which the first-run test looks for beside the button.
        const Rgba c = t < 0.6 ? Rgba{static_cast<std::uint8_t>(90 + 80 * t), static_cast<std::uint8_t>(150 + 80 * t), 230, 255}
                               : Rgba{70, static_cast<std::uint8_t>(150 - 40 * (t - 0.6)), 60, 255};
        for (int x = 0; x < w; ++x) std::copy(c.begin(), c.end(), image.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * w + x) * 4);
    }
    return image;
}

// Coordinates are cut to a whole pixel, not rounded: 342.67 reads column 342. There is no bounds
// check, so the point must lie inside the image.
Rgba at(const PixelImage& image, double x, double y) {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

// Members are destroyed in reverse order, so the fixture goes before the backend that its runner
// draws with. runner is not owned: it points at the object make() hands back by reference, and it
// stays null when no backend could be created, which is why each test asserts it first.
struct Shot {
    std::unique_ptr<IRenderBackend> backend;
    std::unique_ptr<test::StartupFixture> f;
    StartupRunner* runner = nullptr;

    explicit Shot(bool savedState, const char* name) {
        std::string error;
        backend = createRenderBackend(RenderBackendKind::Software, W, H, "loading", &error);
        if (!backend) return;
        f = std::make_unique<test::StartupFixture>(savedState, name);
        StartupRunner::Config c = f->config();
        c.backend = backend.get();
        c.font = BitmapFont::fromFiles(*backend, WISPENDALE_FONT_DIR, "marvin_bitmap", &error);
        c.launchImage = Texture::fromImage(*backend, launchImage(720, 1280));
        c.tipPanel = Texture::fromImage(*backend, picture(400, 90, {150, 105, 60, 255}, {90, 60, 30, 255}));
        c.barBackground = Texture::fromImage(*backend, picture(320, 26, {60, 50, 40, 255}, {30, 25, 20, 255}));
        c.barFiller = Texture::fromImage(*backend, picture(320, 26, {120, 210, 60, 255}, {60, 140, 30, 255}));
        c.button = Texture::fromImage(*backend, picture(240, 96, {240, 140, 30, 255}, {150, 80, 10, 255}, 5));
        c.buttonPressed = Texture::fromImage(*backend, picture(240, 96, {200, 110, 20, 255}, {150, 80, 10, 255}, 5));
        // Picks the last of n choices, so a random pick comes out the same in each run. n must not
        // be 0, as n - 1 would wrap round to the largest size_t.
        c.random = [](std::size_t n) { return n - 1; };
        runner = &f->make(std::move(c));
    }
    PixelImage draw(const char* file) {
        Painter painter(*backend);
        painter.drawFrame(*f->stage);
        // The image read back here is both saved and returned, so the PNG shows the very frame the
        // checks sample.
        PixelImage image = backend->readPixels();
        std::filesystem::create_directories(WISPENDALE_RENDER_OUT);
        savePng(image, std::string(WISPENDALE_RENDER_OUT) + "/" + file);
        return image;
    }
};

// The first run: the launch image, the play button low in the middle, no bar and no title.
TEST(LoadingScreenShot, FirstRunShowsThePlayButton) {
    Shot shot(false, "shot_first");
    ASSERT_TRUE(shot.runner);
    shot.runner->start();
    shot.f->tick(2);
    const PixelImage image = shot.draw("loading_first_run.png");
    // The button group: 1024 * 255 / 720 wide, its bottom at 650 - 130.
    const double bw = W * 255.0 / 720;
    const double bh = bw * 96 / 240;
    // This is about (342, 386). The picture's 5 pixel border is scaled by 362.67 / 240 to about
    // 7.6, so 12 pixels in from the top left corner lands on the fill, with red 240 and blue 30,
    // and not on the border, with red 150.
    const Rgba button = at(image, W / 2.0 - bw / 2 + 12, H - H / 5.0 - bh + 12);
    EXPECT_GT(button[0], 200);
    EXPECT_LT(button[2], 80);
    // No tip panel (the button covers where the bar would be): the launch image shows there.
    for (double y : {H / 4.5 + (H - 26) / 2.0 + 13, H / 4.5 + (H - 26) / 2.0 + 40}) {
        // Column 300 is some 30 pixels left of the button's edge, and the rows are 469 and 496. A
        // tip panel there would fail the checks: its fill has red 150 and its border green 60.
        const Rgba meadow = at(image, W / 2.0 - 212, y);
        EXPECT_GT(meadow[1], 120);
        EXPECT_LT(meadow[0], 100);
    }
}

// Mid-load: the bar 45 % filled under the title, the percentage on the bar, a tip on its panel.
TEST(LoadingScreenShot, MidLoadShowsBarTitleAndTip) {
    Shot shot(true, "shot_mid");
    ASSERT_TRUE(shot.runner);
    shot.runner->start();
    shot.runner->progress().setShownProcess("loading_assets");
    shot.runner->progress().setProgress("loading_assets", 0.45);
    for (int i = 0; i < 150; ++i) shot.f->stage->dispatchEventWith("enterFrame");
    ASSERT_NE(shot.runner->loadingScreen(), nullptr);
    EXPECT_EQ(shot.runner->loadingScreen()->titleText(), "Loading the game");
    EXPECT_EQ(shot.runner->loadingScreen()->percentText(), "45%");
    EXPECT_EQ(shot.runner->loadingScreen()->tipText(), "Stars open quests on the map.");
    const PixelImage image = shot.draw("loading_mid_load.png");
    const double barX = (W - 320) / 2.0;
    const double barY = H / 4.5 + (H - 26) / 2.0;
    // The bar starts at x = 352, so 45 % of its 320 pixels ends at 496; the samples at 416 and 608
    // lie well to either side. 13 down is half the bar's height, clear of its border.
    const Rgba filled = at(image, barX + 320 * 0.2, barY + 13);
    const Rgba empty = at(image, barX + 320 * 0.8, barY + 13);
    EXPECT_GT(filled[1], 180) << "filler green left of 45 %";
    EXPECT_LT(empty[1], 80) << "bar background right of 45 %";
    // The tip panel lies under the bar.
    const Rgba panel = at(image, W / 2.0 - 200, barY + 26 + 10);
    // The point is (312, 492). Red 150 of the panel's fill passes, while its border has 90 and the
    // meadow 70.
    EXPECT_GT(panel[0], 120);
}

} // namespace
} // namespace wsp

namespace wsp {
namespace {

// Once start-up is through, the loading screen is gone and the start components stand: the map
// screen and the store's lives and cash counters.
TEST(LoadingScreenShot, TheStartComponentsShowAsLabelledPanelsOnceTheScreenIsDown) {
    Shot shot(true, "shot_end");
    ASSERT_TRUE(shot.runner);
    shot.runner->start();
    // The wait also ends on a failure, so a broken start-up is reported with its own reason by the
    // next check.
    ASSERT_TRUE(shot.f->tickUntil([&] { return shot.runner->loadingScreen() == nullptr || shot.runner->failed(); }))
        << shot.runner->failure();
    ASSERT_FALSE(shot.runner->failed()) << shot.runner->failure();
    shot.f->tick(2);
    shot.draw("startup_components.png");
    // The counters are the store's own.
    EXPECT_NE(std::dynamic_pointer_cast<LivesComponentViewer>(shot.runner->componentManager().takeComponent("component_main_life")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<MoneyComponentViewer>(shot.runner->componentManager().takeComponent("component_main_cash")), nullptr);
    for (const char* key : {"component_map_travel", "component_main_life", "component_main_cash"}) {
        EXPECT_TRUE(shot.runner->componentManager().isOpened(key)) << key;
    }
}

} // namespace
} // namespace wsp
