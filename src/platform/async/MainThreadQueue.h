#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

namespace wsp {

// Hands results of background work back to the display thread. Workers post closures from any
// thread; the display thread runs them, in posting order, when it drains the queue once a frame
// (the runtime does this before the scheduler advances). Services that poll instead of being
// posted to (the HTTP client) add a poller, run at the start of every drain.
// A closure that throws does not stop the drain: the exception goes to the error handler, the
// uncaught-error hook of the application.
class MainThreadQueue {
public:
    using Task = std::function<void()>;
    using PollerId = std::uint32_t;
    using ErrorHandler = std::function<void(std::exception_ptr)>;

    MainThreadQueue() = default;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // Thread-safe.
    void post(Task task);

    // Display thread only. Runs the pollers, then every task posted before the drain began; tasks
    // posted while it runs wait for the next drain, so a task that reposts itself cannot spin.
    // Returns the number of tasks run.
    std::size_t drain();

    PollerId addPoller(Task poller);
    void removePoller(PollerId id);
    void setErrorHandler(ErrorHandler handler) { _onError = std::move(handler); }

    // Whether tasks are waiting (thread-safe).
    bool hasPending() const;

private:
    void runGuarded(const Task& task);

    mutable std::mutex _mutex;
    std::vector<Task> _tasks;
    std::vector<Task> _running;
    struct Poller {
        PollerId id;
        Task fn;
    };
    std::vector<Poller> _pollers;
    PollerId _nextPoller = 1;
    ErrorHandler _onError;
};

} // namespace wsp
