#pragma once

namespace wsp {

// The buttons of the exit-level alert.
// Event types are dispatched as plain strings with an optional payload; this only names them.
struct ExitLevelAlertComponentEvent {
    ExitLevelAlertComponentEvent() = delete;

    static constexpr char CANCEL_TRIGGERED[] = "cancel_triggered";
    static constexpr char QUIT_TRIGGERED[] = "quit_triggered";
};

} // namespace wsp
