/*
 * Runs the map screen from show to hide: it picks a map part, replays the saved progress into
 * viewer data, queues the pictures and bundles, and hands everything to the viewer when the loader
 * is done. A load goes through loadEventMap or loadCurrentMap, runReplay, loadResources,
 * handlerQueueLoaded and initViewer, with _isLoading set from loadResources until the queue has
 * ended. The same object is the scenario runner's host, so the runner's steps come back here to
 * move the camera, play animations, open windows and change maps. The notifications and the HUD
 * see the screen through functions that capture this object. Services may be null, and the methods
 * test for that.
 */
#include "map/travel/MapTravelComponentController.h"

#include <algorithm>
#include <utility>

#include "core/ApplicationServices.h"
#include "core/CheatKeySystem.h"
#include "core/DebugAppDisplay.h"
#include "core/assets/AssetManager.h"
#include "core/components/UiBuilder.h"
#include "core/registry/ComponentRegistry.h"
#include "core/IProgressController.h"
#include "core/IStatisticController.h"
#include "core/IStatisticsPreprocessor.h"
#include "service_windows/IHardUpdateController.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "core/events/ComponentManagerEvent.h"
#include "data/LiveData.h"
#include "data/MoneyType.h"
#include "data/UserMoneyData.h"
#include "level/tutorial/TutorialController.h"
#include "map/CustomComponentNames.h"
#include "map/ICinemaComponentController.h"
#include "map/ICustomBackgroundsController.h"
#include "store/sales/ISaleController.h"
#include "map/MapItemPrototype.h"
#include "map/MapItemUserData.h"
#include "map/ScenarioStepPrototype.h"
#include "map/travel/DecorChangeHelperData.h"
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
#include "map/IEventsController.h"
#include "data/RewardPrototype.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/events/EventsStagePrototype.h"
#include "map/travel/MapOptimizationsController.h"
#include "map/travel/MapTravelComponentViewer.h"
#include "map/windows/organizer/OrganizerComponentController.h"
#include "platform/anim/Scheduler.h"
#include "platform/anim/Tween.h"
#include "platform/ui/Button.h"
#include "platform/storage/KeyValueStore.h"

namespace wsp {

namespace {

constexpr char LOADING_COMPLETE[] = "loadingComplete";
constexpr char LOADING_ERROR[] = "loadingError";
// Key of the pending look for sale buttons.
constexpr char SALE_BUTTON_CALLS[] = "saleButtonsLater";
constexpr char SALE_BUTTON_PREFIX[] = "component_sale_button_type_";
constexpr char NEW_START_BOOSTERS[] = "component_new_start_boosters";
constexpr char EVENT_GET_LIVES[] = "component_event_get_lives";

constexpr char CASH_COUNTER[] = "component_main_cash";

// The profile and game data outlive the screen; the viewer takes them as shared pointers that own
// nothing.
template <class T>
std::shared_ptr<T> unowned(T* object) {
    // This is the aliasing constructor with an empty owner: the result points at the object but
    // has no reference count and deletes nothing. The object must outlive every copy. A null
    // object gives a pointer that tests false.
    return std::shared_ptr<T>(std::shared_ptr<T>(), object);
}

// Background "park" with index 2 gives "park-d-2". The result is both the file name queued and the
// texture key, so loadResources and clearResource must build it the same way.
std::string segmentName(const std::string& background, int index) {
    return background + "-d-" + std::to_string(index);
}

// A bundle's two files share the path before ".atf" or "_config.json".
std::string bundleBase(const std::string& url) {
    for (std::string_view end : {std::string_view(".atf"), std::string_view("_config.json")}) {
        if (url.ends_with(end)) return url.substr(0, url.size() - end.size());
    }
    // An address with neither ending is its own base, so "a/x.png" comes back whole.
    return url;
}

} // namespace

// The runner is made before the notifications and the HUD because their functions call
// scenarioRunning, which uses _runner without a null test. Both helpers take copies of the
// callbacks they need from _s, which stays complete for the methods below.
MapTravelComponentController::MapTravelComponentController(BaseComponentViewer& viewer, IBaseController* parent,
                                                           Services services)
    : BaseComponentController(viewer, parent), _s(std::move(services)) {
    Scheduler* s = scheduler();
    // The runner needs a scheduler; a controller made by hand without services gets its own.
    if (s == nullptr) _ownScheduler = std::make_unique<Scheduler>();
    _runner = std::make_unique<ScenarioStepRunner>(*this, s != nullptr ? *s : *_ownScheduler, _s.random);
    // The notifications and the HUD around the map, each with what it needs of the screen.
    MapNotifications::Services n;
    n.components = components();
    n.scheduler = s;
    n.user = _s.user;
    // Without a map viewer, input reads as off and the two switches below do nothing.
    n.inputEnabled = [this] { return view() != nullptr && view()->enabled(); };
    n.enableInput = [this] {
        if (MapTravelComponentViewer* v = view()) v->enable();
    };
    n.disableInput = [this] {
        if (MapTravelComponentViewer* v = view()) v->disable();
    };
    n.view = &_component;
    n.isLoading = [this] { return _isLoading; };
    n.onEventMap = [this] { return onEventMap(); };
    n.scenarioRunning = [this] { return scenarioRunning(); };
    n.completedLevels = [this] { return _s.user != nullptr ? static_cast<int>(_s.user->getLevelsCollection().completedLevelCount()) : 0; };
    n.saveUser = _s.saveUser;
    n.ratingAfterLevelDue = _s.ratingAfterLevelDue;
    n.organizerShowsRatingAfterClose = [this] {
        ComponentManager* manager = components();
        // The cast covers two cases at once: no controller under that name, and a controller of
        // another type. Either way the request is dropped.
        auto* book = manager != nullptr ? dynamic_cast<OrganizerComponentController*>(manager->takeController(OrganizerComponentController::COMPONENT_NAME).get())
                                        : nullptr;
        if (book != nullptr) book->needShowRatingComponentAfterClose(true);
    };
    _notifications = std::make_unique<MapNotifications>(std::move(n));
    MapHudComponents::Services h;
    h.components = components();
    h.scheduler = s;
    h.sales = _s.sales;
    h.onEventMap = [this] { return onEventMap(); };
    // The onEventMap test must stay first, since it is what proves that the profile and its
    // entered event can be dereferenced.
    h.eventCompleted = [this] { return onEventMap() && _s.user->enteredMapEvent->m_completed(); };
    h.scenarioRunning = [this] { return scenarioRunning(); };
    h.completedLevels = [this] { return _s.user != nullptr ? static_cast<int>(_s.user->getLevelsCollection().completedLevelCount()) : 0; };
    h.wheelForceOpenLevel = _s.wheelForceOpenLevel;
    h.lastGameWon = [this] { return _s.user != nullptr && _s.user->m_currentGame().endGameReason() == "win"; };
    h.firstQuestIntro = [this] { return _s.user != nullptr && _s.user->checkStartQuest(); };
    h.videoAdOffered = _s.videoAdOffered;
    h.setJournalVisible = [this](bool visible) { visibleJournalButton(visible); };
    h.organizerButton = [this]() -> std::shared_ptr<DisplayObject> {
        MapTravelComponentViewer* v = view();
        return v != nullptr ? v->organizerButton() : nullptr;
    };
    _hud = std::make_unique<MapHudComponents>(std::move(h));
    // Gates and the organizer button are heard for the whole life of the screen.
    _component.addEventListener(MapTravelComponentViewer::EVENT_GATE_TRIGGERED,
                                alive([this](const Event& event) { onGateTriggered(event); }));
    _mapButtonListener = _component.addEventListener(MAP_BUTTON_CLICK, alive([this](const Event&) {
        if (ComponentManager* manager = components()) manager->show(CustomComponentNames::COMPONENT_ORGANIZER);
    }));
    // A profile whose every level is done gets its next one; test builds get their words.
    repairLevels();
    registerCheats();
    showCheatPanel();
    // The item atlases chosen by quest progress.
    if (_s.loader != nullptr && _s.user != nullptr) {
        // It keeps references to the loader and the profile, so it is made only when both exist.
        // The methods below test the pointer before each use, and without it the map items simply
        // get no libraries from here.
        _optimizationsController =
            std::make_unique<MapOptimizationsController>(baseController(), *_s.loader, *_s.user, _s.share);
    }
}

// The viewer, the loader and the scheduler may be gone before this object at shutdown: their calls
// into it check that it is still alive instead of being removed here.
MapTravelComponentController::~MapTravelComponentController() = default;

// Null when the viewer handed to the constructor is of another type, which is why callers test the
// result each time.
MapTravelComponentViewer* MapTravelComponentController::view() const {
    return dynamic_cast<MapTravelComponentViewer*>(&_component);
}

Scheduler* MapTravelComponentController::scheduler() const {
    return _services != nullptr ? _services->scheduler : nullptr;
}

ComponentManager* MapTravelComponentController::components() const {
    return _services != nullptr ? _services->componentManager : nullptr;
}

// A true result guarantees that both _s.user and enteredMapEvent are set. Several methods
// dereference them on the strength of this test alone.
bool MapTravelComponentController::onEventMap() const {
    return _s.user != nullptr && _s.user->enteredMapEvent != nullptr;
}

// Typed words of debug builds; the cheat system drops them when the debug tools are off.
void MapTravelComponentController::registerCheats() {
    ApplicationServices* app = services();
    CheatKeySystem* cheats = app != nullptr ? app->cheats : nullptr;
    if (cheats == nullptr) return;
    cheats->registerCheat("DDI", alive([this] {
        ComponentManager* manager = components();
        if (manager == nullptr) return;
        manager->hide(CustomComponentNames::COMPONENT_DIALOG);
        // The manager is asked for again after the second has passed instead of being captured, so
        // a manager that has gone by then is noticed.
        doDelay([this] {
            if (ComponentManager* m = components()) m->show(CustomComponentNames::COMPONENT_DIALOG, Value("dialog_mill_vines_cut"));
        }, 1.0);
    }));
    // Sets the coins to 100 in the profile in memory; unlike "rw" below, it requests no save.
    cheats->registerCheat("RESETMAP", alive([this] {
        if (_s.user == nullptr) return;
        if (auto coins = _s.user->getMoneyDataBySubType(modelKey(), MoneyType::COIN)) coins->m_value(modelKey(), 100);
    }));
    // A toggle: typing the word a second time brings back the normal pace.
    cheats->registerCheat("FAST", alive([this] { _runner->debug_FastScenariosSkip = !_runner->debug_FastScenariosSkip; }));
    // Puts the wheel's saved state back to reward id -1, last use 0 and no paid spins, then saves
    // so that the reset survives a restart.
    cheats->registerCheat("rw", alive([this] {
        if (_s.user == nullptr) return;
        _s.user->setWheelOfFortuneRewardId(modelKey(), -1);
        _s.user->setLastUseWheelOfFortuneLocalTime(modelKey(), 0);
        _s.user->setCountOfPaidSpins(modelKey(), 0);
        if (_s.saveUser) _s.saveUser();
    }));
    cheats->registerCheat("newstartbooster", alive([this] {
        if (ComponentManager* m = components()) m->show(CustomComponentNames::COMPONENT_NEW_START_BOOSTERS, Value("1"));
    }));
    cheats->registerCheat("asd", alive([this] {
        if (ComponentManager* m = components()) m->show(CustomComponentNames::COMPONENT_WHEEL_HINT);
    }));
    if (MapTravelComponentViewer* v = view()) {
        // The viewer goes with its controller, so the controller's guard covers its words too.
        v->registerCheats([this, cheats](std::string_view word, std::function<void()> call) {
            cheats->registerCheat(word, alive(std::move(call)));
        });
    }
    // The display inspector goes with the cheat words: debug builds only, one per application.
    if (cheats->enabled()) {
        BitmapFontPtr font = app->loader != nullptr ? app->loader->core().getFont("marvin_bitmap") : nullptr;
        DebugAppDisplay::inspector(*app, std::move(font));
    }
}

// Only builds that register the developer panel have a record for it.
void MapTravelComponentController::showCheatPanel() {
    ComponentManager* manager = components();
    UiBuilder* builder = manager != nullptr ? manager->getUiBuilder(controllerKey()) : nullptr;
    if (builder == nullptr || !builder->registry().getInfo(controllerKey(), CustomComponentNames::COMPONENT_CHEAT_PANEL)) return;
    manager->show(CustomComponentNames::COMPONENT_CHEAT_PANEL);
}

// Example: the profile ends with level "40" completed and the data now continues with "41".
// nextUserLevelIdent is empty, getNextIdent gives "41", and a record with 0 attempts is added for
// it.
void MapTravelComponentController::repairLevels() {
    // A profile whose every level is done (a chain that grew after it was saved) gets the next
    // level opened; saving is left to the next save.
    if (_s.user == nullptr || _s.levels == nullptr) return;
    UserLevelCollectionData& levels = _s.user->getLevelsCollection();
    // A profile without levels has no last level to continue from, and one that still has a next
    // level needs nothing.
    if (levels.userLevels().empty() || levels.nextUserLevelIdent()) return;
    const auto& last = levels.userLevels().back();
    if (!last || !last->m_ident()) return;
    const std::optional<std::string> next = _s.levels->getNextIdent(*last->m_ident());
    // An ident alone is not enough: without a level prototype behind it the profile would get a
    // record that leads nowhere.
    if (!next || !_s.levels->byIdent(*next)) return;
    auto record = std::make_shared<UserLevelData>();
    record->readExternal(Value::object({{"ident", *next}, {"attempts", 0}}));
    // The record and the uncompleted ident go in together; with only one of them the profile's two
    // lists would disagree about the new level.
    levels.push(std::move(record));
    levels.pushUncompletedLevelIdent(*next);
    log(*this, "opened the level after the last one done:", *next);
}

// --- showing and hiding

void MapTravelComponentController::pre_component_show(const Value& params) {
    // Only prepares the show: the events' controller is told that a load is starting and the
    // viewer gets the profile. The map itself is chosen and loaded in post_component_show.
    BaseComponentController::pre_component_show(params);
    if (_s.events != nullptr) _s.events->handleMapStartLoading();
    if (MapTravelComponentViewer* v = view()) v->setUserData(unowned(_s.user));
}

// Decides how much to load, then starts listening for windows and tutorial steps. The first show
// looks at the entered event; later ones go through loadCurrentMap in lazy mode, which keeps
// whatever map part is set, an event's part included.
void MapTravelComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // The level-loader record goes once per show.
    _loadingEventHasBeenSend = false;
    // The first show loads the map in full, every later one lazily.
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
    // The running thematic and puzzle sales' windows block map input too.
    if (_s.sales != nullptr) {
        for (const char* type : {"thematic", "puzzle"}) {
            if (_s.sales->getSaleProtoByType(type)) _notifications->addDisablingWindow(_s.sales->getComponentNameByType(type).value_or(""));
        }
    }
    // Windows and lesson steps shown meanwhile switch map input.
    listenWhileShown();
}

// Old listeners are removed first, so two shows without a hide between them do not leave each
// window event handled twice.
void MapTravelComponentController::listenWhileShown() {
    stopListeningWhileShown();
    if (ComponentManager* manager = components()) {
        for (const char* type : {ComponentManagerEvent::COMPONENT_SHOW, ComponentManagerEvent::COMPONENT_HIDE}) {
            const bool shown = std::string_view(type) == ComponentManagerEvent::COMPONENT_SHOW;
            // The event type is stored beside the id because removal needs both.
            _managerListeners.emplace_back(type, manager->addEventListener(type, alive([this, shown](const Event& e) {
                                               const std::string name = e.data()["name"].asString();
                                               if (name.empty()) return;
                                               if (shown) _hud->componentShownDuringScenario(name);
                                               // Runs for a closing window as well as an opening
                                               // one, since either can change whether map input is
                                               // blocked. Only an opening concerns the HUD's
                                               // scenario fading, and only a closing can make room
                                               // for a sale button.
                                               _notifications->handler_componentShow();
                                               if (!shown) saleButtonsLater(name);
                                           })));
        }
    }
    if (_s.tutorial != nullptr) {
        _tutorialListeners.emplace_back(TutorialController::STEP_SHOW_EVENT,
                                        _s.tutorial->addEventListener(TutorialController::STEP_SHOW_EVENT, alive([this](const Event&) {
                                            _notifications->onTutorialStepShown();
                                        })));
        _tutorialListeners.emplace_back(TutorialController::STEP_HIDE_EVENT,
                                        _s.tutorial->addEventListener(TutorialController::STEP_HIDE_EVENT, alive([this](const Event& e) {
                                            _notifications->onTutorialStepHidden(e.data().asString());
                                        })));
    }
}

// The lists are emptied even when the manager or the tutorial is gone, so an old id is not used
// for a removal later on.
void MapTravelComponentController::stopListeningWhileShown() {
    if (ComponentManager* manager = components()) {
        for (const auto& [type, id] : _managerListeners) manager->removeEventListener(type, id);
    }
    _managerListeners.clear();
    if (_s.tutorial != nullptr) {
        for (const auto& [type, id] : _tutorialListeners) _s.tutorial->removeEventListener(type, id);
    }
    _tutorialListeners.clear();
}

// The button and its badge are switched together. The viewer may have no button, and the badge is
// still set then.
void MapTravelComponentController::visibleJournalButton(bool visible) {
    MapTravelComponentViewer* v = view();
    if (v == nullptr) return;
    if (const auto& button = v->organizerButton()) button->setVisible(visible);
    v->setNotificationVisible(visible);
}

// A sale that started after the map came in (its window dropped by the queue, or closed
// other than by its close) gets its button once a window goes, not only at the next map load.
// A frame later, so that a sale window opening now (it hides its button first) is open by then;
// never while the book is open, which takes the sale buttons away.
void MapTravelComponentController::saleButtonsLater(const std::string& hidden) {
    Scheduler* s = scheduler();
    // rfind from position 0 is a prefix test. A sale button that has just been hidden must not
    // schedule the look that would bring it back, so names starting with the button prefix stop
    // here.
    if (s == nullptr || _isLoading || onEventMap() || hidden.rfind(SALE_BUTTON_PREFIX, 0) == 0) return;
    // Several windows closing in a row replace one another's call, so a single look is made, one
    // frame after the last of them.
    s->removeDelayedCalls(Scheduler::CallKey(SALE_BUTTON_CALLS));
    s->delayCallByFrames(Scheduler::CallKey(SALE_BUTTON_CALLS), 1, alive([this] {
        ComponentManager* manager = components();
        // Tested a second time because a load or an event map may have begun during the frame of
        // waiting.
        if (_isLoading || onEventMap() || manager == nullptr) return;
        if (manager->isOpened(OrganizerComponentController::COMPONENT_NAME)) return;
        _hud->tryShowSale();
    }));
}

void MapTravelComponentController::component_hide() {
    BaseComponentController::component_hide();
    // Releases the queue lock that loadEventMap took. It is released on every hide, whichever kind
    // of map was shown.
    if (ComponentManager* manager = components()) {
        manager->queueManager.setLocker(controllerKey(), CustomQueueLockers::LOCKER_EVENT_MAP, false);
    }
    // Deaf to the windows first: the HUD hidden with the screen must not turn map input on again.
    stopListeningWhileShown();
    _notifications->screenHidden();
    if (Scheduler* s = scheduler()) {
        s->removeDelayedCalls(Scheduler::CallKey(START_WINDOW_CALLS));
        s->removeDelayedCalls(Scheduler::CallKey(SALE_BUTTON_CALLS));
    }
    if (MapTravelComponentViewer* v = view()) v->disable();
    // A running scenario is not stopped; only its scheduled waits go.
    _runner->cancelScheduledSteps();
    // The HUD goes last, when the window listeners have been removed and the viewer is disabled.
    _hud->hideWithScreen();
}

// --- choosing and switching the map

void MapTravelComponentController::loadMapByIdent(const std::string& mapIdent) {
    // During a scenario the profile is left alone and the target is held in _temporaryMapIdent,
    // which loadCurrentMap prefers to the profile's ident. keepTemporaryMap later writes it to the
    // profile.
    if (scenarioRunning()) {
        // Becomes the profile's map when the scenario ends.
        _temporaryMapIdent = mapIdent;
    } else if (_s.user != nullptr) {
        _s.user->m_currentMapIdent(modelKey(), mapIdent);
    }
    // Not lazy, because a lazy load would keep the map part that is already set and ignore the new
    // ident.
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
    // Must be set before the load starts: without a loader the whole load, including the camera
    // move that reads the gate, finishes inside the next call.
    _teleportToGateAfterMapLoaded = target;
    loadMapByIdent(*map);
}

// Replaces the shown map with the entered event's map part. The old textures and characters go
// first, then the part is looked up, replayed and loaded. If no part is found the load still runs,
// over an empty map.
void MapTravelComponentController::loadEventMap() {
    _notifications->forgetEndWindow();
    if (ComponentManager* manager = components()) {
        // Held for as long as the event map is on screen; component_hide lets it go.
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
    // Comes after the choice of map part and before the resources: the replay reads _mapPrototype,
    // and loadResources passes the resulting _mapData to the scenarios' controller.
    runReplay();
    loadResources();
}

// Tries three sources in turn: the requested ident, the map the story has reached, and the first
// listed part that has an ident. Null is left only when there is no map data or none of the three
// gives a part.
std::shared_ptr<MapPartPrototype> MapTravelComponentController::resolveMainMap(const std::string& requested) {
    if (_s.maps == nullptr) return nullptr;
    if (auto found = _s.maps->getMapProtoByIdent(requested)) return found;
    // The saved ident names no map part (old profile, data update): the map the story leads to,
    // else the first one, kept in the profile.
    std::shared_ptr<MapPartPrototype> chosen;
    if (_s.scenariosController != nullptr) chosen = _s.maps->getMapProtoByIdent(_s.scenariosController->calculateCurrentMapIdent());
    if (!chosen) {
        for (const auto& part : _s.maps->m_mapParts()) {
            // A part without an ident is passed over because the ident is dereferenced and stored
            // below.
            if (part && part->m_ident()) {
                chosen = part;
                break;
            }
        }
    }
    if (!chosen) return nullptr;
    log(*this, "map prototype null, map ident: " + requested + "; loading " + *chosen->m_ident());
    // The corrected ident goes back to where the bad one came from. If a scenario's temporary map
    // was requested, only that is replaced and the profile keeps its own map.
    if (_temporaryMapIdent && *_temporaryMapIdent == requested) {
        _temporaryMapIdent = *chosen->m_ident();
    } else if (_s.user != nullptr) {
        _s.user->m_currentMapIdent(modelKey(), *chosen->m_ident());
    }
    return chosen;
}

// A full load drops the old textures and chooses the map part again. A lazy one keeps both, so
// returning to the same map queues only what has gone missing; it falls back to a full load when
// no part was found before. The replay runs in both cases, since progress may have changed while
// the screen was hidden.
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
    } else if (_s.events != nullptr) {
        // Reached only when the map part is kept; loadResources asks the events' controller for
        // its resources again further on.
        _s.events->disposeEventsResourcesForMap(true);
    }
    runReplay();
    loadResources();
    sendMapLoaderRecord();
}

// Rebuilds _mapData from the profile, the quests and the scenarios. Without a map part it becomes
// null, so data replayed for an earlier map cannot reach the viewer.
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
    // The steps already passed in the running scenario go in too, for a map that is loaded halfway
    // through one.
    input.passedSteps = &_runner->passedStepsDuringCurrentScenario();
    _mapData = _replay.calculateViewerData(input);
}

// Works from _shownMapPrototype, the part whose pictures were last queued, and not from the part
// about to be loaded. It must therefore run before loadResources overwrites that field. Item
// libraries are released even when no map has been shown yet.
void MapTravelComponentController::clearResource() {
    if (_optimizationsController) _optimizationsController->clearResources();
    if (!_shownMapPrototype || _s.loader == nullptr) return;
    const std::string background = _shownMapPrototype->backgroundIdent().value_or("");
    if (_shownMapPrototype->m_zoomMode()) {
        _s.loader->removeTexture(background);
    } else {
        // Mirrors the names queued by loadResources: a "park" background with 3 segments frees
        // "park-d-0", "park-d-1" and "park-d-2".
        for (int i = 0; i < _shownMapPrototype->backgroundSegmentCount(); ++i) {
            _s.loader->removeTexture(segmentName(background, i));
        }
    }
    _shownMapPrototype = nullptr;
}

// --- loading

void MapTravelComponentController::loadResources() {
    // Data without a single map part: nothing is queued, yet the load runs to its end so the
    // loading screen goes down over an empty map instead of staying for ever.
    _isLoading = true;
    // A map part in zoom mode is one picture, kept in its background's folder under the
    // background's own name.
    if (_mapPrototype && _mapPrototype->m_zoomMode()) {
        const std::string background = _mapPrototype->backgroundIdent().value_or("");
        if (!MapDataCheck::isSafeName(background)) {
            // A refused name costs only the picture: nothing is queued for it and the rest of the
            // load goes on.
            log(*this, "background name refused:", background);
        } else if (_s.loader != nullptr && !_s.loader->getTexture(background)) {
            _s.loader->addToQueue(true, {_s.share + "map/backgrounds/" + background + "/" + background + ".atf"});
        }
    } else if (_mapPrototype) {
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
                // Segments still in memory are not read again, which is what makes a lazy load
                // short.
                if (_s.loader->getTexture(name)) continue;
                _s.loader->addToQueue(true, {_s.share + "map/backgrounds/" + background + "/" + name + ".atf"});
            }
        }
    }
    // Recorded even if no picture could be queued, so that clearResource knows which names to free
    // the next time.
    _shownMapPrototype = _mapPrototype;
    // The custom backgrounds wait for no scenario.
    if (_s.backgrounds != nullptr && !scenarioRunning()) _s.backgrounds->handleMapLoadingStart();
    // The hard-update prize's picture loads with the map, behind its loading screen.
    if (IHardUpdateController* prize = hardUpdate()) prize->check();
    // The events' resources and the scenarios' bundles.
    if (_s.events != nullptr) _s.events->loadEventsResourcesForMap();
    if (_s.scenariosController != nullptr && _mapData) {
        _s.scenariosController->loadResourcesForScenarios(_mapData, _runner->passedStepsDuringCurrentScenario());
    }
    // Item atlases no longer wanted go, missing ones are queued.
    if (_optimizationsController && _mapPrototype) {
        // The first call fills the lists that the second compares with the loaded libraries, so
        // they cannot be swapped. The result is not needed here, because the queue is started
        // below whether or not an atlas was missing.
        _optimizationsController->calculateActualAtlases(*_mapPrototype);
        _optimizationsController->tryReloadAssets(true);
    }
    // Without a loader there is nothing to wait for.
    if (_s.loader == nullptr) {
        // Finishes the load inside this call. Anything that must happen on completion has to be in
        // place before loadResources is called.
        handlerQueueLoaded();
        return;
    }
    // Id 0 means not listening. A second load begun before the first has ended reuses the
    // listener, so its completion is not handled twice.
    if (_loadingListener == 0) {
        _loadingListener = _s.loader->addEventListener(LOADING_COMPLETE, alive([this](const Event&) { handlerQueueLoaded(); }));
    }
    if (_loadingErrorListener == 0) {
        _loadingErrorListener = _s.loader->addEventListener(
            LOADING_ERROR, alive([this](const Event& e) { handlerQueueFailed(e.data()["url"].asString()); }));
    }
    // Taken after everything has been queued and before the start. handlerQueueFailed needs this
    // list to know what was still to come when a file fails.
    _queuedForLoad = _s.loader->core().queue();
    // The preloader, or the native loading screen at start-up.
    if (_s.progress != nullptr) {
        _s.progress->setShownProcess(MAP_LOADING_PROCESS);
        // Stays just short of full until handlerQueueLoaded sets 1, because building the viewer
        // still follows the last file.
        _s.progress->setProgress(MAP_LOADING_PROCESS, 0.99);
    }
    _s.loader->loadQueue();
}

// Turns the loaded files into a visible map. The order counts: libraries are built and attached
// before the viewer is, and the viewer exists before input, camera and windows are dealt with. It
// is reached from the loader's completion event, or directly when there is no loader.
void MapTravelComponentController::handlerQueueLoaded() {
    // A completion that belongs to no map load, such as one after the atlases alone were reloaded,
    // ends here.
    if (!_isLoading) return;
    // Libraries of the bundles the plan loaded.
    if (_s.scenariosController != nullptr) _s.scenariosController->instantiateResourcesForScenarios();
    // The events' map-opening pass.
    if (_s.events != nullptr) _s.events->handleMapOpened();
    stopListeningToTheLoad();
    // Each item gets the library of its atlas.
    if (_optimizationsController && _mapPrototype) {
        // attachLibraries looks libraries up in the map that onAssetsLoaded fills, so the reverse
        // order would give the items of newly loaded atlases none.
        _optimizationsController->onAssetsLoaded();
        _optimizationsController->attachLibraries(*_mapPrototype);
    }
    // Cleared before the viewer and the notifications run, because the notifications ask for it
    // through isLoading when they decide about waiting windows.
    _isLoading = false;
    initViewer();
    // The map takes input again unless a window holds it; a window asked for during the load
    // waits for that.
    _notifications->handler_componentShow();
    // The camera goes at once to the gate of a gate trip, else to the replayed point.
    if (MapTravelComponentViewer* v = view(); v != nullptr && _mapPrototype) {
        std::shared_ptr<MapGatePrototype> gate;
        // A gate that is not on the loaded part gives null, and the camera falls back to the
        // replayed position. The wish is dropped on the next line either way, so a later load does
        // not jump to an old gate.
        if (_teleportToGateAfterMapLoaded) gate = _mapPrototype->getGateByIdent(*_teleportToGateAfterMapLoaded);
        _teleportToGateAfterMapLoaded.reset();
        if (gate) {
            v->scrollMapToPoint(gate->m_position(), 0);
        } else if (_mapData) {
            v->scrollMapToPoint(_mapData->cameraPos, 0);
        }
    }
    // The preloader and then the native loading screen go down.
    Scheduler* s = scheduler();
    if (s != nullptr && _s.progress != nullptr) {
        // The shown process is cleared and the progress set to 1 at 0.1 s. The external progress
        // viewer is detached at 0.5 s, so it has 0.4 s in which to show the full value.
        s->delayCall(0.1, alive([this] { _s.progress->setShownProcess({}); }));
        s->delayCall(0.1, alive([this] { _s.progress->setProgress(MAP_LOADING_PROCESS, 1); }));
        s->delayCall(0.5, alive([this] { _s.progress->setExternalProgressViewer(nullptr); }));
    }
    // Local notifications are set up after every load from seven completed levels on.
    if (s != nullptr && _s.pushSetUp && _s.user != nullptr) {
        s->delayCallByFrames(5, alive([this] {
            if (_s.user->getLevelsCollection().completedLevelCount() >= BOUNDARY_LEVEL) _s.pushSetUp();
        }));
    }
    // Sent when the viewer is built and the camera placed. A scenario that changed maps goes on
    // from this event through the loadMapByIdent overload with a callback.
    dispatchEventWith(LOAD_MAP_COMPLETE);
    if (_s.loadingRecords != nullptr) _s.loadingRecords->loading("end_map_loading");
    // A start booster won on the level is shown once; otherwise the organizer may open.
    if (_s.config != nullptr && _s.config->contains(START_BOOSTER_KEY)) {
        const Value booster = _s.config->get(START_BOOSTER_KEY);
        // Removed and flushed before the window opens. If the application ended while it was open,
        // the next load would not show the same booster again.
        _s.config->remove(START_BOOSTER_KEY);
        _s.config->flush();
        if (ComponentManager* manager = components()) manager->show(NEW_START_BOOSTERS, booster);
    } else {
        _notifications->tryAutoShowOrganizer();
    }
    // The wheel window or its button.
    _hud->tryShowWheelOfFortuneComponents(true);
}

// Forgets the queue snapshot along with the ids. With both ids back at 0, the next loadResources
// registers afresh.
void MapTravelComponentController::stopListeningToTheLoad() {
    if (_s.loader != nullptr) {
        if (_loadingListener != 0) _s.loader->removeEventListener(LOADING_COMPLETE, _loadingListener);
        if (_loadingErrorListener != 0) _s.loader->removeEventListener(LOADING_ERROR, _loadingErrorListener);
    }
    _loadingListener = 0;
    _loadingErrorListener = 0;
    _queuedForLoad.clear();
}

// Restarts the loader with what came after the failed file. From "a.atf", "m.atf",
// "m_config.json", "b.atf", a failure of "m.atf" leaves only "b.atf": one half of a bundle is of
// no use without the other. If the config fails instead, the result is the same.
void MapTravelComponentController::handlerQueueFailed(const std::string& url) {
    if (!_isLoading || _s.loader == nullptr) return;
    log(*this, "the map goes on without", url);
    const auto failed = std::find_if(_queuedForLoad.begin(), _queuedForLoad.end(),
                                     [&url](const AssetQueueElement& e) { return e.url == url; });
    // Stays empty when the address is not in the snapshot, and the load then ends without the
    // remaining files.
    std::vector<AssetQueueElement> rest;
    if (failed != _queuedForLoad.end()) {
        const std::string base = bundleBase(url);
        for (auto it = std::next(failed); it != _queuedForLoad.end(); ++it) {
            if (bundleBase(it->url) != base) rest.push_back(*it);
        }
    }
    // The snapshot shrinks with the queue, so another failure is looked up among the files of the
    // restarted load.
    _queuedForLoad = rest;
    // An empty queue completes a moment later, as any load does.
    _s.loader->loadQueue(std::move(rest));
}

// Hands the replayed data to the viewer with the HUD parts placed around it, then schedules the
// checks that may open windows or start a scenario. While a scenario is already running, for
// instance after it changed maps, those checks are left out.
void MapTravelComponentController::initViewer() {
    // The HUD for the kind of map.
    _hud->showAdditionalComponents();
    // The viewer builds the map.
    if (MapTravelComponentViewer* v = view()) {
        IScenarioResourcesStorage* resources =
            _s.scenariosController != nullptr ? _s.scenariosController->scenarioResources() : nullptr;
        v->init(unowned(_s.maps), resources, unowned(_s.user), _mapData, unowned(_s.quests));
    }
    _hud->showVideoAdButton();
    // The HUD faded out while a scenario runs.
    _hud->rebuildHiddenList();
    // The start-scenario and sales checks, later under the level's loading overlay.
    if (!scenarioRunning()) {
        // Under the overlay the checks come at 1.7 s and 1.8 s, otherwise at 0.1 s and 0.2 s. The
        // scenario check goes first so that the sales check can already see a scenario it started
        // and hold the prize back.
        const bool overlay = _services != nullptr && _services->gamefieldLoaderDisplaying;
        const double wait = overlay ? 1.7 : 0.1;
        doDelay([this] { checkStartScenario(); }, wait);
        doDelay([this] { checkSalesAndHardUpdate(); }, wait + 0.1);
    }
    sendLevelLoaderRecord();
}

// --- checks after a load

void MapTravelComponentController::checkStartScenario() {
    // Off event maps the quests' controller decides. On an event map the order of the tests is the
    // priority: a start scenario if no stage was ever shown, then the scenario for a stage change,
    // and the lives window only when there is nothing to play.
    if (!onEventMap()) {
        if (_s.questsController != nullptr) _s.questsController->checkStartScenarioToRun();
        return;
    }
    EventData& event = *_s.user->enteredMapEvent;
    const std::shared_ptr<EventPrototype>& proto = event.m_proto();
    if (!proto) return;
    // -1 means that no stage of this event has been shown yet. The first issue under the shared
    // ident plays the start scenario, any other count the second one.
    if (event.m_maxShowedStage() == -1) {
        const std::int32_t issues = _s.user->getEventSharedIssueCount(modelKey(), proto->m_sharedIdent().value_or(""));
        addScenarioProcess(issues == 1 ? proto->m_startScenario() : proto->m_startScenario2());
    } else if (event.m_displayingStage() != event.m_currentStage()) {
        // The stage shown and the stage reached differ. Reached 0 means the player fell back, so
        // the rollback plays. Otherwise the stage left behind plays its completion: shown 1 and
        // reached 2 runs the scenario of stages[1].
        if (event.m_currentStage() == 0) {
            addScenarioProcess(proto->m_rollBackScenario());
        } else {
            const auto& stages = proto->m_stages();
            const std::int32_t index = event.m_displayingStage();
            // The negative test must come before the cast, since -1 as size_t would turn into a
            // huge index.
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
    // The sale windows come with their controller; while a scenario runs the prize waits for its
    // end.
    if (scenarioRunning()) {
        // Remembered for scenarioTerminated, which offers the prize when the scenario ends.
        _tryShowHardUpdateRewardAfterScenario = true;
        _hud->tryToHideSales();
    } else if (IHardUpdateController* prize = hardUpdate()) {
        prize->tryToShow();
    }
}

// Asked for at each use and not stored, so callers must expect null every time.
IHardUpdateController* MapTravelComponentController::hardUpdate() const { return _s.hardUpdate ? _s.hardUpdate() : nullptr; }

void MapTravelComponentController::sendMapLoaderRecord() {
    if (_s.statistics == nullptr) return;
    // Without the callback both count as not muted. The record carries 1 for a muted channel,
    // music in int1 and sounds in int2.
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

// Sent only if the last game has an end reason. The flag is cleared in post_component_show alone,
// so further map loads during the same show, such as gate trips, send no second record.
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

// --- scenarios: the runner's host

void MapTravelComponentController::addScenarioProcess(std::shared_ptr<const ScenarioPrototype> scenario) {
    _runner->addScenarioProcess(std::move(scenario));
}

void MapTravelComponentController::handleDecorVariantSelect(DecorChangeHelperData& data, int selectedVariant) {
    _runner->handleDecorVariantSelect(data, selectedVariant);
}

bool MapTravelComponentController::scenarioRunning() const { return _runner->currentScenario() != nullptr; }

// A scenario's temporary map comes first, then the event's map, then the profile's. While a
// scenario is away on another map, the profile's ident is not the one on screen.
std::string MapTravelComponentController::getCurrentDisplayingMapIdent() const {
    if (_temporaryMapIdent && scenarioRunning()) return *_temporaryMapIdent;
    if (onEventMap()) return _s.user->enteredMapEvent->actualMapIdent.value_or("");
    return _s.user != nullptr ? _s.user->m_currentMapIdent().value_or("") : std::string();
}

bool MapTravelComponentController::checkMapItemExist(const std::string& ident) const {
    // With no map part loaded, no item exists.
    return _mapPrototype && _mapPrototype->getMapItemByIdent(ident) != nullptr;
}

UserTempMapData* MapTravelComponentController::mapData() { return _mapData.get(); }

std::shared_ptr<MapItemPrototype> MapTravelComponentController::mapItemPrototype(const std::string& ident) const {
    return _mapPrototype ? _mapPrototype->getMapItemByIdent(ident) : nullptr;
}

MapModuleUserData* MapTravelComponentController::user() { return _s.user; }

EventData* MapTravelComponentController::enteredMapEvent() { return onEventMap() ? _s.user->enteredMapEvent.get() : nullptr; }

// Turns the rewards into plain values for the runner. Null entries are skipped, so positions in
// the result may differ from those in the stage's own list. Without the events' controller the
// array is empty, not null.
Value MapTravelComponentController::getEventStageRewards(const EventData& event, int stage) {
    Value rewards = Value::array();
    if (_s.events == nullptr) return rewards;
    for (const auto& reward : _s.events->getEventStageRewards(event, stage)) {
        if (!reward) continue;
        Value record = Value::object();
        reward->writeExternal(record);
        rewards.push(std::move(record));
    }
    return rewards;
}

// Listens before it loads, because a load without a loader completes inside the call. The id sits
// in a shared holder: the listener needs it to remove itself, but it is known only after
// registration. The removal precedes the callback, so a callback that loads yet another map is not
// called again by that load.
void MapTravelComponentController::loadMapByIdent(const std::string& ident, Callback loaded) {
    auto id = std::make_shared<ListenerId>(0);
    *id = addEventListener(LOAD_MAP_COMPLETE, alive([this, id, loaded](const Event&) {
        removeEventListener(LOAD_MAP_COMPLETE, *id);
        loaded();
    }));
    loadMapByIdent(ident);
}

double MapTravelComponentController::mapScale() const {
    MapTravelComponentViewer* v = view();
    return v != nullptr ? v->mapScale() : 1;
}

void MapTravelComponentController::tweenZoom(double scale, double duration, const std::vector<double>* curve) {
    if (MapTravelComponentViewer* v = view()) v->tweenZoom(scale, duration, curve);
}

void MapTravelComponentController::scrollMapToMapItem(const std::string& ident, double duration, const std::vector<double>* curve) {
    if (MapTravelComponentViewer* v = view()) v->scrollMapToMapItem(ident, duration, curve);
}

void MapTravelComponentController::scrollMapToPoint(Point point, double duration, bool ignoreBounds,
                                                    const std::vector<double>* curve) {
    if (MapTravelComponentViewer* v = view()) v->scrollMapToPoint(point, duration, nullptr, 0.5, ignoreBounds, curve);
}

double MapTravelComponentController::changeCharacter(const ScenarioStepPrototype& step) {
    MapTravelComponentViewer* v = view();
    return v != nullptr ? v->changeCharacter(step) : 0;
}

void MapTravelComponentController::playAnimation(const std::string& item, const std::string& label, bool loop, Callback played) {
    MapTravelComponentViewer* v = view();
    if (v == nullptr) {
        // Reported as played at once; a scenario step waiting for the animation would otherwise
        // never end.
        if (played) played();
        return;
    }
    v->playAnimation(item, label, loop, std::move(played));
}

void MapTravelComponentController::showRepairAnimation(const std::shared_ptr<MapItemPrototype>& item, const std::string& cast,
                                                       const std::string& animation, bool moveCamera) {
    MapTravelComponentViewer* v = view();
    if (v == nullptr || !item) {
        // Nothing to play: the repair is over at once.
        _component.dispatchEventWith(MapTravelComponentViewer::EVENT_REAPIR_COMPLETE);
        return;
    }
    v->showRepairAnimation(item, cast, animation, moveCamera);
}

void MapTravelComponentController::showDecorChoseAnimation(const std::shared_ptr<MapItemPrototype>& item,
                                                           const std::string& animation, int selectedVariant, bool confirmed) {
    MapTravelComponentViewer* v = view();
    if (v == nullptr || !item) {
        // Only a confirmed choice reports completion when nothing can be played. A mere preview
        // ends without an event, so it cannot be taken for a finished repair.
        if (confirmed) _component.dispatchEventWith(MapTravelComponentViewer::EVENT_REAPIR_COMPLETE);
        return;
    }
    v->showDecorChoseAnimation(item, animation, selectedVariant, confirmed);
}

// Has to be called before the animation is started: showRepairAnimation and a confirmed
// showDecorChoseAnimation send the event inside their own call when there is no viewer or no item,
// and a listener added afterwards would miss it.
void MapTravelComponentController::listenOnceToRepairComplete(Callback complete) {
    auto id = std::make_shared<ListenerId>(0);
    *id = _component.addEventListener(MapTravelComponentViewer::EVENT_REAPIR_COMPLETE,
                                      alive([this, id, complete](const Event&) {
                                          _component.removeEventListener(MapTravelComponentViewer::EVENT_REAPIR_COMPLETE, *id);
                                          complete();
                                      }));
}

void MapTravelComponentController::showComponent(const std::string& key, Value params) {
    if (ComponentManager* manager = components()) manager->show(key, std::move(params));
}

// Calls back the first time the window's controller sends the event, whether the window exists now
// or comes later. Without a manager no window can come, so the callback runs at once and the
// scenario does not stall.
void MapTravelComponentController::listenOnceToComponent(const std::string& key, const std::string& event, Callback heard) {
    ComponentManager* manager = components();
    if (manager == nullptr) {
        heard();
        return;
    }
    auto attach = [this, key, event, heard](BaseComponentController& controller) {
        auto id = std::make_shared<ListenerId>(0);
        // Weak, because the controller keeps the listener: a strong pointer inside it would make
        // the two hold each other and the window's controller would never be freed.
        std::weak_ptr<BaseComponentController> weak =
            std::static_pointer_cast<BaseComponentController>(components()->takeController(key));
        *id = controller.addEventListener(event, alive([weak, id, event, heard](const Event&) {
            if (auto c = weak.lock()) c->removeEventListener(event, *id);
            heard();
        }));
    };
    if (auto controller = manager->takeController(key)) {
        attach(*controller);
        return;
    }
    // Shown later (a show delay): listen once the window's halves exist.
    auto shown = std::make_shared<ListenerId>(0);
    *shown = manager->addEventListener(ComponentManagerEvent::COMPONENT_SHOW, alive([this, key, shown, attach](const Event& e) {
        // Other windows may open first; the listener stays until the one with this key arrives.
        if (e.data()["name"].asString() != key) return;
        components()->removeEventListener(ComponentManagerEvent::COMPONENT_SHOW, *shown);
        if (auto controller = components()->takeController(key)) attach(*controller);
    }));
}

// Opens the panel with two functions for it to call: "select" shows a variant on the map, and
// "callback" passes the final one to the record. The record is captured by both, so it lives as
// long as the panel keeps its parameters.
void MapTravelComponentController::showDecorChoice(const std::shared_ptr<DecorChangeHelperData>& record) {
    if (!record) return;
    const std::shared_ptr<MapItemUserData>& item = record->itemUserData;
    const std::string itemIdent = item ? item->itemIdent : std::string();
    // The item's choice of this run, else the one the saved decor triples keep.
    Value choice;
    if (item && item->m_choice()) {
        choice = *item->m_choice();
    } else if (const int saved = _s.user != nullptr ? _s.user->getDecorVariant(getCurrentDisplayingMapIdent(), itemIdent) : 0; saved > 0) {
        // With nextAnimation "bench" and saved variant 2 the choice is "bench_v2". A saved value
        // of 0 counts as no choice, and the parameter then stays an empty value.
        choice = record->nextAnimation + "_v" + std::to_string(saved);
    }
    const auto& step = record->scenario;
    Value params = Value::object({{"variantsImageIdent", record->variantsImageIdent},
                                  {"nextAnimation", record->nextAnimation},
                                  {"choice", choice},
                                  {"protoIdent", item && item->m_proto() ? item->m_proto()->getIdent() : std::string()},
                                  {"animCast", step ? step->m_animCast().value_or("") : std::string()},
                                  {"data", step ? step->m_data().value_or("") : std::string()}});
    // The panel can outlive this controller. Its functions check the token before touching
    // anything and return an empty value once it has expired.
    std::weak_ptr<int> token = _alive;
    // The first argument is the variant number; a call without arguments means variant 1.
    auto variantOf = [](const Value::Array& args) { return args.empty() ? 1 : args[0].asInt(); };
    params.set("select", Value(Value::Callable([this, token, record, variantOf](const Value::Array& args) {
                   if (token.expired()) return Value();
                   // A second argument replaces the variant's animation name. It is stored before
                   // the handler runs, which receives the same record.
                   if (args.size() > 1) record->nextAnimationVariant = args[1].asString();
                   handleDecorVariantSelect(*record, variantOf(args));
                   return Value();
               })));
    params.set("callback", Value(Value::Callable([token, record, variantOf](const Value::Array& args) {
                   if (token.expired()) return Value();
                   if (args.size() > 1) record->nextAnimationVariant = args[1].asString();
                   if (record->callback) record->callback(*record, variantOf(args));
                   return Value();
               })));
    MapTravelComponentViewer* v = view();
    if (v == nullptr || itemIdent.empty()) {
        // With no viewer or no item ident there is nothing to scroll to, so the panel opens
        // without the delay.
        showComponent(CustomComponentNames::COMPONENT_DECOR_CHOICE, std::move(params));
        return;
    }
    // The camera settles on the item first, so the panel never opens over it.
    v->scrollMapToMapItem(itemIdent, DECOR_CAMERA_TIME, nullptr, DECOR_ITEM_SCREEN_Y);
    // Uses the same time as the scroll above, so the two values must change together.
    doDelay([this, params] { showComponent(CustomComponentNames::COMPONENT_DECOR_CHOICE, params); }, DECOR_CAMERA_TIME);
}

// Looked up at each use; null when the window has no controller or it is of another type. The text
// calls below then do nothing.
ICinemaComponentController* MapTravelComponentController::cinema() const {
    ComponentManager* manager = components();
    return manager != nullptr ? dynamic_cast<ICinemaComponentController*>(manager->takeController(CustomComponentNames::COMPONENT_CINEMA).get())
                              : nullptr;
}

void MapTravelComponentController::showChapterText(const std::string& textKey, double seconds) {
    if (ICinemaComponentController* c = cinema()) c->showChapterText(textKey, seconds);
}

void MapTravelComponentController::showTextOnBlack(const std::string& textKey, double seconds) {
    if (ICinemaComponentController* c = cinema()) c->showTextOnBlack(textKey, seconds);
}

// Brings the counter in front of the other windows and fades it in over 0.3 s. Without a scheduler
// it is moved to the front but its alpha stays as it was. lowerCashCounter is the counterpart.
void MapTravelComponentController::raiseCashCounter() {
    ComponentManager* manager = components();
    if (manager == nullptr) return;
    manager->forceShowComponentsOnFront({CASH_COUNTER}, false);
    if (auto cash = manager->takeComponent(CASH_COUNTER)) {
        if (Scheduler* s = scheduler()) s->tween(cash, 0.3).animate("alpha", 1);
    }
}

void MapTravelComponentController::lowerCashCounter() {
    ComponentManager* manager = components();
    if (manager == nullptr) return;
    // Made transparent before it leaves the front, so it starts from alpha 0 at the next
    // raiseCashCounter.
    if (auto cash = manager->takeComponent(CASH_COUNTER)) cash->setAlpha(0);
    manager->forceHideComponentsOnFront();
}

void MapTravelComponentController::sendLoadingEvent(const std::string& name) {
    if (_s.statistics != nullptr) _s.statistics->sendLoadingEvent(name);
}

void MapTravelComponentController::fadeHud(double alpha, double seconds) { _hud->fade(alpha, seconds); }

void MapTravelComponentController::hideVideoAdButtonForScenario() { _hud->hideVideoAdButtonForScenario(); }

void MapTravelComponentController::scenarioStarted() { dispatchEventWith(START_SCENARIO); }

// Makes the map reached during a scenario the profile's own. Until this runs, the profile still
// names the map from before the trip. The temporary ident is cleared afterwards, so later loads
// follow the profile again.
void MapTravelComponentController::keepTemporaryMap() {
    if (!_temporaryMapIdent) return;
    if (_s.user != nullptr) _s.user->m_currentMapIdent(modelKey(), *_temporaryMapIdent);
    _temporaryMapIdent.reset();
}

// On an event map, or without the quests' controller, nothing needs to be recorded here and the
// runner goes on at once. Otherwise the quests' controller takes over the continuation.
void MapTravelComponentController::handleScenarioCompleted(Callback continuation) {
    if (onEventMap() || _s.questsController == nullptr) {
        continuation();
        return;
    }
    _s.questsController->handleScenarioCompleted(std::move(continuation));
}

// False means there is nothing to wait for, and the callback will not be called; the caller must
// go on by itself. True means the callback follows when the queue completes or a file fails. The
// atlas choice has been recalculated in both cases if the needed services are there.
bool MapTravelComponentController::reloadAtlases(Callback loaded) {
    if (!_optimizationsController || !_mapPrototype || _s.loader == nullptr) return false;
    _optimizationsController->calculateActualAtlases(*_mapPrototype);
    if (!_optimizationsController->tryReloadAssets(false)) return false;
    // Loaded or not, the chain goes on: an atlas that cannot be loaded leaves its items as they were.
    auto ids = std::make_shared<std::pair<ListenerId, ListenerId>>(0, 0);
    // Removes both listeners, so whichever event comes first ends the wait and the other cannot
    // call back a second time. The pair is shared because both ids are filled in only after this
    // function has been made.
    auto done = [this, ids, loaded] {
        _s.loader->removeEventListener(LOADING_COMPLETE, ids->first);
        _s.loader->removeEventListener(LOADING_ERROR, ids->second);
        loaded();
    };
    ids->first = _s.loader->addEventListener(LOADING_COMPLETE, alive([done](const Event&) { done(); }));
    ids->second = _s.loader->addEventListener(LOADING_ERROR, alive([this, done](const Event& e) {
        log(*this, "the map's atlases go on without", e.data()["url"].asString());
        done();
    }));
    _s.loader->loadQueue();
    return true;
}

// The second half of reloadAtlases, for when its wait is over. Libraries are built, then attached
// to the items, and only then are animations remade, since a remade animation needs the item's new
// library. Just the items listed by the last tryReloadAssets are remade.
void MapTravelComponentController::atlasesReloaded() {
    if (!_optimizationsController || !_mapPrototype) return;
    _optimizationsController->onAssetsLoaded();
    _optimizationsController->attachLibraries(*_mapPrototype);
    if (MapTravelComponentViewer* v = view()) v->reloadMapItemAnimations(_optimizationsController->changedMapItemsList);
}

void MapTravelComponentController::eventScenarioShown() {
    EventData* event = enteredMapEvent();
    ComponentManager* manager = components();
    if (event == nullptr || manager == nullptr) return;
    // Tested before the stage is recorded below, because recording replaces the -1 that marks an
    // event whose help has not been shown.
    if (event->m_displayingStage() == -1) {
        manager->show(CustomComponentNames::COMPONENT_EVENT_HELP,
                      Value::object({{"eventData", event->m_protoIdent().value_or("")}}));
    }
    if (_s.events != nullptr) {
        _s.events->handleEventMapStageShowed(*event);
    } else {
        // Without events the shown stage is still recorded and saved.
        event->m_displayingStage(modelKey(), event->m_currentStage());
        // The highest shown stage only grows: after a fall from stage 3 to 0 the displayed stage
        // becomes 0 while this stays 3, so checkStartScenario does not take the event for a new
        // one.
        if (event->m_maxShowedStage() < event->m_currentStage()) event->m_maxShowedStage(modelKey(), event->m_currentStage());
        if (_s.saveUser) _s.saveUser();
    }
    // A completed event needs no lives display. The offer of lives appears only at stage 0 with
    // none left, and never for a completed event.
    if (event->m_completed()) {
        manager->hide(CustomComponentNames::COMPONENT_EVENT_LIVES);
    } else if (event->m_lives().m_value() == 0 && event->m_currentStage() == 0) {
        manager->show(EVENT_GET_LIVES);
    }
}

// Cleans up after the last scenario step: the cinema goes, the badge returns and an owed prize is
// offered. TERMINATE_SCENARIO is sent next, and the tutorial's trigger comes last, so a lesson is
// requested after the screen's own reactions.
void MapTravelComponentController::scenarioTerminated() {
    if (ICinemaComponentController* c = cinema()) c->hideWithAnim();
    // A finished quest's scenario may have opened new quests: the badge counts them now.
    if (MapTravelComponentViewer* v = view()) v->setNotificationVisible(true);
    // The flag stays set: every later scenario's end offers the prize again while it is owed.
    if (_tryShowHardUpdateRewardAfterScenario) {
        if (IHardUpdateController* prize = hardUpdate()) prize->tryToShow();
    }
    dispatchEventWith(TERMINATE_SCENARIO);
    if (_s.tutorial != nullptr) _s.tutorial->requestProcessTutorialStepByTriggerId(SCENARIO_COMPLETE_TRIGGER);
}

} // namespace wsp
