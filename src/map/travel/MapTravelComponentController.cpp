#include "map/travel/MapTravelComponentController.h"

#include <algorithm>
#include <utility>

#include "core/ApplicationServices.h"
#include "core/IProgressController.h"
#include "core/IStatisticController.h"
#include "core/IStatisticsPreprocessor.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "data/ILevelPrototypeCollection.h"
#include "data/UserLevelCollectionData.h"
#include "data/UserLevelData.h"
#include "map/CustomQueueLockers.h"
#include "map/IQuestsController.h"
#include "map/IScenariosController.h"
#include "map/MapBackgroundPrototype.h"
#include "map/MapDataCheck.h"
#include "map/MapGatePrototype.h"
#include "map/MapModuleUserData.h"
#include "map/MapPartPrototype.h"
#include "map/MapPartPrototypeCollection.h"
#include "map/QuestsData.h"
#include "map/ScenarioPrototype.h"
#include "map/UserTempMapData.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/events/EventsStagePrototype.h"
#include "map/travel/MapOptimizationsController.h"
#include "map/travel/MapTravelComponentViewer.h"
#include "platform/anim/Scheduler.h"
#include "platform/storage/KeyValueStore.h"

namespace wsp {

namespace {

constexpr char LOADING_COMPLETE[] = "loadingComplete";
constexpr char NEW_START_BOOSTERS[] = "component_new_start_boosters";
constexpr char EVENT_GET_LIVES[] = "component_event_get_lives";

// The HUD around the map: shown on the main map, on an event map, or on both.
struct HudComponent {
    const char* key;
    bool mainMap;
    bool eventMap;
};
constexpr HudComponent HUD[] = {
    {"component_main_cash", true, true},          {"component_main_setting_btn", true, true},
    {"component_main_life", true, false},         {"component_events_panel", true, false},
    {"component_main_play", true, false},         {"component_main_star", true, false},
    {"component_event_map_buttons", false, true},
};

// Windows that block map input while open.
const std::vector<std::string>& disablingInteraction() {
    static const std::vector<std::string> keys = {
        "component_organizer",        "component_wheel_of_fortune",   "component_more_stars",
        "component_cinema",           "component_event_ruler_window", "component_event_start",
        "component_event_safe_window", "component_event_levelcap_window", "component_start_boosters",
        "component_new_bank",         "component_take_reward",        "component_settings",
        "component_coming_soon",      "component_get_lives",          "component_sales_type_real",
        "component_sales_type_virtual",
    };
    return keys;
}

// The profile and game data outlive the screen; the viewer takes them as shared pointers that own
// nothing.
template <class T>
std::shared_ptr<T> unowned(T* object) {
    return std::shared_ptr<T>(std::shared_ptr<T>(), object);
}

std::string segmentName(const std::string& background, int index) {
    return background + "-d-" + std::to_string(index);
}

} // namespace

MapTravelComponentController::MapTravelComponentController(BaseComponentViewer& viewer, IBaseController* parent,
                                                           Services services)
    : BaseComponentController(viewer, parent), _s(std::move(services)) {
    // 1.
    COMPONENTS_DISABLING_INTERACTION = disablingInteraction();
    // 2. "mapButtonClick" belongs to the organizer's side of the screen.
    _component.addEventListener(MapTravelComponentViewer::EVENT_GATE_TRIGGERED,
                                alive([this](const Event& event) { onGateTriggered(event); }));
    // 4.
    repairLevels();
    // 5.
    if (_s.loader != nullptr && _s.user != nullptr) {
        _optimizationsController =
            std::make_unique<MapOptimizationsController>(baseController(), *_s.loader, *_s.user, _s.share);
    }
}

// The viewer, the loader and the scheduler may be gone before this object at shutdown: their calls
// into it check that it is still alive instead of being removed here.
MapTravelComponentController::~MapTravelComponentController() = default;

MapTravelComponentViewer* MapTravelComponentController::view() const {
    return dynamic_cast<MapTravelComponentViewer*>(&_component);
}

Scheduler* MapTravelComponentController::scheduler() const {
    return _services != nullptr ? _services->scheduler : nullptr;
}

ComponentManager* MapTravelComponentController::components() const {
    return _services != nullptr ? _services->componentManager : nullptr;
}

bool MapTravelComponentController::onEventMap() const {
    return _s.user != nullptr && _s.user->enteredMapEvent != nullptr;
}

void MapTravelComponentController::repairLevels() {
    // A profile whose every level is done (a chain that grew after it was saved) gets the next
    // level opened; saving is left to the next save.
    if (_s.user == nullptr || _s.levels == nullptr) return;
    UserLevelCollectionData& levels = _s.user->getLevelsCollection();
    if (levels.userLevels().empty() || levels.nextUserLevelIdent()) return;
    const auto& last = levels.userLevels().back();
    if (!last || !last->m_ident()) return;
    const std::optional<std::string> next = _s.levels->getNextIdent(*last->m_ident());
    if (!next || !_s.levels->byIdent(*next)) return;
    auto record = std::make_shared<UserLevelData>();
    record->readExternal(Value::object({{"ident", *next}, {"attempts", 0}}));
    levels.push(std::move(record));
    levels.pushUncompletedLevelIdent(*next);
    log(*this, "opened the level after the last one done:", *next);
}

// --- showing and hiding

void MapTravelComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    if (MapTravelComponentViewer* v = view()) v->setUserData(unowned(_s.user));
}

void MapTravelComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // 1.
    _loadingEventHasBeenSend = false;
    // 2.
    if (!_initialMapLoaded) {
        _initialMapLoaded = true;
        if (onEventMap()) {
            loadEventMap();
        } else {
            loadCurrentMap(false);
        }
    } else {
        loadCurrentMap(true);
    }
}

void MapTravelComponentController::component_hide() {
    BaseComponentController::component_hide();
    if (ComponentManager* manager = components()) {
        manager->queueManager.setLocker(controllerKey(), CustomQueueLockers::LOCKER_EVENT_MAP, false);
    }
    if (MapTravelComponentViewer* v = view()) v->disable();
    hideAdditionalComponents();
}

// --- choosing and switching the map

void MapTravelComponentController::loadMapByIdent(const std::string& mapIdent) {
    if (currentScenario != nullptr) {
        // Becomes the profile's map when the scenario ends.
        _temporaryMapIdent = mapIdent;
    } else if (_s.user != nullptr) {
        _s.user->m_currentMapIdent(modelKey(), mapIdent);
    }
    loadCurrentMap(false);
}

void MapTravelComponentController::onGateTriggered(const Event& event) {
    const std::string target = event.data()["targetIdent"].asString();
    if (target.empty() || _s.maps == nullptr) return;
    const std::optional<std::string> map = _s.maps->getMapIdentByGateIdent(target);
    if (!map) {
        log(*this, "no map part owns the gate", target);
        return;
    }
    _teleportToGateAfterMapLoaded = target;
    loadMapByIdent(*map);
}

void MapTravelComponentController::loadEventMap() {
    if (ComponentManager* manager = components()) {
        manager->queueManager.setLocker(controllerKey(), CustomQueueLockers::LOCKER_EVENT_MAP, true);
    }
    clearResource();
    if (MapTravelComponentViewer* v = view()) v->clearCharacters();
    const EventData* event = _s.user != nullptr ? _s.user->enteredMapEvent.get() : nullptr;
    std::string ident = event != nullptr ? event->actualMapIdent.value_or("") : std::string();
    _mapPrototype = _s.maps != nullptr ? _s.maps->getMapProtoByIdent(ident) : nullptr;
    if (!_mapPrototype && event != nullptr && event->m_proto() && event->m_proto()->m_mapIdent() && _s.maps != nullptr) {
        // A season's themed map part that this data lacks: the event's own map part.
        log(*this, "event map part missing:", ident, "loading", *event->m_proto()->m_mapIdent());
        ident = *event->m_proto()->m_mapIdent();
        _mapPrototype = _s.maps->getMapProtoByIdent(ident);
    }
    if (!_mapPrototype) log(*this, "map prototype null, map ident: " + ident);
    runReplay();
    loadResources();
}

std::shared_ptr<MapPartPrototype> MapTravelComponentController::resolveMainMap(const std::string& requested) {
    if (_s.maps == nullptr) return nullptr;
    if (auto found = _s.maps->getMapProtoByIdent(requested)) return found;
    // The saved ident names no map part (old profile, data update): the map the story leads to,
    // else the first one, kept in the profile.
    std::shared_ptr<MapPartPrototype> chosen;
    if (_s.scenariosController != nullptr) chosen = _s.maps->getMapProtoByIdent(_s.scenariosController->calculateCurrentMapIdent());
    if (!chosen) {
        for (const auto& part : _s.maps->m_mapParts()) {
            if (part && part->m_ident()) {
                chosen = part;
                break;
            }
        }
    }
    if (!chosen) return nullptr;
    log(*this, "map prototype null, map ident: " + requested + "; loading " + *chosen->m_ident());
    if (_temporaryMapIdent && *_temporaryMapIdent == requested) {
        _temporaryMapIdent = *chosen->m_ident();
    } else if (_s.user != nullptr) {
        _s.user->m_currentMapIdent(modelKey(), *chosen->m_ident());
    }
    return chosen;
}

void MapTravelComponentController::loadCurrentMap(bool lazy) {
    if (!lazy || !_mapPrototype) {
        clearResource();
        if (MapTravelComponentViewer* v = view()) v->clearCharacters();
        std::string requested;
        if (_temporaryMapIdent) {
            requested = *_temporaryMapIdent;
        } else if (_s.user != nullptr) {
            requested = _s.user->m_currentMapIdent().value_or("");
        }
        _mapPrototype = resolveMainMap(requested);
        if (!_mapPrototype) log(*this, "map prototype null, map ident: " + requested);
    }
    runReplay();
    loadResources();
    sendMapLoaderRecord();
}

void MapTravelComponentController::runReplay() {
    if (!_mapPrototype) {
        _mapData = nullptr;
        return;
    }
    ScenarioReplay::Input input;
    input.user = _s.user;
    input.quests = _s.quests;
    input.scenarios = _s.scenarios;
    input.mapPart = _mapPrototype.get();
    input.shownMap = _mapPrototype ? _mapPrototype->m_ident().value_or("") : std::string();
    input.passedSteps = &_passedStepsDuringCurrentScenario;
    _mapData = _replay.calculateViewerData(input);
}

void MapTravelComponentController::clearResource() {
    if (_optimizationsController) _optimizationsController->clearResources();
    if (!_shownMapPrototype || _s.loader == nullptr) return;
    const std::string background = _shownMapPrototype->backgroundIdent().value_or("");
    if (_shownMapPrototype->m_zoomMode()) {
        _s.loader->removeTexture(background);
    } else {
        for (int i = 0; i < _shownMapPrototype->backgroundSegmentCount(); ++i) {
            _s.loader->removeTexture(segmentName(background, i));
        }
    }
    _shownMapPrototype = nullptr;
}

// --- loading

void MapTravelComponentController::loadResources() {
    // 1. Data without a single map part: nothing is queued, yet the load runs to its end so the
    // loading screen goes down over an empty map instead of staying for ever.
    // 2.
    _isLoading = true;
    // 3.
    if (_mapPrototype && !_mapPrototype->m_zoomMode()) {
        const MapPartPrototype& map = *_mapPrototype;
        // A map part without background data is logged and shown empty, for the same reason.
        const std::string background = map.backgroundIdent().value_or("");
        if (!map.m_backgroundData()) {
            log(*this, "map prototype backgroundData null, map ident: " + map.m_ident().value_or(""));
        } else if (!MapDataCheck::isSafeName(background)) {
            // The name becomes a file path.
            log(*this, "background name refused:", background);
        } else if (_s.loader != nullptr) {
            for (int i = 0; i < map.backgroundSegmentCount(); ++i) {
                const std::string name = segmentName(background, i);
                if (_s.loader->getTexture(name)) continue;
                _s.loader->addToQueue(true, {_s.share + "map/backgrounds/" + background + "/" + name + ".atf"});
            }
        }
    }
    _shownMapPrototype = _mapPrototype;
    // 4. to 7.: the backgrounds, the hard-update prize and the events' resources come with their
    // controllers.
    if (_s.scenariosController != nullptr && _mapData) {
        _s.scenariosController->loadResourcesForScenarios(_mapData, _passedStepsDuringCurrentScenario);
    }
    // 8.
    if (_optimizationsController && _mapPrototype) {
        _optimizationsController->calculateActualAtlases(*_mapPrototype);
        _optimizationsController->tryReloadAssets(true);
    }
    // 9.
    if (_s.loader == nullptr) {
        handlerQueueLoaded();
        return;
    }
    if (_loadingListener == 0) {
        _loadingListener = _s.loader->addEventListener(LOADING_COMPLETE, alive([this](const Event&) { handlerQueueLoaded(); }));
    }
    // 10.
    if (_s.progress != nullptr) {
        _s.progress->setShownProcess(MAP_LOADING_PROCESS);
        _s.progress->setProgress(MAP_LOADING_PROCESS, 0.99);
    }
    // 11.
    _s.loader->loadQueue();
}

void MapTravelComponentController::handlerQueueLoaded() {
    if (!_isLoading) return;
    // 1.
    if (_s.scenariosController != nullptr) _s.scenariosController->instantiateResourcesForScenarios();
    // 2. (the events' map-opening pass comes with the events controller)
    // 3.
    if (_loadingListener != 0 && _s.loader != nullptr) {
        _s.loader->removeEventListener(LOADING_COMPLETE, _loadingListener);
        _loadingListener = 0;
    }
    // 4.
    if (_optimizationsController && _mapPrototype) {
        _optimizationsController->onAssetsLoaded();
        _optimizationsController->attachLibraries(*_mapPrototype);
    }
    // 5.
    _isLoading = false;
    // 6.
    initViewer();
    // 7.
    if (MapTravelComponentViewer* v = view(); v != nullptr && _mapPrototype) {
        std::shared_ptr<MapGatePrototype> gate;
        if (_teleportToGateAfterMapLoaded) gate = _mapPrototype->getGateByIdent(*_teleportToGateAfterMapLoaded);
        _teleportToGateAfterMapLoaded.reset();
        if (gate) {
            v->scrollMapToPoint(gate->m_position(), 0);
        } else if (_mapData) {
            v->scrollMapToPoint(_mapData->cameraPos, 0);
        }
    }
    // 8.
    Scheduler* s = scheduler();
    if (s != nullptr && _s.progress != nullptr) {
        s->delayCall(0.1, alive([this] { _s.progress->setShownProcess({}); }));
        s->delayCall(0.1, alive([this] { _s.progress->setProgress(MAP_LOADING_PROCESS, 1); }));
        s->delayCall(0.5, alive([this] { _s.progress->setExternalProgressViewer(nullptr); }));
    }
    // 9.
    if (s != nullptr && _s.pushSetUp && _s.user != nullptr) {
        s->delayCallByFrames(5, alive([this] {
            if (_s.user->getLevelsCollection().completedLevelCount() >= BOUNDARY_LEVEL) _s.pushSetUp();
        }));
    }
    // 10.
    dispatchEventWith(LOAD_MAP_COMPLETE);
    // 11.
    if (_s.loadingRecords != nullptr) _s.loadingRecords->loading("end_map_loading");
    // 12.
    if (_s.config != nullptr && _s.config->contains(START_BOOSTER_KEY)) {
        const Value booster = _s.config->get(START_BOOSTER_KEY);
        _s.config->remove(START_BOOSTER_KEY);
        _s.config->flush();
        if (ComponentManager* manager = components()) manager->show(NEW_START_BOOSTERS, booster);
    }
    // (otherwise the organizer's auto-show, 13. the wheel rule: with their windows)
}

void MapTravelComponentController::initViewer() {
    // 1.
    showAdditionalComponents();
    // 2.
    if (MapTravelComponentViewer* v = view()) {
        IScenarioResourcesStorage* resources =
            _s.scenariosController != nullptr ? _s.scenariosController->scenarioResources() : nullptr;
        v->init(unowned(_s.maps), resources, unowned(_s.user), _mapData, unowned(_s.quests));
    }
    // 5.
    if (currentScenario == nullptr) {
        const bool overlay = _services != nullptr && _services->gamefieldLoaderDisplaying;
        const double wait = overlay ? 1.7 : 0.1;
        doDelay([this] { checkStartScenario(); }, wait);
        doDelay([this] { checkSalesAndHardUpdate(); }, wait + 0.1);
    }
    // 6.
    sendLevelLoaderRecord();
}

void MapTravelComponentController::showAdditionalComponents() {
    ComponentManager* manager = components();
    if (manager == nullptr) return;
    const bool event = onEventMap();
    for (const HudComponent& hud : HUD) {
        if (event ? hud.eventMap : hud.mainMap) {
            if (!manager->isOpened(hud.key)) manager->show(hud.key);
        } else if (manager->isOpened(hud.key)) {
            manager->hide(hud.key);
        }
    }
}

void MapTravelComponentController::hideAdditionalComponents() {
    ComponentManager* manager = components();
    if (manager == nullptr) return;
    for (const HudComponent& hud : HUD) {
        if (manager->isOpened(hud.key)) manager->hide(hud.key);
    }
    if (manager->isOpened("component_settings")) manager->hide("component_settings");
}

// --- checks after a load

void MapTravelComponentController::checkStartScenario() {
    if (!onEventMap()) {
        if (_s.questsController != nullptr) _s.questsController->checkStartScenarioToRun();
        return;
    }
    EventData& event = *_s.user->enteredMapEvent;
    const std::shared_ptr<EventPrototype>& proto = event.m_proto();
    if (!proto) return;
    if (event.m_maxShowedStage() == -1) {
        const std::int32_t issues = _s.user->getEventSharedIssueCount(modelKey(), proto->m_sharedIdent().value_or(""));
        addScenarioProcess(issues == 1 ? proto->m_startScenario() : proto->m_startScenario2());
    } else if (event.m_displayingStage() != event.m_currentStage()) {
        if (event.m_currentStage() == 0) {
            addScenarioProcess(proto->m_rollBackScenario());
        } else {
            const auto& stages = proto->m_stages();
            const std::int32_t index = event.m_displayingStage();
            if (index >= 0 && static_cast<std::size_t>(index) < stages.size() && stages[static_cast<std::size_t>(index)]) {
                addScenarioProcess(stages[static_cast<std::size_t>(index)]->m_completeScenario());
            } else {
                log(*this, "event", proto->m_ident().value_or(""), "has no stage", index);
            }
        }
    } else if (event.m_lives().m_value() == 0) {
        if (ComponentManager* manager = components()) manager->show(EVENT_GET_LIVES);
    }
}

void MapTravelComponentController::checkSalesAndHardUpdate() {
    // The sale windows and the hard-update prize come with their controllers; while a scenario
    // runs the prize waits for its end.
    if (currentScenario != nullptr) _tryShowHardUpdateRewardAfterScenario = true;
}

void MapTravelComponentController::sendMapLoaderRecord() {
    if (_s.statistics == nullptr) return;
    const auto [music, sounds] = _s.muted ? _s.muted() : std::pair<bool, bool>{false, false};
    _s.statistics->sendExtraEvent(Value::object({
        {"event_type", "map_loader"},
        {"str1", "load_map"},
        {"str2", ""},
        {"str3", _mapPrototype ? _mapPrototype->m_ident().value_or("") : std::string()},
        {"int1", music ? 1 : 0},
        {"int2", sounds ? 1 : 0},
    }));
}

void MapTravelComponentController::sendLevelLoaderRecord() {
    if (_loadingEventHasBeenSend || _s.user == nullptr || !_s.user->m_currentGame().endGameReason()) return;
    _loadingEventHasBeenSend = true;
    if (_s.statistics == nullptr) return;
    _s.statistics->sendExtraEvent(Value::object({
        {"event_type", "level_loader"},
        {"str1", "end_level"},
        {"str2", "hide"},
        {"str3", _s.user->m_currentMapIdent().value_or("")},
    }));
}

// --- scenarios

void MapTravelComponentController::addScenarioProcess(std::shared_ptr<const ScenarioPrototype> scenario) {
    scenariosQueue.push_back(std::move(scenario));
    if (currentScenario == nullptr) endNextScenarioAtOnce();
}

void MapTravelComponentController::endNextScenarioAtOnce() {
    if (scenariosQueue.empty()) return;
    currentScenario = scenariosQueue.front();
    scenariosQueue.pop_front();
    // A scenario of none still counts as running until the quests' callback.
    if (!currentScenario) currentScenario = std::make_shared<const ScenarioPrototype>();
    auto next = [this] {
        currentScenario = nullptr;
        _passedStepsDuringCurrentScenario.clear();
        if (_temporaryMapIdent) {
            if (_s.user != nullptr) _s.user->m_currentMapIdent(modelKey(), *_temporaryMapIdent);
            _temporaryMapIdent.reset();
        }
        endNextScenarioAtOnce();
    };
    auto end = [this, next] {
        if (onEventMap() || _s.questsController == nullptr) {
            next();
        } else {
            _s.questsController->handleScenarioCompleted(next);
        }
    };
    // Not cancelled by a hide: a scenario never stays open.
    if (Scheduler* s = scheduler()) {
        s->delayCall(STAND_IN_SCENARIO_SECONDS, alive(end));
    } else {
        end();
    }
}

} // namespace wsp
