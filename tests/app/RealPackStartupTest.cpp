// Start-up over the content pack the build generates: the asset folder is the application
// folder, the storage a fresh temporary folder. These catch what the small fixture pack cannot:
// a name the start-up queues that the pack spells differently, a missing layout, a level or
// state file out of step with the prototypes, the loading screen drawn with the real pictures.
#include <gtest/gtest.h>

#include "core/utils/FormatStringUtils.h"
#include "platform/particles/ParticleConfig.h"
#include "scene/TrailParticleEffect.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "store/NewBankComponentViewer.h"
#include "app/EmbedResources.h"
#include "app/RealPackFixture.h"
#include "app/StartupRunner.h"
#include "map/quests/CustomBackgroundsController.h"
#include "map/windows/CinemaComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "core/components/MultiplexComponentController.h"
#include "service_windows/CharacterAboveWindowsComponentViewer.h"
#include "map/windows/organizer/OrganizerComponentViewer.h"
#include "map/windows/organizer/OrganizerQuestsTabViewer.h"
#include "map/windows/PlayBtnComponentViewer.h"
#include "map/windows/StarsComponentViewer.h"
#include "store/LivesComponentViewer.h"
#include "store/MoneyComponentViewer.h"
#include "PreLevelTaps.h"
#include "core/ISegmentationController.h"
#include "map/IMapSegmentationController.h"
#include "map/MapPartPrototype.h"
#include "platform/text/TextField.h"
#include "core/animation/QuavlePlayer.h"
#include "data/UserBoosterCollectionData.h"
#include "data/UserBoosterData.h"
#include "data/UserData.h"
#include "data/UserMoneyData.h"
#include "level/BuyBoosterComponentViewer.h"
#include "level/BuyBoosterControl.h"
#include "level/GetMovesComponentViewerWPD.h"
#include "core/components/BaseComponentController.h"
#include "level/GameComponentController.h"
#include "level/GameController.h"
#include "level/LevelClassNames.h"
#include "level/StartLevelController.h"
#include "scene/GameFieldLogicController.h"
#include "scene/GameScene.h"
#include "data/CurrentGameData.h"
#include "platform/ui/Button.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "map/IEventsController.h"
#include "map/MapGameController.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventData.h"
#include "map/travel/MapTravelComponentController.h"
#include "core/assets/AssetManager.h"
#include "core/support/LogCapture.h"
#include "map/events/SeasonThemesController.h"
#include "map/travel/MapTravelComponentViewer.h"
#include "data/support/ContentServer.h"
#include "map/MapGameData.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/render/PngIO.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/testsupport/LocalHttpServer.h"
#include "platform/zip/Crc32.h"
#include "platform/text/TextField.h"
#include "platform/text/BitmapFont.h"
#include "platform/texture/Texture.h"

namespace wsp {
namespace {

// Keys of the base state that the profile has no field for.
const char* const kOlderLayoutKeys[] = {"Property 'eventsList' not found", "Property 'lastLifeTimer' not found",
                                        "Property 'unlimLifeTimer' not found", "Property 'type' not found on wsp::LiveData"};

using namespace realpack;
using Strings = std::vector<std::string>;

const Strings kChainSteps = {"start_main_config_loading", "end_main_config_loading", "init_server_controller",
                             "init_enviropment_controller", "init_statistic_controller", "start_resources_loading",
                             "end_resources_loading", "start_init_sounds", "end_init_sounds", "start_state_resolver",
                             "end_state_resolver", "start_map_loading", "bank_loading_start", "end_map_loading"};

// The loading steps up to the map; a new player's intro scenario may already have sent the
// records of its first steps ("start_scenario_" and the step's index) after them.
Strings chainSteps(StartupRunner& runner) {
    Strings steps = runner.loadingSteps();
    while (!steps.empty() && steps.back().starts_with("start_scenario_")) steps.pop_back();
    return steps;
}

struct StartCase {
    const char* name;
    bool savedState;
    Strings stepsBeforeChain;
};

// The whole start over the real pack, first run and later run: the loading steps in their order,
// no file the loader misses or cannot read, and the start components the main configuration
// names open at the end.
TEST(RealPackStartup, RunsToTheStartComponentsWithNoMissingFile) {
    const StartCase cases[] = {
        {"first run", false, {"playButton", "startVideo", "completeVideo"}},
        {"later run", true, {}},
    };
    const Value config = readJson(kAssets / "data/main_config.json");
    Strings startComponents;
    for (const Value& key : config["gui"]["startComponents"].asArray()) startComponents.push_back(key.asString());
    ASSERT_FALSE(startComponents.empty()) << "the main configuration names no start component";

    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::LogCapture logs;
        RealPackStart start(c.savedState, c.savedState ? "later" : "first");
        StartupRunner& runner = *start.runner;
        runner.start();
        if (!c.savedState) {
            // The pack check calls back a moment later; the play button follows it.
            for (int i = 0; i < 3; ++i) start.tick();
            ASSERT_TRUE(runner.loadingScreen()->playButtonShown());
            runner.loadingScreen()->pressPlay();
        }
        ASSERT_TRUE(start.tickUntilScreenDown()) << "start-up did not finish";
        ASSERT_FALSE(runner.failed()) << runner.failure();
        EXPECT_EQ(start.errors, Strings{});

        Strings expected = c.stepsBeforeChain;
        expected.insert(expected.end(), kChainSteps.begin(), kChainSteps.end());
        EXPECT_EQ(chainSteps(runner), expected);
        // Each stands on the pack's layout: the counters show the profile's lives and cash.
        const auto* profile = dynamic_cast<const UserData*>(&runner.systemController()->systemData()->god());
        ASSERT_NE(profile, nullptr);
        for (const std::string& key : startComponents) {
            SCOPED_TRACE(key);
            EXPECT_TRUE(runner.componentManager().isOpened(key));
            if (key == "component_map_travel") {
                // The map screen is its own viewer, its organizer button from the pack's layout.
                auto map = std::dynamic_pointer_cast<MapTravelComponentViewer>(runner.componentManager().takeComponent(key));
                ASSERT_NE(map, nullptr);
                EXPECT_NE(map->organizerButton(), nullptr);
            } else if (key == "component_main_life") {
                auto lives = std::dynamic_pointer_cast<LivesComponentViewer>(runner.componentManager().takeComponent(key));
                ASSERT_NE(lives, nullptr);
                ASSERT_NE(lives->livesText(), nullptr) << "the pack's layout is not shown";
                ASSERT_NE(lives->timerText(), nullptr);
                EXPECT_EQ(lives->livesText()->text(), std::to_string(profile->getLives().getValue()));
                EXPECT_FALSE(lives->timerText()->text().empty());
            } else if (key == "component_main_cash") {
                auto cash = std::dynamic_pointer_cast<MoneyComponentViewer>(runner.componentManager().takeComponent(key));
                ASSERT_NE(cash, nullptr);
                ASSERT_NE(cash->valueText(), nullptr) << "the pack's layout is not shown";
                EXPECT_EQ(cash->valueText()->text(),
                          FormatStringUtils::groupDigits(static_cast<std::int64_t>(profile->getCash().getValue())));
            } else {
                ADD_FAILURE() << "a start component this test does not know";
            }
        }

        // The libraries start-up and the windows need are in, and the state opened level "001",
        // whose file is there under that ident.
        for (const char* library : {"MagicTime1", "gui_animations"}) {
            EXPECT_NE(runner.loader().getObject(std::string(library) + "_config"), nullptr) << library;
            EXPECT_NE(runner.loader().getTexture(library), nullptr) << library;
        }
        // The level's cover and the screens behind a level draw "bg_1". The start list leaves it
        // out: the map's load brings it through the backgrounds controller before the map stands.
        auto* mapGame = dynamic_cast<MapGameController*>(runner.systemController()->gameController());
        ASSERT_NE(mapGame, nullptr);
        auto* backgrounds = dynamic_cast<CustomBackgroundsController*>(mapGame->backgroundsController());
        ASSERT_NE(backgrounds, nullptr);
        EXPECT_FALSE(backgrounds->lastBackground().empty());
        EXPECT_TRUE(backgrounds->loadingBackground().empty());
        EXPECT_NE(runner.loader().getTexture(CustomBackgroundsController::TEXTURE), nullptr);
        // The field's libraries are in before any level: their pools fill while the map is up.
        for (const char* library : {"gamefield_animations", "gamefield_runes_animations"}) {
            EXPECT_NE(runner.loader().getTexture(library), nullptr) << library;
        }
        // The trails were prepared from the pack's particle atlas, a full pool of them.
        ASSERT_NE(runner.services().trails, nullptr);
        EXPECT_EQ(runner.services().trails->available(), TrailParticleEffect::POOL_SIZE);
        EXPECT_FALSE(runner.services().trails->config()->frames.empty());
        // Every window shown found and built its layout from the pack.
        // No model meets a key it does not know, but the environment's, whose roots for custom
        // backgrounds, shaders and video ads have no reader yet, the profile's, which drops
        // the keys of older layouts that the shipped base state still holds, and the wheel's
        // dearer spin price, which only a wheel segment reads, from the raw configuration.
        for (const std::string& line : logs.lines()) {
            if (line.find("WARNING :: MODEL") == std::string::npos || line.rfind("[Environment", 0) == 0) continue;
            if (line.find("'spinPriceHigh' not found on wsp::WheelOfFortuneProto") != std::string::npos) continue;
            const bool olderLayout = std::any_of(std::begin(kOlderLayoutKeys), std::end(kOlderLayoutKeys),
                                                 [&](const char* key) { return line.find(key) != std::string::npos; });
            EXPECT_TRUE(olderLayout) << line;
        }
        for (const char* warning : {"cannot be read", "ComponentObject"}) {
            const auto found = std::find_if(logs.lines().begin(), logs.lines().end(), [warning](const std::string& line) {
                return line.find(warning) != std::string::npos;
            });
            EXPECT_TRUE(found == logs.lines().end()) << *found;
        }
        const Value state = readJson(start.storage / "state");
        EXPECT_EQ(state["levelsCollection"]["lastUserLevels"][0].asString(), "001");
        // The map's data was read and the saved profile holds the map's records of a new player.
        const auto* game = dynamic_cast<const MapGameData*>(&runner.systemController()->systemData()->game());
        ASSERT_NE(game, nullptr);
        EXPECT_NE(game->quests().getByIdent("quest_tree_1"), nullptr);
        EXPECT_NE(game->map().getMapProtoByIdent("map_intro"), nullptr);
        EXPECT_NE(game->getDialogPrototypesCollection().getDialogByIdent("dialog_tree_1_start"), nullptr);
        EXPECT_EQ(game->getLevelPrototypesCollection().getNextIdent("001"), "002");
        EXPECT_EQ(state["currentMapIdent"].asString(), "map_intro");
        EXPECT_EQ(state["questsCollectionData"]["userQuests"][0]["ident"].asString(), "quest_tree_1");
        // The events' services over the pack: the season themes of the configuration and the
        // segmentation's answers from the events file.
        auto* themes = dynamic_cast<SeasonThemesController*>(runner.systemController()->seasonThemesController());
        ASSERT_NE(themes, nullptr);
        for (const std::string& theme : themes->activeThemes()) EXPECT_TRUE(theme == "winter" || theme == "spring") << theme;
        auto* segmentation = dynamic_cast<IMapSegmentationController*>(runner.systemController()->segmentationController());
        ASSERT_NE(segmentation, nullptr);
        EXPECT_EQ(segmentation->getEventCashMultiplier("safe_event_1"), 2);
        EXPECT_EQ(segmentation->getEventStageRewards("ruler_event_1", 0).size(), 1u);

        EXPECT_TRUE(Files::exists(kAssets / config["environment"]["urls"]["levels"].asString() / "001.json"));
        // The expansion-pack loader ran its check over the application's "WPDConfig", not a
        // second store of the same file.
        EXPECT_TRUE(start.config->get("exp_packs").isArray());
    }
}

// The shop windows as the application registers them, over the real pack, the purchase queue and
// the shipped prices: with too little cash an offer opens the bank, and leaving it fails the offer
// and the window stays; with enough the
// booster pack is paid, added, saved and the window closes. Bought moves with no level to take them
// are paid back.
TEST(RealPackStartup, TheShopWindowsSpendTheProfilesCash) {
    struct Writer : ModelAccessLevel {
        using ModelAccessLevel::modelKey;
    };
    RealPackStart start(true, "shop");
    winFirstLevel(start.storage);
    StartupRunner& runner = *start.runner;
    runner.start();
    ASSERT_TRUE(start.tickUntilScreenDown());
    ASSERT_FALSE(runner.failed()) << runner.failure();
    auto* user = dynamic_cast<UserData*>(&runner.systemController()->systemData()->god());
    ASSERT_NE(user, nullptr);
    ComponentManager& manager = runner.componentManager();
    const double cash = user->getCash().getValue();
    ASSERT_LT(cash, 1200) << "the base state's cash covers no pack";
    auto booster = user->getBoostersCollection().getUseBoosterBySubtype("1");
    const double boosters = booster->getValue();

    manager.show("component_get_booster", "1");
    start.tick();
    auto window = std::dynamic_pointer_cast<BuyBoosterComponentViewer>(manager.takeComponent("component_get_booster"));
    ASSERT_TRUE(window);
    ASSERT_EQ(window->tiles().size(), 2u) << "the shipped packs of booster 1";
    EXPECT_EQ(window->tiles()[1]->discountTf()->text(), "-15%");
    window->tiles()[0]->buyButton()->dispatchEventWith(Button::TRIGGERED);
    start.tick();
    EXPECT_TRUE(manager.isOpened("component_get_booster"));
    // Too little cash sends the player to the bank; leaving it fails the purchase.
    EXPECT_TRUE(manager.isOpened("component_new_bank"));
    manager.hide("component_new_bank");
    for (int i = 0; i < 30; ++i) start.tick();
    EXPECT_TRUE(window->visible());
    EXPECT_EQ(booster->getValue(), boosters);

    user->getCash().increase(Writer::modelKey(), 2000, false);
    window->tiles()[0]->buyButton()->dispatchEventWith(Button::TRIGGERED);
    for (int i = 0; i < 5; ++i) start.tick();
    EXPECT_FALSE(manager.isOpened("component_get_booster"));
    EXPECT_EQ(booster->getValue(), boosters + 3);
    EXPECT_EQ(user->getCash().getValue(), cash + 2000 - 1200);
    // The state is written on a worker: wait for it by the wall clock.
    auto savedCount = [&] {
        const Value saved = readJson(start.storage / "state");
        for (const Value& record : saved["boostersCollection"]["userBoosters"].asArray()) {
            if (record["subtype"].asString() == "1") return record["value"].asNumber();
        }
        return -1.0;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (savedCount() != boosters + 3 && std::chrono::steady_clock::now() < deadline) {
        start.tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(savedCount(), boosters + 3) << "the purchase was saved";

    const double before = user->getCash().getValue();
    manager.show("component_get_moves_2");
    for (int i = 0; i < 3; ++i) start.tick();
    auto moves = std::dynamic_pointer_cast<GetMovesComponentViewerWPD>(manager.takeComponent("component_get_moves_2"));
    ASSERT_TRUE(moves);
    EXPECT_EQ(moves->priceTF(1)->text(), "900");
    // The fairy stands above the window, playing from the window library: no level made a pool.
    ASSERT_TRUE(manager.isOpened("component_character_above_window"));
    auto fairy = std::dynamic_pointer_cast<CharacterAboveWindowsComponentViewer>(
        manager.takeComponent("component_character_above_window"));
    ASSERT_TRUE(fairy && fairy->character());
    for (const char* sequence : {"Idle_1", "1_to_2", "idle_2", "2_to_3", "idle_3"}) {
        EXPECT_TRUE(fairy->character()->hasAnimation(sequence)) << sequence;
    }
    moves->playButton(1)->dispatchEventWith(Button::TRIGGERED);
    for (int i = 0; i < 180; ++i) start.tick();
    EXPECT_FALSE(manager.isOpened("component_get_moves_2"));
    EXPECT_EQ(user->getCash().getValue(), before) << "no level took the moves: the price came back";
}

// A level on the real game screen run out of moves by the engine: the out-of-moves window opens;
// with too little cash its offer fails and the window stays; with cash enough, 5 moves are bought
// and play resumes with them; out of moves once more, giving up costs a life and the level opens
// again for the next try.
TEST(RealPackStartup, OutOfMovesOnTheGameScreenBuysMovesOrGivesUpAndReplays) {
    struct Writer : ModelAccessLevel {
        using ModelAccessLevel::modelKey;
    };
    RealPackStart start(true, "no_moves");
    winFirstLevel(start.storage);
    StartupRunner& runner = *start.runner;
    runner.start();
    ASSERT_TRUE(start.tickUntilScreenDown());
    ASSERT_FALSE(runner.failed()) << runner.failure();
    auto* user = dynamic_cast<UserData*>(&runner.systemController()->systemData()->god());
    auto* game = dynamic_cast<GameController*>(runner.systemController()->gameController());
    ASSERT_TRUE(user != nullptr && game != nullptr && game->startLevelController() != nullptr);
    ComponentManager& manager = runner.componentManager();
    CurrentGameData& current = user->m_currentGame();

    auto scene = [&]() -> GameScene* {
        auto* screen = dynamic_cast<GameComponentController*>(manager.takeController(LevelClassNames::COMPONENT_GAME).get());
        return screen != nullptr ? dynamic_cast<GameScene*>(screen->gameScene().get()) : nullptr;
    };
    auto playable = [&] {
        GameScene* s = scene();
        return s != nullptr && s->gameSceneController() != nullptr && s->gameSceneController()->touchActive();
    };
    // The engine runs on its own thread: frames are bounded by the wall clock too.
    auto tickUntil = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            start.tick();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    };
    auto window = [&] {
        return manager.isOpened("component_get_moves_2")
                   ? std::dynamic_pointer_cast<GetMovesComponentViewerWPD>(manager.takeComponent("component_get_moves_2"))
                   : nullptr;
    };
    auto runOutOfMoves = [&] {
        scene()->forceEndGame(false);
        return tickUntil([&] { return window() && window()->visible() && window()->playButton(1); });
    };

    game->startLevelController()->startLevelByIdent("002", true);
    ASSERT_TRUE(tickUntil(playable)) << "level 002 never took touches";
    const GameScene* firstTry = scene();
    ASSERT_EQ(current.movies(), 35);
    const double lives = user->getLives().getValue();
    ASSERT_GT(lives, 1) << "the base state has lives to give";

    ASSERT_TRUE(runOutOfMoves()) << "no out-of-moves window";
    EXPECT_EQ(current.endGameReason(), std::optional<std::string>("noMoves"));
    const double cash = user->getCash().getValue();
    ASSERT_LT(cash, 900) << "the base state's cash covers no moves";
    window()->playButton(1)->dispatchEventWith(Button::TRIGGERED);
    ASSERT_TRUE(tickUntil([&] { return manager.isOpened("component_new_bank"); })) << "the shortfall opens the bank";
    // The bank lets the player out through its close button, which fails the purchase.
    auto bank = std::dynamic_pointer_cast<NewBankComponentViewer>(manager.takeComponent("component_new_bank"));
    ASSERT_TRUE(bank && bank->closeButton());
    bank->closeButton()->dispatchEventWith(Button::TRIGGERED);
    EXPECT_TRUE(tickUntil([&] { return !manager.isOpened("component_new_bank"); })) << "the bank stayed open";
    EXPECT_TRUE(window() && window()->visible()) << "a failed purchase keeps the window";
    EXPECT_EQ(user->getCash().getValue(), cash);
    EXPECT_EQ(current.movies(), 0);

    user->getCash().increase(Writer::modelKey(), 2000, false);
    window()->playButton(1)->dispatchEventWith(Button::TRIGGERED);
    ASSERT_TRUE(tickUntil([&] { return !manager.isOpened("component_get_moves_2") && playable(); }))
        << "play did not resume after the purchase";
    EXPECT_EQ(scene(), firstTry);
    EXPECT_TRUE(tickUntil([&] { return current.movies() == 5; })) << current.movies();
    EXPECT_EQ(user->getCash().getValue(), cash + 2000 - 900);
    EXPECT_EQ(user->getLives().getValue(), lives);

    ASSERT_TRUE(runOutOfMoves()) << "no out-of-moves window the second time";
    // The first tap shows what giving up loses, the second gives up.
    for (int tap = 0; tap < 2 && window(); ++tap) {
        window()->giveUpButton()->dispatchEventWith(Button::TRIGGERED);
        for (int i = 0; i < 90; ++i) start.tick();
    }
    // The lost level takes its life once the engine, on its thread, has ended the game.
    EXPECT_TRUE(tickUntil([&] { return !manager.isOpened("component_get_moves_2") && user->getLives().getValue() < lives; }))
        << "the level was not given up";
    EXPECT_FALSE(manager.isOpened("component_get_moves_2"));
    EXPECT_EQ(user->getLives().getValue(), lives - 1);
    // The next try goes through the pre-level window, in its restart mode; its play opens the level.
    ASSERT_TRUE(tickUntil([&] { return manager.isOpened("component_start_boosters"); })) << "no pre-level window";
    auto* preLevel = dynamic_cast<BaseComponentController*>(manager.takeController("component_start_boosters").get());
    ASSERT_NE(preLevel, nullptr);
    const Value params = preLevel->additionalControllerParams;
    EXPECT_EQ(params["levelIdent"].asString(), "002");
    EXPECT_TRUE(params["restartMode"].asBool());
    params["playCallback"].call();
    ASSERT_TRUE(tickUntil([&] { return playable() && !current.endGameReason(); })) << "the level did not open again";
    EXPECT_EQ(current.levelIdent(), std::optional<std::string>("002"));
    EXPECT_EQ(current.movies(), 35) << "the next try starts with the level's own moves";
    EXPECT_FALSE(current.endGameReason());
}

// An update whose quests file the map data check refuses is not installed: start-up goes on over
// the shipped data and the storage holds no update.
TEST(RealPackStartup, AnUpdateWithBrokenQuestsIsNotInstalled) {
    test::LogCapture logs;
    testing::LocalHttpServer server;
    Value quests = Value::parseJson(Files::readText(kAssets / "data/quests/quests.json"));
    quests.objectRef()["mapQuests"].arrayRef()[1].set("parents", Value::array({"quest_from_nowhere"}));
    const std::string zip = test::makeZip(fs::temp_directory_path() / ("wsp_update_" + std::to_string(::getpid()) + ".zip"),
                                          {{"data/quests/quests.json", quests.toJson()}});
    char crc[9];
    std::snprintf(crc, sizeof crc, "%x",
                  static_cast<unsigned>(Crc32::checkSum(
                      std::span(reinterpret_cast<const std::uint8_t*>(zip.data()), zip.size()))));
    server.answer("/updates/0.1.0/update.json",
                  {200, std::string(R"({"version": 7, "crc32": ")") + crc + R"(", "file": "u.zip"})"});
    server.answer("/updates/0.1.0/u.zip", {200, zip});

    RealPackStart start(true, "broken_update", nullptr, server.url("/updates/"));
    StartupRunner& runner = *start.runner;
    runner.start();
    start.tickUntilScreenDownByWallClock();
    ASSERT_EQ(runner.loadingScreen(), nullptr) << "start-up did not finish: " << runner.failure();
    EXPECT_FALSE(runner.failed()) << runner.failure();
    EXPECT_FALSE(Files::exists(start.storage / "soft_update"));
    EXPECT_TRUE(std::any_of(logs.lines().begin(), logs.lines().end(), [](const std::string& line) {
        return line.find("the update's data is refused") != std::string::npos &&
               line.find("quest_from_nowhere") != std::string::npos;
    }));
}

// With an update host set the data updater's check runs; a host that refuses the connection
// ends the check through its error path, and start-up goes on to the start components. The
// answer comes from a real socket, so the frames are bounded by wall time.
TEST(RealPackStartup, AnUpdateHostThatCannotBeReachedDoesNotStopStartUp) {
    test::LogCapture logs;
    RealPackStart start(true, "update_host", nullptr, "http://127.0.0.1:9/updates/");
    StartupRunner& runner = *start.runner;
    runner.start();
    start.tickUntilScreenDownByWallClock();
    ASSERT_EQ(runner.loadingScreen(), nullptr) << "start-up did not finish: " << runner.failure();
    EXPECT_FALSE(runner.failed()) << runner.failure();
    EXPECT_EQ(chainSteps(runner), kChainSteps);
    EXPECT_FALSE(Files::exists(start.storage / "soft_update"));
    EXPECT_TRUE(std::any_of(logs.lines().begin(), logs.lines().end(), [](const std::string& line) {
        return line.find("DesktopSoftUpdater") != std::string::npos && line.find("init") != std::string::npos;
    })) << "the data updater's check did not run";
}

// Screenshots of the loading screen drawn with the pack's pictures and font, kept in the
// render-out folder for a person to look at.
class RealPackShot : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        backend = createRenderBackend(renderBackendKindFromEnvironment(RenderBackendKind::Auto), W, H, "loading", &error);
        ASSERT_TRUE(backend) << error;
    }
    PixelImage draw(RealPackStart& start, const char* file) {
        Painter painter(*backend);
        painter.drawFrame(*start.stage);
        PixelImage image = backend->readPixels();
        fs::create_directories(WISPENDALE_RENDER_OUT);
        savePng(image, std::string(WISPENDALE_RENDER_OUT) + "/" + file);
        return image;
    }
    static std::array<int, 4> at(const PixelImage& image, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
    }
    std::unique_ptr<IRenderBackend> backend;
};

TEST_F(RealPackShot, FirstRunShowsThePlayButtonOnTheLaunchImage) {
    RealPackStart start(false, "shot_first", backend.get());
    start.runner->start();
    for (int i = 0; i < 2; ++i) start.tick();
    ASSERT_TRUE(start.runner->loadingScreen()->playButtonShown());
    const PixelImage image = draw(start, "realpack_loading_first_run.png");
    EXPECT_EQ(image.width, W);
    // The launch image covers the screen: no pixel of the clear colour in the corners.
    for (const auto& [x, y] : {std::pair{4, 4}, std::pair{W - 5, H - 5}}) EXPECT_EQ(at(image, x, y)[3], 255);
}

TEST_F(RealPackShot, MidLoadShowsBarTitleAndTip) {
    RealPackStart start(true, "shot_mid", backend.get());
    start.runner->start();
    // The pack check calls back a moment later; the bar and the tip come with it.
    for (int i = 0; i < 3; ++i) start.tick();
    start.runner->progress().setShownProcess("loading_assets");
    start.runner->progress().setProgress("loading_assets", 0.45);
    for (int i = 0; i < 150; ++i) start.stage->dispatchEventWith("enterFrame");
    ASSERT_NE(start.runner->loadingScreen(), nullptr);
    EXPECT_EQ(start.runner->loadingScreen()->titleText(), "Loading the game");
    EXPECT_EQ(start.runner->loadingScreen()->percentText(), "45%");
    EXPECT_EQ(start.runner->loadingScreen()->tipText(), "A hard level? Boosters help you through.");
    draw(start, "realpack_loading_mid_load.png");
}

} // namespace
} // namespace wsp

namespace wsp {
namespace {

// A fresh storage's home screen the moment the loading screen goes: the intro map built, the play
// button naming level 1 and the stars counter at 0, before the first quest's start scenario
// brings the guide and opens the level.
TEST_F(RealPackShot, AFreshStartShowsTheIntroMapAndTheFirstLevelOnThePlayButton) {
    RealPackStart start(false, "shot_home", backend.get());
    start.runner->start();
    for (int i = 0; i < 3; ++i) start.tick();
    ASSERT_TRUE(start.runner->loadingScreen()->playButtonShown());
    start.runner->loadingScreen()->pressPlay();
    ASSERT_TRUE(start.tickUntilScreenDown()) << "start-up did not finish";
    ASSERT_FALSE(start.runner->failed()) << start.runner->failure();
    ComponentManager& manager = start.runner->componentManager();
    ASSERT_TRUE(manager.isOpened("component_map_travel"));
    auto map = std::dynamic_pointer_cast<MapTravelComponentViewer>(manager.takeComponent("component_map_travel"));
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->currentMapProto(), nullptr);
    EXPECT_EQ(map->currentMapProto()->m_ident(), "map_intro");
    EXPECT_EQ(map->fairy, nullptr) << "the guide comes with the first quest's start scenario";
    EXPECT_FALSE(map->mapItemViews().empty());
    auto play = std::dynamic_pointer_cast<PlayBtnComponentViewer>(manager.takeComponent("component_main_play"));
    ASSERT_NE(play, nullptr);
    ASSERT_NE(play->levelText(), nullptr);
    EXPECT_EQ(play->levelText()->text(), "1");
    auto stars = std::dynamic_pointer_cast<StarsComponentViewer>(manager.takeComponent("component_main_star"));
    ASSERT_NE(stars, nullptr);
    ASSERT_NE(stars->starsText(), nullptr);
    EXPECT_EQ(stars->starsText()->text(), "0");
    draw(start, "home_screen_fresh_start.png");
}

// The map's shots on the software renderer: many frames on the GL one leave its worker threads to
// the leak checker's exit scan, which crashes on them now and then.
class RealPackSoftwareShot : public RealPackShot {
protected:
    void SetUp() override {
        std::string error;
        backend = createRenderBackend(RenderBackendKind::Software, W, H, "map", &error);
        ASSERT_TRUE(backend) << error;
    }
};

// A new player's intro scenario over the map: the cinema's bars and the chapter title over the
// map with its HUD faded out, the guide flying to the oak, the first dialog, and the HUD back
// once the chain has ended.
TEST_F(RealPackSoftwareShot, TheIntroScenarioPlaysOverTheMapWithItsHudFadedOut) {
    RealPackStart start(true, "shot_intro", backend.get());
    start.runner->start();
    ASSERT_TRUE(start.tickUntilScreenDown()) << "start-up did not finish";
    ComponentManager& manager = *start.runner->services().componentManager;
    for (int i = 0; i < 240 && !manager.isOpened("component_cinema"); ++i) start.tick();
    ASSERT_TRUE(manager.isOpened("component_cinema"));
    for (int i = 0; i < 40; ++i) start.tick();
    const PixelImage chapter = draw(start, "realpack_scenario_chapter.png");
    // The chapter title rises in the middle, the map dimmed behind it; the HUD is transparent.
    const auto* cinema = dynamic_cast<CinemaComponentViewer*>(manager.takeComponent("component_cinema").get());
    ASSERT_NE(cinema, nullptr);
    EXPECT_EQ(cinema->chapterText()->text(), "Chapter 1");
    EXPECT_GT(cinema->textAlpha(), 0.5);
    const auto corner = at(chapter, 4, H - 4);
    EXPECT_LT(corner[0] + corner[1] + corner[2], 3 * 200);
    auto cash = manager.takeComponent("component_main_cash");
    ASSERT_NE(cash, nullptr);
    EXPECT_LT(cash->alpha(), 0.01);
    // The chapter title lasts 3 s; then the guide flies in and the camera follows.
    for (int i = 0; i < 60 * 3 + 20; ++i) start.tick();
    draw(start, "realpack_scenario_guide.png");
    for (int i = 0; i < 900 && !manager.isOpened("component_dialog"); ++i) start.tick();
    ASSERT_TRUE(manager.isOpened("component_dialog"));
    for (int i = 0; i < 20; ++i) start.tick();
    draw(start, "realpack_scenario_dialog.png");
    // Through the dialog: the chain ends, the cinema fades out and the HUD comes back.
    // Each replica takes two taps: one completes the typing, the next reads on.
    for (int tap = 0; tap < 12 && manager.isOpened("component_dialog"); ++tap) {
        start.tapMiddle();
        for (int i = 0; i < 40; ++i) start.tick();
    }
    for (int i = 0; i < 120 && manager.isOpened("component_cinema"); ++i) start.tick();
    EXPECT_FALSE(manager.isOpened("component_cinema"));
    EXPECT_GT(cash->alpha(), 0.99);
}

// The HUD around the main map of a player past the first level, once start-up is through.
TEST_F(RealPackSoftwareShot, TheMainMapShowsItsHud) {
    RealPackStart start(true, "shot_hud", backend.get());
    winFirstLevel(start.storage);
    seeTheIntro(start.storage);
    start.runner->start();
    ASSERT_TRUE(start.tickUntilScreenDown()) << "start-up did not finish";
    for (int i = 0; i < 120; ++i) start.tick();
    ComponentManager& manager = *start.runner->services().componentManager;
    for (const char* key : {"component_main_cash", "component_main_setting_btn", "component_main_life",
                            "component_main_play", "component_main_star"}) {
        EXPECT_TRUE(manager.isOpened(key)) << key;
    }
    EXPECT_FALSE(manager.isOpened("component_event_map_buttons"));
    draw(start, "realpack_map_hud.png");
}

// The HUD of an event map: a player past the events' level ranges enters the shoe event; its map
// shows the event's buttons and lives instead of the main map's play button and stars.
TEST_F(RealPackSoftwareShot, AnEventMapShowsItsOwnHud) {
    RealPackStart start(true, "shot_event_hud", backend.get());
    wonLevels(start.storage, 12);
    start.runner->start();
    ASSERT_TRUE(start.tickUntilScreenDown()) << "start-up did not finish";
    ComponentManager& manager = *start.runner->services().componentManager;
    auto map = [&] { return dynamic_cast<MapTravelComponentController*>(manager.takeController("component_map_travel").get()); };
    auto settle = [&](auto done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            start.tick();
            // Start windows and dialogs are read on and closed: the shot is of the HUD.
            for (const char* window : {"component_dialog", "component_event_start", "component_event_safe_window",
                                       "component_event_ruler_window", "component_event_levelcap_window", "component_event_help"}) {
                if (i % 30 == 29 && manager.isOpened(window)) manager.hide(window);
            }
        }
        return done();
    };
    ASSERT_TRUE(settle([&] { return map() != nullptr && !map()->isLoading() && map()->mapPrototype(); }));
    auto* user = dynamic_cast<MapModuleUserData*>(&start.runner->systemController()->systemData()->god());
    ASSERT_NE(user, nullptr);
    const std::shared_ptr<EventData> shoe = user->getEvenByIdent("shoe_event_1");
    ASSERT_TRUE(shoe) << "the map group's event is issued";
    dynamic_cast<MapGameController*>(start.runner->systemController()->gameController())->eventsController()->enterEvent(shoe);
    const std::string eventMap = shoe->actualMapIdent.value_or("");
    ASSERT_TRUE(settle([&] {
        return !map()->isLoading() && map()->mapPrototype() && map()->mapPrototype()->m_ident() == eventMap && !map()->scenarioRunning();
    })) << eventMap;
    for (int i = 0; i < 120; ++i) start.tick();
    for (const char* window : {"component_dialog", "component_event_help"}) manager.hide(window);
    for (int i = 0; i < 60; ++i) start.tick();
    for (const char* key : {"component_event_map_buttons", "component_event_lives", "component_main_cash"}) {
        EXPECT_TRUE(manager.isOpened(key)) << key;
    }
    for (const char* key : {"component_main_play", "component_main_star"}) EXPECT_FALSE(manager.isOpened(key)) << key;
    draw(start, "realpack_event_map_hud.png");
}

} // namespace
} // namespace wsp

namespace wsp {
namespace {

// The map windows over the real pack, after the first level was won: the organizer book on its
// quests tab with the first chapter, then the pre-level window of level 2.
TEST_F(RealPackShot, TheOrganizerAndThePreLevelWindowOverTheMap) {
    RealPackStart start(true, "shot_windows", backend.get());
    winFirstLevel(start.storage);
    start.runner->start();
    ASSERT_TRUE(start.tickUntilScreenDown()) << "start-up did not finish";
    ASSERT_FALSE(start.runner->failed()) << start.runner->failure();
    ComponentManager& manager = start.runner->componentManager();
    manager.show("component_organizer");
    for (int i = 0; i < 30; ++i) start.tick();
    auto organizer = std::dynamic_pointer_cast<OrganizerComponentViewer>(manager.takeComponent("component_organizer"));
    ASSERT_NE(organizer, nullptr);
    auto* book = dynamic_cast<MultiplexComponentController*>(manager.takeController("component_organizer").get());
    ASSERT_NE(book, nullptr);
    auto quests = std::dynamic_pointer_cast<OrganizerQuestsTabViewer>(book->getSubViewer("component_organizer_tab_quests"));
    ASSERT_NE(quests, nullptr);
    // The first quest waits for its start scenario, so the tab shows the chapter without rows.
    ASSERT_NE(quests->chapterLabel(), nullptr);
    EXPECT_EQ(quests->chapterLabel()->text(), "Chapter 1");
    EXPECT_TRUE(quests->rows().empty());
    draw(start, "organizer_book.png");
    manager.hide("component_organizer");
    Value params = Value::object({{"levelIdent", "002"}, {"restartMode", false}});
    params.set("playCallback", Value::Callable([](const Value::Array&) { return Value(); }));
    manager.show("component_start_boosters", params);
    for (int i = 0; i < 30; ++i) start.tick();
    ASSERT_TRUE(test::preLevelFilled(manager)) << "level 002's file is in the pack";
    auto boosters = std::dynamic_pointer_cast<StartBoostersComponentViewer>(manager.takeComponent("component_start_boosters"));
    ASSERT_NE(boosters, nullptr);
    EXPECT_EQ(boosters->titleText()->text(), "Level 2");
    EXPECT_EQ(boosters->tiles().size(), 3u);
    draw(start, "start_boosters.png");
}

} // namespace
} // namespace wsp
