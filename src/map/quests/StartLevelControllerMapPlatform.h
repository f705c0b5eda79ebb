#pragma once

#include <string_view>

#include "level/StartLevelController.h"

namespace wsp {

// The level start of the map: every level started from the map passes the pre-level window
// "component_start_boosters" (unless the caller skips windows), and opening the game clears the
// map's windows away. The map screen itself goes a moment later (0.01 s), so the frame that
// opens the game never shows an empty stage.
class StartLevelControllerMapPlatform : public StartLevelController {
public:
    static constexpr std::string_view LOG_NAME = "StartLevelControllerMapPlatform";
    static constexpr double HIDE_MAP_DELAY = 0.01;

    using StartLevelController::StartLevelController;
    std::string_view logName() const { return LOG_NAME; }

protected:
    void showPreGameWindows() override;
    void openGame() override;
};

} // namespace wsp
