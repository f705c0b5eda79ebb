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
}

void ActivityGate::flush() {
    if (_flushing) return;
    _flushing = true;
    while (_active && _next < _queue.size()) {
        // Moved out first: the call may queue more, which can move the vector.
        Callback call = std::move(_queue[_next++]);
        call();
    }
    if (_next == _queue.size()) {
        _queue.clear();
        _next = 0;
    }
    _flushing = false;
}

} // namespace wsp
