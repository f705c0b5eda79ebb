/*
 * Checks saving and loading of PNG files and the pixel comparison used by render tests. Each
 * PngIOTest works in a temporary directory of its own, writes images there with savePng or
 * SDL_image and reads them back through loadPng, from the path and in some tests also from the
 * file's bytes. A failed load gives an empty image and an error text that names the file. The
 * comparison test changes single channels of a plain image and varies the tolerance around those
 * changes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/render/PixelCompare.h"
#include "platform/render/PngIO.h"
#include "RenderTestSupport.h"

namespace wsp::test {
namespace {

namespace fs = std::filesystem;

class PngIOTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs at the same time apart, and the test name does so for the
        // tests within one run, since TearDown deletes the whole directory.
        dir = fs::temp_directory_path() /
              ("wispendale-png-" + std::to_string(::getpid()) + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    // The file's bytes, for the load from memory.
    std::vector<std::uint8_t> bytes(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        // Stream buffer iterators copy the raw bytes; formatted reading would skip those that look
        // like white space. A file that cannot be opened gives an empty vector.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir;
};

// Each channel follows its own formula, so swapped channels, rows or columns change the data.
// Pixel (1, 0) is 37, 0, 11, 7. In the 40x17 image pixel (18, 10) has alpha (126 + 130) % 256 = 0
// but colour 154, 18, 52, which a premultiplied round trip would lose.
PixelImage gradient(int width, int height) {
    PixelImage image{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int v : {x * 37 % 256, y * 53 % 256, (x + y) * 11 % 256, (x * 7 + y * 13) % 256})
                image.rgba.push_back(static_cast<std::uint8_t>(v));
    return image;
}

TEST_F(PngIOTest, SavedImagesLoadBackUnchanged) {
    // Alpha 0 pixels keep their colour: straight alpha must survive the round trip.
    for (const PixelImage& image : {gradient(1, 1), gradient(3, 2), gradient(40, 17)}) {
        std::string error;
        ASSERT_TRUE(savePng(image, path("round.png"), &error)) << error;
        const PixelImage loaded = loadPng(path("round.png"), &error);
        // A failed load has width 0, so this stops the test with the loader's message before the
        // pixels are compared.
        ASSERT_EQ(loaded.width, image.width) << error;
        ASSERT_EQ(loaded.height, image.height);
        EXPECT_EQ(loaded.rgba, image.rgba);
        // The path given along with the bytes serves as the name in error messages.
        const PixelImage fromBytes = loadPng(bytes("round.png"), path("round.png"), &error);
        ASSERT_EQ(fromBytes.width, image.width) << error;
        ASSERT_EQ(fromBytes.height, image.height);
        EXPECT_EQ(fromBytes.rgba, image.rgba);
    }
}

TEST_F(PngIOTest, OtherPixelFormatsLoadAsRgba) {
    // An RGB file has no alpha channel: it loads opaque. A palette file loads through its palette.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_NE(rgb, nullptr);
    auto* p = static_cast<std::uint8_t*>(rgb->pixels);
    const std::uint8_t rgbPixels[] = {10, 20, 30, 200, 150, 100};
    // The surface has a single row, so the six bytes can be copied in one go without regard to row
    // padding.
    std::copy(std::begin(rgbPixels), std::end(rgbPixels), p);
    ASSERT_EQ(IMG_SavePNG(rgb, path("rgb.png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(rgb);

    SDL_Surface* indexed = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 8, SDL_PIXELFORMAT_INDEX8);
    ASSERT_NE(indexed, nullptr);
    const SDL_Color colours[] = {{255, 0, 0, 255}, {0, 0, 255, 255}};
    SDL_SetPaletteColors(indexed->format->palette, colours, 0, 2);
    // Uses the palette in reverse, index 1 and then 0, so the picture is blue then red and differs
    // from the order of the palette itself.
    static_cast<std::uint8_t*>(indexed->pixels)[0] = 1;
    static_cast<std::uint8_t*>(indexed->pixels)[1] = 0;
    ASSERT_EQ(IMG_SavePNG(indexed, path("indexed.png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(indexed);

    std::string error;
    const PixelImage fromRgb = loadPng(path("rgb.png"), &error);
    ASSERT_EQ(fromRgb.width, 2) << error;
    EXPECT_EQ(fromRgb.rgba, (std::vector<std::uint8_t>{10, 20, 30, 255, 200, 150, 100, 255}));
    const PixelImage fromIndexed = loadPng(path("indexed.png"), &error);
    ASSERT_EQ(fromIndexed.width, 2) << error;
    EXPECT_EQ(fromIndexed.rgba, (std::vector<std::uint8_t>{0, 0, 255, 255, 255, 0, 0, 255}));
}

TEST_F(PngIOTest, BrokenOrMissingFilesGiveAnError) {
    ASSERT_TRUE(savePng(gradient(16, 16), path("good.png")));
    std::string good;
    {
        std::ifstream in(path("good.png"), std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Makes sure that cutting at 60 bytes below really shortens the file.
    ASSERT_GT(good.size(), 60u);
    struct Case {
        const char* name;
        std::optional<std::string> contents; // nullopt: the file does not exist
    };
    // The 8 bytes of header-only.png are just the PNG signature. The 60 of truncated.png go past
    // the signature and the 25-byte header chunk, 33 bytes in all, so the size is known there but
    // the file breaks off later.
    const Case cases[] = {
        {"missing.png", std::nullopt},
        {"empty.png", std::string()},
        {"garbage.png", std::string("this is not an image at all, only text")},
        {"truncated.png", good.substr(0, 60)},
        {"header-only.png", good.substr(0, 8)},
    };
    for (const Case& c : cases) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is loaded.
        if (c.contents) std::ofstream(path(c.name), std::ios::binary) << *c.contents;
        std::string error;
        const PixelImage image = loadPng(path(c.name), &error);
        EXPECT_TRUE(image.empty()) << c.name;
        EXPECT_NE(error.find(c.name), std::string::npos) << c.name << ": " << error;
        if (!c.contents) continue;
        // Without this, the message from the load by path could satisfy the check on the load from
        // bytes.
        error.clear();
        EXPECT_TRUE(loadPng(bytes(c.name), path(c.name), &error).empty()) << c.name << " from its bytes";
        EXPECT_NE(error.find(c.name), std::string::npos) << c.name << " from its bytes: " << error;
    }
    EXPECT_TRUE(loadPng(path("missing.png")).empty()) << "no error sink is fine too";
}

TEST_F(PngIOTest, SaveRefusesBadImagesAndUnwritablePaths) {
    std::string error;
    EXPECT_FALSE(savePng(PixelImage{}, path("empty.png"), &error));
    EXPECT_NE(error, "");
    error.clear();
    // A 4x4 image needs 4 * 4 * 4 = 64 bytes and this one has 7, so saving it would read past the
    // end of its pixels.
    EXPECT_FALSE(savePng(PixelImage{4, 4, std::vector<std::uint8_t>(7)}, path("short.png"), &error));
    EXPECT_NE(error, "");
    error.clear();
    // Saving does not create missing directories; the error must name the path.
    EXPECT_FALSE(savePng(gradient(2, 2), path("no-such-dir/x.png"), &error));
    EXPECT_NE(error.find("no-such-dir"), std::string::npos) << error;
}

TEST(PixelCompareTest, CountsPixelsBeyondTheTolerance) {
    const PixelImage expected = solidImage(4, 3, {100, 100, 100, 255});
    PixelImage actual = expected;
    EXPECT_TRUE(comparePixels(expected, actual, 0).matches());

    // A channel's index is (y * width + x) * 4 + channel, which gives 24 here and 47 for the alpha
    // below.
    actual.rgba[(1 * 4 + 2) * 4 + 0] = 104; // pixel (2, 1), red +4
    actual.rgba[(2 * 4 + 3) * 4 + 3] = 253; // pixel (3, 2), alpha -2
    // The tolerance is inclusive: a difference of 4 still matches at 4.
    const PixelComparison loose = comparePixels(expected, actual, 4);
    EXPECT_TRUE(loose.matches());
    EXPECT_EQ(loose.maxChannelDelta, 4);

    // At tolerance 2 the alpha change of 2 passes and only the red change of 4 counts. The last
    // argument asks for the diff image, where a differing pixel is painted opaque red.
    const PixelComparison strict = comparePixels(expected, actual, 2, true);
    EXPECT_FALSE(strict.matches());
    EXPECT_EQ(strict.differingPixels, 1);
    ASSERT_EQ(strict.diff.width, 4);
    EXPECT_TRUE(near(pixelAt(strict.diff, 2, 1), {255, 0, 0, 255}, 0));
    EXPECT_FALSE(near(pixelAt(strict.diff, 3, 2), {255, 0, 0, 255}, 0));
    EXPECT_EQ(comparePixels(expected, actual, 1).differingPixels, 2);

    // 3x4 and 4x3 both hold 12 pixels of the same colour, so only a comparison of the sides can
    // tell them apart.
    EXPECT_FALSE(comparePixels(expected, solidImage(3, 4, {100, 100, 100, 255}), 255).sizesMatch);
    // The sides agree but there is no pixel data; even the widest tolerance must not make that a
    // match.
    EXPECT_FALSE(comparePixels(expected, PixelImage{4, 3, {}}, 255).matches());
}

} // namespace
} // namespace wsp::test
