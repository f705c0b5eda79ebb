#pragma once

#include "core/IBaseController.h"

namespace wsp {

struct ApplicationServices;
class EnvironmentURLs;
class GameData;
class SplitData;
class IServerController;
class ISegmentationController;
class IStatisticController;
class IUserController;
class GameController;
class UserData;

// What the level flow's controllers reach through the controller chain, found once where they are
// made: the profile and its owner, the game data, the segmentation, the statistics, the game
// clock and the game controller. A slot is none when the chain does not reach it (logic tests
// fill what they need by hand).
struct LevelServices {
    ApplicationServices* app = nullptr;
    UserData* user = nullptr;
    IUserController* userController = nullptr;
    const GameData* game = nullptr;
    ISegmentationController* segmentation = nullptr;
    IStatisticController* statistics = nullptr;
    const IServerController* clock = nullptr;
    GameController* gameController = nullptr;
    // The levels and share roots, and the player's split group (its folder of level files).
    const EnvironmentURLs* urls = nullptr;
    const SplitData* split = nullptr;

    static LevelServices resolve(IBaseController* parent, ApplicationServices* app);
};

} // namespace wsp
