#pragma once

#include <string>

#include "platform/events/Event.h"

namespace wsp {

// What a sale window's product control reports when its buy part is tapped: "pressed", not
// bubbling, dispatched on the control itself, so the window knows the control by the target.
class SaleProductEvent : public Event {
public:
    static constexpr const char* PRESSED = "pressed";

    explicit SaleProductEvent(std::string type, bool bubbles = false, Value data = {})
        : Event(std::move(type), bubbles, std::move(data)) {}
};

} // namespace wsp
