#pragma once

#include <cstdint>

#include "core/ModelAccessLevel.h"
#include "data/LiveData.h"

namespace wsp {

// The lives rules, shared by the player's lives and the lives of each map event: one life per
// recharge period while below the maximum, the elapsed part of a period carried over, and an
// unlimited period that holds the lives at the maximum. Times are milliseconds of the game clock.
//
// A clock that reads a whole period or more before the recharge start (the device clock set back
// between runs) would give a negative count; it adds nothing and restarts the recharge at now.
// A period that is not a positive number (a broken balance) recharges nothing.
class LivesLogic : private ModelAccessLevel {
public:
    static constexpr const char* LOG_NAME = "LivesLogic";

    LivesLogic() = delete;

    static void checkLives(LiveData& lives, std::int32_t maxLives, double live_recharge_ms, double serverTime);
    // Milliseconds to the next life, or to the end of the unlimited period.
    static double calcTimeForNextLife(LiveData& lives, std::int32_t maxLives, double live_recharge_ms,
                                      double serverTime);
    // A level left open when the application ended counts as lost.
    static void handleStartupIfLevelWasOpened(LiveData& lives, double openedLevelTime);
};

} // namespace wsp
