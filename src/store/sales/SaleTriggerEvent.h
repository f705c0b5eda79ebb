#pragma once

namespace wsp {

// The one announcement of a sale trigger: its condition has come about.
struct SaleTriggerEvent {
    SaleTriggerEvent() = delete;

    static constexpr char ACTIVATE_TRIGGER[] = "activateTrigger";
};

} // namespace wsp
