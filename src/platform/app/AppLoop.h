#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/app/FixedStepClock.h"
#include "platform/app/IAppLoopListener.h"
#include "platform/app/QuitSignals.h"
#include "platform/app/SdlEventTranslator.h"
#include "platform/render/RenderBackendFactory.h"

namespace wsp {

class RedrawSkippingBackend;
class SdlRenderBackend;

struct AppLoopConfig {
    // Window paces itself to real time; every other kind runs headless, as fast as it can.
    RenderBackendKind backend = RenderBackendKind::Auto;
    int width = 1024;
    int height = 650;
    std::string title = "Wispendale";
    std::uint32_t clearRgba = 0x000000ff;
    // Most ticks run back to back when the window loop has fallen behind.
    int maxCatchUpTicks = 4;
    bool vsync = true; // window only
    // Headless only: draw a frame only when its pixels are read (a screenshot); every frame's
    // logic and input still run.
    bool drawOnlyWhenRead = false;
    // Window only: false runs the ticks back to back, each drawn, faster than real time (for
    // scripted runs in a window).
    bool paced = true;
};

// The application's heartbeat: fixed 60 Hz ticks, each delivering the input that arrived, then
// onFrame(1/60), then a rendered frame (in a window, presented only when it changed). Tests and the headless launcher step it by hand
// (step, runFrames); the windowed game calls run(), which paces ticks with a fixed-step clock.
// SDL's event queue is global to the process, so there should be one loop at a time.
// SIGTERM, SIGINT and SIGHUP end the loop as the window's close does (onQuit, then no more
// ticks); SDL's own handlers are left out, since they know nothing of SIGHUP.
class AppLoop {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // Null with `error` set when no backend of that kind can be made.
    static std::unique_ptr<AppLoop> create(const AppLoopConfig& config, IAppLoopListener& listener,
                                           std::string* error = nullptr);
    ~AppLoop();
    AppLoop(const AppLoop&) = delete;
    AppLoop& operator=(const AppLoop&) = delete;

    // One tick now, whatever the time. Does nothing once quit has been requested.
    void step();
    // `count` ticks back to back, no sleeping; returns how many ran (fewer after a quit).
    int runFrames(int count);
    // Until quit. A window runs at 60 ticks a second; headless runs flat out.
    void run();

    void requestQuit() { _quit = true; }
    bool quitRequested() const { return _quit; }
    bool active() const { return _translator.active(); }
    bool headless() const { return _headless; }
    std::uint64_t frameCount() const { return _frames; }
    // A window's backend skips frames that equal the one on screen; headless ones draw all,
    // or with drawOnlyWhenRead the ones read.
    IRenderBackend& backend();
    // The frame filter, null for a headless run that draws every frame.
    const RedrawSkippingBackend* redrawFilter() const { return _skipper.get(); }
    void setClearColor(std::uint32_t rgba) { _clearRgba = rgba; }
    // Resizes the window (its size event reports the change) or the headless target (reported
    // at once). False when the backend has a fixed size.
    bool resize(int width, int height);

private:
    AppLoop(std::unique_ptr<SdlRenderBackend> backend, IAppLoopListener& listener, const AppLoopConfig& config);
    void pumpEvents();
    void tick(bool render);
    void refreshWindowMetrics();

    QuitSignals _signals;
    std::unique_ptr<SdlRenderBackend> _backend;
    std::unique_ptr<RedrawSkippingBackend> _skipper;
    IAppLoopListener& _listener;
    SdlEventTranslator _translator;
    FixedStepClock _clock;
    std::uint32_t _clearRgba;
    bool _headless;
    bool _paced;
    bool _quit = false;
    std::uint64_t _frames = 0;
};

} // namespace wsp
