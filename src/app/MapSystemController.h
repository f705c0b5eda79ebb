#pragma once

#include "core/startup/SystemController.h"

namespace wsp {

// The game's system controller: its game-data step reads the tutorial of the stage's orientation
// ("tutorial_vertical" on a stage taller than wide, else "tutorial_horizontal") into the root
// model before the platform's step. Reading the map's data files into the map's game data comes
// with the map's models, which do not exist yet.
class MapSystemController : public SystemController {
public:
    MapSystemController(IBaseController* parent, Services services) : SystemController(parent, std::move(services)) {}
    std::string_view logName() const override { return "MapSystemController"; }

protected:
    void initGame() override;

private:
    bool _mapGameInited = false;
};

} // namespace wsp
