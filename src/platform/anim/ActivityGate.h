#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/anim/InlineFunction.h"

namespace wsp {

// "Run now if the application is active, else when it becomes active again." The application
// loop sets the flag from its activation events. Requests made while inactive run in request
// order on activation; a request made while those are still running queues behind them, so the
// order holds even then. A queued call that deactivates the application leaves the rest waiting;
// one that throws passes the error on and leaves the rest for the next request or activation.
class ActivityGate {
public:
    explicit ActivityGate(bool active = true) : _active(active) {}
    ActivityGate(const ActivityGate&) = delete;
    ActivityGate& operator=(const ActivityGate&) = delete;

    bool isActive() const { return _active; }
    void setActive(bool active);

    template <class F, class... Args>
    void runWhenActive(F&& fn, Args&&... args) {
        enqueue(bindCallback(std::forward<F>(fn), std::forward<Args>(args)...));
    }

    std::size_t pendingCount() const { return _queue.size() - _next; }

private:
    void enqueue(Callback call);
    void flush();

    std::vector<Callback> _queue;
    std::size_t _next = 0; // first request not yet run
    bool _active;
    bool _flushing = false;
};

} // namespace wsp
