#pragma once

namespace wsp {

// Announced by component viewers on themselves and heard by their controllers.
// Event types are dispatched as plain strings with an optional payload; this only names them.
struct ComponentViewerEvent {
    ComponentViewerEvent() = delete;

    static constexpr char SHOW_COMPLETE[] = "showComplete";
    static constexpr char CLOSE[] = "close";
    static constexpr char PURCHASE_TRIGGERED[] = "purchase";
    static constexpr char PLAY_TRIGGERED[] = "playtrigger";
};

} // namespace wsp
