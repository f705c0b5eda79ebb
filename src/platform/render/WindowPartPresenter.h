#pragma once

#include <memory>
#include <span>

#include "platform/render/IRenderBackend.h"

struct SDL_Window;

namespace wsp {

// Puts only some rectangles of a GL window's back buffer on screen, where the driver can
// (GLX_MESA_copy_sub_buffer, which Mesa's software GL under X has). A swap there sends the whole
// window image to the X server each frame; a still board that changes a hand's box needs only
// that box sent. The back buffer is never swapped while parts are put, so it keeps what was
// drawn into it. Made only for an X11 window whose current GL context has the extension.
class WindowPartPresenter {
public:
    // Null when the window is not on X11 or its GL has no way to put parts. A swap waits for the
    // screen's refresh where `vsync` asks for it and the driver has one, a part put does not: with
    // vsync only a software GL (no refresh to wait for) gets one.
    static std::unique_ptr<WindowPartPresenter> find(SDL_Window* window, bool vsync);

    // Puts `areas` (in window pixels, top-left origin, within a back buffer `height` tall) from
    // the back buffer on screen. Call with the window's GL context current and its drawing done.
    void present(std::span<const ClipRect> areas, int width, int height) const;

private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width, int height);
    WindowPartPresenter(void* display, unsigned long drawable, CopySubBuffer copy)
        : _display(display), _drawable(drawable), _copy(copy) {}

    void* _display;
    unsigned long _drawable;
    CopySubBuffer _copy;
};

} // namespace wsp
