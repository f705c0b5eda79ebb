/*
 * Renders three stacked components through the software backend and compares the frame with an
 * image built by hand in the test. The components take the usual path: layouts go into the loader,
 * records into the fixture, the manager shows them on the stage, and the painter draws that stage
 * into the backend. The dimming texture has to be loaded before the manager starts, and a tick has
 * to pass after the show calls before the stack is checked. A second frame, drawn after the window
 * is hidden, must show the full colours again.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "ComponentFixture.h"
#include "platform/display/Painter.h"
#include "platform/render/PixelCompare.h"
#include "platform/render/PngIO.h"
#include "platform/render/RenderBackendFactory.h"

namespace wsp {
namespace {

namespace fs = std::filesystem;

constexpr int W = 64, H = 40;
using Rgba = std::array<std::uint8_t, 4>;

PixelImage filled(Rgba rgba) {
    PixelImage image{W, H, std::vector<std::uint8_t>(static_cast<std::size_t>(W * H * 4))};
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) std::copy(rgba.begin(), rgba.end(), image.rgba.begin() + static_cast<std::ptrdiff_t>(i));
    return image;
}

void fillRect(PixelImage& image, int x0, int y0, int w, int h, Rgba rgba) {
    // There is no clipping, so the rectangle has to lie inside the image. Pixel (4, 4) of a 64
    // wide image starts at byte (4 * 64 + 4) * 4 = 1040.
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            std::copy(rgba.begin(), rgba.end(), image.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * image.width + x) * 4);
        }
    }
}

// Three components with layouts of their own, shown out of depth order on the software
// renderer: a background, a panel and a dimming window. The window lies on top undimmed, the
// dimming layer ("black_square" at half alpha) darkens the panel and the background below it.
TEST(ComponentScreenshot, ComponentsAreStackedAndDimmedAsTheirRecordsSay) {
    std::string error;
    auto backend = createRenderBackend(RenderBackendKind::Software, W, H, "components", &error);
    ASSERT_TRUE(backend) << error;
    const fs::path dir = fs::temp_directory_path() / "wsp_component_screenshot";
    // A failed assertion returns before the clean-up at the end, so a directory left by an earlier
    // run is removed first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    PixelImage black{4, 4, std::vector<std::uint8_t>(64, 0)};
    // Every fourth byte from index 3 is an alpha value. Left at zero, the square would be
    // transparent and would darken nothing.
    for (std::size_t i = 3; i < black.rgba.size(); i += 4) black.rgba[i] = 255;
    ASSERT_TRUE(savePng(black, (dir / "black_square.png").string()));

    test::ComponentFixture f(W, H);
    AssetLoader loader(f.scheduler, backend.get());
    loader.addToQueue(false, {(dir / "black_square.png").string()});
    loader.loadQueue();
    f.tick(20);
    // The texture goes by the file name without its extension.
    ASSERT_TRUE(loader.getTexture("black_square"));
    loader.core().addObject("component_background", Value::parseJson(test::quadLayout(0, 0, W, H, "#2040A0")));
    loader.core().addObject("component_panel", Value::parseJson(test::quadLayout(4, 4, 24, 16, "#00FF00")));
    loader.core().addObject("component_window", Value::parseJson(test::quadLayout(20, 12, 30, 20, "#FF0000")));
    f.add("component_background", 10);
    f.add("component_panel", 20004);
    f.add("component_window", 20005, true);
    f.manager.init(loader, nullptr, *f.stage, &f.system);

    f.manager.show("component_window");
    f.manager.show("component_background");
    f.manager.show("component_panel");
    f.tick();
    ASSERT_EQ(f.stack(), (std::vector<std::string>{"component_background", "component_panel", "#dim", "component_window"}));

    Painter painter(*backend);
    painter.drawFrame(*f.stage);
    const PixelImage shot = backend->readPixels();

    // Half of #2040A0 is (0x10, 0x20, 0x50), and the panel's green 0xFF becomes about 0x80. The
    // window is filled last because it covers the panel where they overlap, x 20 to 27 and y 12 to
    // 19.
    PixelImage expected = filled({0x10, 0x20, 0x50, 255});
    fillRect(expected, 4, 4, 24, 16, {0, 0x80, 0, 255});
    fillRect(expected, 20, 12, 30, 20, {255, 0, 0, 255});
#ifdef WISPENDALE_RENDER_OUT
    fs::create_directories(WISPENDALE_RENDER_OUT);
    savePng(shot, std::string(WISPENDALE_RENDER_OUT) + "/components_stacked.png");
#endif
    // The tolerance of 3 per channel leaves room for rounding, as half of 255 is not a whole
    // number.
    const PixelComparison result = comparePixels(expected, shot, 3);
    EXPECT_TRUE(result.matches()) << result.differingPixels << " pixels differ, max delta " << result.maxChannelDelta;

    // Hiding the window takes the dimming away.
    f.manager.hide("component_window");
    // No tick comes between hiding and drawing, so the window and its dimming layer must have left
    // the stage when hide returns.
    painter.drawFrame(*f.stage);
    PixelImage undimmed = filled({0x20, 0x40, 0xA0, 255});
    fillRect(undimmed, 4, 4, 24, 16, {0, 0xFF, 0, 255});
    const PixelComparison bright = comparePixels(undimmed, backend->readPixels(), 3);
    EXPECT_TRUE(bright.matches()) << bright.differingPixels << " pixels differ, max delta " << bright.maxChannelDelta;
    fs::remove_all(dir);
}

} // namespace
} // namespace wsp
