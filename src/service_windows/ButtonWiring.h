#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/Button.h"

namespace wsp {

// The tap listeners a window puts on its buttons for one showing, taken off together at its
// hide. A button the layout lacks is skipped, so a window with a part missing still opens.
class ButtonWiring {
public:
    ButtonWiring() = default;
    ButtonWiring(const ButtonWiring&) = delete;
    ButtonWiring& operator=(const ButtonWiring&) = delete;
    ~ButtonWiring() { clear(); }

    void listen(const std::shared_ptr<Button>& button, std::function<void()> action) {
        if (!button) return;
        _listeners.emplace_back(button, button->addEventListener(Button::TRIGGERED, [action = std::move(action)](const Event&) {
            action();
        }));
    }
    void clear() {
        for (auto& [button, id] : _listeners) button->removeEventListener(Button::TRIGGERED, id);
        _listeners.clear();
    }
    bool empty() const { return _listeners.empty(); }

private:
    std::vector<std::pair<std::shared_ptr<Button>, ListenerId>> _listeners;
};

} // namespace wsp
