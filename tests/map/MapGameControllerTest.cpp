/*
 * Checks the order in which MapGameController makes its child controllers and tells them that the
 * user is ready. Recording controllers, built through the registry and the factories, append a
 * line to one shared call list when they are made and when handleUserInit reaches them. A single
 * user report has to produce the whole expected sequence, and a second report must leave the list
 * at the same length.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "map/MapGameController.h"
#include "core/BaseController.h"
#include "core/registry/ControllerRegistry.h"

namespace wsp {
namespace {

using Calls = std::vector<std::string>;

// Implements all four map interfaces so that one recorder can be returned for events, quests,
// scenarios and backgrounds alike. The other overrides stay empty because only construction and
// handleUserInit are recorded.
class Recorded : public BaseController, public IEventsController, public IQuestsController, public IScenariosController,
                 public ICustomBackgroundsController {
public:
    Recorded(IBaseController* parent, Calls& calls, std::string name)
        : BaseController(parent), _calls(calls), _name(std::move(name)) {
        _calls.push_back("make " + _name);
    }
    void handleUserInit() override { _calls.push_back(_name + " handleUserInit"); }
    std::shared_ptr<EventData> getActiveCustomLevelsEvent() const override { return nullptr; }
    void handleLevelEnd() override {}
    void checkStartScenarioToRun() override {}
    void setNewQuestsSeen() override {}
    void beginQuestCompletionProcess(const std::shared_ptr<UserQuestData>&) override {}
    void handleScenarioCompleted(std::function<void()>) override {}
    void loadResourcesForScenarios(const std::shared_ptr<UserTempMapData>&, const Steps&) override {}
    void instantiateResourcesForScenarios() override {}
    void disposeScenarioResources() override {}
    std::string calculateCurrentMapIdent() const override { return {}; }
    IScenarioResourcesStorage* scenarioResources() override { return nullptr; }

private:
    // Held by reference, so the list must outlive the recorders. The test declares it before the
    // registry and the game, which makes it the last of them to be destroyed.
    Calls& _calls;
    std::string _name;
};

TEST(MapGameController, MakesTheMapControllersBeforeThePlatformsAndBringsEventsUpBeforeQuests) {
    Calls calls;
    BaseController system(nullptr);
    ControllerRegistry registry;
    auto record = [&](const std::string& key) {
        // The key is captured by value because the maker can run after record has returned, when
        // the string behind its reference parameter is gone.
        registry.setController(key, [&calls, key](IBaseController* parent) -> std::unique_ptr<IBaseController> {
            return std::make_unique<Recorded>(parent, calls, key);
        });
    };
    record("user_controller");
    record("controller_scenarios");
    record("controller_quests");
    for (const char* key : GameController::GAME_LEVEL_CONTROLLERS) record(key);
    MapGameController::Factories factories;
    std::vector<IBaseController*> parents;
    factories.events = [&](IBaseController* parent) {
        parents.push_back(parent);
        return std::make_unique<Recorded>(parent, calls, "events");
    };
    factories.backgrounds = [&](IBaseController* parent) {
        parents.push_back(parent);
        return std::make_unique<Recorded>(parent, calls, "backgrounds");
    };
    MapGameController game(&system, registry, nullptr, factories);
    // The user controller's report that the profile is in.
    IGameController& asGame = game;
    asGame.userControllerInited();

    // The comparison is exact, so a handleUserInit line from scenarios, backgrounds or a level
    // controller would fail it as surely as a wrong order.
    Calls expected = {"make user_controller", "make events", "make controller_scenarios", "make controller_quests",
                      "make backgrounds"};
    for (const char* key : GameController::GAME_LEVEL_CONTROLLERS) expected.push_back(std::string("make ") + key);
    expected.push_back("events handleUserInit");
    expected.push_back("controller_quests handleUserInit");
    EXPECT_EQ(calls, expected);
    // Two entries mean that each factory ran once, and both were given the game's parent, not the
    // game itself.
    EXPECT_EQ(parents, (std::vector<IBaseController*>{&system, &system}));
    ASSERT_NE(game.scenariosController(), nullptr);
    // A cast across from the interface to BaseController, which succeeds because Recorded inherits
    // both.
    EXPECT_EQ(dynamic_cast<BaseController*>(game.scenariosController())->baseController(), &system);
    EXPECT_NE(game.questsController(), nullptr);
    EXPECT_NE(game.eventsController(), nullptr);
    EXPECT_NE(game.backgroundsController(), nullptr);

    // A second report makes nothing again.
    asGame.userControllerInited();
    EXPECT_EQ(calls.size(), expected.size());
}

} // namespace
} // namespace wsp
