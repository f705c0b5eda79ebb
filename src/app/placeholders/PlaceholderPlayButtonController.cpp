#include "app/placeholders/PlaceholderPlayButtonController.h"

#include "app/placeholders/PlaceholderPlayButtonViewer.h"
#include "core/ISystemController.h"
#include "level/GameController.h"
#include "level/StartLevelController.h"

namespace wsp {

PlaceholderPlayButtonController::PlaceholderPlayButtonController(BaseComponentViewer& viewer, IBaseController* parent)
    : BaseComponentController(viewer, parent) {
    _playListener = viewer.addEventListener(PlaceholderPlayButtonViewer::PLAY, [this](const Event&) {
        ISystemController* system = systemController();
        auto* game = system != nullptr ? dynamic_cast<GameController*>(system->gameController()) : nullptr;
        if (game != nullptr && game->startLevelController() != nullptr) game->startLevelController()->startNextMainLevel();
    });
}

PlaceholderPlayButtonController::~PlaceholderPlayButtonController() {
    component().removeEventListener(PlaceholderPlayButtonViewer::PLAY, _playListener);
}

} // namespace wsp
