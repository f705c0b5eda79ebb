#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "platform/app/IAppLoopListener.h"

union SDL_Event;

namespace wsp {

// Turns SDL events into the listener's raw input, activation and resize calls. Kept apart from the
// loop so every mapping can be tested with hand-made events and no window.
// Decisions: only the left button makes the mouse a touch (right and middle do nothing); mouse
// events SDL synthesises from touches, and touches it synthesises from the mouse, are dropped so
// nothing arrives twice; when the game is deactivated every pointer still down is ended at its
// last position, since its release will never come.
class SdlEventTranslator {
public:
    // Window size in SDL window units and render-target size in pixels; their ratio scales
    // mouse positions on high-density screens.
    void setWindowMetrics(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    // Returns true when the event asks the application to quit (the listener is not called then).
    bool translate(const SDL_Event& event, IAppLoopListener& listener);

    bool active() const { return _active; }
    bool minimised() const { return _minimised; }

private:
    struct Position {
        float x = 0, y = 0;
    };
    void windowEvent(const SDL_Event& event, IAppLoopListener& listener);
    void setActive(bool active, IAppLoopListener& listener);
    Position fromWindow(float x, float y) const;

    int _windowWidth = 1, _windowHeight = 1;
    int _pixelWidth = 1, _pixelHeight = 1;
    bool _active = true;
    bool _minimised = false;
    bool _mouseDown = false;
    Position _mouse;
    struct Finger {
        int id;
        Position position;
    };
    std::map<std::pair<std::int64_t, std::int64_t>, Finger> _fingers;
    int _lastFingerId = 0;
};

} // namespace wsp
