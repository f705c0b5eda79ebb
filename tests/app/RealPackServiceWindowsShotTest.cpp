// The service windows drawn over the generated pack, in both orientations: the fairy above the
// out-of-moves window on a level's background, the loading overlay in the middle of a load with a
// hint, and the hard-update prize window on the map.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/MobileApplication.h"
#include "app/RealPackFixture.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/animation/QuavlePlayer.h"
#include "core/components/ComponentManager.h"
#include "data/UserData.h"
#include "level/GameComponentController.h"
#include "level/GameController.h"
#include "level/GetMovesComponentViewerWPD.h"
#include "level/LevelClassNames.h"
#include "level/StartLevelController.h"
#include "platform/display/Painter.h"
#include "platform/render/PngIO.h"
#include "platform/render/RenderBackendFactory.h"
#include "scene/GameFieldLogicController.h"
#include "scene/GameScene.h"
#include "service_windows/CharacterAboveWindowsComponentViewer.h"
#include "service_windows/PreloaderComponentViewer.h"
#include "platform/text/TextField.h"

namespace wsp {
namespace {

using namespace realpack;

// A window size in pixels. The name tells the two runs of a test apart in the storage folder, the
// picture files and the failure messages: 1024 by 650 gives "landscape", 480 by 720 gives
// "portrait", and a square would count as portrait.
struct Size {
    int width, height;
    std::string name() const { return width > height ? "landscape" : "portrait"; }
};
// Names come from the orientation alone, so a second landscape size here would write over the
// first one's pictures.
constexpr Size kSizes[] = {{1024, 650}, {480, 720}};

// One run drawn into a target of the window's size.
struct ShotRun {
    // Builds the whole run in an order that matters: the backend first, because the start takes a
    // pointer to it, then the saved state, then the stage size, and only then the runner. The
    // checks are EXPECT because gtest's ASSERT returns from the function and cannot be used in a
    // constructor, so a failure here is recorded and construction carries on.
    ShotRun(const std::string& name, Size size, const std::function<void(const fs::path&, KeyValueStore&)>& prepare = {}) {
        std::string error;
        backend = createRenderBackend(RenderBackendKind::Software, size.width, size.height, "service", &error);
        EXPECT_TRUE(backend) << error;
        start = std::make_unique<RealPackStart>(true, name + "_" + size.name(), backend.get());
        winFirstLevel(start->storage);
        seeTheIntro(start->storage);
        // Runs after the two default seeds and before the runner starts, so a test can write over
        // the seeded state and start-up still meets the result.
        if (prepare) prepare(start->storage, *start->config);
        start->stage->fitToWindow(size.width, size.height);
        start->runner->start();
        EXPECT_TRUE(start->tickUntilScreenDown()) << "start-up did not finish";
    }
    ComponentManager& manager() { return start->runner->componentManager(); }
    // The engine runs on its own thread: frames are bounded by the wall clock too.
    bool tickUntil(const std::function<bool()>& done) {
        // A steady clock keeps the 60 second limit true even if the system time is changed during
        // the run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The condition is asked before a frame is ticked, so one that already holds costs no
        // frame.
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            start->tick();
            // The pause leaves time to the engine's thread; without it this loop would spin
            // through frames while the engine is still working.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // Asked once more, so a condition met by the very last frame still counts as success.
        return done();
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) start->tick();
    }
    // Draws one frame of the stage and reads it back, so the picture shows the state at the call
    // with no tick in between. A picture of the same name from an earlier run is replaced.
    PixelImage shoot(const std::string& file) {
        Painter painter(*backend);
        painter.drawFrame(*start->stage);
        PixelImage image = backend->readPixels();
        fs::create_directories(WISPENDALE_RENDER_OUT);
        savePng(image, std::string(WISPENDALE_RENDER_OUT) + "/" + file);
        return image;
    }

    // Declared before the start so that it is destroyed after it: members go in reverse order, and
    // the start was given a raw pointer to this backend.
    std::unique_ptr<IRenderBackend> backend;
    std::unique_ptr<RealPackStart> start;
};

TEST(RealPackServiceWindowsShot, TheFairyStandsAboveTheOutOfMovesWindowOnTheLevelsBackground) {
    for (const Size& size : kSizes) {
        ShotRun run("shot_fairy", size);
        auto* game = dynamic_cast<GameController*>(run.start->runner->systemController()->gameController());
        ASSERT_TRUE(game != nullptr && game->startLevelController() != nullptr);
        // Looked up afresh on each call, since the screen and its scene appear only while the
        // level opens; null until both are there.
        auto scene = [&]() -> GameScene* {
            auto* screen = dynamic_cast<GameComponentController*>(run.manager().takeController(LevelClassNames::COMPONENT_GAME).get());
            return screen != nullptr ? dynamic_cast<GameScene*>(screen->gameScene().get()) : nullptr;
        };
        auto playable = [&] {
            GameScene* s = scene();
            return s != nullptr && s->gameSceneController() != nullptr && s->gameSceneController()->touchActive();
        };
        // The level is not ready when this returns, so the wait below ticks until the field takes
        // touches.
        game->startLevelController()->startLevelByIdent("002", true);
        ASSERT_TRUE(run.tickUntil(playable)) << size.name();
        EXPECT_TRUE(run.manager().isOpened("component_background")) << "the level stands on its background";
        // The wait above has just seen a scene, so it is used without a null check. Ending the
        // game as not won is what leads to the out-of-moves window.
        scene()->forceEndGame(false);
        ASSERT_TRUE(run.tickUntil([&] { return run.manager().isOpened("component_get_moves_2"); })) << size.name();
        // Lets the slide and the fade finish; the position and alpha below are compared exactly
        // and would fail halfway.
        run.ticks(300);
        auto fairy = std::dynamic_pointer_cast<CharacterAboveWindowsComponentViewer>(
            run.manager().takeComponent("component_character_above_window"));
        ASSERT_TRUE(fairy && fairy->character()) << size.name();
        EXPECT_EQ(fairy->character()->x(), fairy->anchor().x) << "slid in to its anchor";
        EXPECT_EQ(fairy->character()->alpha(), 1);
        // Measured in the stage's coordinates, like the booster strip below, so the two boxes can
        // be compared.
        const Rectangle body = fairy->character()->getBounds(run.start->stage.get());
        EXPECT_GE(body.x, 0) << "whole on the stage";
        EXPECT_LE(body.y + body.height, run.start->stage->stageHeight()) << "whole on the stage";
        // Layout groups place their children as they are drawn.
        run.shoot("service_fairy_over_out_of_moves_" + size.name() + ".png");
        // She stands on the lowest free row: the bottom edge, or the booster bar's top where the
        // bar spans the bottom under her (her box takes in the glow around her).
        auto bar = run.manager().takeComponent("component_game_boosters");
        ASSERT_TRUE(bar) << size.name();
        // A depth-first search that returns the first match and skips null children. It is a
        // std::function because the lambda has to call itself by name.
        std::function<DisplayObject*(DisplayObject&)> find = [&](DisplayObject& at) -> DisplayObject* {
            if (at.name() == "_boostersContainer") return &at;
            if (auto* container = dynamic_cast<DisplayObjectContainer*>(&at)) {
                for (const DisplayObjectPtr& child : container->children()) {
                    if (DisplayObject* found = child ? find(*child) : nullptr) return found;
                }
            }
            return nullptr;
        };
        DisplayObject* strip = find(*bar);
        ASSERT_TRUE(strip) << size.name();
        const Rectangle boosters = strip->getBounds(run.start->stage.get());
        // True only when the boxes overlap across the width; touching edges do not count. A body
        // from 0 to 200 beside a strip starting at 200 stands on the stage's bottom edge instead.
        const bool overBar = body.right() > boosters.x && body.x < boosters.right();
        const double floor = overBar ? boosters.y : run.start->stage->stageHeight();
        // Together with the next check this allows 30 below the floor and less than 60 above it:
        // with a floor of 600, a bottom edge of 630 or 541 passes and 540 fails.
        EXPECT_LE(body.y + body.height, floor + 30) << size.name() << ": her feet at " << body.bottom() << ", the floor at " << floor;
        EXPECT_GT(body.y + body.height, floor - 60) << size.name() << ": her feet at " << body.bottom() << ", the floor at " << floor;
    }
}

TEST(RealPackServiceWindowsShot, TheLoadingOverlayShowsItsBarTitleAndAHintMidLoad) {
    for (const Size& size : kSizes) {
        ShotRun run("shot_preloader", size);
        run.ticks(120);
        // No window is shown by hand: reporting progress is what brings the overlay up. The 0.45
        // becomes "45%", and the last argument ends the title.
        run.start->runner->progress().setProgress("loading_expansion_pack", 0.45, "18.0 / 40.0 MB");
        run.ticks(30);
        ASSERT_TRUE(run.manager().isOpened("component_preloader")) << size.name();
        auto view = std::dynamic_pointer_cast<PreloaderComponentViewer>(run.manager().takeComponent("component_preloader"));
        ASSERT_TRUE(view);
        EXPECT_EQ(view->progressText()->text(), "45%");
        EXPECT_EQ(view->loadingTitle()->text(), "Downloading files 18.0 / 40.0 MB");
        // Searching backwards from position 0 can match only at the very start, so this fails when
        // the raw text key is shown in place of its translation.
        EXPECT_EQ(view->mainText()->text().rfind("preloader_hint_", 0), std::string::npos) << "a written hint";
        run.shoot("service_preloader_mid_load_" + size.name() + ".png");
        // Full progress has to close the overlay within this call, as no frame is ticked before
        // the check.
        run.start->runner->progress().setProgress("loading_expansion_pack", 1);
        EXPECT_FALSE(run.manager().isOpened("component_preloader"));
    }
}

TEST(RealPackServiceWindowsShot, TheHardUpdatePrizeWindowOpensOnTheMap) {
    for (const Size& size : kSizes) {
        ShotRun run("shot_prize", size, [](const fs::path& storage, KeyValueStore& config) {
            wonLevels(storage, 5);
            // Stored before the version check is called, so the check meets 0.0.9 as the rewarded
            // version while the client is 0.1.0. Both happen before the runner starts.
            config.set("rewarded_client_version", "0.0.9");
            MobileApplication::checkClientVersionForGivePrize(config, "0.1.0");
        });
        // This is the start's own wait with a limit of 1500, not the wall-clock one above, as no
        // level is played here.
        ASSERT_TRUE(run.start->tickUntil([&] { return run.manager().isOpened("component_prize_for_hard_update"); }, 1500))
            << size.name();
        run.ticks(60);
        run.shoot("service_prize_for_hard_update_" + size.name() + ".png");
    }
}

} // namespace
} // namespace wsp
