#pragma once

namespace wsp {

// Announced on the model of the level being played (and, under the same strings, by the
// level's logic side). GOALS_CHANGE comes from each goal record, with its type, target and delay.
// Event types are dispatched as plain strings with an optional payload; this only names them.
struct CurrentGameDataEvent {
    CurrentGameDataEvent() = delete;

    static constexpr char MOVIES_CHANGE[] = "moviesChange";
    static constexpr char STARS_CHANGE[] = "starsChange";
    static constexpr char POINTS_CHANGE[] = "pointsChange";
    static constexpr char END_GAME_REASON_CHANGE[] = "endGameReason";
    static constexpr char GOALS_CHANGE[] = "goalsChange";
    static constexpr char GAME_READY[] = "gameReady";
    static constexpr char WAIT_USER_ACTION[] = "waitUserAction";
    static constexpr char MAGIC_TIME_STARTED[] = "magicTimeStarted";
    static constexpr char SHUFFLE_EVENT[] = "shufflesEvent";
    // The board cannot make the swap a lesson restricted it to; the restriction is gone.
    static constexpr char SWAP_RESTRICTION_LIFTED[] = "swapRestrictionLifted";
};

} // namespace wsp
