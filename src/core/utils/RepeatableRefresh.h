#pragma once

namespace wsp {

// A refresh that its own work may ask for again: settling the lives inside a counter's refresh
// changes them, and their listener refreshes. An ask from inside does not nest; it sends the
// running refresh round once more, so the counter is drawn by the last pass only, over settled
// values. `again()` tells a pass that another will follow it.
class RepeatableRefresh {
public:
    template <class Pass>
    void run(Pass&& pass) {
        if (_running) {
            _again = true;
            return;
        }
        _running = true;
        do {
            _again = false;
            pass();
        } while (_again);
        _running = false;
    }
    bool again() const { return _again; }

private:
    bool _running = false;
    bool _again = false;
};

} // namespace wsp
