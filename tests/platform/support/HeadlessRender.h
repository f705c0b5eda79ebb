#pragma once
// Draws a stage on the software backend (exact pixels, no GL) for acceptance tests, and keeps
// the frame as a PNG in the build tree (the system temp folder when built without CMake's
// definition) so a failing comparison can be looked at; never in the working directory.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/render/PixelCompare.h"
#include "platform/render/PngIO.h"
#include "platform/render/RenderBackendFactory.h"

namespace wsp::test {

// Where a test's PNG of that name goes; the folder is made on first use.
inline std::string renderOutPath(const std::string& pngName) {
#ifdef WISPENDALE_RENDER_OUT
    const std::filesystem::path dir = WISPENDALE_RENDER_OUT;
#else
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "wispendale-render-out";
#endif
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return (dir / (pngName + ".png")).string();
}

class HeadlessRender {
public:
    HeadlessRender(int width, int height) : stage(std::make_shared<Stage>(width, height)) {
        std::string error;
        backend = createRenderBackend(RenderBackendKind::Software, width, height, "test", &error);
        if (!backend) ADD_FAILURE() << "software backend: " << error;
    }
    PixelImage draw(const std::string& pngName = {}) {
        Painter painter(*backend);
        painter.drawFrame(*stage);
        PixelImage image = backend->readPixels();
        if (!pngName.empty()) savePng(image, renderOutPath(pngName));
        return image;
    }
    std::unique_ptr<IRenderBackend> backend;
    std::shared_ptr<Stage> stage;
};

// A solid image, 0xRRGGBBAA.
inline PixelImage solidImage(int w, int h, std::uint32_t rgba) {
    PixelImage img{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = static_cast<std::uint8_t>(rgba >> 24);
        img.rgba[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        img.rgba[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
        img.rgba[i + 3] = static_cast<std::uint8_t>(rgba);
    }
    return img;
}

inline void fillRect(PixelImage& img, int x0, int y0, int w, int h, std::uint32_t rgba) {
    for (int y = std::max(0, y0); y < std::min(img.height, y0 + h); ++y) {
        for (int x = std::max(0, x0); x < std::min(img.width, x0 + w); ++x) {
            std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
            p[0] = static_cast<std::uint8_t>(rgba >> 24);
            p[1] = static_cast<std::uint8_t>(rgba >> 16);
            p[2] = static_cast<std::uint8_t>(rgba >> 8);
            p[3] = static_cast<std::uint8_t>(rgba);
        }
    }
}

inline std::uint32_t pixelAt(const PixelImage& img, int x, int y) {
    const std::uint8_t* p = img.pixel(x, y);
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

} // namespace wsp::test
