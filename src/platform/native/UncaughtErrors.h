#pragma once

#include <exception>

#include "platform/async/MainThreadQueue.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class Runtime;

// The uncaught-error hook: an exception that escapes a handler of background results, a frame
// callback, an input or activation handler or a scheduled call (or any code that reports here)
// becomes an "uncaughtError" {errorID, text} event instead of ending the game. errorID is the
// runtime error's id, 0 for other exceptions.
class UncaughtErrors : public EventDispatcher {
public:
    static constexpr const char* UNCAUGHT_ERROR = "uncaughtError";

    // Routes the queue's escaped exceptions here; the queue must not outlive this object.
    void install(MainThreadQueue& queue);
    // The same for everything the runtime's ticks run, its queue included.
    void install(Runtime& runtime);
    void report(std::exception_ptr error);
};

} // namespace wsp
