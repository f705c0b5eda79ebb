#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/ApplicationServices.h"
#include "core/BaseController.h"
#include "core/CheatKeySystem.h"
#include "core/DebugAppDisplay.h"
#include "core/IProgressController.h"
#include "core/IStatisticController.h"
#include "core/IStatisticsPreprocessor.h"
#include "core/components/ComponentFixture.h"
#include "map/ICustomBackgroundsController.h"
#include "map/IQuestsController.h"
#include "map/IScenariosController.h"
#include "map/MapItemPrototype.h"
#include "map/MapItemUserData.h"
#include "map/MapLevelPrototypeCollection.h"
#include "map/MapModuleUserData.h"
#include "map/MapPartPrototypeCollection.h"
#include "map/QuestsData.h"
#include "map/ScenarioPrototype.h"
#include "map/ScenarioStepPrototype.h"
#include "map/ScenariosProtoCollection.h"
#include "map/UserQuestsCollectionData.h"
#include "map/UserTempMapData.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/travel/DecorChangeHelperData.h"
#include "map/travel/IScenarioStepHost.h"
#include "map/travel/MapTravelComponentController.h"
#include "map/travel/MapTravelComponentViewer.h"
#include "map/quests/MapQuestsFixture.h"
#include "platform/render/PngIO.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/texture/Texture.h"
#include "platform/ui/Button.h"
#include "service_windows/IHardUpdateController.h"

namespace wsp::test {
namespace {

// Counts the records whose "event_type" equals the given type exactly, so cases can check one kind
// of record without depending on what else was sent.
int countOf(const Statistics& statistics, const std::string& type) {
    int n = 0;
    for (const Value& r : statistics.records) n += r["event_type"].asString() == type ? 1 : 0;
    return n;
}

// Keeps the loading modes in arrival order and never clears them, so the list covers all loads
// since the fixture was built.
class LoadingRecords : public IStatisticsPreprocessor {
public:
    std::string getUID() override { return "uid"; }
    void loading(const std::string& mode) override { modes.push_back(mode); }
    std::vector<std::string> modes;
};

// Remembers only the latest process name and value. An empty name in shown means the screen has
// taken its progress display down, which the first case waits for.
class Progress : public IProgressController {
public:
    void setShownProcess(const std::string& process) override { shown = process; }
    void setProgress(const std::string& process, double value, const std::string&) override {
        // Progress reported for another process is dropped, so the value checked always belongs to
        // the map load.
        if (process == "loading_map") progress = value;
    }
    // Counts the calls without looking at the argument, so attaching a viewer would raise the
    // count just as detaching does.
    void setExternalProgressViewer(ICanShowProgress*) override { ++viewerDetached; }
    std::string shown;
    double progress = 0;
    int viewerDetached = 0;
};

// The quests and scenarios controllers as the map screen sees them: journals the calls, keeps the
// scenario-end callback, and may hand a scenario over when asked for a start scenario.
class MapControllers : public BaseController, public IQuestsController, public IScenariosController,
                       public ICustomBackgroundsController {
public:
    MapControllers() : BaseController(nullptr) {}
    void handleUserInit() override {}
    void checkStartScenarioToRun() override {
        // The call is journalled before the hook runs, so it stands ahead of whatever the hook
        // sets off. The hook runs inside the check, which lets a case start a scenario
        // synchronously from it.
        calls.push_back("checkStartScenario");
        if (onCheck) onCheck();
    }
    void setNewQuestsSeen() override {}
    void beginQuestCompletionProcess(const std::shared_ptr<UserQuestData>&) override {}
    void handleScenarioCompleted(std::function<void()> callback) override {
        calls.push_back("scenarioCompleted");
        // The callback is kept, not run: the controller goes on treating the scenario as running
        // until a case calls it. A second completion arriving before that would overwrite the
        // first.
        pending = std::move(callback);
    }
    void loadResourcesForScenarios(const std::shared_ptr<UserTempMapData>& data, const Steps&) override {
        // The journal entry carries the map's ident, so a case can tell which map was planned:
        // "plan a" for map "a", "plan null" when no data is passed.
        calls.push_back("plan " + (data ? data->m_ident() : std::string("null")));
    }
    void instantiateResourcesForScenarios() override { calls.push_back("instantiate"); }
    void disposeScenarioResources() override {}
    // Empty unless a case sets it, which stands for a story that names no map.
    std::string calculateCurrentMapIdent() const override { return storyMap; }
    IScenarioResourcesStorage* scenarioResources() override { return nullptr; }
    void handleMapLoadingStart() override { calls.push_back("backgrounds"); }

    std::vector<std::string> calls;
    std::function<void()> pending;
    std::function<void()> onCheck;
    std::string storyMap;
};

// Builds one map part as JSON text by plain concatenation, so ident must need no escaping and
// gates must itself be a valid JSON array. For "a" the background is "bg_a" with eight segments,
// which has to agree with the eight files and textures the fixture makes per background.
std::string part(const std::string& ident, const std::string& gates = "[]") {
    return R"({"ident":")" + ident +
           R"(","backgroundData":{"ident":"bg_)" + ident + R"(","segment_count":8,"segment_horisontal":4,"segment_size":512},"mapGates":)" +
           gates + "}";
}

// The map screen's controller and viewer over a real component manager, with the HUD and the
// start-booster window as journalling stand-ins, two map parts "a" and "b" joined by gates and a
// themed event part "ev_a", every background segment already loaded.
class MapTravelControllerTest : public ::testing::Test {
protected:
    MapTravelControllerTest() {
        // The gates of "a" and "b" name each other as targets, so a trip can be made from either
        // side. Part "z" is written by hand because it needs zoomMode and a single segment, which
        // part() does not produce.
        maps.readExternal(Value::parseJson(
            "{\"mapParts\":[" + part("a", R"([{"ident":"g_ab","targetIdent":"g_ba","position":{"x":900,"y":500}}])") + "," +
            part("b", R"([{"ident":"g_ba","targetIdent":"g_ab","position":{"x":1100,"y":600}}])") + "," + part("ev_a") +
            R"(,{"ident":"z","zoomMode":true,"backgroundData":{"ident":"bg_z","segment_count":1,"segment_horisontal":1,"segment_size":16}})" +
            "]}"));
        // The layout below uses this texture for the journal button's badge, so it is registered
        // before the manager is set up.
        ui.loader.core().addTexture("black_square", Texture::withSize(16, 16));
        // Every segment is on disk too: a full load drops the shown map's segments and reads
        // them again.
        PixelImage image{16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 200)};
        // File and texture names must match: segment 3 of "bg_a" is the texture "bg_a-d-3" and the
        // file bg_a-d-3.png in the folder bg_a. "bg_z" is left out of this loop on purpose, as it
        // is a single picture.
        for (const char* background : {"bg_a", "bg_b", "bg_ev_a"}) {
            std::filesystem::create_directories(folder / "share/map/backgrounds" / background);
            for (int i = 0; i < 8; ++i) {
                const std::string name = std::string(background) + "-d-" + std::to_string(i);
                savePng(image, (folder / "share/map/backgrounds" / background / (name + ".png")).string());
            }
            addSegments(background);
        }
        // Only the file is made here, with no texture added to the loader, so finding "bg_z" in
        // the loader later proves that the screen read it from disk.
        std::filesystem::create_directories(folder / "share/map/backgrounds/bg_z");
        savePng(image, (folder / "share/map/backgrounds/bg_z/bg_z.png").string());
        // The names "_journal" and "_notification" are the ones the badge case looks up through
        // the viewer, so renaming them here breaks that case.
        ui.addLayout("component_map_travel", R"({"version":1,"layout":{"type":"sprite","name":"component_map_travel",
            "children":[{"type":"layoutGroup","name":"_scrollContainer"},
              {"type":"button","name":"_journal","params":{"x":20,"y":540},"children":[
                {"type":"quad","name":"skin","params":{"width":90,"height":90}},
                {"type":"image","name":"_notification","params":{"texture":"black_square","x":70}}]}]}})");
        ui.initManager();
        for (const char* key : {"component_main_cash", "component_main_setting_btn", "component_main_life",
                                "component_events_panel", "component_main_play", "component_main_star",
                                "component_event_map_buttons", "component_new_start_boosters"}) {
            ui.add(key, 1000);
        }
        // The controller factory calls services() when the manager builds the controller, not when
        // the fixture is constructed. Whatever a case puts into the profile, the level collection
        // or the store before its first show is therefore already there for the controller's
        // constructor.
        auto info = std::make_shared<ComponentRegistryInfo>(
            "component_map_travel",
            [this](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<MapTravelComponentController>(viewer, parent, services());
            },
            [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
                return std::make_shared<MapTravelComponentViewer>(args);
            },
            100, 0.01, false, false);
        // insert_or_assign replaces an entry already held under this key, whereas a plain insert
        // would leave the old one in place.
        ui.registry.registeredComponents().insert_or_assign("component_map_travel", info);
        user.m_currentMapIdent(Keys::model(), "a");
    }

    // The two segments of a background, as if loaded.
    void addSegments(const std::string& background) {
        // Names already present are skipped, so calling this again adds only the missing segments
        // and keeps the existing textures.
        for (int i = 0; i < 8; ++i) {
            const std::string name = background + "-d-" + std::to_string(i);
            if (!ui.loader.getTexture(name)) ui.loader.core().addTexture(name, Texture::withSize(512, 512));
        }
    }

    // Hands out raw pointers to the fixture's members, so a case can change the profile, maps or
    // levels later and the controller sees it without being rebuilt. One MapControllers object
    // fills three roles, which puts the calls made through all three interfaces into one ordered
    // journal.
    MapTravelComponentController::Services services() {
        MapTravelComponentController::Services s;
        s.user = &user;
        s.maps = &maps;
        s.quests = &quests;
        s.scenarios = &scenarios;
        s.levels = &levels;
        s.scenariosController = &controllers;
        s.questsController = &controllers;
        s.backgrounds = &controllers;
        s.loader = &ui.loader;
        // Ends in a slash because it is passed as a string prefix and not as a path object.
        s.share = (folder / "share").string() + "/";
        s.progress = &progress;
        s.loadingRecords = &loading;
        s.statistics = &statistics;
        s.config = config.get();
        s.pushSetUp = [this] { ++pushes; };
        s.saveUser = [this] { ++saves; };
        s.hardUpdate = [this]() -> IHardUpdateController* { return &prize; };
        return s;
    }

    // Ticks only once, so a load is still in progress on return. Cases that look at the loading
    // state or add a listener for its end depend on that; the others use showAndLoad().
    void show() {
        ui.manager.show("component_map_travel");
        ui.tick();
    }

    // The map screen keeps its controller across shows, so each case starts from a fresh fixture.
    void expectInspector(bool on) {
        CheatKeySystem cheats(*ui.stage, on);
        ApplicationServices& app = *ui.manager.services();
        app.cheats = &cheats;
        // The inspector listens to the stage's keys and joins the scheduler for its live display.
        app.stage = ui.stage.get();
        app.scheduler = &ui.scheduler;
        // Starts from no inspector, so one found after the show was made by that show.
        app.debugDisplay.reset();
        showAndLoad();
        // Holding this pointer keeps the first inspector alive, so a second one could not reuse
        // its address and pass the comparison below. With the tools off both sides are null and
        // the same comparison still holds.
        const std::shared_ptr<DebugAppDisplay> first = app.debugDisplay;
        EXPECT_EQ(first != nullptr, on);
        hide();
        showAndLoad();
        EXPECT_EQ(app.debugDisplay, first) << "the map screen shown again keeps the first";
        hide();
        app.debugDisplay.reset();
        // The cheat system is a local of this method, so the services must let go of its address
        // before it is destroyed.
        app.cheats = nullptr;
    }

    void hide() {
        ui.manager.hide("component_map_travel");
        ui.tick();
    }
    // Shows the map and lets its load finish (the empty queue's completion comes 0.11 s later).
    void showAndLoad() {
        show();
        settle();
    }
    // Until the load in progress is done: read files arrive from the reading thread over a few
    // passes, so a busy machine gets wall time (up to 20 s) rather than a count of passes.
    void settle() {
        // Twelve passes always run, which is 0.2 s at 60 ticks a second and so longer than the
        // 0.11 s an empty queue needs. After that it goes on only while a load is in progress,
        // sleeping 1 ms a pass to give the reading thread time. At the limit it returns without
        // failing, so callers check the result themselves. The screen must have been shown once,
        // since map() is used here.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < 12 || (map().isLoading() && std::chrono::steady_clock::now() < limit); ++i) {
            ui.tick();
            if (i >= 12) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Converts seconds to ticks at 60 a second. The added 0.5 rounds to the nearest tick, because
    // the cast alone cuts off: a product that comes out a hair under 100 would otherwise give 99
    // ticks.
    void seconds(double s) { ui.tick(static_cast<int>(s * 60 + 0.5)); }
    MapTravelComponentController& map() {
        // Needs a controller that already exists, as the result is dereferenced at once. Cases
        // that may run before the first show ask the manager directly instead.
        return *std::dynamic_pointer_cast<MapTravelComponentController>(ui.manager.takeController("component_map_travel"));
    }
    MapTravelComponentViewer& viewer() {
        return *std::dynamic_pointer_cast<MapTravelComponentViewer>(ui.manager.takeComponent("component_map_travel"));
    }
    // Matches whole entries, so a plan call is counted only when the map's ident is part of the
    // text, as in "plan a".
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : controllers.calls) n += c == call ? 1 : 0;
        return n;
    }
    bool logged(const std::string& text) const { return ui.logs.contains(text); }
    // A profile with n levels completed and one open.
    void completedLevels(int n) {
        // The loop runs to n inclusive, giving n + 1 entries. For n = 6 the list is L0 to L6, with
        // L6 also named in lastUserLevels as the open one, which leaves six completed.
        std::string list;
        for (int i = 0; i <= n; ++i) list += (i > 0 ? "," : "") + std::string(R"({"ident":"L)") + std::to_string(i) + R"(","attempts":1})";
        user.readExternal(Value::parseJson(R"({"levelsCollection":{"userLevels":[)" + list + R"(],"lastUserLevels":["L)" +
                                           std::to_string(n) + R"("]}})"));
    }

    ComponentFixture ui;
    MapModuleUserData user;
    MapPartPrototypeCollection maps;
    QuestsData quests;
    ScenariosProtoCollection scenarios;
    MapLevelPrototypeCollection levels;
    MapControllers controllers;
    Progress progress;
    LoadingRecords loading;
    Statistics statistics;
    // The process id and the fixture's address keep test processes running side by side out of
    // each other's folders. This member must stay declared before config, whose initializer uses
    // it.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("wsp_map_travel_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::unique_ptr<KeyValueStore> config = std::make_unique<KeyValueStore>(folder, "WPDConfig");
    // The hard-update prize's calls, in order.
    struct Prize : IHardUpdateController {
        void check() override { calls.push_back("check"); }
        void tryToShow() override { calls.push_back("tryToShow"); }
        void disposeResources() override { calls.push_back("dispose"); }
        std::vector<std::string> calls;
    } prize;
    int pushes = 0;
    int loads = 0;
    int saves = 0;

    ~MapTravelControllerTest() override {
        // Pending writes are finished first, since a late one could put a file back into the
        // folder while it is being removed. The error_code overload keeps a failed removal from
        // throwing out of the destructor.
        config->waitForWrites();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

TEST_F(MapTravelControllerTest, TheFirstShowLoadsInFullAndALazyReloadWithAnEmptyQueueRunsEveryAfterLoadStep) {
    show();
    // The listener can be added after show() because one tick does not finish the load, so the
    // completion event is still to come.
    map().addEventListener(MapTravelComponentController::LOAD_MAP_COMPLETE, [this](const Event&) { ++loads; });
    EXPECT_TRUE(map().isLoading());
    EXPECT_EQ(progress.shown, "loading_map");
    // The bar stops just short of full while the load is open. It reaches 1 only when the load has
    // finished, as checked further down.
    EXPECT_DOUBLE_EQ(progress.progress, 0.99);
    settle();
    EXPECT_FALSE(map().isLoading());
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(viewer().currentMapProto()->m_ident(), "a");
    EXPECT_TRUE(ui.manager.isOpened("component_main_play"));
    EXPECT_TRUE(ui.manager.isOpened("component_main_star"));
    EXPECT_FALSE(ui.manager.isOpened("component_event_map_buttons"));
    // Taking the progress display down comes some time after the load's end, so these checks need
    // more time than settle() gives.
    seconds(0.6);
    EXPECT_EQ(progress.shown, "");
    EXPECT_DOUBLE_EQ(progress.progress, 1);
    EXPECT_EQ(progress.viewerDetached, 1);

    hide();
    EXPECT_FALSE(ui.manager.isOpened("component_main_play"));
    // Clears the first show's calls, so the exact list below describes the second load alone.
    controllers.calls.clear();
    show();
    EXPECT_TRUE(map().isLoading()) << "nothing to load still waits for the loader's completion";
    settle();
    EXPECT_EQ(loads, 2);
    // The whole list is compared, so order matters too: backgrounds are told first, then resources
    // are planned for the map, then instantiated.
    EXPECT_EQ(controllers.calls, (std::vector<std::string>{"backgrounds", "plan a", "instantiate"}));
    EXPECT_EQ(loading.modes, (std::vector<std::string>{"end_map_loading", "end_map_loading"}));
    EXPECT_EQ(countOf(statistics, "map_loader"), 2);
    EXPECT_EQ(statistics.records.front()["str3"].asString(), "a");
}

TEST_F(MapTravelControllerTest, AGateTripCentresTheCameraOnTheTargetGateNotOnTheReplayedPoint) {
    showAndLoad();
    // Gate "g_ba" stands in part "b" at (1100, 600). The trip therefore has to switch the map to
    // "b" and bring that point to the centre, which shows up as a scroll of (-1100, -600) because
    // the scroll is the negated map position.
    viewer().dispatchEventWith(MapTravelComponentViewer::EVENT_GATE_TRIGGERED, false,
                               Value::object({{"ident", "g_ab"}, {"targetIdent", "g_ba"}}));
    settle();
    EXPECT_EQ(user.m_currentMapIdent(), "b");
    EXPECT_EQ(viewer().currentMapProto()->m_ident(), "b");
    EXPECT_NEAR(viewer().scrollX(), -1100, 1e-9);
    EXPECT_NEAR(viewer().scrollY(), -600, 1e-9);
    // The next load of the same map goes back to the replayed point: the origin, as near as the
    // view's bounds let the camera come.
    map().loadCurrentMap(false);
    settle();
    EXPECT_NEAR(viewer().scrollX(), -513, 1e-9) << "a pixel of margin";
    EXPECT_NEAR(viewer().scrollY(), -326, 1e-9);
}

TEST_F(MapTravelControllerTest, AMapSwitchWhileAScenarioRunsLeavesTheProfileUntilTheScenarioEnds) {
    showAndLoad();
    EXPECT_EQ(count("backgrounds"), 1) << "a load with no scenario running tells the game backgrounds";
    // One step lasting a second keeps the scenario running through the map switch. An empty
    // scenario would reach its completion at once.
    scenarios.readExternal(Value::parseJson(R"({"mapScenarios":[{"ident":"s","steps":[{"type":"show_text","data":"t","duration":1}]}]})"));
    map().addScenarioProcess(scenarios.getScenarioById("s"));
    ASSERT_TRUE(map().scenarioRunning());
    map().loadMapByIdent("b");
    settle();
    EXPECT_EQ(user.m_currentMapIdent(), "a");
    EXPECT_EQ(map().temporaryMapIdent(), "b");
    EXPECT_EQ(viewer().currentMapProto()->m_ident(), "b");
    EXPECT_EQ(count("backgrounds"), 1) << "not during a scenario";
    // Lets the step run out. Only then does the controller report completion and hand over the
    // callback that the next lines run.
    seconds(1);
    ASSERT_TRUE(controllers.pending);
    std::exchange(controllers.pending, nullptr)();
    EXPECT_FALSE(map().scenarioRunning());
    // The end of the scenario moves the temporary ident into the profile and clears it. Until then
    // "b" was shown while the profile still said "a".
    EXPECT_EQ(user.m_currentMapIdent(), "b");
    EXPECT_EQ(map().temporaryMapIdent(), std::nullopt);
}

TEST_F(MapTravelControllerTest, TheOrganizerBadgeFollowsTheQuestsAFinishedScenarioLeavesOpen) {
    // The profile is filled before the first show, so the badge is checked against a quest that
    // was open when the screen came up.
    user.readExternal(Value::parseJson(R"({"questsCollectionData":{"userQuests":[{"ident":"q1","state":"uncompleted"}]}})"));
    showAndLoad();
    ASSERT_NE(viewer().organizerButton(), nullptr);
    DisplayObject* badge = viewer().organizerButton()->getChildByName("_notification");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->visible());
    // As the quests controller does before its callback: the quest done, then the next issued.
    UserQuestsCollectionData& quests = user.getQuestsCollection();
    // Adds a scenario without steps, which completes immediately and so leaves its callback in
    // pending. The change is made before that callback runs, because the badge is brought up to
    // date when the scenario ends. A failed ASSERT in here leaves only the lambda, not the whole
    // case.
    auto finish = [&](const std::function<void()>& change) {
        map().addScenarioProcess(std::make_shared<ScenarioPrototype>());
        ASSERT_TRUE(controllers.pending);
        change();
        std::exchange(controllers.pending, nullptr)();
        // The scenario's end waits for the map's pictures to be read again.
        settle();
        ASSERT_FALSE(map().scenarioRunning());
    };
    finish([&] { quests.getById("q1")->m_state(Keys::model(), std::string("completed")); });
    EXPECT_FALSE(badge->visible()) << "no quest left open";
    finish([&] {
        auto next = std::make_shared<UserQuestData>();
        next->m_ident(Keys::model(), std::string("q2"));
        next->m_state(Keys::model(), std::string("new"));
        quests.push(Keys::model(), next);
    });
    EXPECT_TRUE(badge->visible()) << "a new one opened";
}

TEST_F(MapTravelControllerTest, ScenariosHandedOverEndOneAtATimeAfterTheQuestsCallback) {
    showAndLoad();
    map().addScenarioProcess(std::make_shared<ScenarioPrototype>());
    map().addScenarioProcess(nullptr);
    EXPECT_EQ(count("scenarioCompleted"), 1);
    // Time alone must not move the queue on: the first scenario has ended its steps, but its
    // callback has not been run.
    seconds(1);
    EXPECT_EQ(count("scenarioCompleted"), 1) << "the second waits for the first's callback";
    // The stored callback is taken out before it is called, because the call itself starts the
    // next scenario, which stores a new callback in the same place. Clearing it afterwards would
    // throw that new one away.
    std::exchange(controllers.pending, nullptr)();
    EXPECT_EQ(count("scenarioCompleted"), 2) << "a scenario of none ends like any other";
    std::exchange(controllers.pending, nullptr)();
    EXPECT_FALSE(map().scenarioRunning());
}

TEST_F(MapTravelControllerTest, ThePushSetUpFollowsEveryLoadFromSevenCompletedLevels) {
    struct Case {
        int completed;
        int pushesAfterTwoLoads;
    };
    // Seven completed levels is the threshold: six give no call, while seven and twelve give one
    // for each of the two loads.
    for (const Case c : {Case{6, 0}, Case{7, 2}, Case{12, 2}}) {
        SCOPED_TRACE(c.completed);
        completedLevels(c.completed);
        pushes = 0;
        showAndLoad();
        ui.tick(5);
        hide();
        showAndLoad();
        ui.tick(5);
        EXPECT_EQ(pushes, c.pushesAfterTwoLoads);
        hide();
        // All three cases share one profile, so the levels of one are dropped before the next list
        // is read in.
        user.getLevelsCollection().dropUserLevels();
        user.getLevelsCollection().dropUncompletedUserLevels();
    }
}

TEST_F(MapTravelControllerTest, NoDisplayInspectorWithoutTheDebugTools) { expectInspector(false); }

TEST_F(MapTravelControllerTest, DebugBuildsMakeTheDisplayInspectorOnce) {
#ifdef NDEBUG
    // GTEST_SKIP returns from the case, so with NDEBUG the code below is compiled but not run.
    GTEST_SKIP() << "debug tools exist only in debug builds";
#endif
    expectInspector(true);
}

TEST_F(MapTravelControllerTest, DebugBuildsTakeTheMapScreensCheatWords) {
#ifdef NDEBUG
    GTEST_SKIP() << "debug tools exist only in debug builds";
#endif
    // The cheat system is put in place before the first show, so that it is there when the screen
    // registers its words.
    CheatKeySystem cheats(*ui.stage, true);
    ui.manager.services()->cheats = &cheats;
    for (const char* key : {"component_dialog", "component_wheel_hint"}) ui.add(key, 1000);
    // Values that differ from the reset ones, so that the checks after "rw" prove a change.
    user.setWheelOfFortuneRewardId(Keys::model(), 4);
    user.setLastUseWheelOfFortuneLocalTime(Keys::model(), 1234);
    user.setCountOfPaidSpins(Keys::model(), 3);
    showAndLoad();
    const auto type = [&](const std::string& word) {
        // Words are fed one character at a time, as keys would arrive, so the system has to
        // recognise them from the running input.
        for (char c : word) cheats.typed(c);
    };
    EXPECT_EQ(cheats.count(), 7u) << "six words of the screen, \"newstartbooster\" once, and the view's zoom";

    type("resetmap");
    EXPECT_EQ(user.getCoin().getValue(), 100);
    // The same word switches the flag on and then off again, and the second time in capitals, so
    // matching ignores case.
    type("fast");
    EXPECT_TRUE(map().runner().debug_FastScenariosSkip);
    type("FAST");
    EXPECT_FALSE(map().runner().debug_FastScenariosSkip);
    ASSERT_EQ(user.getCountOfPaidSpins(), 3);
    type("rw");
    EXPECT_EQ(user.getWheelOfFortuneRewardId(), -1);
    EXPECT_EQ(user.getLastUseWheelOfFortuneLocalTime(), 0);
    EXPECT_EQ(user.getCountOfPaidSpins(), 0);
    // The count runs from the start of the case, so the words typed before "rw" have not saved
    // through this hook.
    EXPECT_EQ(saves, 1);
    type("newstartbooster");
    ASSERT_TRUE(ui.manager.isOpened("component_new_start_boosters"));
    // The typed word passes "1" as the window's parameter. A booster found in the store passes its
    // own ident instead, as another case checks.
    EXPECT_EQ(ui.manager.takeController("component_new_start_boosters")->additionalControllerParams.asString(), "1");
    type("asd");
    EXPECT_TRUE(ui.manager.isOpened("component_wheel_hint"));

    ui.manager.show("component_dialog", Value("dialog_a"));
    ui.tick();
    // The word closes the open dialog at once and opens another about a second later, so closed is
    // checked first and the new parameter only after 1.1 s.
    type("ddi");
    ui.tick();
    EXPECT_FALSE(ui.manager.isOpened("component_dialog"));
    seconds(1.1);
    ASSERT_TRUE(ui.manager.isOpened("component_dialog"));
    EXPECT_EQ(ui.manager.takeController("component_dialog")->additionalControllerParams.asString(), "dialog_mill_vines_cut");
}

// The decor window gets what it reads of the request as a plain object, and its two calls keep
// the request's variant label: the preview's and the confirmed one, which reaches the callback.
TEST_F(MapTravelControllerTest, TheDecorChoiceGetsTheItemsChoiceAndTheStepAndItsCallsKeepTheVariant) {
    ui.add("component_decor_choice", 30000);
    showAndLoad();
    auto proto = std::make_shared<MapItemPrototype>();
    proto->m_ident(Keys::model(), std::string("well"));
    auto record = std::make_shared<DecorChangeHelperData>();
    record->itemUserData = std::make_shared<MapItemUserData>("item5", proto);
    record->nextAnimation = "Idle_1";
    record->variantsImageIdent = "decor_well_";
    record->scenario = std::make_shared<ScenarioStepPrototype>();
    record->scenario->readExternal(Value::parseJson(R"({"type":"repair_map_item","data":"item5","animCast":"decor_well_","choseVariants":true})"));
    std::vector<std::string> confirmed;
    // Writes down the variant number with the label found in the record at that moment, which
    // shows that the label is stored before the callback runs.
    record->callback = [&](DecorChangeHelperData& data, int variant) {
        confirmed.push_back(std::to_string(variant) + " " + data.nextAnimationVariant.value_or(""));
    };
    // The saved decor triples stand in for the item's choice, which a new run has not set.
    user.setDecorVariant(Keys::model(), "a", "item5", 2);
    static_cast<IScenarioStepHost&>(map()).showDecorChoice(record);
    ui.tick();
    EXPECT_FALSE(ui.manager.isOpened("component_decor_choice")) << "the camera settles on the item first";
    // Forty ticks are two thirds of a second, enough for the camera to reach the item and the
    // window to open. The single tick above shows that it does not open at once.
    for (int i = 0; i < 40; ++i) ui.tick();
    ASSERT_TRUE(ui.manager.isOpened("component_decor_choice"));
    const Value params = ui.manager.takeController("component_decor_choice")->additionalControllerParams;
    // The label joins the animation name with the saved variant: "Idle_1" and 2 give "Idle_1_v2".
    EXPECT_EQ(params["choice"].asString(), "Idle_1_v2");
    EXPECT_EQ(params["protoIdent"].asString(), "well");
    EXPECT_EQ(params["animCast"].asString(), "decor_well_");
    EXPECT_EQ(params["data"].asString(), "item5");
    EXPECT_EQ(params["variantsImageIdent"].asString(), "decor_well_");
    // Selecting only stores the label for the preview and confirms nothing. The callback then
    // replaces "Idle_1_v3" with "Idle_1_v1" and passes on variant 1.
    params["select"].call({3, "Idle_1_v3"});
    EXPECT_EQ(record->nextAnimationVariant.value_or(""), "Idle_1_v3");
    EXPECT_TRUE(confirmed.empty());
    params["callback"].call({1, "Idle_1_v1"});
    EXPECT_EQ(confirmed, std::vector<std::string>{"1 Idle_1_v1"});

    // The item's own choice of this run comes first.
    ui.manager.hide("component_decor_choice");
    // The saved variant is still 2, so getting "Idle_1_v3" proves that the item's own choice wins
    // over it.
    record->itemUserData->m_choice(Keys::model(), std::string("Idle_1_v3"));
    static_cast<IScenarioStepHost&>(map()).showDecorChoice(record);
    for (int i = 0; i < 40; ++i) ui.tick();
    EXPECT_EQ(ui.manager.takeController("component_decor_choice")->additionalControllerParams["choice"].asString(), "Idle_1_v3");
}

TEST_F(MapTravelControllerTest, AStartBoosterLeftInTheStoreOpensItsWindowOnce) {
    config->set(MapTravelComponentController::START_BOOSTER_KEY, "sb_bomb");
    showAndLoad();
    EXPECT_TRUE(ui.manager.isOpened("component_new_start_boosters"));
    EXPECT_EQ(ui.manager.takeController("component_new_start_boosters")->additionalControllerParams.asString(), "sb_bomb");
    // The key is removed when the window opens. That is what keeps the second show from opening it
    // again.
    EXPECT_FALSE(config->contains(MapTravelComponentController::START_BOOSTER_KEY));
    // Closed by hand, as otherwise the last check could find the window still open from the first
    // show.
    ui.manager.hide("component_new_start_boosters");
    hide();
    showAndLoad();
    EXPECT_FALSE(ui.manager.isOpened("component_new_start_boosters"));
}

TEST_F(MapTravelControllerTest, OneLevelLoaderRecordAShowAndOnlyAfterALevelEnded) {
    showAndLoad();
    map().loadCurrentMap(false);
    settle();
    EXPECT_EQ(countOf(statistics, "level_loader"), 0) << "no level has ended";
    hide();
    // Set while the screen is hidden, as after a played level. The three loads of the next show
    // then give a single record.
    user.m_currentGame().m_endGameReason(Keys::model(), "win");
    showAndLoad();
    map().loadCurrentMap(false);
    settle();
    map().loadCurrentMap(true);
    settle();
    EXPECT_EQ(countOf(statistics, "level_loader"), 1);
    hide();
    // The end reason is still set, so a new show gives a second record although no further level
    // was played.
    showAndLoad();
    EXPECT_EQ(countOf(statistics, "level_loader"), 2);
    // A load sends a "map_loader" record as well, so the level's record may be the last or the one
    // before it. This picks whichever fits without relying on their order.
    const Value& record = statistics.records.back()["event_type"].asString() == "level_loader"
                              ? statistics.records.back()
                              : statistics.records[statistics.records.size() - 2];
    EXPECT_EQ(record["str1"].asString(), "end_level");
    EXPECT_EQ(record["str2"].asString(), "hide");
    EXPECT_EQ(record["str3"].asString(), "a");
}

TEST_F(MapTravelControllerTest, TheLevelLoadingOverlayDelaysTheStartScenarioCheckToOnePointSevenAndTheSalesToOnePointEight) {
    struct Case {
        bool overlay;
        double check;
    };
    for (const Case c : {Case{false, 0.1}, Case{true, 1.7}}) {
        SCOPED_TRACE(c.overlay);
        ui.manager.services()->gamefieldLoaderDisplaying = c.overlay;
        controllers.calls.clear();
        // The start scenario the check hands over is still running when the sales check comes.
        controllers.onCheck = [this] { map().addScenarioProcess(std::make_shared<ScenarioPrototype>()); };
        // Ticks one pass at a time until the load ends, because the delays are counted from there
        // and settle() would run past the 0.1 s of the first case.
        show();
        while (map().isLoading()) ui.tick();
        // Stops two ticks short of the expected moment and then goes two ticks past it. For 1.7 s
        // that is 100 ticks with no check yet, and the check made by tick 104.
        seconds(c.check - 2.0 / 60);
        EXPECT_EQ(count("checkStartScenario"), 0);
        ui.tick(4);
        EXPECT_EQ(count("checkStartScenario"), 1);
        EXPECT_TRUE(map().scenarioRunning());
        // The sales check follows the scenario check by 0.1 s. With a scenario running it offers
        // nothing and only notes that the reward is due when the scenario ends.
        seconds(0.1);
        EXPECT_TRUE(map().hardUpdateRewardAfterScenario());
        // Ends the scenario before hiding, so the next case starts with none running.
        std::exchange(controllers.pending, nullptr)();
        hide();
    }
}

TEST_F(MapTravelControllerTest, HidingCancelsTheStartScenarioCheck) {
    ui.manager.services()->gamefieldLoaderDisplaying = true;
    showAndLoad();
    hide();
    // Two seconds is past the 1.7 s the overlay delays the check to, so a check still waiting
    // would have shown up.
    seconds(2);
    EXPECT_EQ(count("checkStartScenario"), 0);
}

TEST_F(MapTravelControllerTest, AZoomModeMapLoadsItsOnePictureAndLeavingItDropsThePicture) {
    user.m_currentMapIdent(Keys::model(), "z");
    showAndLoad();
    ASSERT_EQ(viewer().currentMapProto()->m_ident(), "z");
    EXPECT_TRUE(ui.loader.getTexture("bg_z")) << "queued from its background's folder";
    EXPECT_FALSE(ui.loader.getTexture("bg_z-d-0")) << "no segments for a picture map";
    map().loadMapByIdent("a");
    settle();
    EXPECT_EQ(viewer().currentMapProto()->m_ident(), "a");
    EXPECT_FALSE(ui.loader.getTexture("bg_z"));
}

TEST_F(MapTravelControllerTest, ASavedMapIdentNamingNoMapPartTakesTheStoryMapElseTheFirstAndStoresIt) {
    struct Case {
        std::string storyMap;
        std::string shown;
    };
    // The three cases walk the fallback: "b" is a known part and is taken, "gone_too" names no
    // part and so gives the first one, "a", and an empty ident ends there too.
    for (const Case& c : {Case{"b", "b"}, Case{"gone_too", "a"}, Case{"", "a"}}) {
        SCOPED_TRACE(c.storyMap);
        controllers.storyMap = c.storyMap;
        user.m_currentMapIdent(Keys::model(), "map_removed_in_an_update");
        // Cleared for each case, so the message found below was logged by this load and not by an
        // earlier one.
        ui.logs.clear();
        // The first case has no controller yet and shows the screen, while the later ones reload
        // through the one that exists. The fallback is so tested on both ways in.
        if (ui.manager.takeController("component_map_travel")) {
            map().loadCurrentMap(false);
        } else {
            show();
        }
        settle();
        EXPECT_FALSE(map().isLoading());
        EXPECT_EQ(viewer().currentMapProto()->m_ident(), c.shown);
        EXPECT_EQ(user.m_currentMapIdent(), c.shown);
        EXPECT_TRUE(logged("map_removed_in_an_update"));
    }
}

TEST_F(MapTravelControllerTest, AnEventMapLoadsItsThemedPartElseThePlainOneAndSendsNoMapLoaderRecord) {
    struct Case {
        std::string themed;
        std::string shown;
    };
    // "ev_a" is a known part and is shown. "ev_a_winter" is not, so the map named by the event's
    // prototype, "b", is shown in its place.
    for (const Case& c : {Case{"ev_a", "ev_a"}, Case{"ev_a_winter", "b"}}) {
        SCOPED_TRACE(c.themed);
        auto proto = std::make_shared<EventPrototype>();
        proto->readExternal(Value::object({{"ident", "ev"}, {"mapIdent", "b"}}));
        auto event = std::make_shared<EventData>();
        event->m_proto(Keys::model(), proto);
        event->actualMapIdent = c.themed;
        user.enteredMapEvent = event;
        statistics.records.clear();
        if (ui.manager.takeController("component_map_travel")) {
            map().loadEventMap();
        } else {
            show();
        }
        settle();
        EXPECT_EQ(viewer().currentMapProto()->m_ident(), c.shown);
        EXPECT_EQ(countOf(statistics, "map_loader"), 0);
        // An event map swaps the buttons around it: the event ones are open and the ordinary play
        // button is not.
        EXPECT_TRUE(ui.manager.isOpened("component_event_map_buttons"));
        EXPECT_FALSE(ui.manager.isOpened("component_main_play"));
    }
}

TEST_F(MapTravelControllerTest, AProfileWithEveryLevelDoneGetsTheNextLevelOpenedAtConstruction) {
    // Both reads must come before show(), since the missing level is added when the controller is
    // built. L0 and L1 are in the profile with no open level, and L1 names L2 as next, so L2 is
    // added with no attempts.
    levels.readExternal(Value::parseJson(R"({"levelPrototypes": [{"ident": "L0", "next": "L1"}, {"ident": "L1", "next": "L2"},
                                                                  {"ident": "L2"}]})"));
    user.readExternal(Value::parseJson(R"({"levelsCollection": {"userLevels": [{"ident": "L0", "attempts": 1},
                                                                                {"ident": "L1", "attempts": 3}],
                                                                 "lastUserLevels": []}})"));
    show();
    const auto& collection = user.getLevelsCollection();
    // ASSERT and not EXPECT, so the case stops on a wrong size before back() is read.
    ASSERT_EQ(collection.userLevels().size(), 3u);
    EXPECT_EQ(collection.userLevels().back()->m_ident(), "L2");
    EXPECT_EQ(collection.userLevels().back()->getAttempts(), 0);
    EXPECT_EQ(collection.nextUserLevelIdent(), "L2");
}

// The hard-update prize: its picture is queued with every map load; it is offered 0.2 s after a
// map opened with no scenario, and otherwise at the end of the scenario that was running then and
// of every later one.
TEST_F(MapTravelControllerTest, TheHardUpdatePrizeIsOfferedAfterTheLoadOrAtEachScenariosEnd) {
    // The load uses up part of the 0.2 s that settle() runs, so the offer, due 0.2 s after the map
    // opened, has not come yet.
    showAndLoad();
    EXPECT_EQ(prize.calls, (std::vector<std::string>{"check"}));
    seconds(0.2);
    EXPECT_EQ(prize.calls, (std::vector<std::string>{"check", "tryToShow"}));
    hide();

    prize.calls.clear();
    controllers.onCheck = [this] { map().addScenarioProcess(std::make_shared<ScenarioPrototype>()); };
    showAndLoad();
    // Long enough to pass both the start scenario check and the time of the offer, so the missing
    // "tryToShow" is due to the running scenario and not to waiting too little.
    seconds(0.5);
    ASSERT_TRUE(map().scenarioRunning());
    EXPECT_EQ(prize.calls, (std::vector<std::string>{"check"})) << "not while the chain runs";
    std::exchange(controllers.pending, nullptr)();
    ui.tick(2);
    EXPECT_EQ(prize.calls, (std::vector<std::string>{"check", "tryToShow"})) << "offered at the chain's end";
    map().addScenarioProcess(std::make_shared<ScenarioPrototype>());
    ui.tick(2);
    // Calling an empty std::function throws, so the callback is run only if one is there.
    if (controllers.pending) std::exchange(controllers.pending, nullptr)();
    ui.tick(2);
    EXPECT_EQ(prize.calls, (std::vector<std::string>{"check", "tryToShow", "tryToShow"})) << "and at a later chain's end";
    hide();
}

}  // namespace
}  // namespace wsp::test
