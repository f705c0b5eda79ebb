/*
 * Checks the start-up order of the game controller by letting every participant append a line to
 * one shared list. The registered controllers write theirs when they are made, the bridge function
 * when it is called and the system parent when it is told that all is ready. Comparing the whole
 * list at the end covers order, completeness and repeats at once.
 */
#include "level/GameController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ApplicationServices.h"
#include "core/BaseController.h"
#include "core/ISystemController.h"
#include "core/registry/ClassRegistry.h"
#include "core/registry/ControllerRegistry.h"

namespace wsp {
namespace {

using Calls = std::vector<std::string>;

class System : public BaseController, public ISystemController {
public:
    explicit System(Calls& calls) : BaseController(nullptr), _calls(calls) {}
    SystemData* systemData() override { return nullptr; }
    void gameControllerInited() override { _calls.push_back("gameControllerInited"); }

private:
    Calls& _calls;
};

class Made : public BaseController {
public:
    // A parent that does not answer as a system controller adds a remark to the line, so a wrong
    // parent fails the comparison as well.
    Made(IBaseController* parent, Calls& calls, const std::string& key) : BaseController(parent) {
        calls.push_back("make " + key + (parent != nullptr && parent->asSystemController() != nullptr ? "" : " (no system parent)"));
    }
};

TEST(GameController, OnceTheProfileIsInItMakesTheControllersInOrderThenPreparesTheBridgeByNameThenReports) {
    Calls calls;
    System system(calls);
    ControllerRegistry registry;
    auto record = [&](const std::string& key) {
        // The key is captured by copy, because the parameter no longer exists when the factory
        // runs.
        registry.setController(key, [&calls, key](IBaseController* parent) -> std::unique_ptr<IBaseController> {
            return std::make_unique<Made>(parent, calls, key);
        });
    };
    record("user_controller");
    for (const char* key : GameController::GAME_LEVEL_CONTROLLERS) record(key);
    ClassRegistry classes;
    ApplicationServices services;
    services.classes = &classes;
    classes.set<void(ApplicationServices&)>("GameFieldLogicController", [&calls, &services](ApplicationServices& given) {
        // Compares addresses: the bridge must receive the very same services object, not a copy.
        calls.push_back(&given == &services ? "prepare bridge" : "prepare bridge with other services");
    });

    GameController game(&system, registry, &services);
    EXPECT_EQ(game.startLevelController(), nullptr) << "nothing but the user controller before the profile is in";
    game.userControllerInited();
    // The repeated call must add nothing to the list.
    game.userControllerInited();

    Calls expected = {"make user_controller"};
    for (const char* key : GameController::GAME_LEVEL_CONTROLLERS) expected.push_back(std::string("make ") + key);
    expected.push_back("prepare bridge");
    expected.push_back("gameControllerInited");
    EXPECT_EQ(calls, expected);
}

} // namespace
} // namespace wsp
