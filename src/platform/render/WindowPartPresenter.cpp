/*
 * Checks whether the current GL context can copy single rectangles of its back buffer to an X11
 * window, and then does that copying. find() goes through its conditions in turn and gives null at
 * the first that fails, so an object exists only once the display, the window and the copy
 * function have all been obtained. present() relies on this and uses the three without testing
 * them again. In a build without SDL's X11 support find() gives null at once.
 */
#include "platform/render/WindowPartPresenter.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include <SDL.h>
#include <SDL_syswm.h>

namespace wsp {

std::unique_ptr<WindowPartPresenter> WindowPartPresenter::find(SDL_Window* window, bool vsync) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (window == nullptr || SDL_GL_GetCurrentContext() == nullptr) return nullptr;
    if (vsync) {
        using GetString = const unsigned char* (*)(unsigned int);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        constexpr unsigned int kRenderer = 0x1F01; // GL_RENDERER
        const auto* renderer = getString ? reinterpret_cast<const char*>(getString(kRenderer)) : nullptr;
        if (renderer == nullptr) return nullptr;
        const std::string_view name(renderer);
        if (name.find("llvmpipe") == std::string_view::npos && name.find("softpipe") == std::string_view::npos)
            return nullptr;
    }
    SDL_SysWMinfo info;
    // SDL reads this version to learn which layout of the struct the caller was built with, so it
    // has to be set before the query.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
    Display* display = info.info.x11.display;
    // A GL loader hands out a pointer for any name, so the extension must be named by the screen.
    using QueryExtensions = const char* (*)(Display*, int);
    auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (display == nullptr || query == nullptr || copy == nullptr) return nullptr;
    const char* names = query(display, DefaultScreen(display));
    if (names == nullptr) return nullptr;
    const std::string_view all(names), wanted("GLX_MESA_copy_sub_buffer");
    bool found = false;
    // Extension names are separated by spaces, and one name may be the beginning of a longer one.
    // A hit counts only with a space or an end of the list on both sides; otherwise the search
    // moves on one character.
    for (std::size_t at = all.find(wanted); at != std::string_view::npos; at = all.find(wanted, at + 1)) {
        const std::size_t end = at + wanted.size();
        if ((at == 0 || all[at - 1] == ' ') && (end == all.size() || all[end] == ' ')) found = true;
    }
    if (!found) return nullptr;
    return std::unique_ptr<WindowPartPresenter>(
        new WindowPartPresenter(display, static_cast<unsigned long>(info.info.x11.window), copy));
#else
    (void)window;
    (void)vsync;
    return nullptr;
#endif
}

void WindowPartPresenter::present(std::span<const ClipRect> areas, int width, int height) const {
    for (const ClipRect& area : areas) {
        // Clips the area to the window. With a height of 600, an area at y 10 that is 30 tall
        // gives y0 10 and y1 40, and is copied from row 560 up.
        const int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
        const int x1 = std::min(width, area.x + area.width), y1 = std::min(height, area.y + area.height);
        if (x1 <= x0 || y1 <= y0) continue;
        // GLX counts rows from the bottom.
        _copy(_display, _drawable, x0, height - y1, x1 - x0, y1 - y0);
    }
}

} // namespace wsp
