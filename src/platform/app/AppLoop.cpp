/*
 * Runs the program in ticks: pending quit signals and SDL events go to the listener, the listener
 * updates, and then a frame may be drawn. The loop owns the backend and may wrap a redraw filter
 * round it, so drawing goes through backend() while size and window queries go to the raw backend.
 * step, runFrames and run differ in how they call tick, and the shared _quit flag stops all three.
 * SDL's event subsystem is started before the backend and stopped after it.
 */
#include "platform/app/AppLoop.h"

#include <SDL.h>

#include <algorithm>

#include "platform/render/RedrawSkippingBackend.h"
#include "platform/render/SdlRenderBackend.h"

namespace wsp {

std::unique_ptr<AppLoop> AppLoop::create(const AppLoopConfig& config, IAppLoopListener& listener, std::string* error) {
    std::string message;
    // Has to precede the init below, because SDL decides about its own signal handlers while the
    // event subsystem starts.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
        if (error) *error = std::string("SDL events: ") + SDL_GetError();
        return nullptr;
    }
    RenderBackendOptions options;
    options.vsync = config.backend == RenderBackendKind::Window && config.vsync;
    std::unique_ptr<SdlRenderBackend> backend;
    if (config.backend == RenderBackendKind::Auto) {
        // Auto never opens a window: it tries offscreen rendering first and falls back to software
        // only if that fails.
        backend = SdlRenderBackend::create(RenderBackendKind::Offscreen, config.width, config.height, config.title,
                                           options, message);
        if (!backend)
            backend = SdlRenderBackend::create(RenderBackendKind::Software, config.width, config.height, config.title,
                                               options, message);
    } else {
        backend = SdlRenderBackend::create(config.backend, config.width, config.height, config.title, options, message);
    }
    if (!backend) {
        // No AppLoop exists yet whose destructor would do this, so the init above is balanced
        // here.
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        if (error) *error = message;
        return nullptr;
    }
    return std::unique_ptr<AppLoop>(new AppLoop(std::move(backend), listener, config));
}

// The initialiser of _headless reads _backend, which works because _backend is declared, and so
// initialised, earlier. It asks the backend for its kind rather than the config, since Auto has
// been resolved to a concrete kind by now.
AppLoop::AppLoop(std::unique_ptr<SdlRenderBackend> backend, IAppLoopListener& listener, const AppLoopConfig& config)
    : _backend(std::move(backend)),
      _listener(listener),
      _clock(kFrameSeconds, config.maxCatchUpTicks),
      _clearRgba(config.clearRgba),
      _headless(_backend->kind() != RenderBackendKind::Window),
      _paced(config.paced) {
    if (!_headless) {
        _skipper = std::make_unique<RedrawSkippingBackend>(*_backend);
    } else if (config.drawOnlyWhenRead) {
        _skipper = std::make_unique<RedrawSkippingBackend>(*_backend, RedrawSkippingBackend::DrawWhen::Read);
    }
    refreshWindowMetrics();
}

// The resets are explicit because members are otherwise destroyed after this body, which would be
// after SDL's event subsystem has been shut down. The filter goes first, as it was built on a
// reference to the backend.
AppLoop::~AppLoop() {
    _skipper.reset();
    _backend.reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

IRenderBackend& AppLoop::backend() {
    if (_skipper) return *_skipper;
    return *_backend;
}

void AppLoop::refreshWindowMetrics() {
    const int pixelWidth = _backend->pixelWidth(), pixelHeight = _backend->pixelHeight();
    int windowWidth = pixelWidth, windowHeight = pixelHeight;
    // Window and pixel sizes differ on high-density screens; without a window both stay equal, so
    // positions translate one to one.
    if (!_headless && _backend->window()) SDL_GetWindowSize(_backend->window(), &windowWidth, &windowHeight);
    _translator.setWindowMetrics(windowWidth, windowHeight, pixelWidth, pixelHeight);
}

bool AppLoop::resize(int width, int height) {
    // A kept frame belongs to the old target.
    if (_skipper) _skipper->drawPending();
    if (!_backend->resize(width, height)) return false;
    if (_skipper) _skipper->invalidate();
    // A headless target gets no size event, so the change is reported from here; for a window,
    // pumpEvents reports it when the event arrives.
    if (_headless) {
        refreshWindowMetrics();
        _listener.onResize(_backend->pixelWidth(), _backend->pixelHeight());
    }
    return true;
}

void AppLoop::pumpEvents() {
    if (!_quit && QuitSignals::take()) {
        _quit = true;
        _listener.onQuit();
        return;
    }
    SDL_Event event;
    // Stops at the first quit, leaving later events in the queue undelivered.
    while (!_quit && SDL_PollEvent(&event)) {
        // Take the real sizes first, so the resize is reported in the renderer's own pixels.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !_headless)
            refreshWindowMetrics();
        // Exposed, resized, restored: the window system may have lost the picture.
        if (event.type == SDL_WINDOWEVENT && _skipper) _skipper->invalidate();
        if (_translator.translate(event, _listener)) {
            _quit = true;
            _listener.onQuit();
        }
    }
}

void AppLoop::tick(bool render) {
    pumpEvents();
    if (_quit) return;
    _listener.onFrame(kFrameSeconds);
    // Counted once the update has run, drawn or not, so a tick that quits during its input is not
    // counted.
    ++_frames;
    // _quit is tested again because onFrame may have called requestQuit.
    if (!render || _translator.minimised() || _quit) return;
    IRenderBackend& target = backend();
    target.beginFrame(_clearRgba);
    _listener.onRender(target);
    target.endFrame();
}

void AppLoop::step() {
    if (!_quit) tick(true);
}

int AppLoop::runFrames(int count) {
    const std::uint64_t before = _frames;
    for (int i = 0; i < count && !_quit; ++i) tick(true);
    return static_cast<int>(_frames - before);
}

void AppLoop::run() {
    if (_headless || !_paced) {
        while (!_quit) tick(true);
        return;
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!_quit) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // A gap of 0.05 s with nothing carried over makes three ticks due, of which only the third
        // is drawn.
        const int due = _clock.advance(static_cast<double>(now - last) / frequency);
        // Reuses the reading taken before the ticks, so the time they take counts towards the next
        // advance.
        last = now;
        // Catch-up ticks update without drawing; only the last one of a burst is drawn.
        for (int i = 0; i < due && !_quit; ++i) tick(i == due - 1);
        if (due == 0) {
            // At least a millisecond: the part of one that a whole-millisecond sleep leaves is
            // not spent spinning on the clock; the tick it delays is that much late, never lost.
            const double wait = _clock.secondsUntilNextTick();
            // The cast rounds down: 0.0105 s left sleeps 10 ms, while 0.0004 s becomes 0 and is
            // raised to 1.
            SDL_Delay(std::max<Uint32>(1, static_cast<Uint32>(wait * 1000.0)));
        }
    }
}

} // namespace wsp
