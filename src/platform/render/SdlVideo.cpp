#include "platform/render/SdlVideo.h"

#include <SDL.h>

#include <string>
#include <string_view>

namespace wsp {
namespace {

bool isHeadlessDriver(std::string_view name) { return name == "offscreen" || name == "dummy"; }

std::string noDisplayAdvice() {
    return "; set DISPLAY or WAYLAND_DISPLAY, run under xvfb-run, or use --headless";
}

} // namespace

std::unique_ptr<SdlVideo> SdlVideo::open(Driver driver, std::string& error) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        const char* current = SDL_GetCurrentVideoDriver();
        const std::string_view name = current ? current : "";
        const bool fits = driver == Driver::Offscreen ? name == "offscreen" : !isHeadlessDriver(name);
        if (!fits) {
            error = "SDL video is already running with the '" + std::string(name) + "' driver";
            return nullptr;
        }
    } else if (driver == Driver::Offscreen) {
        // Override: an SDL_VIDEODRIVER in the environment must not turn headless into a window.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    } else {
        const char* hinted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        if (hinted && isHeadlessDriver(hinted))
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, nullptr, SDL_HINT_OVERRIDE);
    }
    const bool first = SDL_WasInit(SDL_INIT_VIDEO) == 0;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video init failed: ") + SDL_GetError();
        if (driver == Driver::Display) error += noDisplayAdvice();
        return nullptr;
    }
    if (driver == Driver::Display) {
        // With no display SDL falls back to its offscreen driver, and a window run would go on
        // for ever where nobody can see it.
        const char* current = SDL_GetCurrentVideoDriver();
        if (current == nullptr || isHeadlessDriver(current)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            error = std::string("no display to open a window on (SDL chose the '") + (current ? current : "") +
                    "' driver)" + noDisplayAdvice();
            return nullptr;
        }
    }
    if (first) {
        // Pinned for the life of the process; see the class comment. A failed GL load is not an
        // error here: the renderer falls back or the factory picks the software kind.
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_GL_LoadLibrary(nullptr);
    }
    return std::unique_ptr<SdlVideo>(new SdlVideo());
}

SdlVideo::~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

} // namespace wsp
