#pragma once

namespace wsp {

// Announced by the asset loader on itself. LOADING_PROGRESS carries the loaded fraction, 0 to 1.
// Event types are dispatched as plain strings with an optional payload; this only names them.
struct LoaderEvent {
    LoaderEvent() = delete;

    static constexpr char LOADING_COMPLETE[] = "loadingComplete";
    static constexpr char LOADING_PROGRESS[] = "loadingProgress";
};

} // namespace wsp
