#include "app/MapSystemController.h"

#include "core/assets/IAssetLoader.h"
#include "platform/display/Stage.h"

namespace wsp {

void MapSystemController::initGame() {
    if (_mapGameInited) return;
    _mapGameInited = true;
    const Stage* stage = services().stage;
    const bool vertical = stage != nullptr && stage->stageHeight() > stage->stageWidth();
    if (const Value* tutorial = services().loader->getObject(vertical ? "tutorial_vertical" : "tutorial_horizontal")) {
        systemData()->tutorial().readExternal(*tutorial);
    }
    SystemController::initGame();
}

} // namespace wsp
