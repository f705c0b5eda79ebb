/*
 * Runs the whole start-up over altered packs and checks how the controllers behind it react. Each
 * test edits the fixture's files or stage, makes and starts the runner, then ticks until a state
 * of interest or a failure is reached. Configuration edits parse the existing file, change one
 * entry and write it back, so the rest of the configuration stays valid. Results are read from the
 * runner, the loader's queue, the root model or the captured log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "core/BaseEnvironmentCommand.h"
#include "core/IBankController.h"
#include "core/IEnvironmentController.h"
#include "core/ISystemController.h"
#include "core/events/LoaderEvent.h"
#include "core/support/LogCapture.h"
#include "core/SystemData.h"
#include "data/dialog/DialogPrototypesCollection.h"
#include "map/CharactersProtoCollection.h"
#include "map/MapGameData.h"

namespace wsp {
namespace {

using Strings = std::vector<std::string>;

// Claims to have the AdMob mediator and no other, and notes the id of each command it is sent. The
// list belongs to the test, which reads it without having to reach the controller.
class AdMobEnvironment : public BaseController, public IEnvironmentController {
public:
    AdMobEnvironment(IBaseController* parent, Strings& sent) : BaseController(parent), sent(sent) {}
    bool hasMediator(std::string_view name) const override { return name == AD_MOB_MEDIATOR; }
    void sendCommand(const BaseEnvironmentCommand& command) override { sent.push_back(command.commandId); }
    Strings& sent;
};

// Keeps the completion callback instead of calling it, so the test decides when the products count
// as loaded. A non-empty function also shows that the chain has reached the bank.
class RecordingBank : public BaseController, public IBankController {
public:
    RecordingBank(IBaseController* parent, std::function<void()>& pending) : BaseController(parent), pending(pending) {}
    void loadExternalProducts(std::function<void()> onComplete) override { pending = std::move(onComplete); }
    std::function<void()>& pending;
};

// A group without its own tutorials, no start components, an advert mediator and a bank that
// answers when told: the chain still ends with the products loaded, the advert service started
// and nothing shown.
TEST(SystemController, EndsTheChainWithoutStartComponentsAndStartsTheAdvertService) {
    test::StartupFixture f(true, "system_edges");
    // The fixture's user id ends in 2, so it still falls into group "a". With "tutorial" false the
    // files directly under data/tutorials are expected in place of the group's own, and the next
    // two lines supply them.
    test::writeFile(f.app() / "data/split_config.json", R"({"a": {"ids": [2], "tutorial": false}})");
    test::writeFile(f.app() / "data/tutorials/tutorial_horizontal.json", "{}");
    test::writeFile(f.app() / "data/tutorials/tutorial_vertical.json", "{}");
    Value config = Value::parseJson(Files::readText(f.app() / "data/main_config.json"));
    config.objectRef()["gui"].objectRef()["startComponents"] = Value::array();
    test::writeFile(f.app() / "data/main_config.json", config.toJson());

    StartupRunner& runner = f.make(f.config());
    Strings sent;
    std::function<void()> products;
    // Replaced between make() and start(), so the substitutes are in the table before start-up
    // asks for a controller.
    runner.controllers().setController("environment_controller", [&](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        return std::make_unique<AdMobEnvironment>(parent, sent);
    });
    runner.controllers().setController("bank_controller", [&](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        return std::make_unique<RecordingBank>(parent, products);
    });
    runner.start();
    std::vector<AssetQueueElement> queue;
    ASSERT_TRUE(f.tickUntil([&] { return runner.systemController() != nullptr || runner.failed(); })) << runner.failure();
    // A copy, taken as soon as the system controller exists, because the loader goes on working
    // through its queue while the test keeps ticking.
    queue = runner.loader().core().queue();
    // Waits for the bank to be asked, not for the end of start-up: the chain is held there until
    // products() is called.
    ASSERT_TRUE(f.tickUntil([&] { return static_cast<bool>(products) || runner.failed(); })) << runner.failure();

    // Comparing the full list means the command must be sent exactly once and no other with it.
    EXPECT_EQ(sent, Strings{IEnvironmentController::AD_MOB_INIT_ENVIRONMENT_COMMAND});
    EXPECT_TRUE(runner.componentManager().sorting().empty());
    const auto tutorial = std::find_if(queue.begin(), queue.end(), [](const AssetQueueElement& e) {
        return e.url.ends_with("/data/tutorials/tutorial_horizontal.json");
    });
    EXPECT_NE(tutorial, queue.end());
    // The two orientations are queued side by side, the horizontal one first.
    EXPECT_TRUE(std::next(tutorial)->url.ends_with("/data/tutorials/tutorial_vertical.json"));
    // Capturing starts only now, so the "checkPending" line has to come from the products callback
    // and not from earlier start-up.
    test::LogCapture logs;
    products();
    EXPECT_TRUE(std::any_of(logs.lines().begin(), logs.lines().end(),
                            [](const std::string& line) { return line.find("checkPending") != std::string::npos; }));
}

// Every progress event of the loader moves "loading_assets", for the whole run; one without a
// ratio counts as 0.
TEST(SystemController, ReportsEveryLoaderProgressForTheWholeRun) {
    test::StartupFixture f(true, "system_progress");
    StartupRunner& runner = f.make(f.config());
    runner.start();
    ASSERT_TRUE(f.tickUntil([&] { return runner.loadingScreen() == nullptr || runner.failed(); })) << runner.failure();
    // Sets a different step to a high value first, so that the 0.5 below can only come from the
    // event. It also shows that the reported progress may go down.
    runner.progress().setProgress("loading_map", 0.99);
    runner.loader().dispatchEventWith(LoaderEvent::LOADING_PROGRESS, false, 0.5);
    EXPECT_DOUBLE_EQ(runner.progress().overallProgress(), 0.5);
    // The event carries no ratio, and the result must be 0 and not the 0.5 left by the one before.
    runner.loader().dispatchEventWith(LoaderEvent::LOADING_PROGRESS);
    EXPECT_DOUBLE_EQ(runner.progress().overallProgress(), 0.0);
}

// The tutorial of the stage's orientation is read: a stage taller than wide is portrait, a square
// one counts as landscape.
TEST(MapSystemController, ReadsTheTutorialOfTheStagesOrientation) {
    struct Case {
        int width, height;
        const char* orientation;
    };
    // 600 by 1024 is taller than wide, so vertical. At 800 by 800 the height doesn't exceed the
    // width, so horizontal, as with the fixture's usual 1024 by 650.
    for (const Case& c : {Case{600, 1024, "vertical"}, Case{800, 800, "horizontal"}, Case{1024, 650, "horizontal"}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        test::StartupFixture f(true, "tutorial_orientation");
        // Has to come before f.config(), which copies the stage pointer into the configuration.
        f.stage = std::make_shared<Stage>(c.width, c.height);
        StartupRunner& runner = f.make(f.config());
        runner.start();
        ASSERT_TRUE(f.tickUntil([&] { return runner.loadingScreen() == nullptr || runner.failed(); })) << runner.failure();
        ASSERT_FALSE(runner.failed()) << runner.failure();
        // The model is written out to a plain value so that the id of its first step can be read.
        Value tutorial;
        runner.systemController()->systemData()->tutorial().writeExternal(tutorial);
        EXPECT_EQ(tutorial["steps"][0]["id"].asString(), c.orientation) << "the fixture names each file's one step by its orientation";
    }
}

// Shipped map data that the data check refuses stops start-up with the check's message, before
// the saved state is touched.
TEST(MapSystemController, BrokenShippedMapDataStopsStartUpWithTheMessage) {
    test::StartupFixture f(true, "broken_map_data");
    // The only quest names a parent that the file doesn't define.
    test::writeFile(f.app() / "data/quests/quests.json",
                    R"({"mapQuests": [{"ident": "quest_tree_1", "parents": ["quest_nowhere"]}]})");
    Value config = Value::parseJson(Files::readText(f.app() / "data/main_config.json"));
    // A file on disk is loaded only if the configuration lists it, so the path is added to the
    // "files" addresses as well.
    config.objectRef()["environment"].objectRef()["urls"].objectRef()["files"].push("data/quests/quests.json");
    test::writeFile(f.app() / "data/main_config.json", config.toJson());

    StartupRunner& runner = f.make(f.config());
    runner.start();
    ASSERT_TRUE(f.tickUntil([&] { return runner.failed(); }));
    // The message must hold both the general heading and the detail that names the missing parent.
    EXPECT_NE(runner.failure().find("The game data is broken"), std::string::npos) << runner.failure();
    EXPECT_NE(runner.failure().find("parent \"quest_nowhere\" does not exist"), std::string::npos) << runner.failure();
}

// A dialogs file the loader holds fills the dialogs; the characters file it lacks leaves the
// organizer's characters empty, and start-up goes on.
TEST(MapSystemController, AGameDataFileTheLoaderLacksLeavesItsCollectionEmpty) {
    test::StartupFixture f(true, "dialogs_without_characters");
    // One file with both dialogs and speaking characters. Its "fairy" belongs to the dialog
    // collection, not to the organizer's characters checked at the end.
    test::writeFile(f.app() / "data/dialogs.json",
                    R"({"dialogs": [{"ident": "d1", "replicas": [{}]}], "characters": [{"ident": "fairy"}]})");
    Value config = Value::parseJson(Files::readText(f.app() / "data/main_config.json"));
    config.objectRef()["environment"].objectRef()["urls"].objectRef()["files"].push("data/dialogs.json");
    test::writeFile(f.app() / "data/main_config.json", config.toJson());

    StartupRunner& runner = f.make(f.config());
    runner.start();
    ASSERT_TRUE(f.tickUntil([&] { return runner.loadingScreen() == nullptr || runner.failed(); })) << runner.failure();
    ASSERT_FALSE(runner.failed()) << runner.failure();
    // The root model hands out its game data by a more general type, so the cast is needed to
    // reach the map's collections.
    const auto* game = dynamic_cast<const MapGameData*>(&runner.systemController()->systemData()->game());
    ASSERT_NE(game, nullptr);
    EXPECT_NE(game->getDialogPrototypesCollection().getDialogByIdent("d1"), nullptr);
    EXPECT_NE(game->getDialogPrototypesCollection().getCharacterByIdent("fairy"), nullptr);
    // Empty although "fairy" was loaded above: the two sets of characters are separate, and one
    // must not fill the other.
    EXPECT_TRUE(game->characters().m_charactersList().empty());
}

} // namespace
} // namespace wsp
