#pragma once

#include <exception>

#include "platform/async/MainThreadQueue.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

// The uncaught-error hook: an exception that escapes a handler of background results (or any
// code that reports here) becomes an "uncaughtError" {errorID, text} event instead of ending the
// game. errorID is the runtime error's id, 0 for other exceptions.
class UncaughtErrors : public EventDispatcher {
public:
    static constexpr const char* UNCAUGHT_ERROR = "uncaughtError";

    // Routes the queue's escaped exceptions here; the queue must not outlive this object.
    void install(MainThreadQueue& queue);
    void report(std::exception_ptr error);
};

} // namespace wsp
