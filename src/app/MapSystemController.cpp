#include "app/MapSystemController.h"

#include "core/assets/IAssetLoader.h"
#include "platform/display/Orientation.h"
#include "platform/display/Stage.h"

namespace wsp {

void MapSystemController::initGame() {
    if (_mapGameInited) return;
    _mapGameInited = true;
    const Stage* stage = services().stage;
    const std::string name =
        std::string("tutorial") + std::string(stage != nullptr ? orientationSuffix(stage->stageWidth(), stage->stageHeight())
                                                                : orientationSuffix(0, 0));
    if (const Value* tutorial = services().loader->getObject(name)) {
        systemData()->tutorial().readExternal(*tutorial);
    }
    SystemController::initGame();
}

} // namespace wsp
