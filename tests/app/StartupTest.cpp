#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "services/environment/BaseEnvironmentMediator.h"
#include "core/ApplicationServices.h"
#include "core/ISystemController.h"
#include "core/components/BaseComponentViewer.h"
#include "core/SystemData.h"
#include "core/support/LogCapture.h"
#include "data/server/IServerController.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/testsupport/Drain.h"
#include "platform/testsupport/LocalHttpServer.h"
#include "platform/texture/Texture.h"

namespace wsp {
namespace {

using Strings = std::vector<std::string>;

const Strings kChainSteps = {"start_main_config_loading", "end_main_config_loading", "init_server_controller",
                             "init_enviropment_controller", "init_statistic_controller", "start_resources_loading",
                             "end_resources_loading", "start_init_sounds", "end_init_sounds", "start_state_resolver",
                             "end_state_resolver", "start_map_loading", "bank_loading_start", "end_map_loading"};

std::string relative(const std::string& url, const std::filesystem::path& app) {
    const std::string root = app.string() + "/";
    return url.rfind(root, 0) == 0 ? url.substr(root.size()) : url;
}

// The first run: the play button, the movie (no player here, so it cannot start and completes on
// the next frame), then the whole chain to the start components, after which the map screen
// takes the loading screen down.
TEST(Startup, AFirstRunGoesFromThePlayButtonToTheStartComponents) {
    test::StartupFixture f(false, "first_run");
    StartupRunner& runner = f.make(f.config());
    runner.start();
    ASSERT_NE(runner.loadingScreen(), nullptr);
    EXPECT_TRUE(runner.loadingScreen()->playButtonShown());
    f.tick(30);
    EXPECT_EQ(runner.loadingSteps(), Strings{"playButton"}) << "nothing loads before the play button is pressed";
    runner.loadingScreen()->pressPlay();

    std::vector<AssetQueueElement> queue;
    ASSERT_TRUE(f.tickUntil([&] { return runner.systemController() != nullptr || runner.failed(); })) << runner.failure();
    queue = runner.loader().core().queue();
    ASSERT_TRUE(f.tickUntil([&] { return runner.loadingScreen() == nullptr || runner.failed(); })) << runner.failure();
    ASSERT_FALSE(runner.failed()) << runner.failure();

    Strings expected = {"playButton", "startVideo", "completeVideo"};
    expected.insert(expected.end(), kChainSteps.begin(), kChainSteps.end());
    EXPECT_EQ(runner.loadingSteps(), expected);
    for (const char* key : {"component_map_travel", "component_main_life", "component_main_cash"}) {
        EXPECT_TRUE(runner.componentManager().isOpened(key)) << key;
    }
    EXPECT_FALSE(runner.componentManager().isOpened("component_preloader"));
    // The one services object reaches the start components, with every slot of the application.
    const ApplicationServices& services = runner.services();
    EXPECT_EQ(runner.componentManager().takeComponent("component_map_travel")->services(), &services);
    EXPECT_EQ(services.componentManager, &runner.componentManager());
    EXPECT_EQ(services.loader, &runner.loader());
    EXPECT_EQ(services.sound, &runner.sound());
    EXPECT_EQ(services.progressController, &runner.progress());
    EXPECT_EQ(services.classes, &runner.classes());
    EXPECT_TRUE(services.statistics != nullptr && services.scheduler != nullptr && services.stage != nullptr);
    EXPECT_EQ(services.localization(), runner.componentManager().localizator());
    for (const char* font : SystemController::FONTS) EXPECT_NE(runner.loader().core().getFont(font), nullptr) << font;

    // The queue: textures, the fonts (glyphs and metrics), files, the magic-time atlas, the split
    // group's tutorials, configs, then every layout.
    ASSERT_GE(queue.size(), 15u);
    Strings head;
    for (std::size_t i = 0; i < 14; ++i) head.push_back(relative(queue[i].url, f.app()));
    EXPECT_EQ(head, (Strings{"pack/textures/board.png", "pack/textures/particles.png", "fonts/MarvinRound.png",
                             "fonts/MarvinRound.json", "fonts/marvin_bitmap.png", "fonts/marvin_bitmap.json",
                             "fonts/marvin_title.png", "fonts/marvin_title.json", "pack/data/events.json",
                             "pack/gui/MagicTime1.atf", "pack/gui/MagicTime1_config.json",
                             "data/tutorials/a/tutorial_horizontal.json", "data/tutorials/a/tutorial_vertical.json",
                             "pack/data/maps.json"}));
    ASSERT_TRUE(queue[0].options && queue[1].options);
    EXPECT_FALSE(queue[0].options->premultipliedAlpha);
    EXPECT_TRUE(queue[1].options->premultipliedAlpha);
    Strings layouts;
    EXPECT_EQ(queue[3].type, "font");
    for (std::size_t i = 14; i < queue.size(); ++i) layouts.push_back(relative(queue[i].url, f.app()));
    EXPECT_EQ(layouts.size(), 111u);
    auto at = [&](const std::string& name) {
        return std::find(layouts.begin(), layouts.end(), "pack/layouts/" + name + ".json") - layouts.begin();
    };
    EXPECT_LT(at("component_game_goals_vertical"), at("component_game_goals_horizontal"));
    EXPECT_LT(at("component_organizer_horizontal"), at("component_organizer_tab_quests"));
    EXPECT_LT(at("component_organizer_tab_quests"), at("component_organizer_tab_characters"));
    EXPECT_EQ(at("component_main_life") < static_cast<std::ptrdiff_t>(layouts.size()), true);
    // The 19 controls close the queue, in registration order.
    const Strings controls = f.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        EXPECT_EQ(layouts[layouts.size() - controls.size() + i], "pack/layouts/" + controls[i] + ".json");
    }

    // The root model took the configuration, the group and the tutorial of the stage's orientation.
    SystemData* root = runner.systemController()->systemData();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->split().ident(), "a");
    EXPECT_EQ(root->gui().getCashIconValues(), (std::vector<std::int32_t>{100, 1000}));
    Value tutorial;
    root->tutorial().writeExternal(tutorial);
    EXPECT_EQ(tutorial["steps"][0]["id"].asString(), "horizontal");
}

// With a saved state there is no play button: loading starts at once. A later "loadingComplete"
// (the end of any later queue) runs no step twice.
TEST(Startup, ALaterRunStartsAtOnceAndRepeatedCompletionsChangeNothing) {
    test::StartupFixture f(true, "later_run");
    StartupRunner& runner = f.make(f.config());
    runner.start();
    EXPECT_FALSE(runner.loadingScreen()->playButtonShown());
    ASSERT_TRUE(f.tickUntil([&] { return runner.loadingScreen() == nullptr || runner.failed(); })) << runner.failure();
    EXPECT_EQ(runner.loadingSteps(), kChainSteps);
    ISystemController* system = runner.systemController();

    runner.loader().dispatchEventWith("loadingComplete");
    system->init();
    system->gameControllerInited();
    f.tick(120);
    EXPECT_EQ(runner.loadingSteps(), kChainSteps);
    EXPECT_EQ(runner.systemController(), system);
}

// The loading screen's pictures are held for it alone: once the map takes it down, no upload of
// them is left for the rest of the run.
TEST(Startup, TheLoadingScreensPicturesGoWithIt) {
    test::StartupFixture f(true, "pictures_go");
    StartupRunner::Config c = f.config();
    std::vector<std::weak_ptr<const Texture>> pictures;
    for (TexturePtr* slot : {&c.launchImage, &c.tipPanel, &c.barBackground, &c.barFiller, &c.button, &c.buttonPressed}) {
        *slot = Texture::withSize(64, 64);
        pictures.push_back(*slot);
    }
    StartupRunner& runner = f.make(std::move(c));
    runner.start();
    f.tick();
    EXPECT_TRUE(std::none_of(pictures.begin(), pictures.end(), [](const auto& p) { return p.expired(); }))
        << "the loading screen shows them";
    ASSERT_TRUE(f.tickUntil([&] { return runner.loadingScreen() == nullptr || runner.failed(); })) << runner.failure();
    ASSERT_FALSE(runner.failed()) << runner.failure();
    for (std::size_t i = 0; i < pictures.size(); ++i) EXPECT_TRUE(pictures[i].expired()) << "picture " << i << " is still held";
}

// While the native loading screen is up nothing but its bar and tips moves, so loads take longer
// frames; once the map has taken it down they share the frames with the game's animations again.
TEST(Startup, LoadsTakeLongerFramesOnlyUnderTheLoadingScreen) {
    struct Case {
        const char* name;
        std::int64_t game, start;
        std::int64_t underScreen, afterwards;
    };
    const Case cases[] = {
        {"a start budget of its own", 10, 40, 40, 10},
        {"none: the game's budget throughout", 10, 0, 10, 10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        test::StartupFixture f(true, "budgets");
        StartupRunner::Config c = f.config();
        c.loadingBudgetMs = k.game;
        c.startLoadingBudgetMs = k.start;
        StartupRunner& runner = f.make(std::move(c));
        runner.start();
        f.tick();
        ASSERT_NE(runner.loadingScreen(), nullptr);
        EXPECT_EQ(runner.loader().core().frameBudget(), k.underScreen);
        ASSERT_TRUE(f.tickUntil([&] { return runner.loadingScreen() == nullptr || runner.failed(); })) << runner.failure();
        ASSERT_FALSE(runner.failed()) << runner.failure();
        EXPECT_EQ(runner.loader().core().frameBudget(), k.afterwards);
    }
}

// The start list's pictures begin decoding once the configuration is read, before its
// completion makes the system controller queue them; the start queue takes every one.
TEST(Startup, TheStartTexturesDecodeWhileTheConfigurationCompletes) {
    test::StartupFixture f(true, "prefetch");
    StartupRunner& runner = f.make(f.config());
    runner.start();
    ASSERT_TRUE(f.tickUntil([&] { return runner.loader().getObject("split_config") != nullptr || runner.failed(); }));
    EXPECT_EQ(runner.systemController(), nullptr) << "the configuration's completion is still on its way";
    const Value* config = runner.loader().getObject("main_config");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(runner.loader().core().prefetched(), (*config)["environment"]["urls"]["textures"].asArray().size());
    ASSERT_TRUE(f.tickUntil([&] { return runner.loadingScreen() == nullptr || runner.failed(); })) << runner.failure();
    ASSERT_FALSE(runner.failed()) << runner.failure();
    EXPECT_EQ(runner.loader().core().prefetched(), 0u);
    EXPECT_NE(runner.loader().getTexture("board"), nullptr);
}

struct BadInput {
    const char* name;
    const char* file;
    const char* content; // null: the file is removed
    const char* messagePart;
};

// A main or split configuration that is missing or does not parse stops start-up with the reason
// on the loading screen and in the log; nothing after it runs.
TEST(Startup, ABrokenConfigurationStopsStartUpWithAMessage) {
    const std::vector<BadInput> cases = {
        {"main missing", "data/main_config.json", nullptr, "main_config.json"},
        {"main broken", "data/main_config.json", "{\"gui\": [", "main_config.json"},
        {"main not an object", "data/main_config.json", "[1, 2]", "main_config.json is not a JSON object"},
        {"split missing", "data/split_config.json", nullptr, "split_config.json"},
        {"split broken", "data/split_config.json", "{\"a\": {\"ids\": [1,}", "split_config.json"},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture logs;
        test::StartupFixture f(true, "bad_input");
        if (c.content == nullptr) {
            std::filesystem::remove(f.app() / c.file);
        } else {
            test::writeFile(f.app() / c.file, c.content);
        }
        StartupRunner& runner = f.make(f.config());
        runner.start();
        f.tick(120);
        ASSERT_TRUE(runner.failed());
        EXPECT_NE(runner.failure().find(c.messagePart), std::string::npos) << runner.failure();
        EXPECT_EQ(runner.systemController(), nullptr);
        ASSERT_NE(runner.loadingScreen(), nullptr);
        EXPECT_EQ(runner.loadingScreen()->titleText(), runner.failure());
        EXPECT_TRUE(std::any_of(logs.lines().begin(), logs.lines().end(), [&](const std::string& line) {
            return line.find(runner.failure()) != std::string::npos;
        }));
        EXPECT_EQ(std::count(runner.loadingSteps().begin(), runner.loadingSteps().end(), "init_server_controller"), 0);
    }
}

// A first run whose profile folder takes no files (a full disk, a folder it may not write) stops
// start-up with a message that says it is a write that failed.
TEST(Startup, AStateThatCannotBeWrittenIsReportedAsAWrite) {
    test::StartupFixture f(true, "unwritable");
    std::filesystem::remove_all(f.storage());
    test::writeFile(f.storage(), "a file where the profile folder should be");
    StartupRunner& runner = f.make(f.config());
    runner.start();
    runner.loadingScreen()->pressPlay();
    ASSERT_TRUE(f.tickUntil([&] { return runner.systemController() != nullptr || runner.failed(); }));
    if (!runner.failed()) {
        runner.loader().dispatchEventWith("loadingComplete");
        f.tick(10);
    }
    ASSERT_TRUE(runner.failed());
    EXPECT_NE(runner.failure().find("The saved state cannot be written: "), std::string::npos) << runner.failure();
}

// A controller of the wrong type in the tables is found only once start-up reaches it, from the
// loader's event or the game controller's frame: start-up stops there with the key named.
TEST(Startup, AWrongTypeInTheTablesStopsStartUpWhereItIsFound) {
    for (const char* key : {"segmentation_controller", "game_controller"}) {
        SCOPED_TRACE(key);
        test::StartupFixture f(true, "wrong_type");
        StartupRunner& runner = f.make(f.config());
        runner.controllers().setController(key, [](IBaseController* parent) -> std::unique_ptr<IBaseController> {
            return std::make_unique<BaseEnvironmentMediator>(parent);
        });
        runner.start();
        ASSERT_TRUE(f.tickUntil([&] { return runner.failed(); }));
        EXPECT_NE(runner.failure().find(std::string("'") + key + "'"), std::string::npos) << runner.failure();
        ASSERT_NE(runner.loadingScreen(), nullptr);
        EXPECT_EQ(runner.loadingScreen()->titleText(), runner.failure());
    }
}

// The analytics uid the launcher's preprocessor settled, as a test stands for it.
class UidOnly : public IStatisticsPreprocessor {
public:
    std::string getUID() override { return "4411223344556677"; }
    void loading(const std::string&) override {}
};

// The personal-data removal names the player by the preprocessor's uid, and goes to the removal
// address of the run's settings.
TEST(Startup, TheDataRemovalPostsThePlayersUidToTheSettingsAddress) {
    testing::LocalHttpServer removal;
    removal.answer("/request/", {200, "ok"});
    MainThreadQueue queue; // outlives the runner's HTTP client
    test::StartupFixture f(true, "removal_uid");
    UidOnly statistics;
    StartupRunner::Config c = f.config();
    c.userId.clear(); // the launcher hands a preprocessor, not an id
    c.statistics = &statistics;
    c.mainQueue = &queue;
    c.settings.gdprRemoveDataServerURL = removal.url("/request/");
    StartupRunner& runner = f.make(std::move(c));
    runner.start();
    ASSERT_TRUE(f.tickUntil([&] {
        queue.drain();
        return runner.systemController() != nullptr && runner.systemController()->serverController() != nullptr;
    }));
    auto* server = dynamic_cast<IServerController*>(runner.systemController()->serverController());
    ASSERT_NE(server, nullptr);
    bool answered = false;
    server->dropPlayerInfo([&] { answered = true; }, [&] { answered = true; });
    ASSERT_TRUE(testing::drainUntil(queue, [&] { return !removal.requests().empty(); }));
    const std::string body = removal.requests()[0].body;
    EXPECT_NE(body.find("user_id=4411223344556677"), std::string::npos) << body;
    EXPECT_NE(body.find("platform=desktop"), std::string::npos) << body;
}

} // namespace
} // namespace wsp
