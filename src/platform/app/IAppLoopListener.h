#pragma once

#include <cstdint>
#include <string>

namespace wsp {

class IRenderBackend;

enum class PointerPhase : std::uint8_t { Began, Moved, Ended, Hover };

// Modifier keys held when a key went down or up.
struct KeyModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

// What the application loop tells the game, once per tick in this order: the input that arrived
// since the last tick, then onFrame, then onRender. Positions are in render-target pixels (window
// pixels, already scaled on high-density screens), origin top left. The mouse is pointer 0;
// each touch gets its own id from 1 up, never reused within a run.
class IAppLoopListener {
public:
    virtual ~IAppLoopListener() = default;

    // One fixed step; dt is always 1/60 s.
    virtual void onFrame(double dt) = 0;
    // Between the backend's beginFrame and endFrame. Skipped while the window is minimised and on
    // catch-up ticks, so a tick can update without drawing.
    virtual void onRender(IRenderBackend& backend) = 0;

    virtual void onPointer(int id, PointerPhase phase, float x, float y) { (void)id, (void)phase, (void)x, (void)y; }
    // SDL key codes (SDLK_*); auto-repeat is not reported.
    virtual void onKey(int keyCode, bool down, KeyModifiers modifiers) { (void)keyCode, (void)down, (void)modifiers; }
    // Typed text, UTF-8: what the keyboard layout and input method made of the keys.
    virtual void onTextInput(const std::string& text) { (void)text; }
    // Positive dy scrolls away from the user, positive dx to the right; (x, y) is the pointer.
    virtual void onWheel(float dx, float dy, float x, float y) { (void)dx, (void)dy, (void)x, (void)y; }
    // Focus gained or window restored / focus lost or window minimised. Reported on change only.
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    // New render-target size in pixels.
    virtual void onResize(int pixelWidth, int pixelHeight) { (void)pixelWidth, (void)pixelHeight; }
    // The window was closed or the process was asked to stop; the loop stops after this.
    virtual void onQuit() {}
};

} // namespace wsp
