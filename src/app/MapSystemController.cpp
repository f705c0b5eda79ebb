/*
 * Loads the map game's data and the tutorial before handing over to the base start-up step, and
 * halts start-up when the data check finds problems. initGame drives the sequence and acts on the
 * result of readMapData: the base step runs only after true.
 */
#include "app/MapSystemController.h"

#include "core/assets/IAssetLoader.h"
#include "core/Logger.h"
#include "map/MapDataCheck.h"
#include "map/MapGameData.h"
#include "platform/display/Stage.h"

namespace wsp {

void MapSystemController::initGame() {
    if (_mapGameInited) return;
    // Set before the reading, so a refused load is not tried again by a later call.
    _mapGameInited = true;
    if (!readMapData()) return;
    const Stage* stage = services().stage;
    // A square stage counts as horizontal, because 800 by 800 fails the strict comparison; so does
    // a missing stage.
    const bool vertical = stage != nullptr && stage->stageHeight() > stage->stageWidth();
    if (const Value* tutorial = services().loader->getObject(vertical ? "tutorial_vertical" : "tutorial_horizontal")) {
        systemData()->tutorial().readExternal(*tutorial);
    }
    SystemController::initGame();
}

bool MapSystemController::readMapData() {
    auto* game = systemData() != nullptr ? dynamic_cast<MapGameData*>(&systemData()->game()) : nullptr;
    // A root model of another type has no map collections to fill or check, so start-up carries
    // on.
    if (game == nullptr) return true;
    IAssetLoader& loader = *services().loader;
    const ModelAccessLevel::Key key = modelKey();
    auto read = [&](const char* name, SerializableData& into) {
        if (const Value* object = loader.getObject(name)) into.readExternal(*object);
    };
    read("maps", game->map(key));
    read("quests", game->quests(key));
    read("scenarios", game->scenarios(key));
    read("characters", game->characters(key));
    read("dialogs", game->dialogPrototypesCollection(key));
    read("events", game->events(key));
    const std::vector<std::string> problems = MapDataCheck(*game).check();
    if (problems.empty()) return true;
    const std::string message = "The game data is broken: " + MapDataCheck::message(problems);
    log(*this, message);
    if (services().fail) services().fail(message);
    return false;
}

} // namespace wsp
