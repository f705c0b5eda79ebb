/*
 * Links the map's play button with the player's progress in both directions. A show reads the next
 * level's ident from the profile and hands its shortened number to the viewer; a PLAY event from
 * the viewer asks the start-level controller to start the next main level. The tap passes no level
 * along, so the label has no say in which level starts.
 */
#include "app/placeholders/PlaceholderPlayButtonController.h"

#include "app/placeholders/PlaceholderPlayButtonViewer.h"
#include "app/placeholders/PlaceholderStartBoostersController.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "data/UserData.h"
#include "data/UserLevelCollectionData.h"
#include "level/GameController.h"
#include "level/StartLevelController.h"

namespace wsp {

PlaceholderPlayButtonController::PlaceholderPlayButtonController(BaseComponentViewer& viewer, IBaseController* parent)
    : BaseComponentController(viewer, parent) {
    // The viewer lives as long as this controller; its listeners go with it.
    viewer.addEventListener(PlaceholderPlayButtonViewer::PLAY, [this](const Event&) {
        // Looked up at each tap, so the game controller may appear after this button; a tap is
        // dropped while a link of the chain is missing.
        ISystemController* system = systemController();
        auto* game = system != nullptr ? dynamic_cast<GameController*>(system->gameController()) : nullptr;
        if (game != nullptr && game->startLevelController() != nullptr) game->startLevelController()->startNextMainLevel();
    });
}

void PlaceholderPlayButtonController::post_component_show() {
    BaseComponentController::post_component_show();
    auto* view = dynamic_cast<PlaceholderPlayButtonViewer*>(&component());
    SystemData* root = systemData();
    const auto* user = root != nullptr ? dynamic_cast<const UserData*>(&root->god()) : nullptr;
    if (view == nullptr || user == nullptr) return;
    const std::optional<std::string> next = user->getLevelsCollection().nextUserLevelIdent();
    // No next level clears the label.
    view->setLevel(next ? PlaceholderStartBoostersController::levelNumber(*next) : std::string());
}

} // namespace wsp
