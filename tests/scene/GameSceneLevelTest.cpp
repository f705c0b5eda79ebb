#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/LevelValidator.h"
#include "platform/display/MeshBatch.h"
#include "scene/Board.h"
#include "sim/LevelRunner.h"

#ifdef WISPENDALE_ASSET_DIR
#include <filesystem>

#include "platform/display/Painter.h"
#include "platform/render/PngIO.h"
#include "platform/render/RenderBackendFactory.h"
#include "core/components/ComponentFixture.h"
#include "level/IGameGoalsController.h"
#include "level/IGameScreenController.h"
#include "scene/LevelSceneHarness.h"
#endif

namespace wsp {
namespace {

#ifdef WISPENDALE_ASSET_DIR
// Draws the stage as it stands and saves it under the render folder.
void saveStage(IRenderBackend& backend, Stage& stage, const std::string& file) {
    // The frame must be drawn before the pixels are read back from the same backend. Creating the
    // folder is no error when it already exists, so several tests can save into it.
    Painter painter(backend);
    painter.drawFrame(stage);
    const PixelImage shot = backend.readPixels();
    std::filesystem::create_directories(WISPENDALE_RENDER_OUT);
    savePng(shot, std::string(WISPENDALE_RENDER_OUT) + "/" + file);
}

// wispendale-sim plays the level again with the same seed and swaps: the same end, moves and goals.
void expectTheSimsGame(const test::LevelSceneHarness& harness, const std::string& level, uint64_t seed,
                       const std::string& result) {
    // The settings only point at the harness's own list of swaps, so the harness has to stay alive
    // and its list unchanged until the replay returns.
    LevelRunner::Settings settings;
    settings.moves = &harness.moves;
    const LevelRunner::Result sim =
        LevelRunner::play(LevelValidator::parse(test::LevelSceneHarness::levelText(level)), seed, settings);
    EXPECT_EQ(sim.result, result);
    EXPECT_EQ(sim.movesMade, static_cast<int32_t>(harness.moves.size()));
    EXPECT_EQ(harness.user.m_currentGame().movies(), sim.movesLeft);
    const auto& goals = harness.user.m_currentGame().goals();
    // Stops here when the counts differ, because the loop below uses one index for both lists.
    ASSERT_EQ(goals.size(), sim.goals.size());
    for (std::size_t i = 0; i < goals.size(); ++i) EXPECT_EQ(goals[i]->dialled, sim.goals[i].value) << i;
}
#endif

TEST(GameSceneLevel, LevelOnePlaysToAWinWithMagicTimeAndTheFadeAsTheSimDoes) {
#ifndef WISPENDALE_ASSET_DIR
    GTEST_SKIP() << "no generated content pack in this build";
#else
    test::LevelSceneHarness harness(WISPENDALE_ASSET_DIR);
    ASSERT_TRUE(harness.start("001", 4));
    bool magicLayerOnStage = false;
    // The parent is read inside the event, at the moment the finale starts. The listener has to be
    // added before play(), which returns only when the level has ended.
    harness.user.m_currentGame().addEventListener("magicTimeStarted", [&](const Event&) {
        magicLayerOnStage = harness.scene->magicTimeLayer() && harness.scene->magicTimeLayer()->parent() == harness.stage.get();
    });
    EXPECT_EQ(harness.play(), "win");
    EXPECT_TRUE(magicLayerOnStage);
    EXPECT_FALSE(harness.user.m_currentGame().m__magicTimeActive()) << "magic time finished";
    // The board's cells and the container have faded out.
    EXPECT_EQ(harness.container->alpha(), 0);
    EXPECT_EQ(harness.scene->board()->cellLayer()->alpha(), 0);

    expectTheSimsGame(harness, "001", 4, "win");

    // Nothing of the level stays on the stage.
    const int before = harness.stage->numChildren();
    harness.scene->dispose();
    // The count from before dispose() drops by exactly one, so the scene takes its own layer away
    // and leaves the stage's other children alone.
    EXPECT_EQ(harness.stage->numChildren(), before - 1) << "the magic-time layer goes with the scene";
    EXPECT_EQ(harness.container->numChildren(), 0);
#endif
}

TEST(GameSceneLevel, LevelFourRunsOutOfMovesAsTheSimDoesAndNothingFades) {
#ifndef WISPENDALE_ASSET_DIR
    GTEST_SKIP() << "no generated content pack in this build";
#else
    test::LevelSceneHarness harness(WISPENDALE_ASSET_DIR);
    ASSERT_TRUE(harness.start("004", 8));
    EXPECT_EQ(harness.play(), "noMoves");
    EXPECT_EQ(harness.user.m_currentGame().movies(), 0);
    EXPECT_EQ(harness.container->alpha(), 1) << "only a win fades the board";
    // The finale's layer is ready from the start but never joined the stage.
    ASSERT_TRUE(harness.scene->magicTimeLayer());
    // The layer exists but has no parent, which shows that running out of moves did not begin the
    // finale.
    EXPECT_EQ(harness.scene->magicTimeLayer()->parent(), nullptr);

    expectTheSimsGame(harness, "004", 8, "noMoves");
#endif
}

TEST(GameSceneLevel, ContractOperationsOnAStartedLevel) {
#ifndef WISPENDALE_ASSET_DIR
    GTEST_SKIP() << "no generated content pack in this build";
#else
    test::LevelSceneHarness harness(WISPENDALE_ASSET_DIR);
    ASSERT_TRUE(harness.start("001", 2));
    GameScene& scene = *harness.scene;
    CurrentGameData& record = harness.user.m_currentGame();
    EXPECT_EQ(record.movies(), 20);
    EXPECT_EQ(record.goals().size(), 2u);
    // Goal counts reach the record one collect flight after the engine's report.
    int reportFrame = -1, recordFrame = -1;
    // Both frame numbers start at -1, meaning not seen yet, since 0 could be a real frame.
    double reportDelay = 0;
    // Only the first report is kept. Its delay is saved with it, because the time at which the
    // record must follow depends on that delay.
    scene.gameSceneController()->addEventListener("goalsChange", [&](const Event& e) {
        if (reportFrame < 0) {
            reportFrame = static_cast<int>(harness.frames);
            reportDelay = e.data()["delay"].asNumber();
        }
    });
    // Changes of the record before the first report are ignored, so the frame kept here comes from
    // a change that followed the report.
    record.goals()[0]->addEventListener("goalsChange", [&](const Event&) {
        if (recordFrame < 0 && reportFrame >= 0) recordFrame = static_cast<int>(harness.frames);
    });
    // Waits up to 600 ticks for the board to accept touches and stops at the first tick on which
    // it does. The assertion after it tells a ready board from a wait that ran out.
    for (int i = 0; i < 600 && !scene.gameSceneController()->touchActive(); ++i) harness.tick();
    ASSERT_TRUE(scene.gameSceneController()->touchActive());
    EXPECT_TRUE(scene.canActivateBooster());

    // Cell 0's corner is the container's origin on the stage, after the centring.
    const Point origin = harness.container->localToGlobal(Point{0, 0});
    EXPECT_EQ(scene.getCellCoordinates(0).x, origin.x);
    EXPECT_EQ(scene.getCellCoordinates(0).y, origin.y);
    // Cell 9 lies one column right and one row down from cell 0 on this board, so both coordinates
    // grow by one cell step of 70.
    EXPECT_EQ(scene.getCellCoordinates(9).x, origin.x + 70);
    EXPECT_EQ(scene.getCellCoordinates(9).y, origin.y + 70);

    scene.setViewerPoint("Target1_type1", Point{10, 20});
    scene.setViewerPoint("Target1_type1", Point{30, 40});
    const auto& points = scene.gameSceneController()->host()->gamePrototypeConfig().targetPoints;
    EXPECT_EQ(points.at("Target1_type1").x, 30) << "the last point wins";
    // The point is given in stage coordinates and stored relative to the board's origin: origin.x
    // + 100 goes in and 100 comes out.
    scene.setMagicTimePoint(Point{origin.x + 100, origin.y - 50});
    EXPECT_EQ(scene.gameSceneController()->host()->gamePrototypeConfig().movesPoint.x, 100)
        << "the moves counter in the effects layer";
    scene.setProperty("SHOW_SMART_HINTS", Value(false));
    // A boolean setting reads back as a number, so false is expected as 0.
    EXPECT_EQ(scene.getProperty("SHOW_SMART_HINTS"), 0);
    // No expectation follows for the unknown name. The line passes as long as the call returns and
    // the test can go on.
    scene.setProperty("no such setting", Value(1));
    scene.activateBooster(std::string("1"));
    // An empty optional takes back the choice made just before, so no booster may be left active
    // for the swap below.
    scene.activateBooster(std::nullopt);
    EXPECT_FALSE(scene.gameSceneController()->activatedBooster());

    // One swap, then its goal report and, a second later, the record.
    const auto [a, b] = harness.pickMove();
    harness.drag(a, b);
    harness.tick(600);
    ASSERT_GE(reportFrame, 0);
    ASSERT_GE(recordFrame, 0);
    // The wait is turned into frames at 60 a second, less one for rounding. If the delay and the
    // flight came to 1.0 s together, at least 59 frames would have to pass. This is only a lower
    // bound, so a later record also passes.
    EXPECT_GE(recordFrame - reportFrame, static_cast<int>((reportDelay + GameScene::COLLECT_ANIMATION_TIME) * 60) - 1);

    // Taking all moves but one leaves one, and play goes on.
    scene.changeMoves(1 - record.movies());
    harness.tick(2);
    EXPECT_EQ(record.movies(), 1);
    EXPECT_TRUE(scene.gameSceneController()->touchActive());

    // A restart on the same container: a faded container is made opaque again.
    harness.container->setAlpha(0);
    // The scene is started again with no dispose() in between, so start() itself has to clear the
    // old board. The child count below would be higher if it did not.
    ASSERT_TRUE(harness.scene->start(harness.container, Value::parseJson(test::LevelSceneHarness::levelText("004")),
                                     &harness.loader, 2, {}));
    EXPECT_EQ(harness.container->alpha(), 1);
    EXPECT_EQ(harness.container->numChildren(), 1) << "the new board only";
    harness.scene->dispose();
    // The second call finds nothing left to release and must do no harm.
    harness.scene->dispose();
    EXPECT_EQ(harness.scene->gameSceneController(), nullptr);
#endif
}

TEST(GameSceneLevel, ARefusedLevelMakesNoBridgeAndStartSaysSo) {
#ifndef WISPENDALE_ASSET_DIR
    GTEST_SKIP() << "no generated content pack in this build";
#else
    test::LevelSceneHarness harness(WISPENDALE_ASSET_DIR);
    // A good level runs first, so the refused start has something to clear away: the old
    // controller and the old board must both be gone afterwards.
    ASSERT_TRUE(harness.start("001", 1));
    Value level = Value::parseJson(test::LevelSceneHarness::levelText("001"));
    for (const char* broken : {"cells", "width"}) {
        Value copy = level;
        // An empty array leaves "cells" without a single cell and gives "width" a value that is
        // not a number.
        copy.set(broken, Value::array());
        EXPECT_FALSE(harness.scene->start(harness.container, copy, &harness.loader, 1, {})) << broken;
        EXPECT_EQ(harness.scene->gameSceneController(), nullptr) << broken;
        EXPECT_EQ(harness.container->numChildren(), 0) << broken;
        // A few ticks with no controller show that nothing from the refused start still expects
        // one.
        harness.tick(5);
    }
#endif
}

TEST(GameSceneLevel, AScreenshotMidCascade) {
#ifndef WISPENDALE_ASSET_DIR
    GTEST_SKIP() << "no generated content pack in this build";
#else
    using H = test::LevelSceneHarness;
    std::string error;
    // The backend is declared before the harness, which receives only a raw pointer to it. Locals
    // are destroyed in reverse order, so the backend outlives the harness.
    auto backend = createRenderBackend(RenderBackendKind::Software, H::W, H::H, "scene", &error);
    ASSERT_TRUE(backend) << error;
    H harness(WISPENDALE_ASSET_DIR, backend.get());
    ASSERT_TRUE(harness.start("007", 3));
    GameScene& scene = *harness.scene;
    for (int i = 0; i < 600 && !scene.gameSceneController()->touchActive(); ++i) harness.tick();
    ASSERT_TRUE(scene.gameSceneController()->touchActive());
    const auto [a, b] = harness.pickMove();
    harness.drag(a, b);
    // The swap is done and the matched chips burst; the chips above are falling.
    int moving = 0;
    // Ends on the first tick with a chip in motion, or after 120 ticks with none.
    for (int i = 0; i < 120 && moving == 0; ++i) {
        harness.tick();
        moving = scene.board()->chipsInMove();
    }
    // Six more ticks carry the chips further into the fall. The check after them makes sure that
    // they have not all landed before the picture is taken.
    harness.tick(6);
    EXPECT_GT(scene.board()->chipsInMove(), 0) << "mid-cascade";
    saveStage(*backend, *harness.stage, "scene_level_007_cascade.png");
    // Something of the board is drawn where the container stands.
    const Point corner = harness.container->localToGlobal(Point{0, 0});
    // Positive coordinates mean that the board was moved in from the stage's top left corner.
    EXPECT_GT(corner.x, 0);
    EXPECT_GT(corner.y, 0);
#endif
}

// Magic time on screen: its layer, made when the level starts, joins the stage only when the
// finale begins, above the board, with the finale's flights in it.
TEST(GameSceneLevel, AScreenshotInMagicTime) {
#ifndef WISPENDALE_ASSET_DIR
    GTEST_SKIP() << "no generated content pack in this build";
#else
    using H = test::LevelSceneHarness;
    std::string error;
    auto backend = createRenderBackend(RenderBackendKind::Software, H::W, H::H, "scene", &error);
    ASSERT_TRUE(backend) << error;
    H harness(WISPENDALE_ASSET_DIR, backend.get());
    // Same level and seed as the test that plays to a win, so the finale is reached here too.
    ASSERT_TRUE(harness.start("001", 4));
    const std::shared_ptr<Sprite> layer = harness.scene->magicTimeLayer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->parent(), nullptr) << "not shown before the finale";
    bool started = false;
    harness.user.m_currentGame().addEventListener("magicTimeStarted", [&](const Event&) { started = true; });
    // The bound is 600 * 60 = 36000 frames, ten minutes of play at 60 a second, so a level that
    // never reaches its finale fails instead of hanging.
    for (int i = 0; i < 600 * 60 && !started; ++i) harness.frame();
    ASSERT_TRUE(started);
    // The event marks only the beginning. These 50 frames let the finale get under way before the
    // picture is taken.
    for (int i = 0; i < 50; ++i) harness.frame();
    EXPECT_EQ(layer->parent(), harness.stage.get());
    // Children are drawn in index order, so the last index is the topmost one.
    EXPECT_EQ(harness.stage->getChildIndex(layer.get()), harness.stage->numChildren() - 1) << "drawn on top";
    saveStage(*backend, *harness.stage, "scene_level_001_magic_time.png");
#endif
}

#ifdef WISPENDALE_ASSET_DIR
// The game screen and the goals panel as the scene reaches them: through the component manager,
// by their keys. Each call is journalled with the frame it came on.
class ScreenStandIn : public BaseComponentController, public IGameScreenController, public IGameGoalsController {
public:
    ScreenStandIn(BaseComponentViewer& viewer, IBaseController* parent, std::vector<std::pair<std::string, int64_t>>& calls,
                  const int64_t& frame)
        : BaseComponentController(viewer, parent), _calls(calls), _frame(frame) {}
    std::shared_ptr<IGameScene> gameScene() const override { return nullptr; }
    void gameReady() override { note("gameReady"); }
    void tryEndGame() override { note("tryEndGame"); }
    void onMagicTimeBeginned() override { note("onMagicTimeBeginned"); }
    // The duration is cut to three characters to keep the journal text stable: 0.3 becomes
    // "0.300000" and then "0.3".
    void onMagicTimeProcess(double duration) override { note("onMagicTimeProcess " + std::to_string(duration).substr(0, 3)); }
    // Counted and not journalled, so the number of cash flights does not change the ordered list
    // of calls the tests compare.
    void incrementValueFake(int) override { ++cashIncrements; }
    void closeGame() override { note("closeGame"); }
    void handleTurnsPurchase(int32_t, const PurchaseTurnsStageBalance*) override { note("handleTurnsPurchase"); }
    void tryShowHintBtn() override { note("tryShowHintBtn"); }
    void stopAnimationAndDisableTouchableInfoButton() override { note("stopAnimation"); }
    Point getMovesTextFieldPosition() const override { return {}; }
    void showIncreaseMovesAnimation(int32_t) override { note("showIncreaseMovesAnimation"); }
    void setFakeValue(int32_t, std::optional<uint32_t>) override {}
    int cashIncrements = 0;

private:
    void note(const std::string& call) { _calls.emplace_back(call, _frame); }
    std::vector<std::pair<std::string, int64_t>>& _calls;
    const int64_t& _frame;
};

// The harness with a component manager showing stand-ins for "component_game" and
// "component_game_goals".
struct SceneWithScreen {
    explicit SceneWithScreen(const std::string& level, uint64_t seed)
        : harness(WISPENDALE_ASSET_DIR), manager(registry, harness.scheduler, activity, *harness.stage) {
        for (const std::string key : {"component_game", "component_game_goals"}) {
            harness.loader.core().addObject(key, Value::parseJson(test::quadLayout(0, 0, 4, 4, "#00FF00")));
            registry.registeredComponents().insert_or_assign(
                key, std::make_shared<ComponentRegistryInfo>(
                         key,
                         [this, key](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
                             // The raw journal and counter belong to this object, and the made
                             // controller is also kept in screen or goals so that a test can ask
                             // it directly.
                             auto made = std::make_shared<ScreenStandIn>(viewer, parent, calls, harness.frames);
                             (key == "component_game" ? screen : goals) = made;
                             return made;
                         },
                         [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
                             return std::make_shared<test::TestViewer>(args);
                         },
                         1));
        }
        manager.init(harness.loader, nullptr, *harness.stage, &system);
        manager.show("component_game");
        manager.show("component_game_goals");
        harness.tick(30);
        harness.services.componentManager = &manager;
        started = harness.start(level, seed);
        startFrame = harness.frames;
    }
    ~SceneWithScreen() {
        // The scene is disposed while the manager still exists. The services then drop their
        // pointer, because the manager is declared after the harness and is destroyed before it.
        if (harness.scene) harness.scene->dispose();
        harness.services.componentManager = nullptr;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [name, frame] : calls) out.push_back(name);
        return out;
    }

    // Members are built in this order, and the manager's constructor uses the harness, the
    // registry and the activity gate, so it has to stay below them.
    test::LevelSceneHarness harness;
    ComponentRegistry registry;
    ActivityGate activity;
    test::TestSystemController system;
    ComponentManager manager;
    std::shared_ptr<ScreenStandIn> screen, goals;
    std::vector<std::pair<std::string, int64_t>> calls;
    bool started = false;
    int64_t startFrame = 0;
};
#endif

TEST(GameSceneLevel, TheGameScreenHearsReadyEndAndMagicTimeInOrder) {
#ifndef WISPENDALE_ASSET_DIR
    GTEST_SKIP() << "no generated content pack in this build";
#else
    SceneWithScreen level("001", 1);
    ASSERT_TRUE(level.started);
    ASSERT_TRUE(level.screen && level.goals);
    int64_t bridgeReady = -1;
    level.harness.scene->gameSceneController()->addEventListener(GameFieldLogicController::GAME_READY, [&](const Event&) {
        bridgeReady = level.harness.frames;
    });
    EXPECT_EQ(level.harness.play(), "win");
    // The whole list is compared, so an extra call, such as closeGame or a second
    // onMagicTimeProcess, fails the test just as a missing one does.
    const std::vector<std::string> expected = {"gameReady", "stopAnimation", "onMagicTimeBeginned", "tryEndGame",
                                               "onMagicTimeProcess 0.3"};
    EXPECT_EQ(level.names(), expected);
    ASSERT_GE(bridgeReady, 0);
    ASSERT_FALSE(level.calls.empty());
    // The first journal entry is gameReady. The match is exact: a delay of 3 s means 180 frames,
    // not one more or less.
    EXPECT_EQ(level.calls[0].second - bridgeReady, static_cast<int64_t>(GameScene::GAME_READY_DELAY * 60))
        << "the HUD comes 3 s after the board is ready";
    EXPECT_GT(level.screen->cashIncrements, 0) << "one per cash flight of magic time";
#endif
}

TEST(GameSceneLevel, RunningOutOfMovesEndsTheLevelWithoutTheMagicTimeCalls) {
#ifndef WISPENDALE_ASSET_DIR
    GTEST_SKIP() << "no generated content pack in this build";
#else
    SceneWithScreen level("004", 21);
    ASSERT_TRUE(level.started);
    EXPECT_EQ(level.harness.play(), "noMoves");
    // An exact list again: stopAnimation and both magic-time calls must be absent, not merely
    // late.
    const std::vector<std::string> expected = {"gameReady", "tryEndGame"};
    EXPECT_EQ(level.names(), expected);
#endif
}

} // namespace
} // namespace wsp
