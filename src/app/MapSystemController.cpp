#include "app/MapSystemController.h"

#include "core/assets/IAssetLoader.h"
#include "map/MapGameData.h"
#include "platform/display/Stage.h"

namespace wsp {

void MapSystemController::initGame() {
    if (_mapGameInited) return;
    _mapGameInited = true;
    readMapData();
    const Stage* stage = services().stage;
    const bool vertical = stage != nullptr && stage->stageHeight() > stage->stageWidth();
    if (const Value* tutorial = services().loader->getObject(vertical ? "tutorial_vertical" : "tutorial_horizontal")) {
        systemData()->tutorial().readExternal(*tutorial);
    }
    SystemController::initGame();
}

void MapSystemController::readMapData() {
    auto* game = systemData() != nullptr ? dynamic_cast<MapGameData*>(&systemData()->game()) : nullptr;
    if (game == nullptr) return;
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
}

} // namespace wsp
