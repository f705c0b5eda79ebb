/*
 * Translates SDL events into listener calls, keeping the state needed to make them consistent:
 * which pointers are down and where, whether the program is active or minimised, and the ratio of
 * window to pixel size. translate handles one event at a time and returns true only when SDL asks
 * to quit, leaving the caller to act on it. Window and app events end in setActive, which closes
 * open pointers before it reports a deactivation. Mouse positions depend on the last metrics
 * stored by setWindowMetrics.
 */
#include "platform/app/SdlEventTranslator.h"

#include <SDL.h>

#include <cmath>

namespace wsp {

void SdlEventTranslator::setWindowMetrics(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // A minimised window can report 0 x 0; keep the last usable size so the ratio stays finite.
    if (windowWidth <= 0 || windowHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return;
    _windowWidth = windowWidth;
    _windowHeight = windowHeight;
    _pixelWidth = pixelWidth;
    _pixelHeight = pixelHeight;
}

// Scales window units to render-target pixels: with a window 1024 wide and a target of 2048
// pixels, x = 100 becomes 200.
SdlEventTranslator::Position SdlEventTranslator::fromWindow(float x, float y) const {
    return {x * static_cast<float>(_pixelWidth) / static_cast<float>(_windowWidth),
            y * static_cast<float>(_pixelHeight) / static_cast<float>(_windowHeight)};
}

bool SdlEventTranslator::translate(const SDL_Event& event, IAppLoopListener& listener) {
    switch (event.type) {
    case SDL_QUIT: return true;
    case SDL_MOUSEBUTTONDOWN:
        // SDL can synthesise mouse events from touches; these are dropped because the finger cases
        // report the same touch. The _mouseDown test ignores a second press, so each Began is
        // followed by one Ended.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || _mouseDown) break;
        _mouseDown = true;
        _mouse = fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        listener.onPointer(0, PointerPhase::Began, _mouse.x, _mouse.y);
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        _mouse = fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        listener.onPointer(0, _mouseDown ? PointerPhase::Moved : PointerPhase::Hover, _mouse.x, _mouse.y);
        break;
    case SDL_MOUSEBUTTONUP:
        // A release without a recorded press is ignored. That happens when setActive has already
        // ended the pointer, which would otherwise get a second Ended.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !_mouseDown) break;
        _mouseDown = false;
        _mouse = fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        listener.onPointer(0, PointerPhase::Ended, _mouse.x, _mouse.y);
        break;
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
        // A flipped direction means SDL's values are reversed, so they are negated to give one
        // sign convention: a preciseY of 1.5 is reported as -1.5.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        const Position at = fromWindow(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY));
        listener.onWheel(event.wheel.preciseX * flip, event.wheel.preciseY * flip, at.x, at.y);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const SDL_TouchFingerEvent& finger = event.tfinger;
        // The opposite case to SDL_TOUCH_MOUSEID: a touch synthesised from the mouse, which is
        // already reported as pointer 0.
        if (finger.touchId == SDL_MOUSE_TOUCHID) break;
        // Finger positions are normalised to the window.
        const Position at{finger.x * static_cast<float>(_pixelWidth), finger.y * static_cast<float>(_pixelHeight)};
        // Finger ids are told apart per touch device, so the device id is part of the key.
        const auto key = std::make_pair(static_cast<std::int64_t>(finger.touchId),
                                        static_cast<std::int64_t>(finger.fingerId));
        auto it = _fingers.find(key);
        if (event.type == SDL_FINGERDOWN) {
            if (it != _fingers.end()) break; // a second down without an up: keep the first touch
            const int id = ++_lastFingerId;
            _fingers.emplace(key, Finger{id, at});
            listener.onPointer(id, PointerPhase::Began, at.x, at.y);
        } else if (it != _fingers.end()) {
            // Copied out first, since the erase below invalidates the iterator. The finger is
            // forgotten before the listener hears of its end.
            const int id = it->second.id;
            it->second.position = at;
            if (event.type == SDL_FINGERUP) _fingers.erase(it);
            listener.onPointer(id, event.type == SDL_FINGERUP ? PointerPhase::Ended : PointerPhase::Moved, at.x, at.y);
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        if (event.key.repeat != 0) break;
        const Uint16 mod = event.key.keysym.mod;
        listener.onKey(static_cast<int>(event.key.keysym.sym), event.type == SDL_KEYDOWN,
                       KeyModifiers{(mod & KMOD_CTRL) != 0, (mod & KMOD_SHIFT) != 0, (mod & KMOD_ALT) != 0});
        break;
    }
    case SDL_TEXTINPUT: {
        // The buffer is fixed-size and should be terminated; never read past it if it is not.
        const char* text = event.text.text;
        std::size_t n = 0;
        while (n < sizeof(event.text.text) && text[n] != '\0') ++n;
        if (n > 0) listener.onTextInput(std::string(text, n));
        break;
    }
    case SDL_WINDOWEVENT: windowEvent(event, listener); break;
    case SDL_APP_WILLENTERBACKGROUND: setActive(false, listener); break;
    case SDL_APP_DIDENTERFOREGROUND: setActive(true, listener); break;
    default: break;
    }
    return false;
}

void SdlEventTranslator::windowEvent(const SDL_Event& event, IAppLoopListener& listener) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: setActive(true, listener); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: setActive(false, listener); break;
    // The flag is kept apart from the active state: a window that merely lost focus is still
    // drawn, a minimised one is not.
    case SDL_WINDOWEVENT_MINIMIZED:
        _minimised = true;
        setActive(false, listener);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        _minimised = false;
        setActive(true, listener);
        break;
    // SDL sends this for resizes made by the program as well as by the user, so AppLoop::resize
    // can rely on it.
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        const int width = event.window.data1, height = event.window.data2;
        if (width <= 0 || height <= 0) break;
        // Applies the stored pixel ratio to the new size. With 1024 units to 1280 pixels, a width
        // of 1001 gives 1251.25, rounded to 1251. If the metrics were refreshed just before, the
        // stored window size equals the new one and the result is the real pixel size.
        const int pixelWidth = static_cast<int>(std::lround(static_cast<double>(width) * _pixelWidth / _windowWidth));
        const int pixelHeight =
            static_cast<int>(std::lround(static_cast<double>(height) * _pixelHeight / _windowHeight));
        setWindowMetrics(width, height, pixelWidth, pixelHeight);
        listener.onResize(pixelWidth, pixelHeight);
        break;
    }
    default: break;
    }
}

void SdlEventTranslator::setActive(bool active, IAppLoopListener& listener) {
    // Several events can report one change, as when a window is restored and gains focus; only the
    // first gets through.
    if (active == _active) return;
    _active = active;
    if (active) {
        listener.onActivate();
        return;
    }
    // The release may go to another window, so open pointers are ended here at their last known
    // positions. Clearing _mouseDown and _fingers makes a late release event a no-op.
    if (_mouseDown) {
        _mouseDown = false;
        listener.onPointer(0, PointerPhase::Ended, _mouse.x, _mouse.y);
    }
    for (const auto& [key, finger] : _fingers)
        listener.onPointer(finger.id, PointerPhase::Ended, finger.position.x, finger.position.y);
    _fingers.clear();
    // Comes last, so the listener has seen every pointer end before it is told of the
    // deactivation.
    listener.onDeactivate();
}

} // namespace wsp
