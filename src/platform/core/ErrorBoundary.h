#pragma once

#include <exception>
#include <functional>
#include <utility>

namespace wsp {

// Where an error stops: the frame's steps and the scheduler's items run through here. With a
// handler, an exception of the step goes to the handler and the caller goes on with its next
// step; without one it propagates as if nothing stood in between.
using ErrorHandler = std::function<void(std::exception_ptr error)>;

template <class F>
void runAtErrorBoundary(const ErrorHandler& onError, F&& step) {
    if (!onError) {
        std::forward<F>(step)();
        return;
    }
    try {
        std::forward<F>(step)();
    } catch (...) {
        onError(std::current_exception());
    }
}

} // namespace wsp
