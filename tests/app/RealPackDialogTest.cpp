// The story dialogs over the generated pack, in process and drawn: the intro's dialog with both
// characters and the quest popup, the well's dialog with its extra picture, the ranger's letter
// over its dialog, and every dialog's characters whole on the stage at the sizes players have.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/RealPackFixture.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/components/ComponentManager.h"
#include "map/IQuestsController.h"
#include "map/MapGameController.h"
#include "map/MapModuleUserData.h"
#include "map/UserQuestData.h"
#include "map/quests/ScenarioResourcesStorage.h"
#include "map/travel/MapTravelComponentController.h"
#include "map/windows/DialogComponentViewer.h"
#include "map/windows/LetterComponentViewer.h"
#include "platform/display/Image.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/render/StageShot.h"
#include "platform/text/TextField.h"

namespace wsp {
namespace {

using namespace realpack;

// Runs the whole start-up and map in process by ticking frames, then inspects the open dialog or
// letter through its viewer and draws the stage with the software backend. The saved state is
// edited before the runner starts, because start-up reads it, and waits are counted in frames, so
// a check made mid-animation depends on the exact number of ticks before it. Tests that look at a
// particular replica wait without taps, as the start's own tickUntil reads on through dialogs.
// Character bundles that a scenario would bring are loaded by hand and stored before the dialog
// that needs them is shown.
constexpr int SW = 1024, SH = 650;

// The backend belongs to the fixture and each start made by begin() is a local of the test body.
// The start is given a bare pointer to the backend, so this order matters: the local goes first
// and the backend outlives it.
class RealPackDialog : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so begin() and shoot() can use the
    // backend without checking it for null.
    void SetUp() override {
        std::string error;
        backend = createRenderBackend(RenderBackendKind::Software, SW, SH, "dialog", &error);
        ASSERT_TRUE(backend) << error;
    }
    // The start is built first because it provides the storage folder, then the callback edits the
    // state in it, and the runner starts last. An empty callback leaves the base state as it is.
    // The check is an EXPECT since gtest's fatal assertions need a function returning void; a
    // start that did not finish is still returned and the test goes on with it.
    std::unique_ptr<RealPackStart> begin(const std::string& name, const std::function<void(const fs::path&)>& state = {}) {
        auto start = std::make_unique<RealPackStart>(true, name, backend.get());
        if (state) state(start->storage);
        start->stage->fitToWindow(SW, SH);
        start->runner->start();
        EXPECT_TRUE(start->tickUntilScreenDown()) << "start-up did not finish";
        return start;
    }
    // Gives null when there is no such component or it is of another type, so callers check it
    // before use. The bare pointer does not keep the viewer alive: fetch it again after the dialog
    // has been closed or reopened.
    static DialogComponentViewer* dialog(RealPackStart& start) {
        return dynamic_cast<DialogComponentViewer*>(start.runner->componentManager().takeComponent("component_dialog").get());
    }
    static void ticks(RealPackStart& start, int n) {
        for (int i = 0; i < n; ++i) start.tick();
    }
    // Waits without reading on.
    static bool waitFor(RealPackStart& start, const std::function<bool()>& done, int limit = 1800) {
        // The condition is asked before each tick, so one that already holds costs no frame, and
        // once more after the loop to catch the last tick. It is therefore called again after it
        // has come true and must not change anything by being asked.
        for (int i = 0; i < limit && !done(); ++i) start.tick();
        return done();
    }
    PixelImage shoot(RealPackStart& start, const std::string& name) { return test::shootStage(*backend, *start.stage, name); }

    std::unique_ptr<IRenderBackend> backend;
};

// A new player's intro: the fairy alone, then with the wizard, the quest popup sliding in while
// the second replica types; taps read on and the first level opens after it.
TEST_F(RealPackDialog, TheIntroDialogTypesOutWithBothCharactersAndThePopup) {
    // No state is passed: the base state is a new player's, for whom the intro opens by itself.
    auto start = begin("dialog_intro");
    ComponentManager& manager = start->runner->componentManager();
    ASSERT_TRUE(waitFor(*start, [&] { return manager.isOpened("component_dialog"); }));
    DialogComponentViewer* v = dialog(*start);
    ASSERT_NE(v, nullptr);
    // Twenty frames at one character a frame leave the replica part typed, which the two
    // typedCount checks below rely on. A first replica of about twenty characters or fewer would
    // already be whole here and fail the second check.
    ticks(*start, 20);
    ASSERT_TRUE(v->pictureAt("left")) << "the fairy's bundle is loaded for the intro";
    EXPECT_EQ(v->pictureAt("left")->name(), "fairy_happy");
    EXPECT_EQ(v->nameText()->text(), "Fairy");
    EXPECT_GT(v->typedCount(), 0);
    EXPECT_LT(v->typedCount(), static_cast<int>(v->fullReplicaText().size())) << "one character a frame";

    // A tap while the text is typing fills it in and stays on the same replica; the tap after that
    // moves on. Both are needed to reach the second replica.
    start->tapMiddle(); // the whole replica
    ticks(*start, 30);
    EXPECT_EQ(v->typedCount(), static_cast<int>(v->fullReplicaText().size()));
    start->tapMiddle(); // the next one
    // One frame is enough for the index to move from 0 to 1. With the 44 that follow, the new
    // replica has had 45 frames, long enough for the wizard to be in place and short enough for
    // the text to be still typing in the shot.
    ticks(*start, 1);
    ASSERT_EQ(v->replicaIndex(), 1);
    ticks(*start, 44);
    ASSERT_TRUE(v->pictureAt("right"));
    EXPECT_EQ(v->pictureAt("right")->name(), "wizard_calm");
    EXPECT_LT(v->pictureAt("right")->scaleX(), 0) << "a right-hand character faces in";
    EXPECT_EQ(v->nameText()->text(), "Wizard");
    EXPECT_LT(v->typedCount(), static_cast<int>(v->fullReplicaText().size())) << "still typing";
    shoot(*start, "dialog_tree_1_start");

    // Read on: the dialog closes and the first quest's level opens.
    ASSERT_TRUE(start->tickUntil([&] { return manager.isOpened("component_game"); }, 3000)) << "level 001 opens after the intro";
}

// The well's repair asks its question with the quest's picture over the bubble.
TEST_F(RealPackDialog, TheWellsDialogShowsItsExtraPicture) {
    // The well can be repaired once the tree's quest is done and there are means to pay, so the
    // state gets both before start-up.
    auto start = begin("dialog_well", [](const fs::path& storage) {
        Value state = Value::parseJson(Files::readText(storage / "state"));
        Value quests = Value::array();
        quests.push(Value::object({{"ident", "quest_tree_1"}, {"state", "completed"}}));
        quests.push(Value::object({{"ident", "quest_well_1"}, {"state", "uncompleted"}}));
        // This replaces the whole quest list, so quests of the base state that are not named above
        // are dropped.
        state.objectRef()["questsCollectionData"].set("userQuests", quests);
        state.objectRef()["coin"].set("value", 2);
        // The copy was parsed before the wins, so writing it after wonLevels would overwrite
        // whatever that puts in the same file.
        Files::writeAtomically(storage / "state", std::string_view(state.toJson()));
        wonLevels(storage, 3);
    });
    ComponentManager& manager = start->runner->componentManager();
    // Looked up again on each call, because during loading there may be no map controller yet. The
    // conditions using it test for null first and ask for the prototype last.
    auto map = [&] { return dynamic_cast<MapTravelComponentController*>(manager.takeController("component_map_travel").get()); };
    ASSERT_TRUE(waitFor(*start, [&] { return map() != nullptr && !map()->isLoading() && map()->mapPrototype(); }));
    ticks(*start, 60);
    auto& user = dynamic_cast<MapModuleUserData&>(start->runner->systemController()->systemData()->god());
    auto* game = dynamic_cast<MapGameController*>(start->runner->systemController()->gameController());
    std::shared_ptr<UserQuestData> well;
    // Entries of the list can be null. The shared pointer itself is kept, since the completion
    // process takes the quest object and not its ident.
    for (const auto& q : user.getQuestsCollection().m_userQuests()) {
        if (q && q->m_ident() == "quest_well_1") well = q;
    }
    ASSERT_TRUE(well);
    // This begins a process that goes on over later frames, so the dialog is waited for. The wait
    // sends no taps, which leaves the question on the screen.
    game->questsController()->beginQuestCompletionProcess(well);
    ASSERT_TRUE(waitFor(*start, [&] { return manager.isOpened("component_dialog"); }, 3000));
    DialogComponentViewer* v = dialog(*start);
    ASSERT_NE(v, nullptr);
    // Ninety frames let the extra picture fade in; the alpha check stops just short of 1 to allow
    // for rounding.
    ticks(*start, 90);
    ASSERT_TRUE(v->extraPicture());
    EXPECT_GT(v->extraPicture()->alpha(), 0.99);
    EXPECT_EQ(v->extraPicture()->name(), "additionalImage");
    EXPECT_TRUE(v->pictureAt("right"));
    // The quest's window under the dialog is not what the shot is of.
    if (manager.isOpened("component_organizer")) manager.hide("component_organizer");
    ticks(*start, 2);
    shoot(*start, "dialog_well_1_finish");
}

// The ranger's letter opens with its replica over the dialog; closing it reads the dialog on.
TEST_F(RealPackDialog, TheRangersLetterOpensOverItsDialogAndReadsItOn) {
    // The intro already seen: the map is quiet.
    auto start = begin("dialog_letter", [](const fs::path& storage) {
        Value state = Value::parseJson(Files::readText(storage / "state"));
        state.objectRef()["questsCollectionData"].set("userQuests", Value::array({Value::object({{"ident", "quest_tree_1"}, {"state", "new"}})}));
        Files::writeAtomically(storage / "state", std::string_view(state.toJson()));
        winFirstLevel(storage);
    });
    ComponentManager& manager = start->runner->componentManager();
    auto map = [&] { return dynamic_cast<MapTravelComponentController*>(manager.takeController("component_map_travel").get()); };
    ASSERT_TRUE(waitFor(*start, [&] { return map() != nullptr && !map()->isLoading() && map()->mapPrototype(); }));
    ticks(*start, 60);
    // Windows the map opens by itself would cover the dialog or take the tap meant for it.
    for (const char* window : {"component_organizer", "component_wheel_of_fortune"}) {
        if (manager.isOpened(window)) manager.hide(window);
    }
    // The ranger's bundle, as the forest's scenario plan would load it.
    auto* game = dynamic_cast<MapGameController*>(start->runner->systemController()->gameController());
    // The cast to the concrete storage is needed to reach its table of loaded character libraries.
    auto* storage = dynamic_cast<ScenarioResourcesStorage*>(game->scenariosController()->scenarioResources());
    ASSERT_NE(storage, nullptr);
    const std::string bundle = "dialogchar_ranger";
    // The bundle's name gives both paths, here share/map/animations/dialogchar_ranger.atf and
    // dialogchar_ranger_config.json beside it. The frames that follow let the queue load before a
    // library is built from the loader, and the library must be stored under the same name before
    // the dialog is shown.
    start->runner->loader().addToQueue(false, {"share/map/animations/" + bundle + ".atf", "share/map/animations/" + bundle + "_config.json"});
    start->runner->loader().loadQueue();
    ticks(*start, 30);
    storage->dialogueCharactersLibraryAssets[bundle] = std::make_shared<LibraryAssetManager>(start->runner->loader(), bundle);

    manager.show("component_dialog", Value("dialog_forest_1_start"));
    ASSERT_TRUE(waitFor(*start, [&] { return manager.isOpened("component_letter"); }, 60)) << "the letter opens with its replica";
    ticks(*start, 40);
    auto* letter = dynamic_cast<LetterComponentViewer*>(manager.takeComponent("component_letter").get());
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->headerText()->text(), "A letter from the forest");
    EXPECT_TRUE(letter->takesTouches());
    shoot(*start, "letter_ranger");

    DialogComponentViewer* v = dialog(*start);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->replicaIndex(), 0);
    // A single tap closes the letter, and the closing itself moves the dialog from replica 0 to 1;
    // no second tap is sent.
    start->tapMiddle();
    ASSERT_TRUE(waitFor(*start, [&] { return !manager.isOpened("component_letter"); }, 60));
    EXPECT_EQ(v->replicaIndex(), 1) << "the letter's closing reads the dialog on";
    EXPECT_TRUE(manager.isOpened("component_dialog"));
}

// Every replica of every dialog of the pack, read through at each size: each character stands
// whole on the stage (a mirrored one on the left of a portrait stage swung out past its edge).
TEST(RealPackDialogSizes, EveryCharacterStandsWholeOnTheStageAtEachSize) {
    // The dialogs and characters come from the pack's own data, so one added there is covered
    // without a change here.
    const Value dialogs = readJson(kAssets / "data/dialogs.json");
    ASSERT_TRUE(dialogs.isObject() && dialogs["dialogs"].isArray());
    for (const auto& [width, height] : {std::pair{480, 720}, std::pair{800, 600}, std::pair{1024, 650}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        std::string error;
        // Declared before the start, so that it is destroyed after it: the start holds a bare
        // pointer to this backend.
        auto backend = createRenderBackend(RenderBackendKind::Software, width, height, "dialog", &error);
        ASSERT_TRUE(backend) << error;
        auto start = std::make_unique<RealPackStart>(true, "dialog_sizes_" + size, backend.get());
        winFirstLevel(start->storage);
        start->stage->fitToWindow(width, height);
        start->runner->start();
        ASSERT_TRUE(start->tickUntilScreenDown()) << size;
        ComponentManager& manager = start->runner->componentManager();
        auto map = [&] { return dynamic_cast<MapTravelComponentController*>(manager.takeController("component_map_travel").get()); };
        // A plain TEST has none of the fixture's helpers, so the waits are written out as loops.
        // This one gives up after 3000 frames.
        for (int i = 0; i < 3000 && !(map() != nullptr && !map()->isLoading() && map()->mapPrototype()); ++i) start->tick();
        for (int i = 0; i < 60; ++i) start->tick();
        for (const char* window : {"component_organizer", "component_wheel_of_fortune"}) {
            if (manager.isOpened(window)) manager.hide(window);
        }
        // Every character's bundle, as the scenarios' plans would load them.
        auto* game = dynamic_cast<MapGameController*>(start->runner->systemController()->gameController());
        auto* storage = dynamic_cast<ScenarioResourcesStorage*>(game->scenariosController()->scenarioResources());
        ASSERT_NE(storage, nullptr);
        for (const Value& character : dialogs["characters"].asArray()) {
            const std::string bundle = ScenarioResourcesStorage::convertDialogCharNameToBundleName(character["ident"].asString());
            start->runner->loader().addToQueue(false, {"share/map/animations/" + bundle + ".atf", "share/map/animations/" + bundle + "_config.json"});
            start->runner->loader().loadQueue();
            for (int i = 0; i < 30; ++i) start->tick();
            storage->dialogueCharactersLibraryAssets[bundle] = std::make_shared<LibraryAssetManager>(start->runner->loader(), bundle);
        }
        // Taken from the stage after fitToWindow, so the limits are in the stage's own units and
        // not in window pixels.
        const Rectangle stage{0, 0, start->stage->stageWidth(), start->stage->stageHeight()};
        for (const Value& dialog : dialogs["dialogs"].asArray()) {
            const std::string ident = dialog["ident"].asString();
            manager.show("component_dialog", Value(ident));
            for (int replica = 0; replica < static_cast<int>(dialog["replicas"].asArray().size()); ++replica) {
                DialogComponentViewer* v = nullptr;
                for (int i = 0; i < 300; ++i) {
                    start->tick();
                    v = dynamic_cast<DialogComponentViewer*>(manager.takeComponent("component_dialog").get());
                    // The viewer is fetched anew on each frame, and it must be open and at the
                    // expected replica in the same frame, before its pictures are looked at.
                    if (v != nullptr && manager.isOpened("component_dialog") && v->replicaIndex() == replica) break;
                }
                ASSERT_TRUE(v != nullptr && v->replicaIndex() == replica) << ident << " replica " << replica << " at " << size;
                // Characters move into place, so they are measured after forty frames and not
                // while still sliding in.
                for (int i = 0; i < 40; ++i) start->tick();
                for (const Value& state : dialog["replicas"][static_cast<std::size_t>(replica)]["characters"].asArray()) {
                    const std::string position = state["position"].asString();
                    const auto picture = v->pictureAt(position);
                    ASSERT_TRUE(picture) << ident << ": no picture at the " << position << " at " << size;
                    const Rectangle at = picture->getBounds(start->stage.get());
                    // One unit of slack on each side allows for rounding: on a stage 480 wide a
                    // picture may reach from -1 to 481.
                    EXPECT_TRUE(at.x >= stage.x - 1 && at.right() <= stage.right() + 1 && at.y >= stage.y - 1 && at.bottom() <= stage.bottom() + 1)
                        << ident << " " << picture->name() << " at the " << position << " stands at " << at.x << "," << at.y << " " << at.width << "x"
                        << at.height << " on a stage " << size;
                }
                // One shot for each dialog and size is enough, named like
                // dialog_forest_1_start_480x720.
                if (replica == 0) test::shootStage(*backend, *start->stage, ident + "_" + size);
                // Read on: the whole replica, then the next; a letter over the dialog is read first.
                for (int tap = 0; tap < 2; ++tap) {
                    start->tapMiddle();
                    // Gives a letter time to open or close before the check below asks for it.
                    for (int i = 0; i < 40; ++i) start->tick();
                    if (manager.isOpened("component_letter")) {
                        start->tapMiddle();
                        for (int i = 0; i < 40; ++i) start->tick();
                    }
                }
            }
            for (int i = 0; i < 300 && manager.isOpened("component_dialog"); ++i) start->tick();
            // A dialog still open after the wait is closed by force, so the next one starts from a
            // closed window.
            if (manager.isOpened("component_dialog")) manager.hide("component_dialog");
            for (int i = 0; i < 30; ++i) start->tick();
        }
    }
}

} // namespace
} // namespace wsp
