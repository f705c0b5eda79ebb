// What a window shows after frames drawn in parts: the X server's copy of the window is read
// back and must hold every pixel of the frame, so a part put on screen in the wrong place (or
// not at all) shows as the stale pixels it leaves. Runs under Xvfb with the window cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "platform/render/RedrawSkippingBackend.h"
#include "platform/render/SdlRenderBackend.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

namespace wsp::test {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
constexpr int kWidth = 96;
constexpr int kHeight = 64;
constexpr std::uint32_t kClear = 0x203040ff;

// The window's pixels as the X server holds them, RGBA with alpha 255; empty when unreadable.
// Xlib is reached through SDL's own copy of it, so the tests link nothing more.
PixelImage windowPixels(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return {};
    static void* xlib = SDL_LoadObject("libX11.so.6");
    if (xlib == nullptr) return {};
    using Sync = int (*)(Display*, int);
    using GetImage = XImage* (*)(Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int);
    auto sync = reinterpret_cast<Sync>(SDL_LoadFunction(xlib, "XSync"));
    auto getImage = reinterpret_cast<GetImage>(SDL_LoadFunction(xlib, "XGetImage"));
    if (sync == nullptr || getImage == nullptr) return {};
    Display* display = info.info.x11.display;
    sync(display, 0);
    XImage* image = getImage(display, info.info.x11.window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    if (image == nullptr) return {};
    auto channel = [](unsigned long pixel, unsigned long mask) {
        if (mask == 0) return std::uint8_t{0};
        int shift = 0;
        while (((mask >> shift) & 1) == 0) ++shift;
        return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / (mask >> shift));
    };
    PixelImage out{kWidth, kHeight, {}};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            out.rgba.insert(out.rgba.end(), {channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                                             channel(pixel, image->blue_mask), 255});
        }
    }
    XDestroyImage(image);
    return out;
}

// Pixels whose colour differs between what the window shows and the frame.
int staleOn(const PixelImage& shown, const PixelImage& frame) {
    if (shown.width != frame.width || shown.height != frame.height) return -1;
    int stale = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const Rgba s = pixelAt(shown, x, y), f = pixelAt(frame, x, y);
            stale += s.r != f.r || s.g != f.g || s.b != f.b;
        }
    return stale;
}

// Quads moved one after the other: near the top, near the bottom (where a part put upside down
// would land elsewhere), two far apart at once, and one that leaves across the window's edge.
TEST(WindowPresent, AWindowDrawnInPartsShowsNoStalePixels) {
    std::string reason;
    std::unique_ptr<IRenderBackend> owned = makeBackendOrSkip(RenderBackendKind::Window, kWidth, kHeight, reason);
    if (!owned) GTEST_SKIP() << reason;
    auto* sdl = dynamic_cast<SdlRenderBackend*>(owned.get());
    ASSERT_NE(sdl, nullptr);
    if (windowPixels(sdl->window()).empty()) GTEST_SKIP() << "the window's pixels cannot be read from X";

    struct Frame {
        const char* what;
        float topX, bottomX, cornerX;
    };
    const std::vector<Frame> frames = {
        {"the first frame, drawn whole", 8, 8, 70},
        {"a quad moved near the top", 20, 8, 70},
        {"a quad moved near the bottom", 20, 30, 70},
        {"both moved, far apart", 4, 50, 70},
        {"one moved across the right edge", 4, 50, 90},
        {"and back", 6, 50, 60},
    };
    auto draw = [&](IRenderBackend& target, const Frame& f) {
        QuadBatch ground, quads;
        ground.add(0, 0, kWidth, kHeight, {230, 220, 200, 255});
        quads.add(f.topX, 2, f.topX + 12, 14, {200, 30, 40, 255});
        quads.add(f.bottomX, 48, f.bottomX + 12, 62, {30, 60, 200, 220});
        quads.add(f.cornerX, 20, f.cornerX + 14, 34, {20, 160, 60, 255});
        target.beginFrame(kClear);
        target.drawTriangles(0, BlendMode::Normal, ground.vertices, ground.indices);
        target.drawTriangles(0, BlendMode::Normal, quads.vertices, quads.indices);
        target.endFrame();
    };
    RedrawSkippingBackend window(*owned);
    // The window is mapped by now; its events are taken so none invalidates the frames below.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (const Frame& f : frames) {
        draw(window, f);
        const PixelImage frame = window.readPixels();
        EXPECT_EQ(staleOn(windowPixels(sdl->window()), frame), 0) << f.what;
    }
    EXPECT_EQ(window.partFrames(), frames.size() - 1);
}
#endif

} // namespace
} // namespace wsp::test
