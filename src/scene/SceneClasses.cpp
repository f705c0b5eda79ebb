#include "scene/SceneClasses.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/ApplicationServices.h"
#include "core/registry/ClassRegistry.h"
#include "data/user/IUserController.h"
#include "level/LevelClassNames.h"
#include "level/LevelServices.h"
#include "scene/GameFieldLogicController.h"
#include "scene/GameScene.h"
#include "scene/Pools.h"
#include "scene/VirtualQuavlePlayer.h"

namespace wsp {

namespace {
Scheduler& schedulerOf(const ApplicationServices& services) {
    if (services.scheduler == nullptr) throw std::logic_error("the services object has no scheduler yet");
    return *services.scheduler;
}
} // namespace

void SceneClasses::registerIn(ClassRegistry& classes, Options sceneOptions) {
    classes.set<std::shared_ptr<Pools>(ApplicationServices&)>(
        "Pools", [](ApplicationServices& services) { return std::make_shared<Pools>(schedulerOf(services)); });
    classes.set<std::shared_ptr<VirtualQuavlePlayer>(ApplicationServices&)>(
        "VirtualQuavlePlayer",
        [](ApplicationServices& services) { return VirtualQuavlePlayer::create(schedulerOf(services)); });
    classes.set<LevelClassNames::GameSceneFactory>(
        std::string(LevelClassNames::GAME_SCENE), [sceneOptions](ApplicationServices& services, IBaseController* parent) {
            GameScene::Options options;
            options.seed = sceneOptions.seed;
            options.runtime = sceneOptions.runtime;
            options.reportError = sceneOptions.reportError;
            // The user controller lives as long as the run; a chain without one saves nothing.
            IUserController* users = LevelServices::resolve(parent, &services).userController;
            options.saveUser = [users] {
                if (users != nullptr) users->saveUser();
            };
            // The think time is wall time; the engine is seeded from the system unless a seed is given.
            options.clock = [] {
                return std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                    .count();
            };
            return std::shared_ptr<IGameScene>(std::make_shared<GameScene>(services, parent, std::move(options)));
        });
    classes.set<LevelClassNames::GameFieldInit>(std::string(LevelClassNames::GAME_FIELD_LOGIC_CONTROLLER),
                                                [](ApplicationServices& services) { GameFieldLogicController::init(services); });
    // The loading overlay's view: a shared-player view on the first pooled player of a name (the
    // pools make one when none is pooled yet), and the play of one of its sequences, once.
    classes.set<std::shared_ptr<DisplayObject>(ApplicationServices&, const std::string&)>(
        "VirtualQuavlePlayer", [](ApplicationServices& services, const std::string& pooled) -> std::shared_ptr<DisplayObject> {
            if (!services.pools) throw std::logic_error("the services object has no field pools yet");
            std::shared_ptr<QuavlePlayer> player = services.pools->animationFromPOOL(pooled);
            return VirtualQuavlePlayer::create(schedulerOf(services), std::move(player));
        });
    classes.set<void(DisplayObject&, const std::string&)>("VirtualQuavlePlayer",
                                                          [](DisplayObject& view, const std::string& sequence) {
                                                              if (auto* v = dynamic_cast<VirtualQuavlePlayer*>(&view)) {
                                                                  v->playAnimation(sequence, false);
                                                              }
                                                          });
}

} // namespace wsp
