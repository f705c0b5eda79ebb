#pragma once

#include <memory>
#include <string>

#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/app/AppLoop.h"
#include "platform/core/ErrorBoundary.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchProcessor.h"

namespace wsp {

// The display thread's world: one stage, its painter, the scheduler, touch processing and the
// activity state, driven tick by tick by the application loop in a window or headless.
// A tick delivers input (touches to the display tree, keys and the wheel to the stage), then
// "enterFrame" on the stage, then hands over the results of background work (the main-thread
// queue), then advances the scheduler, then draws the stage.
// Activation and deactivation are announced on the runtime as "activate" and "deactivate"
// (pending touches end first) and open or close the activity gate.
//
// The frame is the error boundary: with an error handler set, an exception thrown by a listener
// of the frame, of input or of activation, by a scheduled call or by a request the activity gate
// runs is handed to the handler, and the tick goes on with its next step (the scheduler, which
// gets the same handler, with its next item). Without one, errors leave the tick as before.
class Runtime : public EventDispatcher, private IAppLoopListener {
public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* QUIT = "quit";
    // On the stage. Key events carry {keyCode, ctrlKey, shiftKey, altKey}; "textInput" the typed
    // text as UTF-8 {text}; the wheel {deltaX, deltaY, x, y} in stage units and {shiftKey, altKey}
    // as the last key event left them; "enterFrame" carries {passedTime}.
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";
    static constexpr const char* TEXT_INPUT = "textInput";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";
    static constexpr const char* ENTER_FRAME = "enterFrame";

    // Null with `error` set when no backend of the kind can be made.
    static std::unique_ptr<Runtime> create(const AppLoopConfig& config, std::string* error = nullptr);
    ~Runtime() override;

    Stage& stage() { return *_stage; }
    const std::shared_ptr<Stage>& stagePtr() const { return _stage; }
    Scheduler& scheduler() { return _scheduler; }
    MainThreadQueue& mainQueue() { return _mainQueue; }
    ActivityGate& activity() { return _activity; }
    TouchProcessor& touches() { return _touches; }
    AppLoop& loop() { return *_loop; }
    IRenderBackend& backend() { return _loop->backend(); }
    // Seconds of game time: ticks times 1/60.
    double time() const { return _time; }
    // Counters of the last finished frame.
    FrameStats lastFrameStats() const { return _loop->backend().lastFrameStats(); }

    void setErrorHandler(ErrorHandler handler);

    int runFrames(int count) { return _loop->runFrames(count); }
    void run() { _loop->run(); }
    void requestQuit() { _loop->requestQuit(); }

private:
    Runtime();
    void onFrame(double dt) override;
    void onRender(IRenderBackend& backend) override;
    void onPointer(int id, PointerPhase phase, float x, float y) override;
    void onKey(int keyCode, bool down, KeyModifiers modifiers) override;
    void onTextInput(const std::string& text) override;
    void onWheel(float dx, float dy, float x, float y) override;
    void onActivate() override;
    void onDeactivate() override;
    void onResize(int pixelWidth, int pixelHeight) override;
    void onQuit() override;
    template <class F>
    void guarded(F&& step) {
        runAtErrorBoundary(_onError, std::forward<F>(step));
    }

    // First, so the backend and its textures outlive everything that may hold a texture.
    std::unique_ptr<AppLoop> _loop;
    std::unique_ptr<Painter> _painter;
    std::shared_ptr<Stage> _stage;
    Scheduler _scheduler;
    MainThreadQueue _mainQueue;
    ActivityGate _activity;
    TouchProcessor _touches;
    double _time = 0;
    // The wheel has no modifiers of its own; a key event (a modifier's own press and release too)
    // tells which are held.
    KeyModifiers _modifiers;
    ErrorHandler _onError;
};

} // namespace wsp
