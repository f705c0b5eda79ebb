#pragma once

#include <string_view>

#include "level/GameComponentController.h"

namespace wsp {

// PLACEHOLDER for the map's "component_game" until the map's level end exists: its tryEndGame
// runs the registered end-of-level processor after the base step, and a won level closes once the
// board has faded out (there is no bonus-phase overlay to close it yet).
class PlaceholderMapGameComponentController : public GameComponentController {
public:
    // The scene fades a won board from 2.5 s after onMagicTimeProcess, over twice its duration.
    static constexpr double WIN_FADE_START = 2.5;

    using GameComponentController::GameComponentController;

    void tryEndGame() override;
    void onMagicTimeProcess(double duration) override;
    std::string_view logName() const { return "PlaceholderMapGameComponentController"; }

private:
    bool _ended = false;
};

} // namespace wsp
