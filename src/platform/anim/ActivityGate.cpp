#include "platform/anim/ActivityGate.h"

namespace wsp {

void ActivityGate::setActive(bool active) {
    _active = active;
    if (_active) flush();
}

void ActivityGate::enqueue(Callback call) {
    if (_active && pendingCount() == 0) {
        call();
        return;
    }
    _queue.push_back(std::move(call));
    // Active with requests pending: inside a flush this returns at once and the flush runs it in
    // turn; after a flush that threw it runs what that one left, then this.
    if (_active) flush();
}

void ActivityGate::flush() {
    if (_flushing) return;
    // Cleared on every exit: a call that throws must not leave the gate thinking it still runs
    // its queue, or every later request would wait for ever.
    struct Flushing {
        bool& flag;
        explicit Flushing(bool& f) : flag(f) { flag = true; }
        ~Flushing() { flag = false; }
    } flushing(_flushing);
    while (_active && _next < _queue.size()) {
        // Moved out first: the call may queue more, which can move the vector.
        Callback call = std::move(_queue[_next++]);
        call();
    }
    if (_next == _queue.size()) {
        _queue.clear();
        _next = 0;
    }
}

} // namespace wsp
