/*
 * Hooks into the base level screen to add event resources, loader records, the reward lookup and
 * the timing of the finale. Two hooks meet in that finale: onMagicTimeProcess stores a delay and a
 * time stamp, tryEndGame sets _gameEnded, and whichever comes second calls showEndAnim.
 * saveLevelEntered clears these flags for a new scene, so it has to run before either hook.
 * Delayed opening calls are kept in _beginCalls so that closeGame can cancel them.
 */
#include "map/finale/MapGameComponentController.h"

#include <algorithm>
#include <chrono>

#include "core/ApplicationServices.h"
#include "core/IStatisticController.h"
#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "data/BalancePrototype.h"
#include "data/CurrentGameData.h"
#include "data/server/IServerController.h"
#include "data/user/IUserController.h"
#include "level/IEndGameProcessor.h"
#include "level/IGameBoostersController.h"
#include "level/LevelClassNames.h"
#include "map/CustomComponentNames.h"
#include "map/IEventsController.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventData.h"
#include "map/events/EventsStagePrototype.h"
#include "map/finale/IMagicTimeComponentController.h"
#include "platform/anim/Scheduler.h"

namespace wsp {

namespace {

constexpr char COMPONENT_GAME_SETTINGS[] = "component_game_settings";
constexpr char COMPONENT_END_LEVEL_MESSAGE[] = "component_end_level_message";

} // namespace

MapGameComponentController::MapGameComponentController(BaseComponentViewer& viewer, IBaseController* parent,
                                                       Services services, MapServices map)
    : GameComponentController(viewer, parent, std::move(services)), _m(std::move(map)) {}

// Readings are compared only with each other, so the clock's starting point does not matter. The
// steady fallback is not moved by changes to the wall clock.
double MapGameComponentController::nowMillis() const {
    if (_m.millis) return _m.millis();
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void MapGameComponentController::sendLoaderRecord(const char* str1, const char* str2) const {
    if (_s.level.statistics == nullptr) return;
    const std::string map = _m.user != nullptr ? _m.user->m_currentMapIdent().value_or("") : std::string();
    _s.level.statistics->sendExtraEvent(
        Value::object({{"event_type", "level_loader"}, {"str1", str1}, {"str2", str2}, {"str3", map}}));
}

void MapGameComponentController::post_component_show() {
    GameComponentController::post_component_show();
    sendLoaderRecord("start_level", "show");
}

void MapGameComponentController::gameReady() {
    sendLoaderRecord("start_level", "hide");
    GameComponentController::gameReady();
}

void MapGameComponentController::closeGame() {
    if (closing()) return;
    // Cancelled before the hiding below, since a call still pending would show the splash and the
    // overlay again after they were hidden.
    cancelMagicTimeBegin();
    if (ComponentManager* m = manager()) {
        if (m->isOpened(CustomComponentNames::COMPONENT_MAGIC_TIME)) m->hide(CustomComponentNames::COMPONENT_MAGIC_TIME);
        if (m->isOpened(CustomComponentNames::COMPONENT_SPLASH_END)) m->hide(CustomComponentNames::COMPONENT_SPLASH_END);
    }
    sendLoaderRecord("end_level", "show");
    GameComponentController::closeGame();
}

bool MapGameComponentController::tryLoadAdditionalResourcesForLevel() {
    bool queued = GameComponentController::tryLoadAdditionalResourcesForLevel();
    // Asked every time, so the events' libraries are queued with the level's own files.
    if (_m.events != nullptr && _m.events->tryLoadEventResourcesForGamefield()) queued = true;
    return queued;
}

void MapGameComponentController::handler_levelResourcesLoaded() {
    // Event resources are instantiated before the base handler goes on with the level.
    // component_hide mirrors this and disposes of them after the base teardown.
    if (_m.events != nullptr) _m.events->instantiateEventResourcesForGameField();
    GameComponentController::handler_levelResourcesLoaded();
}

void MapGameComponentController::component_hide() {
    _beginCalls.clear();
    GameComponentController::component_hide();
    if (_m.events != nullptr) _m.events->disposeEventsResourcesForGamefield();
}

// An entered event takes the opened-level mark and time itself, and the user is saved here; the
// base version runs only without such an event. With no clock the time is stored as 0.
void MapGameComponentController::saveLevelEntered() {
    const std::shared_ptr<EventData> entered = _m.user != nullptr ? _m.user->enteredMapEvent : nullptr;
    if (entered) {
        entered->m_hasOpenedLevel(modelKey(), true);
        entered->m_openedLevelTime(modelKey(), _s.level.clock != nullptr ? _s.level.clock->serverTime() : 0);
        if (_s.level.userController != nullptr) _s.level.userController->saveUser();
    } else {
        GameComponentController::saveLevelEntered();
    }
    // Every scene started here starts with clean finale flags.
    _endAnimStarted = false;
    _gameEnded = false;
    // -1 means onMagicTimeProcess has not run in this scene. _magicTimeAnimDelay needs no reset,
    // because it is read only after a new stamp, and the hook writes the delay first.
    _magicTimeProcessEndStamp = -1;
}

// The first source that applies decides: the entered event, the active custom-levels event, then
// the balance. An entered event without an events controller gives 0 and does not fall through to
// the others.
std::int32_t MapGameComponentController::getCashRewardForLevel(const std::string& levelIdent) const {
    if (_m.user != nullptr && _m.user->enteredMapEvent) {
        return _m.events != nullptr ? _m.events->calcCashForEventLevel(*_m.user->enteredMapEvent, levelIdent) : 0;
    }
    if (_m.events != nullptr) {
        if (const std::shared_ptr<EventData> custom = _m.events->getActiveCustomLevelsEvent()) {
            // A negative stage is ruled out before the cast, since -1 would become 4294967295 as
            // an unsigned index. A missing prototype or stage ends in the default reward.
            const auto stage = custom->m_proto() && custom->m_currentStage() >= 0
                                   ? custom->m_proto()->getStage(static_cast<std::uint32_t>(custom->m_currentStage()))
                                   : nullptr;
            return stage ? stage->m_levelCashReward() : EventsStagePrototype::DEFAULT_LEVEL_CASH_REWARD;
        }
    }
    if (_m.balance == nullptr) return 0;
    const bool hard = _s.level.user != nullptr && _s.level.user->m_currentGame().isHardLevel;
    return hard ? _m.balance->getRewardForHardLevel() : _m.balance->getRewardForRegularLevel();
}

void MapGameComponentController::onMagicTimeBeginned() {
    GameComponentController::onMagicTimeBeginned();
    const std::string level = _s.level.user != nullptr ? _s.level.user->m_currentGame().levelIdent().value_or("") : "";
    // Worked out now and captured by value, so the splash gets this amount even if the current
    // game changes during the delay.
    const std::int32_t reward = getCashRewardForLevel(level);
    ComponentManager* m = manager();
    if (m == nullptr) return;
    // The bar as it is now; it may be gone by the time the call comes.
    std::weak_ptr<BaseComponentController> bar = m->takeController(LevelClassNames::COMPONENT_GAME_BOOSTERS);
    // A second start replaces the pending calls instead of doubling them.
    cancelMagicTimeBegin();
    _beginCalls.push_back(doDelay(
        [bar] {
            if (auto* boosters = dynamic_cast<IGameBoostersController*>(bar.lock().get())) boosters->tweenOut();
        },
        MAGIC_TIME_BEGIN_DELAY));
    _beginCalls.push_back(doDelay(
        [m] {
            if (m->isOpened(COMPONENT_GAME_SETTINGS)) m->hide(COMPONENT_GAME_SETTINGS);
        },
        MAGIC_TIME_BEGIN_DELAY));
    _beginCalls.push_back(doDelay(
        [m] {
            if (m->isOpened(COMPONENT_END_LEVEL_MESSAGE)) m->hide(COMPONENT_END_LEVEL_MESSAGE);
        },
        MAGIC_TIME_BEGIN_DELAY));
    _beginCalls.push_back(doDelay([m, reward] { m->show(CustomComponentNames::COMPONENT_SPLASH_END, Value(reward)); },
                                  MAGIC_TIME_BEGIN_DELAY));
    _beginCalls.push_back(doDelay([m] { m->show(CustomComponentNames::COMPONENT_MAGIC_TIME); }, MAGIC_TIME_BEGIN_DELAY));
}

void MapGameComponentController::cancelMagicTimeBegin() {
    if (Scheduler* scheduler = _registered.scheduler()) {
        for (SchedulerId id : _beginCalls) scheduler->cancel(id);
    }
    _beginCalls.clear();
}

void MapGameComponentController::incrementValueFake(int increment) {
    GameComponentController::incrementValueFake(increment);
    ComponentManager* m = manager();
    if (m == nullptr) return;
    if (auto* overlay = dynamic_cast<IMagicTimeComponentController*>(
            m->takeController(CustomComponentNames::COMPONENT_MAGIC_TIME).get())) {
        // Bonus units pass true here, while the splash passes false when it counts the base cash.
        overlay->incrementCollectedValue(increment, true);
    }
}

void MapGameComponentController::tryEndGame() {
    GameComponentController::tryEndGame();
    if (_s.level.user == nullptr || !_s.level.user->m_currentGame().endGameReason()) return;
    const bool onEventMap = _m.user != nullptr && _m.user->enteredMapEvent != nullptr;
    IEndGameProcessor* processor = onEventMap && _m.endGameProcessorEvents ? _m.endGameProcessorEvents.get()
                                                                            : endGameProcessor.get();
    if (processor != nullptr) processor->processEndGame();
    // Set after processEndGame: if that call reaches onMagicTimeProcess, the hook still sees false
    // and only stores its stamp, and the check below then starts the finale.
    _gameEnded = true;
    if (!_endAnimStarted && _magicTimeProcessEndStamp > -1) {
        // The time since the hook is taken off its delay. With a delay of 3 s, a stamp of 10000
        // and a clock at 11200, elapsed is 1.2 and 1.8 s remain; once more than 3 s have passed
        // the wait is 0.
        const double elapsed = (nowMillis() - _magicTimeProcessEndStamp) / 1000.0;
        showEndAnim(std::max(0.0, _magicTimeAnimDelay - elapsed));
    }
}

void MapGameComponentController::onMagicTimeProcess(double delay) {
    GameComponentController::onMagicTimeProcess(delay);
    _magicTimeAnimDelay = delay;
    if (_gameEnded) showEndAnim(delay);
    _magicTimeProcessEndStamp = nowMillis();
}

void MapGameComponentController::showEndAnim(double delay) {
    if (_endAnimStarted) return;
    // Set before the overlay is looked up, so the overlay's finale and the self-closing path below
    // share one start per scene.
    _endAnimStarted = true;
    ComponentManager* m = manager();
    auto* overlay = m != nullptr ? dynamic_cast<IMagicTimeComponentController*>(
                                       m->takeController(CustomComponentNames::COMPONENT_MAGIC_TIME).get())
                                 : nullptr;
    if (overlay != nullptr) {
        overlay->showMagicTimeEndAnimation(delay);
        return;
    }
    log(*this, "no bonus-phase overlay: the level closes by itself");
    // The wait grows by twice the delay: with a delay of 1.5 s the level closes after 2.5 + 3 =
    // 5.5 s.
    doDelay([this] { closeGame(); }, CLOSE_WITHOUT_OVERLAY + delay * 2);
}

} // namespace wsp
