// A new player's first level given up while its lesson is open, over the generated pack: the
// offer to play it again closed with its close button leaves the map with nothing of the level,
// its lesson included.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/LevelBot.h"
#include "app/RealPackFixture.h"
#include "PreLevelTaps.h"
#include "core/components/ComponentManager.h"
#include "level/GameComponentController.h"
#include "platform/display/Painter.h"
#include "platform/render/RenderBackendFactory.h"

namespace wsp {
namespace {

using namespace realpack;

// Drives a fresh profile into level 001 until its lesson opens, gives the level up, and closes the
// offer that follows. It then checks which components are still open and saves a picture of the
// map. Each stage waits for the one before it within a frame limit, so a stalled step fails at its
// own assertion.
TEST(RealPackReplayOffer, ClosingItLeavesNoLessonOverTheMap) {
    std::string error;
    // Declared before the start object, which holds a bare pointer to it, so the backend is
    // destroyed last.
    const std::unique_ptr<IRenderBackend> backend = createRenderBackend(RenderBackendKind::Software, W, H, "replay", &error);
    ASSERT_TRUE(backend) << error;
    RealPackStart start(true, "replay_offer", backend.get());
    start.runner->start();
    ASSERT_TRUE(start.tickUntilScreenDown()) << "start-up did not finish";
    ComponentManager& manager = start.runner->componentManager();
    LevelBot::Options options;
    options.level = "001";
    LevelBot bot(options, [](const std::string&) {});
    // The bot's returned drag is dropped, so no board move is made here; the loop ends as soon as
    // the lesson is up.
    for (int i = 0; i < 6000 && !manager.isOpened("component_tutorial"); ++i) {
        start.tick();
        bot.frame(*start.runner);
    }
    ASSERT_TRUE(manager.isOpened("component_tutorial")) << "the first level's lesson never opened";
    for (int i = 0; i < 60; ++i) start.tick();

    auto* screen = dynamic_cast<GameComponentController*>(manager.takeController("component_game").get());
    ASSERT_NE(screen, nullptr);
    screen->terminateGame();
    ASSERT_TRUE(start.tickUntil([&] { return manager.isOpened("component_start_boosters"); }, 300)) << "no offer to play again";
    ASSERT_TRUE(manager.takeController("component_start_boosters")->additionalControllerParams["restartMode"].asBool());
    // The window can be open before its content is filled, so the tap waits for both.
    ASSERT_TRUE(start.tickUntil([&] { return test::preLevelFilled(manager); }, 300));
    test::tapPreLevel(manager);
    ASSERT_TRUE(start.tickUntil([&] { return !manager.isOpened("component_game"); }, 300));
    // Further frames after the level screen has closed, so that a lesson left behind or opened
    // late would be caught below.
    for (int i = 0; i < 240; ++i) start.tick();
    EXPECT_TRUE(manager.isOpened("component_map_travel"));
    for (const char* gone : {"component_tutorial", "component_game_goals", "component_game_boosters", "component_game"}) {
        EXPECT_FALSE(manager.isOpened(gone)) << gone;
    }
    // The checks above do not stop the test, so the picture is written even when one of them
    // fails.
    Painter painter(*backend);
    painter.drawFrame(*start.stage);
    fs::create_directories(WISPENDALE_RENDER_OUT);
    savePng(backend->readPixels(), std::string(WISPENDALE_RENDER_OUT) + "/realpack_map_after_replay_offer.png");
}

} // namespace
} // namespace wsp
