/*
 * Writes a small texture bundle to the temp directory, loads it through the asset loader, plays it
 * on a 32 by 16 software-rendered stage and compares two frames with images painted by hand. The
 * order matters: the files must exist before the queue is loaded, and the scheduler must tick
 * before the library is built from the loader. One scheduler drives both loading and playback, so
 * the player is created after the loading ticks. A change of movie frame reaches the read-back
 * pixels only once the painter has drawn the stage again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <array>
#include <fstream>

#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "core/assets/AssetLoader.h"
#include "core/utils/RavariUtils.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/render/PixelCompare.h"
#include "platform/render/PngIO.h"
#include "platform/render/RenderBackendFactory.h"

namespace wsp {
namespace {

namespace fs = std::filesystem;

constexpr int W = 32, H = 16;

PixelImage filled(int w, int h, std::array<std::uint8_t, 4> rgba) {
    PixelImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4))};
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) std::copy(rgba.begin(), rgba.end(), image.rgba.begin() + static_cast<std::ptrdiff_t>(i));
    return image;
}

// Writes straight into the pixel bytes at (y * width + x) * 4, so in a 16-wide image pixel (8, 1)
// starts at byte 96. Nothing is clipped: the rectangle must lie wholly inside the image.
void fillRect(PixelImage& image, int x0, int y0, int w, int h, std::array<std::uint8_t, 4> rgba) {
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            std::copy(rgba.begin(), rgba.end(), image.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * image.width + x) * 4);
        }
    }
}

// A library bundle on disk, loaded through the asset loader onto the software renderer, played by
// a player and drawn: the frame before and after the keyframe change, pixel for pixel.
TEST(MovieRender, APlayedLibraryDrawsItsFrames) {
    std::string error;
    auto backend = createRenderBackend(RenderBackendKind::Software, W, H, "movie render", &error);
    ASSERT_TRUE(backend) << error;

    const fs::path dir = fs::temp_directory_path() / "wsp_movie_render";
    // A failed ASSERT returns before the cleanup at the end, so the leftovers of such a run are
    // cleared here.
    fs::remove_all(dir);
    fs::create_directories(dir);
    PixelImage atlas = filled(16, 8, {0, 0, 0, 0});
    fillRect(atlas, 0, 0, 8, 8, {255, 0, 0, 255});
    fillRect(atlas, 8, 0, 8, 8, {0, 0, 255, 255});
    ASSERT_TRUE(savePng(atlas, (dir / "blink.png").string()));
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // the loader reads it.
    std::ofstream(dir / "blink_config.json") << R"({"md5":"m","movies":[
        {"id":"square","layers":[{"name":"sq","keyframes":[
            {"index":0,"duration":2,"ref":"red","loc":[4,4],"tweened":false},
            {"index":2,"duration":2,"ref":"blue","loc":[20,4],"alpha":0.5}]}]},
        {"id":"blink","layers":[{"name":"inner","keyframes":[{"index":0,"duration":4,"ref":"square"}]}]}],
        "textureGroups":[{"scaleFactor":1,"atlases":[{"file":"blink.png","textures":[
            {"symbol":"red","rect":[0,0,8,8],"origin":[0,0]},{"symbol":"blue","rect":[8,0,8,8],"origin":[0,0]}]}]}]})";

    Scheduler scheduler;
    AssetLoader loader(scheduler, backend.get());
    loader.addToQueue(false, {(dir / "blink.png").string(), (dir / "blink_config.json").string()});
    loader.loadQueue();
    for (int i = 0; i < 20; ++i) scheduler.advanceTime(1.0 / 60);
    LibraryAssetManager library(loader, "blink");

    auto stage = std::make_shared<Stage>(W, H);
    stage->setColor(0x000000FF);
    auto player = RavariUtils::createQuavleAnimation("blink", library, scheduler);
    stage->addChild(player);
    player->play(true);
    Painter painter(*backend);

    painter.drawFrame(*stage);
    const PixelImage first = backend->readPixels();
    // The player moves its movie on every second tick, starting with the first, so three ticks
    // give frames 1, 1, 2. Frame 2 is where "square" switches from red to blue.
    for (int i = 0; i < 3; ++i) scheduler.advanceTime(1.0 / 60); // the nested movie reaches frame 2
    painter.drawFrame(*stage);
    const PixelImage second = backend->readPixels();

    PixelImage expectedFirst = filled(W, H, {0, 0, 0, 255});
    fillRect(expectedFirst, 4, 4, 8, 8, {255, 0, 0, 255});
    PixelImage expectedSecond = filled(W, H, {0, 0, 0, 255});
    // Blue at alpha 0.5 over black is 255 * 0.5 = 127.5, hence 128.
    fillRect(expectedSecond, 20, 4, 8, 8, {0, 0, 128, 255});
#ifdef WISPENDALE_RENDER_OUT
    fs::create_directories(WISPENDALE_RENDER_OUT);
    savePng(first, std::string(WISPENDALE_RENDER_OUT) + "/movie_render_first.png");
    savePng(second, std::string(WISPENDALE_RENDER_OUT) + "/movie_render_second.png");
#endif
    const PixelComparison a = comparePixels(expectedFirst, first, 3);
    const PixelComparison b = comparePixels(expectedSecond, second, 3);
    EXPECT_TRUE(a.matches()) << a.differingPixels << " pixels differ, max delta " << a.maxChannelDelta;
    EXPECT_TRUE(b.matches()) << b.differingPixels << " pixels differ, max delta " << b.maxChannelDelta;

    // Both references to the player, the stage's and the local one, are dropped before the library
    // it was made from is disposed.
    stage->removeChildren();
    player.reset();
    library.dispose();
    fs::remove_all(dir);
}

} // namespace
} // namespace wsp
