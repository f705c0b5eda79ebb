/*
 * Builds the two in-level shop windows, extra moves and boosters, with their real controllers,
 * viewers and layouts, and surrounds them with fakes that record what the windows ask for. A test
 * sets the level, the prices and the purchase answer, shows a window through the manager, advances
 * frames, and then reads the recorded calls, requests and statistics. The fakes for the HUD and
 * the character share one Calls object, so its log gives their calls in a single order. Time moves
 * only when the fixture ticks, which makes the recorded moments repeatable. Controllers, services
 * and callbacks refer back to the fixture's own members, so it has to stay in place while they
 * live.
 */
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/ApplicationServices.h"
#include "core/IPurchaseController.h"
#include "core/ISegmentationController.h"
#include "core/IStatisticController.h"
#include "core/PurchaseQueueElement.h"
#include "core/assets/AssetLoader.h"
#include "core/components/BaseComponentController.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/BaseControl.h"
#include "core/components/ComponentManager.h"
#include "core/registry/ClassRegistry.h"
#include "core/registry/ComponentRegistry.h"
#include "core/support/LogCapture.h"
#include "data/BoosterPackPrototype.h"
#include "data/CurrentGameData.h"
#include "data/CurrentGameGoalData.h"
#include "data/PurchaseTurnsStageBalance.h"
#include "data/RewardPrototype.h"
#include "data/StartUserBoosterCollectionData.h"
#include "data/StartUserBoosterData.h"
#include "data/TurnsPurchasePrices.h"
#include "data/TurnsPurchasePrototype.h"
#include "data/UserData.h"
#include "level/BuyBoosterComponentController.h"
#include "level/BuyBoosterComponentViewer.h"
#include "level/BuyBoosterControl.h"
#include "level/GetMovesComponentController.h"
#include "level/GetMovesComponentViewerWPD.h"
#include "level/GoalIconControlGetMoves.h"
#include "level/ICharacterAboveWindowsController.h"
#include "level/IGameBoostersController.h"
#include "level/IGameGoalsController.h"
#include "level/IGameScene.h"
#include "level/IGameScreenController.h"
#include "level/LostItemControl.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/render/PngIO.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/render/StageShot.h"

namespace wsp::test {

// One simulated frame in seconds; both the scheduler and the recorded clock advance by this step.
constexpr double kShopFrame = 1.0 / 60.0;

// A model writer for the tests: the profile's fields are written at the model level.
struct ModelWriter : ModelAccessLevel {
    using ModelAccessLevel::modelKey;
};

// Stands in for the purchase queue. Each request is stored before it is answered, and the answer
// comes at once, inside the call. With Later neither callback runs, so a test can look at the
// waiting state and then fire a callback from the stored element itself.
struct FakePurchases : BaseController, IPurchaseController {
    FakePurchases() : BaseController(nullptr) {}
    void checkPending() override {}
    void tryPurchaseSomething(std::shared_ptr<PurchaseQueueElement> element) override {
        requests.push_back(element);
        // The window's success handler runs here, before tryPurchaseSomething has returned to the
        // window's code.
        if (answer == Answer::Succeed) element->successCallback();
        if (answer == Answer::Fail) element->failCallback();
    }
    enum class Answer { Succeed, Fail, Later } answer = Answer::Succeed;
    std::vector<std::shared_ptr<PurchaseQueueElement>> requests;
};

// Serves whatever price table and booster packs the test has put in its public fields. The fields
// are read on each request, so a change takes effect the next time a window asks. The table is
// null until a test sets one.
struct FakeSegmentation : BaseController, ISegmentationController {
    FakeSegmentation() : BaseController(nullptr) {}
    void init() override {}
    std::string getLevelPostfix(const std::string&) override { return {}; }
    std::shared_ptr<const TurnsPurchasePrices> getTurnsPurchasePrices() override { return prices; }
    std::vector<std::shared_ptr<BoosterPackPrototype>> getBoostersPurchasePrice(const std::string& id) override {
        // The identifier is noted but doesn't pick the answer: every booster gets the same packs.
        asked.push_back(id);
        return packs;
    }
    std::shared_ptr<const SubTypedQuantityData> getWheelOfFortunePrice() override { return nullptr; }
    bool getVideoADEnabled() override { return true; }
    std::shared_ptr<const BoosterPackPrototype> getStartBoostersPurchasePrice(const std::string&) override { return nullptr; }
    std::vector<std::shared_ptr<BankPackProto>> getBankPack() override { return {}; }
    std::shared_ptr<TurnsPurchasePrices> prices;
    std::vector<std::shared_ptr<BoosterPackPrototype>> packs;
    std::vector<std::string> asked;
};

// Keeps the extra events whole and in order of sending; the other event kinds are dropped.
struct FakeStatistics : BaseController, IStatisticController {
    FakeStatistics() : BaseController(nullptr) {}
    void sendLoadingEvent(const std::string&) override {}
    void gameControllerInited() override {}
    void sendExtraEvent(Value record) override { records.push_back(std::move(record)); }
    void sendBoosterUsageEvent(const Value&) override {}
    std::vector<Value> records;
    // Returns copies of the records whose "str2" field equals the action exactly, in the order
    // they were sent. With no match the result is empty, so a test can count the records directly.
    std::vector<Value> withAction(const std::string& action) const {
        std::vector<Value> out;
        for (const Value& r : records) {
            if (r["str2"].asString() == action) out.push_back(r);
        }
        return out;
    }
};

// The game screen, the goals panel, the booster bar and the character, each recording the calls.
struct Calls {
    // One text line for each recorded call, in the order made across the fakes, so a test can
    // check which came first.
    std::vector<std::string> log;
    // Seconds since the fixture was made, as the frames ran.
    double at = 0;
    // The value of the clock at each turns purchase. Its partner below does the same for the fake
    // move values, and the difference between entries of the two gives the delay between delivery
    // and display.
    std::vector<double> purchaseAt;
    std::vector<double> fakeValueAt;
    // The bonus chips of the stage the game screen got, "subtype" + "x" + count.
    std::vector<std::string> deliveredRewards;
};

// A scene with no behaviour: its commands do nothing and its queries return fixed values. It
// serves where a window needs a scene to be present.
struct FakeScene : IGameScene {
    ISystemController* systemController() override { return nullptr; }
    SystemData* systemData() override { return nullptr; }
    void construct() override {}
    void destruct() override {}
    bool start(const std::shared_ptr<DisplayObjectContainer>&, const Value&, IAssetLoader*, int32_t,
               const StartBoostersConfig&) override { return true; }
    void changeMoves(int32_t) override {}
    void setViewerPoint(const std::string&, Point) override {}
    void setMagicTimePoint(Point) override {}
    void setCashPoint(Point) override {}
    void setProperty(const std::string&, const Value&) override {}
    double getProperty(const std::string&) const override { return 0; }
    void activateBooster(std::optional<std::string>) override {}
    Point getCellCoordinates(int32_t) const override { return {}; }
    void dispose() override {}
    void setAvailableSwapIndexes(int32_t, int32_t) override {}
    bool canActivateBooster() const override { return true; }
    void forceEndGame(bool) override {}
    void createRandomSpecChip(uint32_t, int32_t) override {}
};

// Plays the game screen: hands out a scene or none, and records the purchased turns and the bonus
// chips that came with them. It holds references to the fixture's recorder and scene flag, so both
// must outlive it.
class FakeGameScreen : public BaseComponentController, public IGameScreenController {
public:
    FakeGameScreen(BaseComponentViewer& v, IBaseController* p, Calls& calls, const Scheduler& clock, bool& withScene)
        : BaseComponentController(v, p), _calls(calls), _withScene(withScene) { (void)clock; }
    // The flag is read at each call, so a test can take the scene away after the screen was built.
    // Each call makes a new scene, so neither state nor pointer identity carries over between
    // calls.
    std::shared_ptr<IGameScene> gameScene() const override {
        return _withScene ? std::static_pointer_cast<IGameScene>(std::make_shared<FakeScene>()) : nullptr;
    }
    void gameReady() override {}
    void tryEndGame() override {}
    void onMagicTimeBeginned() override {}
    void onMagicTimeProcess(double) override {}
    void incrementValueFake(int) override {}
    void closeGame() override {}
    void handleTurnsPurchase(int32_t turns, const PurchaseTurnsStageBalance* stage) override {
        // A purchase of 10 turns with a stage logs "handleTurnsPurchase 10 stage"; without one the
        // last word is missing.
        _calls.log.push_back("handleTurnsPurchase " + std::to_string(turns) + (stage ? " stage" : ""));
        _calls.purchaseAt.push_back(_calls.at);
        // The list describes the latest purchase alone. Clearing it before the null check means a
        // purchase without a stage leaves it empty instead of showing the previous chips.
        _calls.deliveredRewards.clear();
        if (stage != nullptr) {
            for (const auto& r : stage->m_rewards()) {
                // A reward with subtype "3" and value 2 becomes "3x2". One without a subtype
                // becomes "x2", and a fraction in the value is cut off.
                _calls.deliveredRewards.push_back(r->getSubtype().value_or("") + "x" +
                                                  std::to_string(static_cast<int>(r->getValue())));
            }
        }
    }
    void tryShowHintBtn() override { _calls.log.push_back("tryShowHintBtn"); }

private:
    Calls& _calls;
    bool& _withScene;
};

// Plays the goals panel. The fixed text field position gives the window a known point to work
// with, and the values set on the panel are kept for the test.
class FakeGoalsPanel : public BaseComponentController, public IGameGoalsController {
public:
    FakeGoalsPanel(BaseComponentViewer& v, IBaseController* p, Calls& calls) : BaseComponentController(v, p), _calls(calls) {}
    void stopAnimationAndDisableTouchableInfoButton() override {}
    Point getMovesTextFieldPosition() const override { return {90, 80}; }
    void showIncreaseMovesAnimation(int32_t count) override { _calls.log.push_back("increase " + std::to_string(count)); }
    void setFakeValue(int32_t value, std::optional<uint32_t> color) override {
        // The value goes to this panel's list and its time to the shared recorder, both in the
        // same call, so with one panel entry i of one list belongs to entry i of the other.
        fakeValues.push_back(value);
        _calls.fakeValueAt.push_back(_calls.at);
        // The colour is overwritten each time, and a call without a colour resets it to empty.
        lastColor = color;
    }
    std::vector<int32_t> fakeValues;
    std::optional<uint32_t> lastColor;

private:
    Calls& _calls;
};

// Plays the booster bar and records activations; a locked one gets the suffix, as in
// "activateBooster 2 locked".
class FakeBoosterBar : public BaseComponentController, public IGameBoostersController {
public:
    FakeBoosterBar(BaseComponentViewer& v, IBaseController* p, Calls& calls) : BaseComponentController(v, p), _calls(calls) {}
    void resetActivatedBoosterPos() override {}
    void deactivate() override {}
    void hideBoosterTutorial() override {}
    void update() override {}
    void activateBooster(const std::string& type, bool locked) override {
        _calls.log.push_back("activateBooster " + type + (locked ? " locked" : ""));
    }

private:
    Calls& _calls;
};

// Plays the character above the windows. Its appearance is recorded from the show parameters, and
// later idle changes from direct calls, so the log tells the two apart by their first word.
class FakeCharacter : public BaseComponentController, public ICharacterAboveWindowsController {
public:
    FakeCharacter(BaseComponentViewer& v, IBaseController* p, Calls& calls) : BaseComponentController(v, p), _calls(calls) {}
    void pre_component_show(const Value& params) override {
        // The base class gets the parameters first, so its own preparation still happens under the
        // recording.
        BaseComponentController::pre_component_show(params);
        _calls.log.push_back("character " + params["clipName"].asString() + " " + params["animation"].asString());
    }
    void changeIdleAnimation(const std::string& next, const std::string& transition) override {
        _calls.log.push_back("idle " + next + " via " + transition);
    }

private:
    Calls& _calls;
};

// Both shop windows over the generated content pack (fonts, pictures, texts, their own layouts)
// with recording fakes around them: the purchase queue, the segmentation, the analytics, the
// game screen, the goals panel, the booster bar and the character above windows.
class ShopWindow {
public:
    // Sets everything up in dependency order: assets and layouts, control classes and services,
    // the player and shop context, the component registry, and then the manager. The HUD is shown
    // at the end because the windows look for its controllers. A different locale can be passed to
    // see the windows in another language.
    explicit ShopWindow(std::string locale = "en_US")
        : backend(createRenderBackend(RenderBackendKind::Software, 1024, 650, "shop", nullptr)),
          loader(scheduler, backend.get()), manager(registry, scheduler, activity, *stage) {
        const std::filesystem::path pack = WISPENDALE_ASSET_DIR;
        loader.enqueueWithName(false, (pack / "fonts" / "marvin_bitmap.json").string(), "marvin_bitmap", std::nullopt, true, "font");
        loader.enqueueWithName(false, (pack / "fonts" / "marvin_bitmap.png").string(), std::nullopt, std::nullopt, true);
        for (const char* file : {"textures/gui.png", "textures/gui.xml", "textures/magic_time.png", "textures/magic_time.xml",
                                 "data/strings.json"}) {
            loader.enqueueWithName(false, (pack / file).string(), std::nullopt, std::nullopt, true);
        }
        loader.loadQueue();
        // Half a second of frames for the queued files. These go straight to the scheduler and not
        // through tick(), so the recorded clock still stands at zero.
        for (int i = 0; i < 30; ++i) scheduler.advanceTime(kShopFrame);
        const std::filesystem::path layouts = pack / "data" / "layouts";
        for (const char* name : {"component_get_moves_2", "component_get_booster", "control_get_booster", "control_lost_item",
                                 "control_getmoves_goals"}) {
            // Each window and control layout is stored under its own file name without the
            // extension, which is also the name the window components are registered by.
            loader.core().addObject(name, Value::parseJson(Files::readText(layouts / (std::string(name) + ".json"))));
        }
        for (const char* empty : {"component_main_cash", "component_game_settings", "component_character_above_window",
                                  "component_game", "component_game_goals", "component_game_boosters"}) {
            // These six components use the plain base viewer, so a bare root sprite is enough of a
            // layout for them.
            loader.core().addObject(empty, Value::parseJson(R"({"layout":{"type":"sprite","name":"root"}})"));
        }
        // The layouts name their controls by string, so each control class is registered under its
        // own constant before a window is built.
        classes.setClass<BaseControl, BuyBoosterControl, const ControlArgs&>(BuyBoosterControl::CLASS_NAME);
        classes.setClass<BaseControl, GoalIconControlGetMoves, const ControlArgs&>(GoalIconControlGetMoves::CONTROL_NAME);
        classes.setClass<BaseControl, LostItemControl, const ControlArgs&>(LostItemControl::CONTROL_NAME);
        // The services point at members of this object and don't own them.
        services.classes = &classes;
        services.scheduler = &scheduler;
        services.stage = stage.get();
        services.loader = &loader;
        services.componentManager = &manager;

        // A fresh player of the shipped base state (100 cash, five boosters at 0, three start
        // boosters), given 2,000 cash.
        user.readExternal(Value::parseJson(Files::readText(pack / "data" / "state")));
        // The increase is added to the shipped 100, giving 100 + 1900 = 2000. A changed base state
        // would shift the total that tests count on.
        user.getCash().increase(ModelWriter::modelKey(), 1900, false);
        turns.readExternal(Value::parseJson(R"({"amount_5": 5, "amount_10": 10})"));
        // The context points at the live profile, price and fake objects, so later changes to them
        // reach the windows. The last entry is the save callback, which here just counts.
        context = LevelShopContext{&user, &purchases, &segmentation, &turns, &statistics, [this] { ++saves; }};

        auto plain = [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
            return std::make_shared<BaseComponentController>(v, p);
        };
        auto viewer = [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<BaseComponentViewer>(a);
        };
        add("component_main_cash", plain, viewer, 20004);
        add("component_game_settings", plain, viewer, 10000);
        add("component_game",
            [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<FakeGameScreen>(v, p, calls, scheduler, withScene);
            },
            viewer, 1000);
        add("component_game_goals",
            [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<FakeGoalsPanel>(v, p, calls);
            },
            viewer, 999);
        add("component_game_boosters",
            [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<FakeBoosterBar>(v, p, calls);
            },
            viewer, 1100);
        add("component_character_above_window",
            [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<FakeCharacter>(v, p, calls);
            },
            viewer, 21000);
        // The cast from the base viewer relies on the viewer factory of this same registration,
        // which builds a class derived from GetMovesComponentViewer. Change the two factories
        // together.
        add("component_get_moves_2",
            [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<GetMovesComponentController>(static_cast<GetMovesComponentViewer&>(v), p, context);
            },
            [this](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                // The map event is fetched through a callback, so a test can set the field after
                // construction and the viewer sees the value at the time it asks.
                return std::make_shared<GetMovesComponentViewerWPD>(a, [this] { return event; },
                                                                    GetMovesComponentViewerWPD::FlightPieces{});
            },
            9000, true, std::vector<std::string>{"component_main_cash"});
        add("component_get_booster",
            [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<BuyBoosterComponentController>(static_cast<BuyBoosterComponentViewer&>(v), p, context);
            },
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                return std::make_shared<BuyBoosterComponentViewer>(a);
            },
            10004, true);
        ComponentManager::InitOptions options;
        options.locale = std::move(locale);
        options.services = &services;
        manager.init(loader, nullptr, *stage, nullptr, options);
        // Showing the HUD creates the fake controllers, so goalsPanel() has something to find from
        // the start.
        for (const char* hud : {"component_game", "component_game_goals", "component_game_boosters"}) manager.show(hud);
        // The first recorded frame: the clock reads 1/60 s when a test begins, so compare
        // differences of times and not absolute values.
        tick();
    }

    // The level in play: moves left, goals as (ident, need, dialled), the unlimited-life start,
    // the game boosters spent (one entry a use) and the start boosters chosen.
    struct Level {
        using Goals = std::vector<std::tuple<std::string, std::int32_t, std::int32_t>>;
        // The defaults let a test name just the leading values it cares about; a level made with
        // no arguments has no moves, goals or boosters.
        Level(std::int32_t moves = 0, Goals goals = {}, bool unlim = false, std::vector<std::string> spent = {},
              std::vector<std::string> startBoosters = {})
            : moves(moves), goals(std::move(goals)), unlim(unlim), spent(std::move(spent)),
              startBoosters(std::move(startBoosters)) {}
        std::int32_t moves;
        Goals goals;
        bool unlim;
        std::vector<std::string> spent;
        std::vector<std::string> startBoosters;
    };
    // Writes the level straight into the profile with the model key. Moves, names, the
    // unlimited-life mark and goals replace the old ones, but this function doesn't undo spends
    // and start boosters from an earlier call. Call it before showing a window that should open on
    // this level.
    void setLevel(const Level& level) {
        const auto key = ModelWriter::modelKey();
        CurrentGameData& game = user.m_currentGame();
        game.m_movies(key, level.moves);
        game.m_levelIdent(key, std::string("007"));
        game.m_levelFileName(key, "007_a");
        game.setStartedWithUnlim(key, level.unlim);
        game.goals(key).clear();
        for (const auto& [ident, need, dialled] : level.goals) {
            auto goal = std::make_shared<CurrentGameGoalData>();
            goal->setIdent(key, ident);
            // A goal given with need 18 and dialled 7 has 11 still to go; one with equal numbers
            // is met.
            goal->need = need;
            goal->dialled = dialled;
            game.goals(key).push_back(goal);
        }
        // Repeating an identifier records another use, so {"2", "2"} means booster 2 was used
        // twice.
        for (const std::string& ident : level.spent) game.recordBoosterSpend(key, ident);
        for (const std::string& ident : level.startBoosters) {
            // An identifier the collection doesn't know is skipped without an error, so a typing
            // mistake shows up as a booster that isn't active.
            if (auto booster = user.getStartBoostersCollection().getBoosterByIdent(ident)) booster->forceActivate();
        }
    }
    // A price table whose stage i of the first offer costs first[i] and of the second second[i];
    // every stage of the second offer comes with the given bonus chips (type, subtype, value).
    static std::shared_ptr<TurnsPurchasePrices> prices(const std::vector<int>& first, const std::vector<int>& second,
                                                       const std::vector<std::tuple<std::string, std::string, int>>& chips = {},
                                                       const std::vector<std::tuple<std::string, std::string, int>>& firstChips = {}) {
        // Makes one stage for each price and gives each the same rewards. The values 9 and 19 with
        // one chip give two stages, at 9 and 19 cash, both with that chip; an empty price list
        // gives an offer with no stages.
        auto stages = [](const std::vector<int>& values, const std::vector<std::tuple<std::string, std::string, int>>& rewards) {
            Value list = Value::array();
            for (int v : values) {
                Value r = Value::array();
                for (const auto& [type, subtype, count] : rewards) {
                    r.push(Value::object({{"type", type}, {"subtype", subtype}, {"value", count}}));
                }
                // The reward array is built anew on every pass, so moving it into the stage
                // doesn't affect the next one.
                list.push(Value::object({{"price", Value::object({{"type", "money"}, {"subtype", "cash"}, {"value", v}})},
                                         {"rewards", std::move(r)}}));
            }
            return list;
        };
        auto table = std::make_shared<TurnsPurchasePrices>();
        // Goes through the deserializer, so the tests use the same key names and parsing as loaded
        // price data.
        table->readExternal(Value::object({{"ident", "basePrice"},
                                           {"turnsPurchaseStages_5", stages(first, firstChips)},
                                           {"turnsPurchaseStages_10", stages(second, chips)}}));
        return table;
    }

    // Registers a component, or replaces the one already under that key. The viewer factory's
    // class must match what the controller factory casts to.
    void add(const std::string& key, ComponentRegistryInfo::ControllerFactory controller,
             ComponentRegistryInfo::ViewerFactory viewer, std::int32_t depth, bool dim = false,
             std::optional<std::vector<std::string>> above = std::nullopt) {
        registry.registeredComponents().insert_or_assign(
            key, std::make_shared<ComponentRegistryInfo>(key, std::move(controller), std::move(viewer), depth, 0, dim, false,
                                                         std::move(above)));
    }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The scheduler runs before the clock moves, so a call made during a frame is stamped
            // with the time at that frame's start. In the very first frame that is 0.
            scheduler.advanceTime(kShopFrame);
            calls.at += kShopFrame;
        }
    }
    // Runs frames until the time has passed.
    void run(double seconds) { tick(static_cast<int>(std::lround(seconds / kShopFrame))); }

    // The cast yields null when the manager hands back nothing or a viewer of another type, so
    // check the result before use. The other accessors below work the same way.
    std::shared_ptr<GetMovesComponentViewerWPD> moves() const {
        return std::dynamic_pointer_cast<GetMovesComponentViewerWPD>(manager.takeComponent("component_get_moves_2"));
    }
    std::shared_ptr<GetMovesComponentController> movesController() const {
        return std::dynamic_pointer_cast<GetMovesComponentController>(manager.takeController("component_get_moves_2"));
    }
    std::shared_ptr<BuyBoosterComponentViewer> booster() const {
        return std::dynamic_pointer_cast<BuyBoosterComponentViewer>(manager.takeComponent("component_get_booster"));
    }
    // A bare pointer that doesn't keep the controller alive, so fetch it again after anything that
    // could rebuild the panel.
    FakeGoalsPanel* goalsPanel() const {
        return dynamic_cast<FakeGoalsPanel*>(manager.takeController("component_game_goals").get());
    }

    PixelImage shoot(const std::string& name) {
        return test::shootStage(*backend, *stage, name);
    }

    bool logged(const std::string& part) const { return logs.contains(part); }

    // Members are built in this order and destroyed in reverse. Being first, the capture exists
    // before the rest is built and outlives it.
    LogCapture logs;
    Scheduler scheduler;
    ActivityGate activity;
    // The same size as the render backend is created with, so stage points and screenshot pixels
    // match.
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1024, 650);
    std::unique_ptr<IRenderBackend> backend;
    // Declared after the scheduler and the backend because its constructor takes both.
    AssetLoader loader;
    ComponentRegistry registry;
    ClassRegistry classes;
    ApplicationServices services;
    UserData user;
    TurnsPurchasePrototype turns;
    FakePurchases purchases;
    FakeSegmentation segmentation;
    FakeStatistics statistics;
    LevelShopContext context;
    Calls calls;
    // The game screen holds a reference to this flag, so setting it to false takes effect at the
    // next request for the scene.
    bool withScene = true;
    // How many times the shop code has asked for the profile to be saved.
    int saves = 0;
    std::optional<GetMovesComponentViewerMap::EnteredMapEvent> event;
    // Declared last, so it is destroyed first, while the registry, stage, services and recorders
    // that it and its controllers refer to still exist.
    ComponentManager manager;
};

} // namespace wsp::test
