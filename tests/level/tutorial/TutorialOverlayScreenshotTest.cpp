/*
 * Runs the tutorial overlay over real art, layouts, strings and lessons, draws it with the
 * software renderer, and checks both the state of the overlay and the pixels or touches that
 * result. OverlayWorld loads the pack, registers the components and draws a board and a column of
 * boosters for the overlay to cover. Most tests show the overlay directly with a step id; the last
 * one leaves that to a TutorialController fed by moves and events. Without the content pack the
 * helpers are not compiled and the tests skip themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/assets/AssetLoader.h"
#include "core/components/BaseComponentController.h"
#include "core/components/ComponentManager.h"
#include "core/registry/ComponentRegistry.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "level/IGameScreenController.h"
#include "level/tutorial/TutorialFixture.h"
#include "level/tutorial/steps/TutorialStepController.h"
#include "level/tutorial/overlay/ControlTutorialText.h"
#include "level/tutorial/overlay/HandContainer.h"
#include "level/tutorial/overlay/TutorialComponentController.h"
#include "level/tutorial/overlay/TutorialComponentViewer.h"
#include "level/tutorial/overlay/TutorialMesh.h"
#include "level/tutorial/overlay/VirtualDisplayObject.h"
#include "platform/anim/ActivityGate.h"
#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/render/PngIO.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/text/BitmapFont.h"
#include "platform/render/StageShot.h"

namespace wsp {
namespace {

#ifdef WISPENDALE_ASSET_DIR
namespace fs = std::filesystem;
constexpr double FRAME = 1.0 / 60;
// Eight cells of 70 make 560, so the board stands in the middle of the 1024 x 650 stage: 232 + 560
// + 232 and 45 + 560 + 45. CELL has to match the 70 that BoardScene works with.
constexpr double BOARD_X = 232, BOARD_Y = 45, CELL = 70;

// A file that cannot be opened gives an empty string and no error of its own.
std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "component_game": draws an 8 x 8 board of the pack's gems and hands out the scene.
class GameScreen : public BaseComponentController, public IGameScreenController {
public:
    // The scene is shared with OverlayWorld, so a test can move the board and read the allowed
    // swap while the overlay uses the same object.
    GameScreen(BaseComponentViewer& viewer, IBaseController* parent, std::shared_ptr<test::BoardScene> scene)
        : BaseComponentController(viewer, parent), _scene(std::move(scene)) {}
    std::shared_ptr<IGameScene> gameScene() const override { return _scene; }
    void gameReady() override {}
    void tryEndGame() override {}
    void onMagicTimeBeginned() override {}
    void onMagicTimeProcess(double) override {}
    void incrementValueFake(int) override {}
    void closeGame() override {}
    void handleTurnsPurchase(int32_t, const PurchaseTurnsStageBalance*) override {}
    void tryShowHintBtn() override {}

private:
    std::shared_ptr<test::BoardScene> _scene;
};

// The real tutorial over the real pack: the gui and chip atlases, the font, the strings and the
// shipped lessons of folder "a" in landscape.
class OverlayWorld {
public:
    explicit OverlayWorld(IRenderBackend& backend)
        : stage(std::make_shared<Stage>(1024, 650)), loader(scheduler, &backend), manager(registry, scheduler, activity, *stage) {
        const fs::path pack = WISPENDALE_ASSET_DIR;
        loader.addToQueue(false, {(pack / "textures/gui.png").string(), (pack / "textures/gui.xml").string(),
                                  (pack / "textures/chips.png").string(), (pack / "textures/chips.xml").string()});
        // Loading is driven by the scheduler, so the queue is started and then given half a second
        // of frames before the textures are used.
        loader.loadQueue();
        for (int i = 0; i < 30; ++i) scheduler.advanceTime(FRAME);
        std::string error;
        for (const char* font : {"MarvinRound", "marvin_bitmap"}) {
            // A font that cannot be read is passed over; the error text is not looked at.
            if (auto f = BitmapFont::fromFiles(backend, (pack / "fonts").string(), font, &error)) loader.core().addFont(font, f);
        }
        for (const char* layout : {"component_tutorial", "control_tutorial_text_view"}) {
            loader.core().addObject(layout, Value::parseJson(readText(pack / "data/layouts" / (std::string(layout) + ".json"))));
        }
        // These three components get a bare root sprite. The board and the boosters are drawn into
        // two of them later, and the splash only needs to open and close.
        loader.core().addObject("component_game", Value::parseJson(R"({"layout":{"type":"sprite","name":"root"}})"));
        loader.core().addObject("component_splash_start", Value::parseJson(R"({"layout":{"type":"sprite","name":"root"}})"));
        loader.core().addObject("component_game_boosters", Value::parseJson(R"({"layout":{"type":"sprite","name":"root"}})"));
        loader.core().addObject("strings", Value::parseJson(readText(fs::path(WISPENDALE_SOURCE_DIR) / "data/strings.json")));
        // The shipped lessons are read as they are, so a change to their ids, cells or texts shows
        // up in the tests below.
        root.tutorial().readExternal(
            Value::parseJson(readText(fs::path(WISPENDALE_SOURCE_DIR) / "data/tutorials/a/tutorial_horizontal.json")));

        auto plain = [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
            return std::make_shared<BaseComponentController>(v, p);
        };
        // The game needs its own controller: gameScene() of GameScreen is the way by which the
        // overlay gets at the scene.
        add(std::make_shared<ComponentRegistryInfo>(
            "component_game",
            [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<GameScreen>(v, p, scene);
            },
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<BaseComponentViewer>(a); },
            1000));
        add(std::make_shared<ComponentRegistryInfo>(
            "component_splash_start", plain,
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<BaseComponentViewer>(a); },
            30030));
        add(std::make_shared<ComponentRegistryInfo>(
            "component_game_boosters", plain,
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<BaseComponentViewer>(a); },
            1100));
        add(std::make_shared<ComponentRegistryInfo>(
            "component_tutorial",
            [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                // The unchecked cast holds because the viewer factory just below makes a
                // TutorialComponentViewer for the same component.
                return std::make_shared<TutorialComponentController>(static_cast<TutorialComponentViewer&>(v), p);
            },
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                return std::make_shared<TutorialComponentViewer>(a);
            },
            30000));
        ComponentManager::InitOptions options;
        options.locale = "en_US";
        // Comes after the layouts are stored and the components registered.
        manager.init(loader, nullptr, *stage, &system, options);
        manager.show("component_game");
        manager.show("component_game_boosters");
        // The board and the boosters are added as children of the shown components, so those are
        // opened and given two frames first.
        tick(2);
        fillBoard();
        fillBoosters();
    }

    // A second component under the same name replaces the first. Reading the name next to
    // std::move is fine: the pointer is moved from inside insert_or_assign, after the name has
    // been taken.
    void add(std::shared_ptr<ComponentRegistryInfo> info) {
        registry.registeredComponents().insert_or_assign(info->componentName(), std::move(info));
    }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scheduler.advanceTime(FRAME);
    }
    void fillBoard() {
        auto viewer = manager.takeComponent("component_game");
        const char* gems[] = {"gem_1", "gem_2", "gem_3", "gem_4", "gem_5"};
        board = std::make_shared<Sprite>();
        for (int cell = 0; cell < 64; ++cell) {
            // A tile is 68 wide with a margin of 1 in its cell, and a gem 60 with a margin of 5.
            // Row plus column, odd or even, gives the chequered colours.
            auto tile = std::make_shared<Quad>(CELL - 2, CELL - 2, (cell / 8 + cell % 8) % 2 ? 0x3A5A9A : 0x4A6AAA);
            tile->setPosition(BOARD_X + (cell % 8) * CELL + 1, BOARD_Y + (cell / 8) * CELL + 1);
            board->addChild(tile);
            // The taught line: 34 and 35 red, and the red at 28 that the swap brings down.
            const int colour = (cell == 34 || cell == 35 || cell == 28) ? 0 : 1 + (cell * 7 + cell / 8) % 4;
            // The formula yields 1 to 4, so gem_1 stays on the three taught cells alone: cell 36
            // gets 1 + (252 + 4) % 4 = 1, which is gem_2. Once 28 comes down to 36, cells 34, 35
            // and 36 are alike. A gem without a texture is left out and its bare tile remains.
            if (TexturePtr t = loader.getTexture(gems[colour])) {
                auto gem = std::make_shared<Image>(t);
                gem->setSize(60, 60);
                gem->setPosition(BOARD_X + (cell % 8) * CELL + 5, BOARD_Y + (cell / 8) * CELL + 5);
                board->addChild(gem);
            }
        }
        viewer->addChild(board);
    }
    void fillBoosters() {
        auto viewer = manager.takeComponent("component_game_boosters");
        // Names count from 1 while the list counts from 0, so boosters[0] is "booster1" at y = 60
        // and boosters[1] is "booster2" at y = 170.
        for (int k = 1; k <= 5; ++k) {
            TexturePtr t = loader.getTexture("booster_" + std::to_string(k));
            // A plain orange square stands in when the texture is not found. The first branch is
            // converted by hand because the two pointer types have no common type otherwise.
            DisplayObjectPtr slot = t ? DisplayObjectPtr(std::make_shared<Image>(t)) : std::make_shared<Quad>(80, 80, 0xFFAA00);
            slot->setName("booster" + std::to_string(k));
            slot->setPosition(900, 60 + (k - 1) * 110);
            viewer->addChild(slot);
            boosters.push_back(slot);
        }
    }
    std::shared_ptr<TutorialComponentViewer> viewer() {
        // The cast gives null for a component of another type.
        return std::dynamic_pointer_cast<TutorialComponentViewer>(manager.takeComponent("component_tutorial"));
    }
    std::shared_ptr<TutorialComponentController> controller() {
        return std::dynamic_pointer_cast<TutorialComponentController>(manager.takeController("component_tutorial"));
    }
    PixelImage shoot(IRenderBackend& backend, const std::string& name) {
        return test::shootStage(backend, *stage, name);
    }

    // The order of declaration is the order of construction: the loader needs the scheduler, and
    // the manager needs the registry, scheduler, activity and stage, so they come first. The
    // members after the manager are ready before the constructor's body uses them.
    Scheduler scheduler;
    ActivityGate activity;
    std::shared_ptr<Stage> stage;
    ComponentRegistry registry;
    AssetLoader loader;
    ComponentManager manager;
    ModelRegistry models{[](ModelRegistry& r) {
        r.setModel<TutorialData>("tutorial_data");
        r.setModel<UserData>("user_data");
        r.setModel<SplitData>("split_data");
        test::fillRootModels(r);
    }};
    SystemData root{&models};
    test::TutorialSystem system{root};
    std::shared_ptr<test::BoardScene> scene = std::make_shared<test::BoardScene>(8, BOARD_X, BOARD_Y);
    std::shared_ptr<Sprite> board;
    std::vector<DisplayObjectPtr> boosters;
};

// Adds red, green and blue, 0 to 765, and leaves out alpha. Pixels are four bytes each, row after
// row. There is no check of the range, so x and y must lie inside the shot.
int brightness(const PixelImage& shot, int x, int y) {
    const auto at = static_cast<std::size_t>((y * shot.width + x) * 4);
    return shot.rgba[at] + shot.rgba[at + 1] + shot.rgba[at + 2];
}

// Ids of steps in the shipped lesson file read above; they must be kept the same as there.
const char* SWAP_STEP = "5C1E7A20-3B4D-4F61-9A2E-0001A0000001";
const char* SOFT_STEP = "5C1E7A20-3B4D-4F61-9A2E-0001A0000002";
const char* BOOSTER_STEP = "5C1E7A20-3B4D-4F61-9A2E-0005B0000001";
#endif

// The first lesson's swap on level 001: the dimmer with its hole over cells 26 to 36, the hand
// on its way from 28 to 36, the bubble below the board's block; only that swap is allowed; a
// touch in the hole reaches the board, one on the dark part stops at the dimmer.
TEST(TutorialOverlayScreenshot, ABoardStep) {
#ifndef WISPENDALE_ASSET_DIR
    GTEST_SKIP() << "no generated content pack in this build";
#else
    std::string error;
    auto backend = createRenderBackend(RenderBackendKind::Software, 1024, 650, "tutorial_board", &error);
    ASSERT_TRUE(backend) << error;
    OverlayWorld w(*backend);
    // The value passed to show() is the id of the step to present.
    w.manager.show("component_tutorial", Value(SWAP_STEP));
    // Sixty frames are one second, enough for the text and the hand to be on screen.
    w.tick(60);
    EXPECT_EQ(w.scene->swap, std::make_pair(28, 36));
    // Cell 26 is column 2, row 3 and cell 36 is column 4, row 4, so the block is three cells wide
    // and two high: x = 232 + 140 = 372, y = 45 + 210 = 255, size 210 x 140.
    const auto area = w.controller()->illuminationRectangle();
    ASSERT_TRUE(area);
    EXPECT_EQ(area->x, BOARD_X + 2 * CELL);
    EXPECT_EQ(area->y, BOARD_Y + 3 * CELL);
    EXPECT_EQ(area->width, 3 * CELL);
    EXPECT_EQ(area->height, 2 * CELL);
    ASSERT_TRUE(w.viewer()->textControl());
    EXPECT_TRUE(w.viewer()->textControl()->visible());
    EXPECT_EQ(w.viewer()->textControl()->text(), "Swap these two chips to line up three of a kind!");
    EXPECT_TRUE(w.viewer()->handContainer()->visible());
    const PixelImage shot = w.shoot(*backend, "tutorial_board_step");
    // Inside the hole the board keeps its light; outside it is darkened to a quarter.
    const int inHole = brightness(shot, static_cast<int>(area->x + 35), static_cast<int>(area->y + 35));
    const int outside = brightness(shot, static_cast<int>(BOARD_X + 35), static_cast<int>(BOARD_Y + 35));
    // The two points lie on gems of different colours, in cells 26 and 0, so the check asks for
    // more than double and not for the full factor of four.
    EXPECT_GT(inHole, 2 * outside);
    EXPECT_NE(dynamic_cast<TutorialMesh*>(w.stage->hitTest({BOARD_X + 35, BOARD_Y + 35})), nullptr);
    // Three pixels in from the left lies on the tile of cell 26, which begins at 1, and beside its
    // gem, which begins at 5.
    DisplayObject* hit = w.stage->hitTest({area->x + 3, area->y + 35});
    EXPECT_TRUE(hit != nullptr && hit->parent() == w.board.get()) << "the touch in the hole reaches the board";
#endif
}

// A turn of the screen lays the board out anew: the highlight and the hand follow its cells.
TEST(TutorialOverlayScreenshot, AfterATurnTheHighlightAndTheHandFollowTheBoard) {
#ifndef WISPENDALE_ASSET_DIR
    GTEST_SKIP() << "no generated content pack in this build";
#else
    std::string error;
    auto backend = createRenderBackend(RenderBackendKind::Software, 1024, 650, "tutorial_turn", &error);
    ASSERT_TRUE(backend) << error;
    OverlayWorld w(*backend);
    w.manager.show("component_tutorial", Value(SWAP_STEP));
    w.tick(60);
    constexpr double X = 40, Y = 300;
    // Moves the coordinates the scene reports, not the drawn sprites, which is why this test
    // compares numbers and takes no shot. The move comes before the resize, so the overlay finds
    // the new places when it lays itself out again.
    w.scene->moveTo(X, Y);
    w.stage->fitToWindow(480, 720);
    w.tick(2);
    const auto area = w.controller()->illuminationRectangle();
    ASSERT_TRUE(area);
    // With the corner at (40, 300) the block begins at 40 + 140 = 180 and 300 + 210 = 510.
    EXPECT_EQ(area->x, X + 2 * CELL) << "the block of the new board's cells, not the first orientation's";
    EXPECT_EQ(area->y, Y + 3 * CELL);
    const auto& step = w.viewer()->tutorialStepData();
    ASSERT_TRUE(step && step->absoluteHand1Point);
    // Cell 28 is column 4, row 3, so the hand starts at 40 + 280 = 320 and 300 + 210 = 510.
    EXPECT_EQ(step->absoluteHand1Point->x, X + (28 % 8) * CELL);
    EXPECT_EQ(step->absoluteHand1Point->y, Y + (28 / 8) * CELL);
    EXPECT_EQ(w.scene->swap, std::make_pair(28, 36)) << "the taught swap stays the only one";
#endif
}

// The booster lesson: the whole screen dark, the hammer drawn again above it, the arrow over it
// and the bubble beside it; a touch on the copy is the real button's.
TEST(TutorialOverlayScreenshot, ABoosterStepThroughTheProxy) {
#ifndef WISPENDALE_ASSET_DIR
    GTEST_SKIP() << "no generated content pack in this build";
#else
    std::string error;
    auto backend = createRenderBackend(RenderBackendKind::Software, 1024, 650, "tutorial_booster", &error);
    ASSERT_TRUE(backend) << error;
    OverlayWorld w(*backend);
    w.manager.show("component_tutorial", Value(BOOSTER_STEP));
    w.tick(2);
    ASSERT_TRUE(w.viewer()->virtualDisplayObject());
    // The lifted copy must stand for the first slot itself, the very object and not just one like
    // it.
    EXPECT_EQ(w.viewer()->virtualDisplayObject()->target(), w.boosters[0]);
    EXPECT_TRUE(w.viewer()->arrow()->visible());
    const auto area = w.controller()->illuminationRectangle();
    ASSERT_TRUE(area);
    // The highlight takes the place of the slot, (900, 60), and no block of board cells.
    EXPECT_EQ(area->x, 900);
    EXPECT_EQ(area->y, 60);
    w.tick(40);
    const PixelImage shot = w.shoot(*backend, "tutorial_booster_step");
    // The point lies on the lifted copy, yet the hit test returns the original button, so its own
    // touch handling goes on working.
    EXPECT_EQ(w.stage->hitTest({area->x + area->width / 2, area->y + area->height / 2}), w.boosters[0].get());
    EXPECT_NE(dynamic_cast<TutorialMesh*>(w.stage->hitTest({900 + area->width / 2, 60 + 110 + area->height / 2})), nullptr)
        << "the next booster lies under the dimmer";
    const int lifted = brightness(shot, static_cast<int>(area->x + area->width / 2), static_cast<int>(area->y + area->height / 2));
    // Slots are 110 apart, so the same point moved down by 110 falls on the second booster, under
    // the dimmer.
    const int dimmed = brightness(shot, static_cast<int>(area->x + area->width / 2), static_cast<int>(area->y + 110 + area->height / 2));
    EXPECT_GT(lifted, 2 * dimmed);
#endif
}

// The soft step after the swap: no dimmer and no lifted control, only the bubble; every touch
// reaches the game.
TEST(TutorialOverlayScreenshot, ASoftStep) {
#ifndef WISPENDALE_ASSET_DIR
    GTEST_SKIP() << "no generated content pack in this build";
#else
    std::string error;
    auto backend = createRenderBackend(RenderBackendKind::Software, 1024, 650, "tutorial_soft", &error);
    ASSERT_TRUE(backend) << error;
    OverlayWorld w(*backend);
    w.manager.show("component_tutorial", Value(SOFT_STEP));
    w.tick(30);
    // The mesh still exists in a soft step; it is hidden, and a hidden object takes no touches.
    EXPECT_FALSE(w.viewer()->tutorialMesh()->visible());
    EXPECT_FALSE(w.viewer()->virtualDisplayObject());
    EXPECT_TRUE(w.viewer()->textControl()->visible());
    w.shoot(*backend, "tutorial_soft_step");
    // The same point in cell 0 that stops at the dimmer in the board step.
    DisplayObject* hit = w.stage->hitTest({BOARD_X + 35, BOARD_Y + 35});
    EXPECT_TRUE(hit != nullptr && hit->parent() == w.board.get());
    w.manager.hide("component_tutorial");
    w.tick();
    // The controller can still be reached after the overlay is hidden, and it must not keep the
    // old highlight.
    EXPECT_FALSE(w.controller()->illuminationRectangle());
#endif
}

// A new profile on level 001 with the shipped lessons: when the start splash closes the swap step
// opens with the swiping hand and only the taught swap allowed; the swap's change of the moves
// closes it and its id is saved once; the soft step follows at 19 moves and the lesson is not
// built again after a restart.
TEST(TutorialOverlayScreenshot, TheFirstLessonOnLevelOneEndToEnd) {
#ifndef WISPENDALE_ASSET_DIR
    GTEST_SKIP() << "no generated content pack in this build";
#else
    std::string error;
    auto backend = createRenderBackend(RenderBackendKind::Software, 1024, 650, "tutorial_lesson", &error);
    ASSERT_TRUE(backend) << error;
    OverlayWorld w(*backend);
    CurrentGameData& game = static_cast<UserData&>(w.root.god()).m_currentGame();
    int saves = 0;
    // Used twice, the second time to act as a restart over the same profile. The services point
    // into w and count into saves, both declared before the controller and so outliving it.
    auto makeController = [&] {
        TutorialController::Services s;
        s.componentManager = &w.manager;
        s.scheduler = &w.scheduler;
        s.stage = w.stage.get();
        s.displayRoot = w.stage.get();
        s.saveUser = [&saves] { ++saves; };
        return std::make_unique<TutorialController>(&w.system, std::move(s));
    };
    auto tutorial = makeController();
    // The setters of the game data ask for a key, which a type derived from ModelAccessLevel can
    // give.
    struct Writer : ModelAccessLevel {
        static void moves(CurrentGameData& g, int m) { g.m_movies(modelKey(), m); }
        static void level(CurrentGameData& g, std::string ident) { g.m_levelIdent(modelKey(), std::move(ident)); }
    };
    // Level and moves are set before the splash is shown, so the state is that of a started level
    // when the lesson looks at it.
    Writer::level(game, "001");
    Writer::moves(game, 20);
    w.manager.show("component_splash_start");
    w.tick(5);
    EXPECT_FALSE(w.manager.isOpened("component_tutorial"));
    w.manager.hide("component_splash_start");
    w.tick(60);
    ASSERT_TRUE(w.manager.isOpened("component_tutorial"));
    EXPECT_EQ(w.scene->swap, std::make_pair(28, 36)) << "only the taught swap";
    EXPECT_TRUE(w.viewer()->handContainer()->visible());
    ASSERT_TRUE(w.viewer()->tutorialStepData()->absoluteHand2Point) << "the swiping hand";
    const double handY = w.viewer()->handContainer()->y();
    w.tick(60);
    // Cell 36 is one row below 28, so y has to grow. The first reading is taken a second after the
    // splash closes, the next a second later.
    EXPECT_GT(w.viewer()->handContainer()->y(), handY) << "the hand moves down along the swap";

    Writer::moves(game, 19); // the swap was made
    // No frame has passed since the moves changed: closing the step, storing its key and saving
    // happen within that change.
    EXPECT_FALSE(w.manager.isOpened("component_tutorial"));
    // Held by reference, so the later check for two keys sees the one added by the soft step
    // without asking again.
    const auto& keys = static_cast<UserData&>(w.root.god()).getCompleteUnrepeatableTutorialKeys();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], SWAP_STEP);
    EXPECT_EQ(saves, 1);

    // The soft step does not follow from the closing of the first one; it opens when the game says
    // it waits for the player.
    game.dispatchEventWith("waitUserAction");
    w.tick(2);
    EXPECT_TRUE(w.manager.isOpened("component_tutorial")) << "the soft step at 19 moves";
    EXPECT_FALSE(w.viewer()->tutorialMesh()->visible());
    Writer::moves(game, 18);
    EXPECT_EQ(keys.size(), 2u);

    // The new controller is built from the profile with both keys stored, and only then is the old
    // one destroyed by the assignment.
    tutorial = makeController();
    for (const auto& step : tutorial->steps()) {
        EXPECT_NE(step->stepData()->id(), SWAP_STEP);
        EXPECT_NE(step->stepData()->id(), SOFT_STEP);
    }
#endif
}

} // namespace
} // namespace wsp
