/*
 * Connects the application loop to the stage, scheduler, main-thread queue, touch processor and
 * activity gate by acting as the loop's listener. Input callbacks become stage events or touches,
 * onFrame advances the game and onRender paints the result. Most steps run in their own guarded
 * call, so one that throws into the error handler does not keep the following ones from running.
 */
#include "platform/app/Runtime.h"

namespace wsp {

// _touches refers to *_stage, so _stage has to stay declared before it.
Runtime::Runtime() : _stage(std::make_shared<Stage>()), _touches(*_stage) {}

Runtime::~Runtime() {
    // Tweens and calls may hold display objects and textures: they go while the backend that
    // uploaded those textures still exists, and the loop (with the backend) goes last.
    _stage->dispose();
    _scheduler.clear();
}

std::unique_ptr<Runtime> Runtime::create(const AppLoopConfig& config, std::string* error) {
    std::unique_ptr<Runtime> runtime(new Runtime());
    runtime->_stage->setColor(config.clearRgba);
    // The loop keeps a reference to this object as its listener, so the Runtime must stay at this
    // address; it is already on the heap here.
    runtime->_loop = AppLoop::create(config, *runtime, error);
    if (!runtime->_loop) return nullptr;
    IRenderBackend& backend = runtime->_loop->backend();
    runtime->_painter = std::make_unique<Painter>(backend);
    // Sets the first size by hand, since onResize reports only later changes.
    runtime->_stage->fitToWindow(backend.pixelWidth(), backend.pixelHeight());
    runtime->_activity.setActive(runtime->_loop->active());
    return runtime;
}

void Runtime::setErrorHandler(ErrorHandler handler) {
    _onError = std::move(handler);
    // Passes the member, because the parameter has just been moved from.
    _scheduler.setErrorHandler(_onError);
}

void Runtime::onFrame(double dt) {
    // Input is delivered before onFrame, so touches of this tick carry the time reached by the
    // previous one: 0 during the first tick.
    _time += dt;
    guarded([&] { _stage->dispatchEventWith(ENTER_FRAME, false, Value::object({{"passedTime", dt}})); });
    guarded([&] { _mainQueue.drain(); });
    guarded([&] { _scheduler.advanceTime(dt); });
    // The loop clears the frame with this before drawing it.
    _loop->setClearColor(_stage->color());
}

// The argument can be ignored: tick passes the loop's backend(), the same object the painter was
// built on.
void Runtime::onRender(IRenderBackend&) { _painter->drawStage(*_stage); }

void Runtime::onPointer(int id, PointerPhase phase, float x, float y) {
    TouchPhase p = TouchPhase::Hover;
    switch (phase) {
    case PointerPhase::Began: p = TouchPhase::Began; break;
    case PointerPhase::Moved: p = TouchPhase::Moved; break;
    case PointerPhase::Ended: p = TouchPhase::Ended; break;
    case PointerPhase::Hover: p = TouchPhase::Hover; break;
    }
    guarded([&] { _touches.pointer(id, p, x, y, _time); });
}

void Runtime::onKey(int keyCode, bool down, KeyModifiers modifiers) {
    // Stored before the dispatch, so a later wheel event sees it even if a key listener throws.
    _modifiers = modifiers;
    guarded([&] {
        _stage->dispatchEventWith(down ? KEY_DOWN : KEY_UP, false,
                                  Value::object({{"keyCode", keyCode},
                                                 {"ctrlKey", modifiers.ctrl},
                                                 {"shiftKey", modifiers.shift},
                                                 {"altKey", modifiers.alt}}));
    });
}

void Runtime::onTextInput(const std::string& text) {
    guarded([&] { _stage->dispatchEventWith(TEXT_INPUT, false, Value::object({{"text", text}})); });
}

void Runtime::onWheel(float dx, float dy, float x, float y) {
    // The pointer arrives in render-target pixels, while listeners on the stage work in stage
    // units.
    const Point p = _stage->windowToStage(x, y);
    guarded([&] {
        _stage->dispatchEventWith(MOUSE_WHEEL, false,
                                  Value::object({{"deltaX", dx},
                                                 {"deltaY", dy},
                                                 {"x", p.x},
                                                 {"y", p.y},
                                                 {"shiftKey", _modifiers.shift},
                                                 {"altKey", _modifiers.alt}}));
    });
}

void Runtime::onActivate() {
    // Listeners hear of the activation while the gate is still as it was; the gate opens
    // afterwards. onDeactivate is the mirror image, closing the gate before it announces.
    guarded([&] { dispatchEventWith(ACTIVATE); });
    guarded([&] { _activity.setActive(true); });
}

void Runtime::onDeactivate() {
    // Keys let go while away are never reported.
    _modifiers = KeyModifiers{};
    guarded([&] { _touches.cancelAll(_time); });
    _activity.setActive(false);
    guarded([&] { dispatchEventWith(DEACTIVATE); });
}

void Runtime::onResize(int pixelWidth, int pixelHeight) {
    guarded([&] { _stage->fitToWindow(pixelWidth, pixelHeight); });
}

void Runtime::onQuit() {
    // The loop has already set its quit flag when it calls this, so no onFrame or onRender
    // follows.
    guarded([&] { dispatchEventWith(QUIT); });
}

} // namespace wsp
