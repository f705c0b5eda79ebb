/*
 * Builds a working level HUD for tests, with fakes in place of the scene, the game screen and the
 * statistics. The HudFixture constructor loads the content, fills the configuration and a small
 * profile, registers the components and then starts the component manager. A test first asks
 * ready(), then sets goals and moves, shows components by key and moves time on with tick() or
 * pass(). Taps go in through the touch processor, and the results are read from the viewers, the
 * controllers and the records the fakes keep. The components work on objects owned by the fixture,
 * so it has to outlive them.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ApplicationServices.h"
#include "core/IStatisticController.h"
#include "core/ISystemController.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/assets/AssetLoader.h"
#include "core/components/BaseComponentController.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "core/registry/ClassRegistry.h"
#include "core/registry/ComponentRegistry.h"
#include "core/registry/ModelRegistry.h"
#include "core/support/LogCapture.h"
#include "data/BoosterPrototypeCollection.h"
#include "data/GameData.h"
#include "data/LevelPrototypeCollection.h"
#include "data/RewardPrototypeCollection.h"
#include "data/StartBoosterPrototypeCollection.h"
#include "data/UserData.h"
#include "level/ExitLevelAlertComponentController.h"
#include "level/ExitLevelAlertComponentViewer.h"
#include "level/GameBoostersComponentController.h"
#include "level/GameBoostersComponentViewer.h"
#include "level/GameTargetsComponentController.h"
#include "level/GameTargetsComponentViewer.h"
#include "level/HintComponentController.h"
#include "level/HintComponentViewer.h"
#include "level/IGameScene.h"
#include "level/IGameScreenController.h"
#include "level/LevelHudClasses.h"
#include "level/SplashStartComponentController.h"
#include "level/SplashStartComponentViewer.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/input/TouchProcessor.h"
#include "platform/render/PngIO.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/text/BitmapFont.h"
#include "platform/render/StageShot.h"

namespace wsp::test::hud {

// The length of one frame in seconds; the fixture advances time in whole frames of this size.
constexpr double kFrame = 1.0 / 60.0;

// Writes models as the level's logic side does.
struct Writer : ModelAccessLevel {
    // Deriving from ModelAccessLevel brings modelKey() within reach, and this passes the key on to
    // the tests. The model's writing methods take it as their first argument.
    static Key key() { return modelKey(); }
};

// The level scene as the bar sees it: arming is allowed while `waiting`; every arming is kept.
class FakeScene : public IGameScene {
public:
    ISystemController* systemController() override { return nullptr; }
    SystemData* systemData() override { return nullptr; }
    void construct() override {}
    void destruct() override {}
    bool start(const std::shared_ptr<DisplayObjectContainer>&, const Value&, IAssetLoader*, int32_t,
               const StartBoostersConfig&) override {
        // Reports success without building anything, so a caller goes on as if the level had
        // started.
        return true;
    }
    void changeMoves(int32_t) override {}
    void setViewerPoint(const std::string&, Point) override {}
    void setMagicTimePoint(Point) override {}
    void setCashPoint(Point) override {}
    void setProperty(const std::string&, const Value&) override {}
    double getProperty(const std::string&) const override { return 0; }
    // Records the call without looking at `waiting`, so a caller that skips canActivateBooster()
    // shows up in `armed`. Arming "3" and then disarming leaves {"3", "-"}.
    void activateBooster(std::optional<std::string> boosterId) override { armed.push_back(boosterId.value_or("-")); }
    Point getCellCoordinates(int32_t) const override { return {}; }
    void dispose() override {}
    void setAvailableSwapIndexes(int32_t, int32_t) override {}
    bool canActivateBooster() const override { return waiting; }
    void forceEndGame(bool) override {}
    void createRandomSpecChip(uint32_t, int32_t) override {}

    // A test sets this to false to have the scene refuse boosters.
    bool waiting = true;
    std::vector<std::string> armed; // "-" for a disarm
};

// The game screen: the scene and a count of quits.
class FakeGameScreen : public BaseComponentController, public IGameScreenController {
public:
    FakeGameScreen(BaseComponentViewer& viewer, IBaseController* parent, std::shared_ptr<FakeScene> scene, int& quits)
        : BaseComponentController(viewer, parent), _scene(std::move(scene)), _quits(quits) {}
    // The same scene the fixture holds, so what the HUD does through the screen can be read from
    // the fixture's `scene`.
    std::shared_ptr<IGameScene> gameScene() const override { return _scene; }
    void gameReady() override {}
    void tryEndGame() override {}
    void onMagicTimeBeginned() override {}
    void onMagicTimeProcess(double) override {}
    void incrementValueFake(int) override {}
    void terminateGame() override { ++_quits; }
    void closeGame() override {}
    void handleTurnsPurchase(int32_t, const PurchaseTurnsStageBalance*) override {}
    void tryShowHintBtn() override {}

private:
    std::shared_ptr<FakeScene> _scene;
    // Refers to the fixture's counter, so the number can still be read after the screen is closed
    // and adds up over several screens.
    int& _quits;
};

class Statistics : public IStatisticController {
public:
    ISystemController* systemController() override { return nullptr; }
    SystemData* systemData() override { return nullptr; }
    void construct() override {}
    void destruct() override {}
    void sendLoadingEvent(const std::string&) override {}
    void gameControllerInited() override {}
    // Joins four fields with "|", so a test can compare one string: the values a, b, c and d are
    // kept as "a|b|c|d". Other fields of the record are dropped, and the other kinds of event are
    // not kept at all.
    void sendExtraEvent(Value record) override {
        records.push_back(record["str2"].asString() + "|" + record["str3"].asString() + "|" + record["str4"].asString() + "|" +
                          record["str5"].asString());
    }
    void sendBoosterUsageEvent(const Value&) override {}
    std::vector<std::string> records; // "action|level|title|direction"
};

// Stands behind windows whose own behaviour is not under test. It keeps the parameters the window
// was shown with before passing them on to the base class, so a test can check what the HUD asked
// for.
class PlainController : public BaseComponentController {
public:
    using BaseComponentController::BaseComponentController;
    Value lastParams;
    void pre_component_show(const Value& params) override {
        lastParams = params;
        BaseComponentController::pre_component_show(params);
    }
};

// Handed to the constructor of `models`, so the four collections are registered before `game` is
// built on that registry. The names are lookup keys and must stay exactly as written; the last one
// has its words in a different order from the others.
inline void registerHudPrototypes(ModelRegistry& registry) {
    registry.setModel<LevelPrototypeCollection>("proto_level_collection");
    registry.setModel<RewardPrototypeCollection>("proto_reward_collection");
    registry.setModel<BoosterPrototypeCollection>("proto_booster_collection");
    registry.setModel<StartBoosterPrototypeCollection>("start_proto_booster_collection");
}

// The level HUD over the generated content pack (its gui atlas, window animations, font, strings
// and the real layouts), drawn by the software renderer so a test can take a screenshot; the
// profile, the game configuration from the main configuration, a fake scene and game screen.
class HudFixture {
public:
    // Members are built in the order of their declaration, not of this list. `error` has to come
    // before `backend`, which writes to it, and `loader`, `touches` and `manager` after the
    // objects they are given. Keep that order when adding members.
    explicit HudFixture(int w = 1024, int h = 650)
        : backend(createRenderBackend(RenderBackendKind::Software, w, h, "hud", &error)),
          stage(std::make_shared<Stage>(w, h)), loader(scheduler, backend.get()), touches(*stage),
          models(registerHudPrototypes), game(models), scene(std::make_shared<FakeScene>()),
          manager(registry, scheduler, activity, *stage, [this](const std::string& id) { sounds.push_back(id); }) {
        pack = WISPENDALE_ASSET_DIR;
        // Without a backend nothing more is set up, and ready() stays false because font and
        // animations are still null.
        if (!backend) return;
        const auto textures = pack / "textures", gui = pack / "share" / "gui";
        loader.addToQueue(false, {(textures / "gui.png").string(), (textures / "gui.xml").string(),
                                  (gui / "gui_animations.png").string(), (gui / "gui_animations_config.json").string()});
        loader.loadQueue();
        // Loading moves on with the scheduler's frames. The limit of 30 frames, half a second of
        // fixture time, keeps a load that never ends from hanging the test.
        for (int i = 0; i < 30 && loader.core().isLoading(); ++i) tick();
        tick(5);
        // On failure the font stays null, which ready() reports.
        font = BitmapFont::fromFiles(*backend, (pack / "fonts").string(), "marvin_bitmap", &error);
        if (font) loader.core().addFont("marvin_bitmap", font);
        // Each layout is stored under its file name without the extension, which is the name a
        // component's key can then be matched with.
        for (const auto& entry : std::filesystem::directory_iterator(pack / "data" / "layouts")) {
            loader.core().addObject(entry.path().stem().string(), Value::parseJson(Files::readText(entry.path())));
        }
        loader.core().addObject("strings", Value::parseJson(Files::readText(pack / "data" / "strings.json")));
        game.readExternal(Value::parseJson(Files::readText(pack / "data" / "main_config.json"))["game"]);
        // The animation library is built only if its configuration was loaded; otherwise
        // `animations` stays null and ready() is false.
        if (loader.core().getObject("gui_animations_config") != nullptr) {
            animations = std::make_unique<LibraryAssetManager>(loader, "gui_animations");
        }
        LevelHudClasses::registerIn(classes);
        // The services hold plain pointers to members of this fixture, so the fixture must stay
        // where it is while components exist.
        services.componentManager = &manager;
        services.loader = &loader;
        services.scheduler = &scheduler;
        services.stage = stage.get();
        services.classes = &classes;
        // Registration comes before init(), so the manager starts with a filled registry.
        registerAll();
        ComponentManager::InitOptions options;
        options.locale = "en_US";
        options.services = &services;
        manager.init(loader, animations.get(), *stage, nullptr, options);
        // The amounts cover several cases: booster "3" is at zero, "4" and "5" have one left, "1"
        // and "2" have more. The levels run from "001" to "005".
        user.readExternal(Value::parseJson(R"({
            "boostersCollection": {"userBoosters": [
              {"type": "booster", "subtype": "1", "value": 2}, {"type": "booster", "subtype": "2", "value": 3},
              {"type": "booster", "subtype": "3", "value": 0}, {"type": "booster", "subtype": "4", "value": 1},
              {"type": "booster", "subtype": "5", "value": 1}]},
            "levelsCollection": {"userLevels": [{"ident": "001"}, {"ident": "002"}, {"ident": "003"}, {"ident": "004"},
              {"ident": "005"}], "lastUserLevels": ["005"]}})"));
        // Shares the profile's own collection without owning it: built from an empty shared_ptr,
        // the pointer has no count and never deletes the object. The current game and the profile
        // therefore see the same boosters, and `user` must outlive every use of it.
        current().setBoosters(Writer::key(), std::shared_ptr<UserBoosterCollectionData>(std::shared_ptr<void>(),
                                                                                          &user.getBoostersCollection()));
        // This level is not among the five in the profile above.
        current().m_levelIdent(Writer::key(), std::string("012"));
    }

    // To be asked before anything is shown; the tests skip themselves when it is false and print
    // `error`.
    bool ready() const { return backend && font && animations; }

    CurrentGameData& current() { return user.m_currentGame(); }
    // Makes a new context for each controller, but all of them point to the same profile,
    // configuration and statistics. Saving only raises `saves`. The random source reads
    // `randomValue` at the time of the call, so a test can change it after a component is open.
    LevelHudContext context() {
        LevelHudContext c;
        c.user = &user;
        c.game = &game;
        c.statistics = &statistics;
        c.saveUser = [this] { ++saves; };
        c.random = [this] { return randomValue; };
        return c;
    }

    // Registers a component under its key, replacing an earlier entry with the same key. The entry
    // holds two factories, one for the viewer and one for the controller, which run when the
    // component is needed.
    template <class Viewer, class Controller>
    void add(const std::string& key, int depth, bool dim, bool orient, bool withContext) {
        registry.registeredComponents().insert_or_assign(
            key, std::make_shared<ComponentRegistryInfo>(
                     key,
                     [this, withContext](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                         // The controller's constructor decides at compile time whether a context
                         // is passed. The other branch is discarded, so a controller without a
                         // context parameter still compiles.
                         if constexpr (std::is_constructible_v<Controller, Viewer&, IBaseController*, LevelHudContext>) {
                             (void)withContext;
                             // The cast holds because the viewer factory of this same entry makes
                             // a Viewer.
                             return std::make_shared<Controller>(static_cast<Viewer&>(v), p, context());
                         } else {
                             return std::make_shared<Controller>(static_cast<Viewer&>(v), p);
                         }
                     },
                     [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<Viewer>(a); },
                     depth, 0, dim, orient));
    }

    void registerAll() {
        add<GameTargetsComponentViewer, GameTargetsComponentController>("component_game_goals", 999, false, true, true);
        add<GameBoostersComponentViewer, GameBoostersComponentController>("component_game_boosters", 1100, false, false, true);
        add<SplashStartComponentViewer, SplashStartComponentController>("component_splash_start", 30030, false, false, true);
        add<ExitLevelAlertComponentViewer, ExitLevelAlertComponentController>("component_end_level_message", 20005, true, false, false);
        add<HintComponentViewer, HintComponentController>("component_hint", 10003, true, false, true);
        // These three get a layout of a single root sprite, enough for the manager to open them
        // without their real content.
        for (const char* empty : {"component_game", "component_get_booster", "component_tutorial"}) {
            loader.core().addObject(empty, Value::parseJson(R"({"layout":{"type":"sprite","name":"root"}})"));
        }
        auto plainViewer = [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<BaseComponentViewer>(a);
        };
        registry.registeredComponents().insert_or_assign(
            "component_game", std::make_shared<ComponentRegistryInfo>(
                                  "component_game",
                                  [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                                      // Both are taken from the fixture when the screen is made,
                                      // so a scene set before then is the one used.
                                      return std::make_shared<FakeGameScreen>(v, p, scene, quits);
                                  },
                                  plainViewer, 1000));
        // Both windows share the plain controller and differ in depth and dimming: the last
        // argument is true for "component_get_booster" and false for "component_tutorial".
        for (const auto& [key, depth] : std::vector<std::pair<std::string, int>>{{"component_get_booster", 10004}, {"component_tutorial", 30000}}) {
            registry.registeredComponents().insert_or_assign(
                key, std::make_shared<ComponentRegistryInfo>(
                         key,
                         [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                             return std::make_shared<PlainController>(v, p);
                         },
                         plainViewer, depth, 0, key == "component_get_booster"));
        }
    }

    // Goals given as (type, val2, need, dialled).
    void setGoals(const std::vector<std::array<int, 4>>& goals) {
        // This is the model's own list, not a copy, so the goals of an earlier call are dropped in
        // place.
        auto& list = current().goals(Writer::key());
        list.clear();
        for (const auto& g : goals) {
            auto goal = std::make_shared<CurrentGameGoalData>();
            // The ident comes from type and val2: (1, 3) gives "_target_1_3" and (99, 0) gives
            // "_target_99".
            goal->setIdent(Writer::key(), CurrentGameGoalData::identFor(g[0], g[1]));
            goal->need = g[2];
            goal->dialled = g[3];
            list.push_back(goal);
        }
    }
    void setMoves(int moves) { current().m_movies(Writer::key(), moves); }

    // Runs the shared scheduler one frame at a time, so whatever depends on single frames sees
    // each of them.
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scheduler.advanceTime(kFrame);
    }
    // Rounds to the nearest whole frame: 0.161 s is 9.66 frames and runs 10, or about 0.167 s.
    // Checks close to a deadline have to allow for up to half a frame.
    void pass(double seconds) { tick(static_cast<int>(seconds / kFrame + 0.5)); }
    // Press and release at the same point, 0.05 s apart on `clock`. No frame is run here, so a
    // test calls tick() afterwards for anything that waits for the scheduler.
    void tap(double x, double y) {
        touches.pointer(1, TouchPhase::Began, x, y, clock);
        clock += 0.05;
        touches.pointer(1, TouchPhase::Ended, x, y, clock);
        clock += 0.05;
    }
    // Aims at the centre of the target's bounds on the stage, so the target has to be on the stage
    // and not covered at that point.
    void tapOn(const DisplayObject& target) {
        const Rectangle r = target.getBounds(stage.get());
        tap(r.x + r.width / 2, r.y + r.height / 2);
    }

    // Gives null when the component is not of the type asked for, so a wrong key or type shows up
    // as a null pointer.
    template <class T>
    std::shared_ptr<T> viewer(const std::string& key) {
        return std::dynamic_pointer_cast<T>(manager.takeComponent(key));
    }
    template <class T>
    std::shared_ptr<T> controller(const std::string& key) {
        return std::dynamic_pointer_cast<T>(manager.takeController(key));
    }

    // Draws the stage and writes it to the render folder; the picture for a look.
    PixelImage screenshot(const std::string& name) {
        // Uses the software backend that the fixture created, at the width and height given to the
        // constructor.
        return test::shootStage(*backend, *stage, name);
    }

    // The first member, so it is built before all the others and destroyed after them.
    LogCapture logs;
    std::string error;
    std::filesystem::path pack;
    std::unique_ptr<IRenderBackend> backend;
    Scheduler scheduler;
    ActivityGate activity;
    std::shared_ptr<Stage> stage;
    ComponentRegistry registry;
    AssetLoader loader;
    TouchProcessor touches;
    ClassRegistry classes;
    ApplicationServices services;
    // The ids of the sounds the manager asked for, in order; nothing is played.
    std::vector<std::string> sounds;
    // The profile and the configuration outlive every component.
    ModelRegistry models;
    GameData game;
    UserData user;
    Statistics statistics;
    std::shared_ptr<FakeScene> scene;
    // Declared after the registry, scheduler, stage and profile, so it is destroyed before them.
    ComponentManager manager;
    std::unique_ptr<LibraryAssetManager> animations;
    BitmapFontPtr font;
    int quits = 0;
    int saves = 0;
    // A test can set this to steer a random choice; by default each draw gives 0.2.
    double randomValue = 0.2;
    // Time for touches only, in seconds. It moves on with each tap and is separate from the
    // scheduler's time.
    double clock = 0;
};

} // namespace wsp::test::hud
