#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/components/BaseComponentController.h"
#include "map/IMapTravelComponentController.h"
#include "map/travel/ScenarioReplay.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class ComponentManager;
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
// - Scenarios are not played yet: the stand-in runner below ends each one handed over half a second
//   later and reports it to the quests, one at a time. The half second stands for the shortest
//   scenario: the start scenario checked 0.1 s after the first load must not open a level before
//   the native loading screen is down (0.5 s).
class MapTravelComponentController : public BaseComponentController, public IMapTravelComponentController {
public:
    static constexpr std::string_view LOG_NAME = "MapTravelComponentController";
    static constexpr const char* LOAD_MAP_COMPLETE = "LOAD_MAP_COMPLETE";
    static constexpr const char* MAP_LOADING_PROCESS = "loading_map";
    static constexpr const char* START_BOOSTER_KEY = "gave_start_booster_ident";
    static constexpr int BOUNDARY_LEVEL = 7;
    static constexpr double STAND_IN_SCENARIO_SECONDS = 0.5;

    struct Services {
        MapModuleUserData* user = nullptr;
        const MapPartPrototypeCollection* maps = nullptr;
        const QuestsData* quests = nullptr;
        const ScenariosProtoCollection* scenarios = nullptr;
        const ILevelPrototypeCollection* levels = nullptr;
        IScenariosController* scenariosController = nullptr;
        IQuestsController* questsController = nullptr;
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
    };

    MapTravelComponentController(BaseComponentViewer& viewer, IBaseController* parent, Services services);
    ~MapTravelComponentController() override;
    std::string_view logName() const { return LOG_NAME; }

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;

    void loadCurrentMap(bool lazy);
    void loadMapByIdent(const std::string& mapIdent);
    void loadEventMap();
    void addScenarioProcess(std::shared_ptr<const ScenarioPrototype> scenario) override;

    // What the tests and the scenario runner read.
    const std::shared_ptr<UserTempMapData>& mapData() const { return _mapData; }
    const std::shared_ptr<MapPartPrototype>& mapPrototype() const { return _mapPrototype; }
    const std::optional<std::string>& temporaryMapIdent() const { return _temporaryMapIdent; }
    bool isLoading() const { return _isLoading; }
    bool initialMapLoaded() const { return _initialMapLoaded; }
    bool scenarioRunning() const { return currentScenario != nullptr; }
    bool hardUpdateRewardAfterScenario() const { return _tryShowHardUpdateRewardAfterScenario; }
    MapOptimizationsController* optimizations() const { return _optimizationsController.get(); }

private:
    MapTravelComponentViewer* view() const;
    Scheduler* scheduler() const;
    ComponentManager* components() const;
    bool onEventMap() const;
    void repairLevels();
    void onGateTriggered(const Event& event);
    void clearResource();
    std::shared_ptr<MapPartPrototype> resolveMainMap(const std::string& requested);
    void runReplay();
    void loadResources();
    void handlerQueueLoaded();
    void initViewer();
    void showAdditionalComponents();
    void hideAdditionalComponents();
    void checkStartScenario();
    void checkSalesAndHardUpdate();
    void sendMapLoaderRecord();
    void sendLevelLoaderRecord();
    // Stand-in of the scenario runner: ends the next queued scenario shortly and waits for the
    // quests' callback before the one after it.
    void endNextScenarioAtOnce();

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
    std::vector<std::string> COMPONENTS_DISABLING_INTERACTION;
    bool _loadingEventHasBeenSend = false;
    bool _isLoading = false;
    bool _initialMapLoaded = false;
    bool _tryShowHardUpdateRewardAfterScenario = false;
    ListenerId _loadingListener = 0;

    std::shared_ptr<const ScenarioPrototype> currentScenario;
    std::deque<std::shared_ptr<const ScenarioPrototype>> scenariosQueue;
    ScenarioReplay::Steps _passedStepsDuringCurrentScenario;
};

} // namespace wsp
