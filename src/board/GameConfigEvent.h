#pragma once

#include <string_view>

namespace wsp {

// Event types by which the match-3 field reports to the level scene; the turn engine sends most of
// them through the command log.
struct GameConfigEvent {
    static constexpr std::string_view TURNS_CHANGE = "turnsChange";
    static constexpr std::string_view GOALS_CHANGE = "goalsChange";
    static constexpr std::string_view POINTS_CHANGE = "pointsChange";
    static constexpr std::string_view STARS_CHANGE = "starsChange";
    static constexpr std::string_view END_GAME = "endGame";
    static constexpr std::string_view MAGIC_TIME_STARTED = "magicTimeStarted";
    static constexpr std::string_view MAGIC_TIME_CALCULATED = "magicTimeCalculated";
    static constexpr std::string_view MAGIC_TIME_FINISHED = "magicTimeFinished";
    static constexpr std::string_view START_BOOSTERS_COMPLETE = "startBoostersComplete";
    static constexpr std::string_view GAME_READY = "gameReady";
    static constexpr std::string_view WAIT_USER_ACTION = "waitUserAction";
    static constexpr std::string_view RUN_BOOSTER = "runBooster";
    static constexpr std::string_view GOALS_RESET = "goalsReset";
    static constexpr std::string_view COMBO_PROGRESS = "comboProgress";
    static constexpr std::string_view TURN_OVER = "turnOver";
};

} // namespace wsp
