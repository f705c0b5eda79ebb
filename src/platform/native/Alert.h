#pragma once

#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace wsp {

// A native alert: a title, a message and options in order. "closed" {index, shown} is sent once,
// with the chosen option's index, or -1 when it was closed without a choice; shown is false when
// the dialog could not be put on screen at all, which is no answer of the player.
class Alert : public EventDispatcher {
public:
    static constexpr const char* CLOSED = "closed";

    Alert(std::string title, std::string message, std::vector<std::string> options, bool cancelable)
        : title(std::move(title)), message(std::move(message)), options(std::move(options)), cancelable(cancelable) {}

    const std::string title;
    const std::string message;
    const std::vector<std::string> options;
    const bool cancelable;

    bool isOpen() const { return !_closed; }
    // Closes it with `index` (out of range counts as -1); nothing when already closed.
    void close(int index) {
        if (_closed) return;
        _closed = true;
        if (index < 0 || index >= static_cast<int>(options.size())) index = -1;
        dispatchEventWith(CLOSED, false, Value::object({{"index", index}, {"shown", true}}));
    }
    // Reports that it could not be shown; nothing when already closed.
    void fail() {
        if (_closed) return;
        _closed = true;
        dispatchEventWith(CLOSED, false, Value::object({{"index", -1}, {"shown", false}}));
    }

private:
    bool _closed = false;
};

} // namespace wsp
