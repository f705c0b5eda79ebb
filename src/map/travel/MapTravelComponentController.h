#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/assets/AssetQueueElement.h"
#include "core/components/BaseComponentController.h"
#include "map/IMapTravelComponentController.h"
#include "map/travel/IScenarioStepHost.h"
#include "map/travel/MapHudComponents.h"
#include "map/travel/MapNotifications.h"
#include "map/travel/ScenarioReplay.h"
#include "map/travel/ScenarioStepRunner.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class IHardUpdateController;

class ComponentManager;
class DecorChangeHelperData;
class EventData;
class EventPrototype;
class ICinemaComponentController;
class IEventsController;
class ICustomBackgroundsController;
class ISaleController;
class MapItemPrototype;
class TutorialController;
class IAssetLoader;
class ILevelPrototypeCollection;
class IProgressController;
class IQuestsController;
class IScenariosController;
class IStatisticController;
class IStatisticsPreprocessor;
class KeyValueStore;
class MapModuleUserData;
class MapOptimizationsController;
class MapPartPrototype;
class MapPartPrototypeCollection;
class MapTravelComponentViewer;
class QuestsData;
class ScenarioPrototype;
class ScenariosProtoCollection;
class UserTempMapData;

// The home screen's controller ("component_map_travel"): decides which map part is shown, queues
// what it needs (background segments, the scenarios' bundles, the item atlases), rebuilds its state
// by the replay, hands it to the viewer and runs the checks that follow a load. It is made at the
// first show and lives as long as the application: the first show loads in full, every return from
// a level reloads lazily.
//
// Decisions worth knowing:
// - A saved "currentMapIdent" naming no map part (an old profile after a data update) would leave
//   the player on the loading screen for ever. The map the played quests lead to is taken instead,
//   else the first map part; the choice is logged and stored in the profile.
// - An event map whose themed part is missing loads the event's plain "mapIdent".
// - The progress calls and the push set-up after a load are plain scheduler calls that a hide does
//   not cancel; like the listeners on the viewer and the loader they do nothing once this object is
//   gone, since those may outlive it or die first at shutdown.
// - Scenarios play through the controller's own `ScenarioStepRunner`, which this controller hosts;
//   the HUD rules and the notifications (input blocking, event windows, the organizer) are its own
//   `MapHudComponents` and `MapNotifications`.
// - The event stage shown at a scenario's end is recorded by the events controller; without one it
//   is recorded here and a stage gives no rewards.
class MapTravelComponentController : public BaseComponentController,
                                     public IMapTravelComponentController,
                                     public IScenarioStepHost {
public:
    static constexpr std::string_view LOG_NAME = "MapTravelComponentController";
    static constexpr const char* LOAD_MAP_COMPLETE = "LOAD_MAP_COMPLETE";
    static constexpr const char* MAP_LOADING_PROCESS = "loading_map";
    static constexpr const char* START_BOOSTER_KEY = "gave_start_booster_ident";
    static constexpr int BOUNDARY_LEVEL = 7;
    // The decor choice's panel covers the lower part of the screen: before it opens, the camera
    // brings the item it previews to a third of the height, above the panel in both orientations,
    // and leaves it there for the repair after OK.
    static constexpr double DECOR_ITEM_SCREEN_Y = 0.3;
    static constexpr double DECOR_CAMERA_TIME = 0.618;
    static constexpr const char* START_SCENARIO = "startScenario";
    static constexpr const char* TERMINATE_SCENARIO = "terminateScenario";
    static constexpr const char* MAP_BUTTON_CLICK = "mapButtonClick";
    static constexpr std::uint32_t SCENARIO_COMPLETE_TRIGGER = 6;

    struct Services {
        MapModuleUserData* user = nullptr;
        const MapPartPrototypeCollection* maps = nullptr;
        const QuestsData* quests = nullptr;
        const ScenariosProtoCollection* scenarios = nullptr;
        const ILevelPrototypeCollection* levels = nullptr;
        IScenariosController* scenariosController = nullptr;
        IQuestsController* questsController = nullptr;
        // None: no timed events.
        IEventsController* events = nullptr;
        // Told when a map starts loading with no scenario running; none: no game backgrounds.
        ICustomBackgroundsController* backgrounds = nullptr;
        IAssetLoader* loader = nullptr;
        // The share root of the environment's asset addresses.
        std::string share;
        IProgressController* progress = nullptr;
        IStatisticsPreprocessor* loadingRecords = nullptr;
        IStatisticController* statistics = nullptr;
        // The local "WPDConfig" store.
        KeyValueStore* config = nullptr;
        // Music muted, sounds muted: the "map_loader" record's two flags.
        std::function<std::pair<bool, bool>()> muted;
        // The push set-up once enough levels are done; none where the platform has no push side.
        std::function<void()> pushSetUp;
        // The tutorial's step events and its scenario-complete trigger; none without tutorials.
        TutorialController* tutorial = nullptr;
        // None: no sales.
        const ISaleController* sales = nullptr;
        // The hard-update prize's logic, looked up at each call; none: no prize.
        std::function<IHardUpdateController*()> hardUpdate;
        std::function<void()> saveUser;
        // L of the wheel of fortune; 0 without one.
        std::function<int()> wheelForceOpenLevel;
        std::function<bool(const std::string& placement)> videoAdOffered;
        std::function<bool()> ratingAfterLevelDue;
        // Uniform in [0, 1): random dialogs.
        std::function<double()> random;
    };

    MapTravelComponentController(BaseComponentViewer& viewer, IBaseController* parent, Services services);
    ~MapTravelComponentController() override;
    std::string_view logName() const { return LOG_NAME; }

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;

    void loadCurrentMap(bool lazy);
    void loadMapByIdent(const std::string& mapIdent) override;
    void loadEventMap() override;
    void addScenarioProcess(std::shared_ptr<const ScenarioPrototype> scenario) override;
    void handleDecorVariantSelect(DecorChangeHelperData& data, int selectedVariant);
    void tryShowEventStartWindow(const std::shared_ptr<EventData>& forEvent) override { _notifications->tryShowEventStartWindow(forEvent); }
    void tryShowEventEndWindow(const std::shared_ptr<EventPrototype>& forEvent) override { _notifications->tryShowEventEndWindow(forEvent); }
    void tryAutoShowOrganizer() { _notifications->tryAutoShowOrganizer(); }
    bool mapTravelingEnabled() const { return _notifications->mapTravelingEnabled(); }
    void visibleJournalButton(bool visible);
    void tryShowSale() { _hud->tryShowSale(); }
    void tryShowWheelOfFortuneComponents(bool force = true) { _hud->tryShowWheelOfFortuneComponents(force); }
    ScenarioStepRunner& runner() { return *_runner; }
    MapHudComponents& hud() { return *_hud; }
    MapNotifications& notifications() { return *_notifications; }

    // What the tests and the scenario runner read.
    const std::shared_ptr<UserTempMapData>& shownMapData() const { return _mapData; }
    const std::shared_ptr<MapPartPrototype>& mapPrototype() const { return _mapPrototype; }
    const std::optional<std::string>& temporaryMapIdent() const { return _temporaryMapIdent; }
    bool isLoading() const { return _isLoading; }
    bool initialMapLoaded() const { return _initialMapLoaded; }
    bool scenarioRunning() const;
    bool hardUpdateRewardAfterScenario() const { return _tryShowHardUpdateRewardAfterScenario; }
    MapOptimizationsController* optimizations() const { return _optimizationsController.get(); }

private:
    MapTravelComponentViewer* view() const;
    Scheduler* scheduler() const;
    ComponentManager* components() const;
    bool onEventMap() const;
    void repairLevels();
    void registerCheats();
    void showCheatPanel();
    void onGateTriggered(const Event& event);
    void clearResource();
    std::shared_ptr<MapPartPrototype> resolveMainMap(const std::string& requested);
    void runReplay();
    void loadResources();
    void handlerQueueLoaded();
    // A file of the map's load that cannot be loaded: the loader drops the rest of its queue, so
    // what came after it is loaded again without the failed bundle, and the map goes on.
    void handlerQueueFailed(const std::string& url);
    void stopListeningToTheLoad();
    void initViewer();
    void listenWhileShown();
    void stopListeningWhileShown();
    void saleButtonsLater(const std::string& hidden);
    ICinemaComponentController* cinema() const;
    void checkStartScenario();
    void checkSalesAndHardUpdate();
    IHardUpdateController* hardUpdate() const;
    void sendMapLoaderRecord();
    void sendLevelLoaderRecord();
    // --- the scenario runner's host
    std::string getCurrentDisplayingMapIdent() const override;
    bool checkMapItemExist(const std::string& ident) const override;
    UserTempMapData* mapData() override;
    std::shared_ptr<MapItemPrototype> mapItemPrototype(const std::string& ident) const override;
    MapModuleUserData* user() override;
    EventData* enteredMapEvent() override;
    Value getEventStageRewards(const EventData& event, int stage) override;
    void loadMapByIdent(const std::string& ident, Callback loaded) override;
    double mapScale() const override;
    void tweenZoom(double scale, double duration, const std::vector<double>* curve) override;
    void scrollMapToMapItem(const std::string& ident, double duration, const std::vector<double>* curve) override;
    void scrollMapToPoint(Point point, double duration, bool ignoreBounds, const std::vector<double>* curve) override;
    double changeCharacter(const ScenarioStepPrototype& step) override;
    void playAnimation(const std::string& item, const std::string& label, bool loop, Callback played) override;
    void showRepairAnimation(const std::shared_ptr<MapItemPrototype>& item, const std::string& castAnimation,
                             const std::string& animation, bool moveCamera) override;
    void showDecorChoseAnimation(const std::shared_ptr<MapItemPrototype>& item, const std::string& animation,
                                 int selectedVariant, bool confirmed) override;
    void listenOnceToRepairComplete(Callback complete) override;
    void showComponent(const std::string& key, Value params) override;
    void listenOnceToComponent(const std::string& key, const std::string& event, Callback heard) override;
    void showDecorChoice(const std::shared_ptr<DecorChangeHelperData>& record) override;
    void showChapterText(const std::string& textKey, double seconds) override;
    void showTextOnBlack(const std::string& textKey, double seconds) override;
    void raiseCashCounter() override;
    void lowerCashCounter() override;
    void sendLoadingEvent(const std::string& name) override;
    void fadeHud(double alpha, double seconds) override;
    void hideVideoAdButtonForScenario() override;
    void scenarioStarted() override;
    void keepTemporaryMap() override;
    void handleScenarioCompleted(Callback continuation) override;
    bool reloadAtlases(Callback loaded) override;
    void atlasesReloaded() override;
    void eventScenarioShown() override;
    void scenarioTerminated() override;

    // Wraps a call that others hold so that it does nothing once this object is gone.
    template <class F>
    auto alive(F call) {
        return [token = std::weak_ptr<int>(_alive), call = std::move(call)](auto&&... args) {
            if (!token.expired()) call(std::forward<decltype(args)>(args)...);
        };
    }

    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    Services _s;
    std::unique_ptr<MapOptimizationsController> _optimizationsController;
    ScenarioReplay _replay;
    std::shared_ptr<MapPartPrototype> _mapPrototype;
    std::shared_ptr<UserTempMapData> _mapData;
    // The map part whose textures the loader holds, to be removed at the next full load.
    std::shared_ptr<MapPartPrototype> _shownMapPrototype;
    std::optional<std::string> _teleportToGateAfterMapLoaded;
    std::optional<std::string> _temporaryMapIdent;
    bool _loadingEventHasBeenSend = false;
    bool _isLoading = false;
    bool _initialMapLoaded = false;
    bool _tryShowHardUpdateRewardAfterScenario = false;
    ListenerId _loadingListener = 0;
    ListenerId _loadingErrorListener = 0;
    // What the map's load has queued and not yet seen loaded.
    std::vector<AssetQueueElement> _queuedForLoad;
    ListenerId _mapButtonListener = 0;
    std::vector<std::pair<std::string, ListenerId>> _managerListeners;
    std::vector<std::pair<std::string, ListenerId>> _tutorialListeners;

    std::unique_ptr<Scheduler> _ownScheduler;
    std::unique_ptr<ScenarioStepRunner> _runner;
    std::unique_ptr<MapHudComponents> _hud;
    std::unique_ptr<MapNotifications> _notifications;
};

} // namespace wsp
