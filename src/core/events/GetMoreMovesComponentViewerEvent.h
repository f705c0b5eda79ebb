#pragma once

namespace wsp {

// The out-of-moves window finished its give-up sequence.
// Event types are dispatched as plain strings with an optional payload; this only names them.
struct GetMoreMovesComponentViewerEvent {
    GetMoreMovesComponentViewerEvent() = delete;

    static constexpr char GIVE_UP[] = "giveUp";
};

} // namespace wsp
