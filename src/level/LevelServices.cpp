/*
 * Collects pointers to the level flow's services by walking from a parent controller to its system
 * controller. The pointers are borrowed, not owned, and a slot that cannot be reached stays null.
 */
#include "level/LevelServices.h"

#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "data/server/IServerController.h"
#include "data/user/IUserController.h"
#include "level/GameController.h"

namespace wsp {

LevelServices LevelServices::resolve(IBaseController* parent, ApplicationServices* app) {
    LevelServices s;
    s.app = app;
    ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
    // The app slot is already filled here, so it survives even without a parent or system
    // controller.
    if (system == nullptr) return s;
    if (SystemData* root = system->systemData()) {
        // The cast leaves the slot null when the object is of another type.
        s.user = dynamic_cast<UserData*>(&root->god());
        s.game = dynamic_cast<const GameData*>(&root->game());
        s.urls = &root->environment().urls();
        s.split = &root->split();
    }
    s.segmentation = system->segmentationController();
    s.statistics = system->statisticController();
    s.clock = dynamic_cast<const IServerController*>(system->serverController());
    s.gameController = dynamic_cast<GameController*>(system->gameController());
    // Reached through the game controller, so that slot has to be resolved first.
    if (s.gameController != nullptr) s.userController = s.gameController->userController();
    return s;
}

} // namespace wsp
