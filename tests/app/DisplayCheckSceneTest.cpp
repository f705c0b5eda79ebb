/*
 * Renders one frame of the display check scene through a Runtime, saves it as a PNG, loads it back
 * and compares chosen pixels with expected colours. The runtime supplies both the stage and the
 * backend the scene is built on, so it has to exist first, and the scene has to be built before
 * the single frame runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/DisplayCheckScene.h"
#include "platform/app/Runtime.h"
#include "platform/render/PixelCompare.h"
#include "platform/render/PngIO.h"

namespace wsp {
namespace {

struct Sample {
    const char* what;
    int x, y;
    int r, g, b;
};

// Headless by default; the Xvfb run sets WISPENDALE_RENDER_BACKEND=window for the same checks.
TEST(SceneRender, DisplayCheckSceneDrawsExpectedPixels) {
    AppLoopConfig config;
    config.backend = renderBackendKindFromEnvironment(RenderBackendKind::Auto);
    config.vsync = false;
    std::string error;
    auto runtime = Runtime::create(config, &error);
    ASSERT_TRUE(runtime) << error;
    // The samples below are fixed pixel positions in a 1024 x 650 frame; at another size they
    // would hit other parts of the scene.
    ASSERT_EQ(runtime->backend().pixelWidth(), 1024);
    ASSERT_EQ(runtime->stage().stageWidth(), 1024);
    DisplayCheckScene scene = DisplayCheckScene::build(runtime->stage(), runtime->backend());
    ASSERT_TRUE(scene.atlas);
    ASSERT_EQ(runtime->runFrames(1), 1);
    EXPECT_LE(runtime->lastFrameStats().drawCalls, 4u); // untextured, atlas, untextured

    // Through a PNG file, as screen tests keep them.
    const auto file = std::filesystem::temp_directory_path() /
                      ("wispendale_scene_" + std::string(runtime->backend().name()) + ".png");
    ASSERT_TRUE(savePng(runtime->backend().readPixels(), file.string(), &error)) << error;
    const PixelImage frame = loadPng(file.string(), &error);
    ASSERT_FALSE(frame.empty()) << error;
    ASSERT_EQ(frame.width, 1024);
    ASSERT_EQ(frame.height, 650);

    // Several points lie just past an edge to pin sizes: x 132 is inside the tinted image and 168
    // is past its end at 164. The panel's 144 is white mixed half and half with 0x20: (255 + 32) /
    // 2 = 143.5.
    const Sample samples[] = {
        {"background", 5, 5, 0x20, 0x20, 0x20},
        {"blue quad", 120, 70, 0, 0, 255},
        {"hidden quad is not drawn over the blue one", 60, 60, 0, 0, 255},
        {"half-transparent panel over the background", 360, 110, 144, 144, 144},
        {"panel's scaled child ends at 410", 415, 110, 0x20, 0x20, 0x20},
        {"rotated image: left half turned to the top", 600, 80, 255, 0, 0},
        {"rotated image: right half turned to the bottom", 600, 120, 0, 0, 255},
        {"tinted stretched image", 132, 432, 255, 128, 0},
        {"tinted image ends at 164", 168, 432, 0x20, 0x20, 0x20},
        {"mesh near its red corner", 706, 306, 240, 8, 8},
        {"mesh outside its long edge", 850, 450, 0x20, 0x20, 0x20},
    };
    for (const Sample& s : samples) {
        const std::uint8_t* p = frame.pixel(s.x, s.y);
        // Per channel, so 144 accepts 138 to 150; alpha is not compared.
        const int tolerance = 6;
        EXPECT_NEAR(p[0], s.r, tolerance) << s.what;
        EXPECT_NEAR(p[1], s.g, tolerance) << s.what;
        EXPECT_NEAR(p[2], s.b, tolerance) << s.what;
    }
    // A failed EXPECT above does not return, so the file is still removed; a failed ASSERT leaves
    // it behind.
    std::filesystem::remove(file);
}

} // namespace
} // namespace wsp
