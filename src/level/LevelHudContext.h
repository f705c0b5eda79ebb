#pragma once

#include <functional>

namespace wsp {

class GameData;
class IStatisticController;
class UserData;

// What the level's HUD and windows read and write beyond the display: the profile (the level in
// play, boosters, levels, the saved info-button flag), the game configuration (booster unlock
// levels), the analytics sink, the profile's save and a random source for the info button's
// attention. Resolved once when a half is made; any slot may be empty in a test or before the
// profile is in, and every user of it tests the slot first.
struct LevelHudContext {
    UserData* user = nullptr;
    const GameData* game = nullptr;
    IStatisticController* statistics = nullptr;
    std::function<void()> saveUser;
    // Uniform in [0, 1).
    std::function<double()> random;
};

} // namespace wsp
