#pragma once

namespace wsp {

// The buttons of the get-lives window.
// Event types are dispatched as plain strings with an optional payload; this only names them.
struct GetMoreLivesComponentViewerEvent {
    GetMoreLivesComponentViewerEvent() = delete;

    static constexpr char BUY_LIVES[] = "buyLives";
    static constexpr char PLAY_AD_VIDEO[] = "playAdVideo";
};

} // namespace wsp
