#pragma once

#include "core/startup/SystemController.h"

namespace wsp {

// The game's system controller: before the platform's game step it reads the map game's data
// files ("maps", "quests", "scenarios", "characters", "dialogs", "events", in that order) into the
// map's game data, then the tutorial of the stage's orientation ("tutorial_vertical" on a stage
// taller than wide, else "tutorial_horizontal") into the root model. The collections append on
// reading, so the reading runs once per start. A file not loaded leaves its collection empty.
class MapSystemController : public SystemController {
public:
    MapSystemController(IBaseController* parent, Services services) : SystemController(parent, std::move(services)) {}
    std::string_view logName() const override { return "MapSystemController"; }

protected:
    void initGame() override;

private:
    // False when the data check refused the data: start-up is then stopped with its message.
    bool readMapData();

    bool _mapGameInited = false;
};

} // namespace wsp
