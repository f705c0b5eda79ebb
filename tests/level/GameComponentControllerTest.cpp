// The game screen over a real component manager, with a loader that serves level files from a
// table, a recording level scene made by name and a goals panel whose tiles the test places.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ApplicationServices.h"
#include "core/assets/AssetLoader.h"
#include "core/components/BaseComponentController.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "core/events/LoaderEvent.h"
#include "core/registry/ClassRegistry.h"
#include "core/registry/ComponentRegistry.h"
#include "core/support/LogCapture.h"
#include "data/CurrentGameData.h"
#include "data/CurrentGameGoalData.h"
#include "data/UserData.h"
#include "data/user/IUserController.h"
#include "level/GameComponentController.h"
#include "level/GameComponentViewer.h"
#include "level/IGameGoalsController.h"
#include "level/IGameScene.h"
#include "level/LevelClassNames.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/native/DialogService.h"

namespace wsp::test {
namespace {

// One scheduler step. GameScreen::run() turns seconds into steps at the same 60 a second, so a
// change here has to be made there too.
constexpr double kFrame = 1.0 / 60.0;

// The model's setters take an access key as their first argument. Deriving from ModelAccessLevel
// makes modelKey() reachable, so the recording scene and the tests can write into the level record
// directly.
struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// Serves the queued files that the table holds, 0.1 s after each load starts; what the table
// lacks is simply not there afterwards. failLoad: the load reports an error instead.
class TableLoader : public AssetLoader {
public:
    explicit TableLoader(Scheduler& scheduler) : AssetLoader(scheduler, nullptr) {}

    // Each path goes into two lists: queued is emptied when the next load starts, while asked
    // keeps the whole history, so a test can compare what was requested over several loads.
    void addToQueue(bool, const std::vector<std::string>& paths) override {
        for (const std::string& p : paths) {
            queued.push_back(p);
            asked.push_back(p);
        }
    }
    // The argument is ignored: a load takes what addToQueue() collected. The count goes up at the
    // start, so a load that ends in an error is counted as well.
    void loadQueue(std::vector<AssetQueueElement> = {}) override {
        ++loads;
        // The paths move into a local that the delayed call copies, so files queued while this
        // load is pending belong to the next one. A moved-from vector has no guaranteed content,
        // hence the explicit clear().
        std::vector<std::string> paths = std::move(queued);
        queued.clear();
        // The outcome is decided when the delay ends, not when the load starts: failLoad, files
        // and servedFromLoad are read inside the callback, as they stand by then.
        _scheduler.delayCall(0.1, [this, paths] {
            if (failLoad) {
                // The error names the first queued path, so a failing load needs at least one path
                // in the queue. Nothing from the table is stored in that case.
                dispatchEventWith(LoaderEvent::LOADING_ERROR, false,
                                  Value::object({{"url", paths.front()}, {"text", failText}}));
                return;
            }
            for (const std::string& p : paths) {
                const auto served = files.find(p);
                // With servedFromLoad 2 the first load finds the file in the table but withholds
                // it (1 >= 2 is false), and the second load serves it (2 >= 2).
                if (served != files.end() && (servedFromLoad == 0 || loads >= servedFromLoad)) {
                    // Objects are stored under the file name without folder and extension:
                    // "001.json" becomes "001", the same name the in-memory cases use.
                    core().addObject(std::filesystem::path(p).stem().string(), served->second);
                }
            }
            // Sent after the objects are stored, so a listener already finds them. It is also sent
            // when nothing was served; a missing file shows only by its absence from the core.
            dispatchEventWith(LoaderEvent::LOADING_COMPLETE);
        });
    }

    std::map<std::string, Value> files;
    // The load from which the table's files are there; 0: from the first.
    int servedFromLoad = 0;
    bool failLoad = false;
    std::string failText;
    std::vector<std::string> queued;
    std::vector<std::string> asked;
    int loads = 0;
};

// What the screen did to the scene.
struct SceneCalls {
    // The record belongs to the fixture and not to the scene, so its counts can still be read
    // after a scene was disposed.
    int made = 0;
    int started = 0;
    int disposed = 0;
    std::map<std::string, Point> points;
    // Empty until the scene is told, which keeps "not sent" apart from a point at the origin.
    std::optional<Point> magicTimePoint;
    std::int32_t attempt = -1;
};

// Starts by writing the level's goals into the level record, as the real scene does.
class RecordingScene : public IGameScene {
public:
    // The counters and the profile are held by reference and must outlive the scene; the list of
    // goals is the scene's own.
    RecordingScene(SceneCalls& calls, UserData& user, std::vector<std::string> goals)
        : _calls(calls), _user(user), _goals(std::move(goals)) {}
    ISystemController* systemController() override { return nullptr; }
    SystemData* systemData() override { return nullptr; }
    void construct() override {}
    void destruct() override {}
    // A level with a positive number of moves is accepted: the 20 of kLevel starts, a 0 is
    // refused. The goals are written before that answer, so a refused level leaves them in the
    // record as well.
    bool start(const std::shared_ptr<DisplayObjectContainer>&, const Value& level, IAssetLoader*, int32_t attempt,
               const StartBoostersConfig&) override {
        ++_calls.started;
        _calls.attempt = attempt;
        auto& goals = _user.m_currentGame().goals(Writer::key());
        // Emptied first, so that a repeated start replaces the goals instead of adding to them.
        goals.clear();
        for (const std::string& ident : _goals) {
            auto goal = std::make_shared<CurrentGameGoalData>();
            goal->setIdent(Writer::key(), ident);
            goals.push_back(goal);
        }
        return level["moves"].asInt() > 0;
    }
    // The leading "level " is part of the test: the dialog is expected to show this text without
    // it.
    std::string refusal() const override { return "level \"moves\": 0 is out of range 1 to 99"; }
    void changeMoves(int32_t) override {}
    void setViewerPoint(const std::string& name, Point at) override { _calls.points[name] = at; }
    void setMagicTimePoint(Point at) override { _calls.magicTimePoint = at; }
    void setCashPoint(Point) override {}
    void setProperty(const std::string&, const Value&) override {}
    double getProperty(const std::string&) const override { return 0; }
    void activateBooster(std::optional<std::string>) override {}
    Point getCellCoordinates(int32_t) const override { return {}; }
    void dispose() override { ++_calls.disposed; }
    void setAvailableSwapIndexes(int32_t, int32_t) override {}
    bool canActivateBooster() const override { return true; }
    void forceEndGame(bool) override {}
    void createRandomSpecChip(uint32_t, int32_t) override {}

private:
    SceneCalls& _calls;
    UserData& _user;
    std::vector<std::string> _goals;
};

// Tiles stand where the test puts them; a goal without an entry has none.
class TilesPanel : public BaseComponentController, public IGameGoalsController {
public:
    TilesPanel(BaseComponentViewer& v, IBaseController* p, const std::map<std::string, std::shared_ptr<DisplayObject>>& tiles)
        : BaseComponentController(v, p), _tiles(tiles) {}
    void stopAnimationAndDisableTouchableInfoButton() override {}
    // A fixed point that the test of the goal points expects to meet again as the magic time
    // point.
    Point getMovesTextFieldPosition() const override { return {90, 80}; }
    void showIncreaseMovesAnimation(int32_t) override {}
    void setFakeValue(int32_t, std::optional<uint32_t>) override {}
    // The map is looked up at each call and is the fixture's own, so a tile placed after the panel
    // was made is found too. A goal without an entry gives null.
    std::shared_ptr<DisplayObject> getTargetByIdent(const std::string& ident) const override {
        const auto it = _tiles.find(ident);
        return it != _tiles.end() ? it->second : nullptr;
    }

private:
    const std::map<std::string, std::shared_ptr<DisplayObject>>& _tiles;
};

// Counts the saves; the other calls do nothing or answer with zeros.
class Saves : public IUserController {
public:
    void saveUser() override { ++saves; }
    void deleteUser(std::function<void()>, std::function<void()>) override {}
    std::array<std::int32_t, 2> changeGodMoney(std::string_view, std::int32_t, bool) override { return {0, 0}; }
    void addUnlimLifeTimer(double) override {}
    double calcTimeForNextLife() override { return 0; }
    void checkLives() override {}
    int saves = 0;
};

// The goals can stay empty here, because the recording scene fills the level record from its own
// list and reads just the moves.
const Value kLevel = Value::parseJson(R"({"moves": 20, "goals": []})");

// Holds the whole environment of one screen. The services and the lambdas keep pointers to its
// members, so an instance must stay where it was built; each test case makes a fresh one.
class GameScreen {
public:
    // Fills the profile, the assets, the scene factory, the services and the component registry
    // first and calls init() last, when everything the manager is handed is in place.
    explicit GameScreen(std::vector<std::string> goals = {})
        : stage(std::make_shared<Stage>(1024, 650)), loader(scheduler), manager(registry, scheduler, activity, *stage) {
        // Level 001 starts with no attempts, so attempts() reads directly as what the screen has
        // spent.
        user.readExternal(Value::parseJson(R"({"lives": {"value": 5},
            "levelsCollection": {"userLevels": [{"ident": "001", "attempts": 0}], "lastUserLevels": ["001"]}})"));
        // With the layouts already in memory the level file is the one thing left to load, which
        // is why the tests can expect the loader's history to hold nothing but "001.json".
        for (const char* layout : {"component_game", "component_game_goals", "component_game_boosters", "component_splash_start"}) {
            loader.core().addObject(layout, Value::parseJson(R"({"layout":{"type":"sprite","name":"root"}})"));
        }
        loader.core().addObject("MagicTime1_config", Value::object({}));
        // The dialog test depends on this template: =1= takes the file name and =2= the reason, as
        // in "File 001.json: the file is missing".
        loader.core().addObject("strings", Value::parseJson(R"({
            "level_unreadable_title": {"en_US": "Unreadable level"},
            "level_unreadable_text": {"en_US": "File =1=: =2="},
            "button_ok": {"en_US": "OK"}})"));
        // The goals are captured by copy, since the constructor's parameter is gone by the time a
        // scene is made. The made counter tells a level that got no scene from one whose scene
        // refused it.
        classes.set<LevelClassNames::GameSceneFactory>(std::string(LevelClassNames::GAME_SCENE),
                                                       [this, goals](ApplicationServices&, IBaseController*) {
                                                           ++calls.made;
                                                           return std::shared_ptr<IGameScene>(
                                                               std::make_shared<RecordingScene>(calls, user, goals));
                                                       });
        services.classes = &classes;
        services.scheduler = &scheduler;
        services.stage = stage.get();
        services.loader = &loader;
        services.componentManager = &manager;

        // Registered with its own viewer type and a depth of 1000, lower than the default 1100
        // that the other components get.
        add("component_game", [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
            GameComponentController::Services s;
            s.level.app = &services;
            s.level.user = &user;
            s.level.userController = &saves;
            s.dialogs = &dialogs;
            // Putting the overlay up returns the function that takes it down. The list therefore
            // reads "up" while it stands and "up", "removed" once the screen has called that
            // function.
            s.putOverlay = [this] {
                overlays.push_back("up");
                return [this] { overlays.push_back("removed"); };
            };
            return std::make_shared<GameComponentController>(v, p, std::move(s));
        }, [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<GameComponentViewer>(a); },
            1000);
        // The panel gets the fixture's tile map by reference, so a test can fill it after the
        // constructor has run.
        add("component_game_goals", [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
            return std::make_shared<TilesPanel>(v, p, tiles);
        });
        for (const char* plain : {"component_game_boosters", "component_splash_start"}) {
            add(plain, [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<BaseComponentController>(v, p);
            });
        }
        ComponentManager::InitOptions options;
        options.services = &services;
        options.locale = "en_US";
        manager.init(loader, nullptr, *stage, nullptr, options);
    }

    // Without a viewer factory the component gets a plain BaseComponentViewer. A key that is
    // registered again replaces its earlier entry.
    void add(const std::string& key, ComponentRegistryInfo::ControllerFactory controller,
             ComponentRegistryInfo::ViewerFactory viewer = nullptr, std::int32_t depth = 1100) {
        if (!viewer) {
            viewer = [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                return std::make_shared<BaseComponentViewer>(a);
            };
        }
        registry.registeredComponents().insert_or_assign(
            key, std::make_shared<ComponentRegistryInfo>(key, std::move(controller), std::move(viewer), depth, 0.001, false, false,
                                                         std::nullopt));
    }

    // One frame is advanced after the request. That is enough for a level already in memory to
    // start, so those tests check the scene right after show().
    void show(const std::string& level = "001") {
        manager.show(std::string(LevelClassNames::COMPONENT_GAME), Value::object({{"levelIdent", level}}));
        tick();
    }
    // Gives null when the controller is of another type. The raw pointer does not keep the
    // controller alive, so use it while the screen is up.
    GameComponentController* screen() const {
        return dynamic_cast<GameComponentController*>(manager.takeController(std::string(LevelClassNames::COMPONENT_GAME)).get());
    }
    bool open() const { return manager.isOpened(std::string(LevelClassNames::COMPONENT_GAME)); }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scheduler.advanceTime(kFrame);
    }
    // Adding 0.5 before the cut to int rounds to the nearest frame, so a product that lands just
    // under a whole number does not lose one: run(0.9) makes 54 steps.
    void run(double seconds) { tick(static_cast<int>(seconds * 60 + 0.5)); }
    // Needs level 001 in the profile, because the lookup's result is used unchecked; the
    // constructor puts it there.
    std::int32_t attempts() const { return user.getLevelsCollection().getByIdent("001")->getAttempts(); }
    // Joins the lines into one text, so a test can search for a phrase without knowing which line
    // holds it.
    std::string logText() const {
        std::string text;
        for (const std::string& line : logs.lines()) text += line + "\n";
        return text;
    }

    // The order of the members matters: they are built from top to bottom and destroyed in
    // reverse. The log capture therefore spans the life of everything below it.
    LogCapture logs;
    Scheduler scheduler;
    ActivityGate activity;
    std::shared_ptr<Stage> stage;
    ComponentRegistry registry;
    TableLoader loader;
    ClassRegistry classes;
    ApplicationServices services;
    UserData user;
    Saves saves;
    SceneCalls calls;
    ScriptedDialogService dialogs;
    std::vector<std::string> overlays;
    std::map<std::string, std::shared_ptr<DisplayObject>> tiles;
    // Must stay below the registry, scheduler, activity gate and stage, which its constructor
    // receives; being last, it is also destroyed before them.
    ComponentManager manager;
};

// A level file that is not in memory is loaded once more when the first load leaves it missing;
// after that, or after a load error, the level is not played: the screen closes behind the
// overlay and the profile keeps no open level.
TEST(GameScreen, AMissingLevelFileIsLoadedOnceMoreThenTheScreenClosesUnplayed) {
    struct Case {
        const char* name;
        bool inMemory;
        int servedFromLoad; // 0: never served
        bool failLoad;
        int loads;
        bool played;
    };
    // In the retry row the first load completes without the file and the second brings it, so
    // loads is 2 and the level is played. In the last row the table has the file, but the error
    // ends the matter after one load: an error is not retried.
    const Case cases[] = {
        {"in memory", true, 0, false, 0, true},
        {"served by the first load", false, 1, false, 1, true},
        {"served by the retry", false, 2, false, 2, true},
        {"never served", false, 0, false, 2, false},
        {"the load fails", false, 1, true, 1, false},
    };
    for (const Case& c : cases) {
        GameScreen f;
        if (c.inMemory) f.loader.core().addObject("001", kLevel);
        // A 0 in the case means that the file stays out of the table. In the loader itself 0 means
        // "from the first load", so the value must not be passed on unconditionally.
        if (c.servedFromLoad > 0) {
            f.loader.files["001.json"] = kLevel;
            f.loader.servedFromLoad = c.servedFromLoad;
        }
        f.loader.failLoad = c.failLoad;
        f.show();
        // Checked before any further time passes: the single frame of show() has to be enough.
        if (c.inMemory) {
            EXPECT_EQ(f.calls.started, 1) << c.name << ": no wait when all is in memory";
        }
        // Half a second leaves room for two loads of 0.1 s each.
        f.run(0.5);
        EXPECT_EQ(f.loader.loads, c.loads) << c.name;
        // The parentheses build a vector of c.loads copies of the name, and an empty one for 0
        // loads.
        EXPECT_EQ(f.loader.asked, std::vector<std::string>(static_cast<std::size_t>(c.loads), "001.json")) << c.name;
        EXPECT_EQ(f.calls.started, c.played ? 1 : 0) << c.name;
        EXPECT_EQ(f.user.m_hasOpenLevel(), c.played) << c.name;
        // A level that never began gives its attempt back.
        EXPECT_EQ(f.attempts(), c.played ? 1 : 0) << c.name;
        if (c.played) {
            EXPECT_TRUE(f.overlays.empty()) << c.name;
            EXPECT_TRUE(f.open()) << c.name;
            continue;
        }
        // By now the overlay is up and not yet removed. The screen is checked as closed a second
        // later, and the removal after one more second.
        EXPECT_EQ(f.overlays, std::vector<std::string>{"up"}) << c.name;
        EXPECT_NE(f.logText().find("not played"), std::string::npos) << c.name << "\n" << f.logText();
        f.run(1.0);
        EXPECT_FALSE(f.open()) << c.name;
        f.run(1.0);
        EXPECT_EQ(f.overlays, (std::vector<std::string>{"up", "removed"})) << c.name;
        // A level whose file is missing does not get as far as a scene, unlike a refused level,
        // whose scene is made, started and disposed.
        EXPECT_EQ(f.calls.made, 0) << c.name;
        EXPECT_FALSE(f.user.m_hasOpenLevel()) << c.name;
        EXPECT_EQ(f.loader.loads, c.loads) << c.name << ": nothing is queued after the close";
    }
}

// A scene the level file does not suit is disposed and the screen closes the same way.
TEST(GameScreen, ALevelTheSceneRefusesClosesTheScreenWithNoOpenLevel) {
    GameScreen f;
    // Zero moves make RecordingScene::start() return false.
    f.loader.core().addObject("001", Value::parseJson(R"({"moves": 0})"));
    f.show();
    // The file is in memory, so the start, the refusal, the disposal and the overlay all fall
    // within the one frame of show(); just the closing needs the wait further down.
    EXPECT_EQ(f.calls.started, 1);
    EXPECT_EQ(f.calls.disposed, 1);
    EXPECT_EQ(f.overlays, std::vector<std::string>{"up"});
    f.run(1.1);
    EXPECT_FALSE(f.open());
    EXPECT_FALSE(f.user.m_hasOpenLevel());
}

// A level file that cannot be read is shown to the player, naming the file and what is wrong in
// it without the loader's and the check's own prefixes; the map comes back with no attempt spent.
TEST(GameScreen, ALevelFileThatCannotBeReadIsShownNamingTheFileAndTheKey) {
    struct Case {
        const char* name;
        std::function<void(GameScreen&)> setUp;
        const char* says;
    };
    // In the first row the scene's refusal loses its "level " prefix. In the second the loader's
    // text loses the bracketed exception name, and the file name it starts with is not shown
    // twice.
    const Case cases[] = {
        {"the check refuses it", [](GameScreen& f) { f.loader.core().addObject("001", Value::parseJson(R"({"moves": 0})")); },
         "File 001.json: \"moves\": 0 is out of range 1 to 99"},
        {"it does not parse",
         [](GameScreen& f) {
             f.loader.failLoad = true;
             f.loader.failText = "001.json: JSON parse error: [json.exception.parse_error.101] parse error at line 6";
         },
         "File 001.json: JSON parse error: parse error at line 6"},
        {"it is not there", [](GameScreen&) {}, "File 001.json: the file is missing"},
    };
    for (const Case& c : cases) {
        GameScreen f;
        c.setUp(f);
        f.show();
        f.run(0.5);
        // Both assertions stop the test before the alert is dereferenced, which would crash if no
        // dialog had been shown.
        ASSERT_EQ(f.dialogs.shownCount(), 1u) << c.name;
        const std::shared_ptr<Alert> alert = f.dialogs.current();
        ASSERT_TRUE(alert) << c.name;
        EXPECT_EQ(alert->title, "Unreadable level") << c.name;
        EXPECT_EQ(alert->message, c.says) << c.name;
        EXPECT_EQ(alert->options, std::vector<std::string>{"OK"}) << c.name;
        EXPECT_EQ(f.attempts(), 0) << c.name;
        // The dialog is left unanswered here, and the screen is still expected to close.
        f.run(2.0);
        EXPECT_FALSE(f.open()) << c.name;
        EXPECT_FALSE(f.user.m_hasOpenLevel()) << c.name;
    }
}

// The screen hidden while its files load: the load that ends afterwards starts nothing.
TEST(GameScreen, AHideWhileTheLevelLoadsLeavesTheLateLoadUnused) {
    GameScreen f;
    f.loader.files["001.json"] = kLevel;
    f.show();
    // The one frame of show() is shorter than the load's 0.1 s, so the screen is still waiting
    // when it is hidden.
    ASSERT_TRUE(f.screen()->waitingForResources());
    f.manager.hide(std::string(LevelClassNames::COMPONENT_GAME));
    // Hiding has to take both listeners off the loader; one left behind would hand the finished
    // load to a hidden screen.
    EXPECT_FALSE(f.loader.hasEventListener(LoaderEvent::LOADING_COMPLETE));
    EXPECT_FALSE(f.loader.hasEventListener(LoaderEvent::LOADING_ERROR));
    f.run(1.0);
    // Shows that the load did finish after the hide. Without this the checks below would also pass
    // if the load had simply not ended.
    ASSERT_NE(f.loader.getObject("001"), nullptr) << "the load itself ran to its end";
    EXPECT_EQ(f.calls.made, 0);
    EXPECT_EQ(f.loader.loads, 1);
    EXPECT_TRUE(f.overlays.empty());
    EXPECT_FALSE(f.open());
    EXPECT_FALSE(f.user.m_hasOpenLevel());
}

// A second later than the ready call every goal with a tile gets its tile's centre, relative to
// the board container; a goal the panel has no tile for is left out.
TEST(GameScreen, ThePointsOfTheGoalsGoToTheSceneOnlyForGoalsWithATile) {
    GameScreen f({"_target_1", "_target_5", "_target_13_2"});
    for (const auto& [ident, x] : {std::pair{"_target_1", 100.0}, std::pair{"_target_13_2", 300.0}}) {
        // A tile of 40 by 20 at (100, 50) has its centre at (120, 60), and the one at x 300 has it
        // at (320, 60). The second goal, _target_5, gets no tile.
        auto tile = std::make_shared<Quad>(40, 20, 0xFFFFFF);
        tile->setPosition(x, 50);
        f.stage->addChild(tile);
        f.tiles[ident] = tile;
    }
    f.loader.core().addObject("001", kLevel);
    f.show();
    ASSERT_EQ(f.calls.started, 1);
    f.screen()->gameReady();
    f.tick();
    EXPECT_TRUE(f.manager.isOpened(std::string(LevelClassNames::COMPONENT_GAME_GOALS)));
    EXPECT_TRUE(f.manager.isOpened(std::string(LevelClassNames::COMPONENT_GAME_BOOSTERS)));
    EXPECT_TRUE(f.manager.isOpened("component_splash_start"));
    // With the frame above this makes 55 steps, about 0.92 s after the ready call, so nothing may
    // have been sent yet. The next 12 steps pass the full second.
    f.run(0.9);
    EXPECT_TRUE(f.calls.points.empty());
    f.run(0.2);
    const auto container = dynamic_cast<GameComponentViewer&>(f.screen()->component()).gameContainer();
    ASSERT_TRUE(container);
    const Point origin{container->x(), container->y()};
    // The number after "Target" counts just the goals that have a tile: _target_13_2 is the third
    // goal but becomes Target2, because _target_5 is passed over. The type is the number after
    // "_target_", and the trailing _2 is dropped.
    EXPECT_EQ(f.calls.points, (std::map<std::string, Point>{{"Target1_type1", Point{120, 60} - origin},
                                                            {"Target2_type13", Point{320, 60} - origin}}));
    // Expected exactly as the panel gave it, without the container's origin taken off.
    EXPECT_EQ(f.calls.magicTimePoint, (Point{90, 80}));
}

// Moves bought when the level ran out of them let it play on, so it no longer reads as ended (a
// record made meanwhile, or a player's next swap, would take it as over); none bought ends it.
TEST(GameScreen, BoughtMovesClearTheLevelsEndAndNoneBoughtRefusesThem) {
    struct Case {
        std::int32_t turns;
        std::optional<std::string> reason;
    };
    // Five moves leave the end reason empty; zero moves replace "noMoves" by "refuseBuyMoves".
    for (const Case& c : {Case{5, std::nullopt}, Case{0, std::string("refuseBuyMoves")}}) {
        GameScreen f({"_target_1"});
        f.loader.core().addObject("001", kLevel);
        f.show();
        ASSERT_EQ(f.calls.started, 1);
        // Puts the record by hand into the state of a level that has run out of moves, so that the
        // purchase has a reason to clear or replace.
        f.user.m_currentGame().m_endGameReason(Writer::key(), std::string("noMoves"));
        f.screen()->handleTurnsPurchase(c.turns, nullptr);
        EXPECT_EQ(f.user.m_currentGame().endGameReason(), c.reason) << c.turns << " moves bought";
    }
}

} // namespace
} // namespace wsp::test
