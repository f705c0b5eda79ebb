#pragma once

namespace wsp {

// Announced by the asset loader on itself. LOADING_PROGRESS carries the loaded fraction, 0 to 1;
// LOADING_ERROR tells whoever waits for a load that no completion will come.
// Event types are dispatched as plain strings with an optional payload; this only names them.
struct LoaderEvent {
    LoaderEvent() = delete;

    static constexpr char LOADING_COMPLETE[] = "loadingComplete";
    static constexpr char LOADING_PROGRESS[] = "loadingProgress";
    // A load that stopped at a file that cannot be loaded; the payload is {url}.
    static constexpr char LOADING_ERROR[] = "loadingError";
};

} // namespace wsp
