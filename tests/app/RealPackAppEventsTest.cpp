// The social network's standard events of the map's level end, over the generated pack: winning
// level 013 completes the tutorial, winning 018 achieves its level, any other win sends neither.
// They reach the social service through the app events controller and the social mediator.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/RealPackFixture.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/components/ComponentManager.h"
#include "core/support/LogCapture.h"
#include "data/UserData.h"
#include "level/GameComponentController.h"
#include "level/GameController.h"
#include "level/LevelClassNames.h"
#include "level/StartLevelController.h"
#include "platform/native/ScriptedSocialAppEvents.h"
#include "services/environment/GoViralEnvironmentMediator.h"
#include "scene/GameFieldLogicController.h"
#include "scene/GameScene.h"

namespace wsp {
namespace {

using namespace realpack;

// Plays the three levels in separate runs, each ended by a forced win, and compares everything the
// social service recorded. Level 014 is the counterexample that must record nothing.
TEST(RealPackAppEvents, TheMapsLevelEndSendsTheStandardEventsOfItsLevels) {
    struct Case {
        const char* level;
        std::vector<std::string> sent;
    };
    // Events are compared as JSON text, so the order of the keys counts along with the values.
    const Case cases[] = {{"013", {R"({"name":"fb_mobile_tutorial_completion","parameters":{"fb_success":"true","fb_content_id":"tutorial"}})"}},
                          {"018", {R"({"name":"fb_mobile_level_achieved","parameters":{"fb_level":"018"}})"}},
                          {"014", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Declared before the start that uses it, as the mediator factory below captures it by
        // reference and hands its address to the mediator.
        ScriptedSocialAppEvents social;
        std::vector<EnvironmentMediatorClass> mediators{{"wsp::GoViralEnvironmentMediator", [&social](IBaseController* parent) {
                                                             return std::unique_ptr<BaseEnvironmentMediator>(
                                                                 std::make_unique<GoViralEnvironmentMediator>(
                                                                     parent, GoViralEnvironmentMediator::Services{&social, "", {}}));
                                                         }}};
        RealPackStart start(true, std::string("app_events_") + c.level, nullptr, {}, std::nullopt, false, "en_US",
                            std::move(mediators));
        // The storage is changed before the runner starts, so that the start-up already reads the
        // won level.
        winFirstLevel(start.storage);
        start.runner->start();
        ASSERT_TRUE(start.tickUntilScreenDown()) << "start-up did not finish";
        ComponentManager& manager = start.runner->componentManager();
        auto& user = dynamic_cast<UserData&>(start.runner->systemController()->systemData()->god());
        auto* game = dynamic_cast<GameController*>(start.runner->systemController()->gameController());
        // Looks the scene up anew on each call, since the screen appears some frames after the
        // level is started. It gives null until both the screen and its scene are there.
        auto scene = [&]() -> GameScene* {
            auto* screen = dynamic_cast<GameComponentController*>(manager.takeController(LevelClassNames::COMPONENT_GAME).get());
            return screen != nullptr ? dynamic_cast<GameScene*>(screen->gameScene().get()) : nullptr;
        };
        game->startLevelController()->startLevelByIdent(c.level, true);
        // Active touches serve as the sign that the level is ready. The null checks come first
        // because the scene and its controller may not exist in the early frames.
        ASSERT_TRUE(start.tickUntil([&] {
            GameScene* s = scene();
            return s != nullptr && s->gameSceneController() != nullptr && s->gameSceneController()->touchActive();
        })) << "the level never took touches";
        scene()->forceEndGame(true);
        // The end reason is optional, and an unset one simply compares unequal to "win", so the
        // wait goes on until the result is recorded.
        ASSERT_TRUE(start.tickUntil([&] { return user.m_currentGame().endGameReason() == std::optional<std::string>("win"); }, 1200));
        // Ten further frames leave room for events sent after the result is set. Without them the
        // empty list expected for 014 could pass merely by being checked too soon.
        for (int i = 0; i < 10; ++i) start.tick();
        std::vector<std::string> sent;
        for (const Value& event : social.events) sent.push_back(event.toJson());
        // Comparing whole lists also catches a doubled event or an extra one, which a search for
        // the expected event would miss.
        EXPECT_EQ(sent, c.sent);
    }
}

} // namespace
} // namespace wsp
