/*
 * Supplies the fakes and the ready-made world for tests of the level's end on the map game screen.
 * The fakes do almost nothing but write a line into one shared journal, so a test can check what
 * was called and in which order across the scene, the bars, the overlay, the splash, the events
 * and the processors. A test opens the screen, sets an end reason, advances frames and then
 * filters the journal from a remembered index. Time comes from the frame count alone, which makes
 * each run repeatable.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ApplicationServices.h"
#include "core/BaseController.h"
#include "core/IStatisticController.h"
#include "core/components/ComponentFixture.h"
#include "core/registry/ClassRegistry.h"
#include "data/BalancePrototype.h"
#include "data/CurrentGameData.h"
#include "data/user/IUserController.h"
#include "level/GameComponentViewer.h"
#include "level/IEndGameProcessor.h"
#include "level/IGameBoostersController.h"
#include "level/IGameGoalsController.h"
#include "level/IGameScene.h"
#include "map/IEventsController.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/finale/IMagicTimeComponentController.h"
#include "map/finale/ISplashEndComponentController.h"
#include "map/finale/MapGameComponentController.h"

namespace wsp::test {

// Inherits to reach modelKey(). Model setters such as m_endGameReason take this key as their first
// argument, so tests that write to a model directly go through here.
struct FinaleKeys : ModelAccessLevel {
    static ModelAccessLevel::Key model() { return modelKey(); }
};

class FinaleStatistics : public BaseController, public IStatisticController {
public:
    FinaleStatistics() : BaseController(nullptr) {}
    void sendLoadingEvent(const std::string&) override {}
    void gameControllerInited() override {}
    void sendExtraEvent(Value record) override {
        // One line per event, the type and three strings joined by single spaces, so a test can
        // compare a whole record with one string.
        records.push_back(record["event_type"].asString() + " " + record["str1"].asString() + " " +
                          record["str2"].asString() + " " + record["str3"].asString());
    }
    void sendBoosterUsageEvent(const Value&) override {}
    std::vector<std::string> records;
};

// Counts the saves and otherwise leaves the profile alone: changeGodMoney changes nothing and
// reports {0, 0}.
class FinaleUsers : public IUserController {
public:
    void saveUser() override { ++saves; }
    void deleteUser(std::function<void()>, std::function<void()>) override {}
    std::array<std::int32_t, 2> changeGodMoney(std::string_view, std::int32_t, bool) override { return {0, 0}; }
    void addUnlimLifeTimer(double) override {}
    double calcTimeForNextLife() override { return 0; }
    void checkLives() override {}
    int saves = 0;
};

// Journals "processEndGame <name> <reason>".
class JournalProcessor : public BaseController, public IEndGameProcessor {
public:
    // Keeps references to the journal and the profile, so both must outlive the processor.
    JournalProcessor(std::string name, Journal& journal, const UserData& user)
        : BaseController(nullptr), _name(std::move(name)), _journal(journal), _user(user) {}
    void processEndGame() override {
        // The reason is read when the call comes, not when the processor is built, so the line
        // shows what the profile held at that moment. Without a reason the line ends in a space
        // after the name.
        _journal.push_back("processEndGame " + _name + " " + _user.m_currentGame().endGameReason().value_or(""));
    }

private:
    std::string _name;
    Journal& _journal;
    const UserData& _user;
};

// Hands out whatever a test has put into custom and entries; by default there is no custom levels
// event and no magic time data.
class FinaleEvents : public BaseController, public IEventsController {
public:
    FinaleEvents() : BaseController(nullptr) {}
    void handleUserInit() override {}
    std::shared_ptr<EventData> getActiveCustomLevelsEvent() const override { return custom; }
    void handleLevelEnd() override {}
    bool tryLoadEventResourcesForGamefield() override {
        note("events tryLoad");
        return false;
    }
    void instantiateEventResourcesForGameField() override { note("events instantiate"); }
    void disposeEventsResourcesForGamefield() override { note("events dispose"); }
    std::vector<MagicTimeEventData> getEventsMagicTimeData() const override { return entries; }
    std::shared_ptr<EventData> custom;
    std::vector<MagicTimeEventData> entries;
    // Null means no journalling, which lets a test use these events without a journal of its own.
    Journal* journal = nullptr;

private:
    void note(const std::string& line) {
        if (journal != nullptr) journal->push_back(line);
    }
};

struct FinaleScene : IGameScene {
    explicit FinaleScene(Journal& journal) : journal(journal) {}
    ISystemController* systemController() override { return nullptr; }
    SystemData* systemData() override { return nullptr; }
    void construct() override {}
    void destruct() override {}
    // Starts at once and reports success. The arguments are ignored, so neither a container nor
    // level data has to be valid.
    bool start(const std::shared_ptr<DisplayObjectContainer>&, const Value&, IAssetLoader*, int32_t,
               const StartBoostersConfig&) override {
        journal.push_back("scene start");
        return true;
    }
    void changeMoves(int32_t) override {}
    void setViewerPoint(const std::string&, Point) override {}
    void setMagicTimePoint(Point) override {}
    void setCashPoint(Point p) override {
        // Coordinates are cut to whole numbers, so 12.9 is journalled as 12 and the expected lines
        // stay free of decimals.
        journal.push_back("scene setCashPoint " + std::to_string(static_cast<int>(p.x)) + "," +
                          std::to_string(static_cast<int>(p.y)));
    }
    void setProperty(const std::string&, const Value&) override {}
    double getProperty(const std::string&) const override { return 0; }
    void activateBooster(std::optional<std::string>) override {}
    Point getCellCoordinates(int32_t) const override { return {}; }
    void dispose() override {}
    void setAvailableSwapIndexes(int32_t, int32_t) override {}
    bool canActivateBooster() const override { return true; }
    void forceEndGame(bool) override {}
    void createRandomSpecChip(uint32_t, int32_t) override {}
    Journal& journal;
};

// Like the other fakes built on TestController it writes through note(), which puts the
// component's key and a colon before the text, as in "component_game_boosters:tweenOut".
class FakeBar : public TestController, public IGameBoostersController {
public:
    using TestController::TestController;
    void resetActivatedBoosterPos() override {}
    void deactivate() override {}
    void hideBoosterTutorial() override {}
    void update() override {}
    void activateBooster(const std::string&, bool) override {}
    void tweenOut() override { note("tweenOut"); }
};

class FakeGoals : public TestController, public IGameGoalsController {
public:
    using TestController::TestController;
    void stopAnimationAndDisableTouchableInfoButton() override {}
    Point getMovesTextFieldPosition() const override { return {}; }
    void showIncreaseMovesAnimation(int32_t) override {}
    void setFakeValue(int32_t, std::optional<uint32_t>) override {}
    void tweenOut() override { note("tweenOut"); }
};

// The overlay as the game screen and the splash see it: journals what reaches it.
class FakeOverlay : public TestController, public IMagicTimeComponentController {
public:
    using TestController::TestController;
    void incrementCollectedValue(std::int32_t increment, bool phase) override {
        // The flag appears in the line only when it is set: "increment 5 phase" against "increment
        // 5".
        note("increment " + std::to_string(increment) + (phase ? " phase" : ""));
    }
    void showMagicTimeEndAnimation(double delay) override {
        // The delay is kept as a number beside the journal line, so a test can compare it without
        // parsing text.
        delays.push_back(delay);
        note("finale");
    }
    std::vector<double> delays;
};

class FakeSplash : public TestController, public ISplashEndComponentController {
public:
    using TestController::TestController;
    void setBagPoint(Point value) override {
        note("bag " + std::to_string(static_cast<int>(value.x)) + "," + std::to_string(static_cast<int>(value.y)));
    }
};

// A component manager with the real map game screen over a stand-in scene, the level "001" in
// the loader, a profile, a balance of 50 (regular) and 80 (hard), the events and the
// end-of-level processors journalled, and a millisecond clock that follows the frames.
struct GameScreenWorld {
    GameScreenWorld() {
        // The events are built before ui, so they can only be tied to its journal here, once both
        // exist.
        events.journal = &ui.journal;
        user.readExternal(Value::parseJson(R"({"lives": {"value": 5}, "coin": {"type": "coin", "value": 3},
            "cash": {"type": "cash", "value": 100}, "currentMapIdent": "main",
            "levelsCollection": {"userLevels": [{"ident": "001", "attempts": 0}], "lastUserLevels": ["001"]}})"));
        balance.readExternal(Value::parseJson(R"({"rewardForRegularLevel": 50, "rewardForHardLevel": 80})"));
        // The entry is found by its name together with the factory's signature, so both must match
        // what the caller asks for. Each call makes a new scene that writes to the same journal.
        classes.set<std::shared_ptr<IGameScene>(ApplicationServices&, IBaseController*)>(
            "GameScene", [this](ApplicationServices&, IBaseController*) -> std::shared_ptr<IGameScene> {
                return std::make_shared<FinaleScene>(ui.journal);
            });
        // The key has to equal the ident that open() passes to the screen and the one in the
        // profile above.
        ui.loader.core().addObject("001", Value::parseJson(R"({"moves": 20})"));
        ui.loader.core().addObject("MagicTime1_config", Value::parseJson("{}"));
        add<FakeBar>("component_game_boosters", 1001);
        add<FakeGoals>("component_game_goals", 1001);
        // The overlay's depth is one more than that of the splash, and both are far beyond the
        // bars at 1001.
        add<FakeOverlay>("component_magic_time", 30031);
        add<FakeSplash>("component_splash_end", 30030);
        for (const char* key : {"component_game_settings", "component_end_level_message", "component_splash_start",
                                "component_main_cash", "component_main_star", "component_map_travel"}) {
            ui.add(key, 2000);
        }
        auto info = std::make_shared<ComponentRegistryInfo>(
            "component_game",
            [this](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
                GameComponentController::Services s;
                s.level.app = &services;
                s.level.user = &user;
                s.level.userController = &users;
                s.level.statistics = &statistics;
                // The name tells the two processors apart in the journal: "processEndGame map ..."
                // for this one, "processEndGame event ..." for the one passed with the map
                // services.
                s.endGameProcessor = std::make_shared<JournalProcessor>("map", ui.journal, user);
                s.putOverlay = [this] {
                    ui.journal.push_back("overlay on");
                    // The returned function takes the overlay off again, so a matching "overlay
                    // off" shows that the screen kept it and called it.
                    return std::function<void()>([this] { ui.journal.push_back("overlay off"); });
                };
                MapGameComponentController::MapServices m;
                m.user = &user;
                m.balance = &balance;
                m.events = &events;
                // The flag is read when the screen is created, so a test that wants no event
                // processor must clear it before open().
                if (withEventProcessor) m.endGameProcessorEvents = std::make_shared<JournalProcessor>("event", ui.journal, user);
                // At 60 frames a second, 3 frames read as 50 ms and 60 frames as 1000 ms. The
                // clock stands still unless tick() runs.
                m.millis = [this] { return static_cast<double>(frames) * 1000.0 / 60.0; };
                return std::make_shared<MapGameComponentController>(viewer, parent, std::move(s), std::move(m));
            },
            [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
                return std::make_shared<GameComponentViewer>(args);
            },
            1000, 0.001, false, false);
        ui.registry.registeredComponents().insert_or_assign("component_game", info);
        services.componentManager = &ui.manager;
        services.loader = &ui.loader;
        services.scheduler = &ui.scheduler;
        services.stage = ui.stage.get();
        services.classes = &classes;
        ComponentManager::InitOptions options;
        options.layoutClasses = &ui.classes;
        options.services = &services;
        // Comes last because the manager receives pointers to the services and registries filled
        // in above.
        ui.manager.init(ui.loader, nullptr, *ui.stage, &ui.system, options);
    }

    template <class C>
    void add(const std::string& key, std::int32_t depth) {
        ui.addWith<C>(key, depth);
    }

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // Counted before the frame runs, so code inside the frame already reads the new time
            // from millis.
            ++frames;
            ui.tick();
        }
    }
    // Rounds to the nearest frame: 0.58 s is 34.8 frames, plus 0.5 gives 35.3, cut to 35.
    void seconds(double s) { tick(static_cast<int>(s * 60 + 0.5)); }

    // Shows the game screen for "001" and waits until the scene has started.
    MapGameComponentController& open() {
        ui.manager.show("component_game", Value(std::string("001")));
        tick(2);
        return screen();
    }
    MapGameComponentController& screen() {
        // Needs the screen to be open, since the result of the cast is dereferenced unchecked. The
        // reference is good only as long as the manager holds the controller.
        return *std::dynamic_pointer_cast<MapGameComponentController>(ui.manager.takeController("component_game"));
    }
    // Gives null when there is no such overlay, so it can also serve to check for its absence. The
    // pointer does not keep the overlay alive.
    FakeOverlay* overlay() { return dynamic_cast<FakeOverlay*>(ui.manager.takeController("component_magic_time").get()); }
    void end(const std::string& reason) {
        // The reason must be in the profile before tryEndGame(), as the processors read it from
        // there.
        user.m_currentGame().m_endGameReason(FinaleKeys::model(), reason);
        screen().tryEndGame();
    }
    // The journal lines from index `from` that start with any of the prefixes.
    std::vector<std::string> lines(std::size_t from, const std::vector<std::string>& prefixes) const {
        std::vector<std::string> out;
        for (std::size_t i = from; i < ui.journal.size(); ++i) {
            for (const auto& p : prefixes) {
                // rfind with position 0 can match only at the start, so this is a prefix test that
                // does not search the rest of the line.
                if (ui.journal[i].rfind(p, 0) == 0) {
                    out.push_back(ui.journal[i]);
                    // Leaves after the first match, so a line that fits two prefixes is listed
                    // once. The result keeps the journal's order, whatever the order of the
                    // prefixes.
                    break;
                }
            }
        }
        return out;
    }

    // Declared before the manager, which holds controllers that use them.
    ClassRegistry classes;
    ApplicationServices services;
    MapModuleUserData user;
    BalancePrototype balance;
    FinaleUsers users;
    FinaleStatistics statistics;
    FinaleEvents events;
    bool withEventProcessor = true;
    long frames = 0;
    ComponentFixture ui;
};

} // namespace wsp::test
