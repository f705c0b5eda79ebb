/*
 * Both install overloads lead escaped exceptions to report, which rethrows each one to learn its
 * type and sends its text on as an event.
 */
#include "platform/native/UncaughtErrors.h"

#include "platform/app/Runtime.h"
#include "platform/core/RuntimeError.h"

namespace wsp {

void UncaughtErrors::install(MainThreadQueue& queue) {
    queue.setErrorHandler([this](std::exception_ptr e) { report(e); });
}

void UncaughtErrors::install(Runtime& runtime) {
    install(runtime.mainQueue());
    runtime.setErrorHandler([this](std::exception_ptr e) { report(e); });
}

// `error` must hold an exception, since rethrowing a null pointer is undefined. Only a
// RuntimeError changes the id from 0.
void UncaughtErrors::report(std::exception_ptr error) {
    int id = 0;
    std::string text;
    try {
        std::rethrow_exception(error);
    } catch (const RuntimeError& e) {
        id = e.errorID();
        text = e.what();
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "unknown error";
    }
    dispatchEventWith(UNCAUGHT_ERROR, false, Value::object({{"errorID", id}, {"text", text}}));
}

} // namespace wsp
