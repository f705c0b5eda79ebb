/*
 * Drives the level-cap window: the viewer reports clicks and animation steps as events, and the
 * handlers here turn them into calls on the events controller, the purchases and the component
 * manager. pre_component_show() finds the group, attaches the listeners and collects rewards;
 * post_component_show() then hands the group to the viewer. The stage marks kept in the event
 * decide what counts as new, and close() raises them to the current stage and saves. Purchase and
 * reward answers check `_alive`, so one arriving after destruction does nothing.
 */
#include "map/events/LevelCapEventComponentController.h"

#include <algorithm>

#include "core/ApplicationServices.h"
#include "core/IPurchaseController.h"
#include "core/IStatisticController.h"
#include "core/Logger.h"
#include "core/PurchaseQueueElement.h"
#include "core/components/ComponentManager.h"
#include "data/CurrentGameData.h"
#include "data/LiveData.h"
#include "data/RewardPrototype.h"
#include "data/reward/TakeRewardComponentController.h"
#include "map/IEventsController.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/events/EventsGroupData.h"
#include "map/events/EventsStagePrototype.h"
#include "map/events/LevelCapEventComponentViewer.h"
#include "platform/anim/Scheduler.h"

namespace wsp {

LevelCapEventComponentController::LevelCapEventComponentController(LevelCapEventComponentViewer& viewer, IBaseController* parent,
                                                                   Services services)
    : BaseComponentController(viewer, parent), _s(std::move(services)) {}

// The flag is cleared first, so an answer arriving from here on sees false, or an expired weak
// pointer once `_alive` itself is released.
LevelCapEventComponentController::~LevelCapEventComponentController() {
    *_alive = false;
    stopListening();
}

// The cast holds because the constructor accepts only this viewer type.
LevelCapEventComponentViewer& LevelCapEventComponentController::viewer() const {
    return static_cast<LevelCapEventComponentViewer&>(_component);
}

// Read through the group at each call instead of being kept, so a delayed callback gets the event
// the group holds at that moment.
std::shared_ptr<EventData> LevelCapEventComponentController::eventData() const {
    return _group ? _group->m_eventData() : nullptr;
}

void LevelCapEventComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    _group = _s.user != nullptr ? _s.user->getEventGroupByType("levelcap") : nullptr;
    // Handlers left from an earlier showing must go first, or one click would run its handler
    // twice.
    stopListening();
    auto on = [this](const char* type, void (LevelCapEventComponentController::*handler)()) {
        _listeners.emplace_back(type, viewer().addEventListener(type, [this, handler](const Event&) { (this->*handler)(); }));
    };
    on(LevelCapEventComponentViewer::CLOSE, &LevelCapEventComponentController::close);
    on(LevelCapEventComponentViewer::PLAY, &LevelCapEventComponentController::play);
    on(LevelCapEventComponentViewer::PURCHASE, &LevelCapEventComponentController::purchase);
    on(LevelCapEventComponentViewer::KEY_TAKEN, &LevelCapEventComponentController::onKeyTaken);
    on(LevelCapEventComponentViewer::CHEST_OPENED, &LevelCapEventComponentController::onChestOpened);
    _rewards.clear();
    const auto event = eventData();
    if (event && _s.events != nullptr) {
        // Stages from the highest one shown up to, but not including, the current one: with 2
        // shown and 4 current, the rewards of stages 2 and 3 are collected. A negative mark starts
        // the loop at 0.
        for (std::int32_t s = std::max(0, event->m_maxShowedStage()); s < event->m_currentStage(); ++s) {
            for (const auto& reward : _s.events->getEventStageRewards(*event, s)) _rewards.push_back(reward);
        }
    }
    sendRecord("show");
}

void LevelCapEventComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    const auto event = eventData();
    if (!event || !event->m_proto()) {
        log(*this, "no level-cap event, closing");
        // Hiding is put off by a delay of 0 rather than done in the middle of the show call.
        doDelay(
            [this] {
                if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->hide(COMPONENT_NAME);
            },
            0);
        return;
    }
    const std::string shared = event->m_proto()->m_sharedIdent().value_or("");
    viewer().init(_s.events, _group, _s.events != nullptr ? _s.events->getGuiAnimationLibrary(shared) : nullptr);
    // An event still in progress has no cooldown, so no reading is started for it.
    if (event->m_completed()) readCooldown();
}

// Each reading schedules the next one, so the chain lasts until the time runs out or
// stopReadings() cancels the pending call.
void LevelCapEventComponentController::readCooldown() {
    // The delay that led here is spent; forgetting its id keeps stopReadings() from cancelling a
    // call that has already run.
    _reading = 0;
    if (!_group || _s.events == nullptr) return;
    const double left = _s.events->updateEventAndGetCooldownLeft(*_group);
    // The controller answers in milliseconds and the viewer takes seconds: 90000 becomes 90.
    viewer().setDisplayingTimer(left / 1000);
    // At zero no further reading is scheduled and the window turns to its normal state.
    if (left <= 0) {
        viewer().showNormalState();
        return;
    }
    _reading = doDelay([this] { readCooldown(); }, READING_INTERVAL);
}

void LevelCapEventComponentController::stopReadings() {
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (scheduler != nullptr && _reading != 0) scheduler->cancel(_reading);
    _reading = 0;
}

void LevelCapEventComponentController::onKeyTaken() {
    const auto event = eventData();
    if (!event || event->m_completed() || _s.events == nullptr) return;
    // The current stage is the next to play, so the one just won lies before it: current 3 means
    // stage 2 was won.
    const std::int32_t won = event->m_currentStage() - 1;
    // A stage without rewards is marked as shown right here. One with rewards waits for the
    // take-reward window's callback in onChestOpened().
    if (_s.events->getEventStageRewards(*event, won).empty()) _s.events->handleEventLevelcapStageShowed(*event);
}

void LevelCapEventComponentController::onChestOpened() {
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager == nullptr) return;
    // The rewards travel as plain values, each written out by its own writeExternal(), because the
    // window's parameters are a Value.
    Value rewards = Value::array();
    for (const auto& reward : _rewards) {
        Value entry = Value::object();
        reward->writeExternal(entry);
        rewards.push(std::move(entry));
    }
    std::weak_ptr<bool> alive = _alive;
    manager->show(TAKE_REWARD, Value::object({{"rewards", std::move(rewards)},
                                              {"saveProcessType", TakeRewardComponentController::TAKE_SAVE_AND_SHOW_AFTER_FLY},
                                              {"callback", Value::Callable([this, alive](const Value::Array&) {
                                                   auto a = alive.lock();
                                                   if (!a || !*a) return Value();
                                                   const auto event = eventData();
                                                   // The stage is marked before completion is tested,
                                                   // so the test sees whatever this call changed in the
                                                   // event.
                                                   if (event && _s.events != nullptr) _s.events->handleEventLevelcapStageShowed(*event);
                                                   if (event && event->m_completed()) close();
                                                   return Value();
                                               })}}));
    manager->setBlackScreenAlpha(REWARD_DIMMING);
}

void LevelCapEventComponentController::play() {
    sendRecord("playTriggered");
    // Fetched before close(), and the shared pointer keeps the event alive while the window hides.
    // The window therefore closes even when there turns out to be nothing to play.
    const auto event = eventData();
    close();
    if (!event || !event->m_proto()) return;
    const std::int32_t stage = event->m_currentStage();
    // The sign is tested before the cast, since -1 as an unsigned number would be a huge index.
    const auto proto = stage >= 0 ? event->m_proto()->getStage(static_cast<std::uint32_t>(stage)) : nullptr;
    if (!proto) {
        log(*this, "no stage to play", stage);
        return;
    }
    const std::string level = proto->m_levelToCompleteStage().value_or("");
    if (_s.user != nullptr && _s.user->getLives().getValue() > 0) {
        _s.user->levelCapEventEntered = event;
        if (_s.events != nullptr) _s.events->startLevelForCustomMapEvent(*event, level);
    } else if (_services != nullptr && _services->componentManager != nullptr) {
        _services->componentManager->show(GET_LIVES);
    }
}

// With the current stage at 4 both marks become 4, so the next showing collects no rewards and
// replays no key until another stage is won. The marks are set before the save, which would
// otherwise miss them. The test for an open window lets the reward callback call this after the
// window has gone.
void LevelCapEventComponentController::close() {
    if (const auto event = eventData()) {
        event->m_displayingStage(modelKey(), event->m_currentStage());
        event->m_maxShowedStage(modelKey(), event->m_currentStage());
    }
    if (_s.saveUser) _s.saveUser();
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager != nullptr && manager->isOpened(COMPONENT_NAME)) manager->hide(COMPONENT_NAME);
}

void LevelCapEventComponentController::purchase() {
    const auto event = eventData();
    if (!event || !event->m_proto()) return;
    sendRecord("purchaseTriggered");
    viewer().setVisible(false);
    std::weak_ptr<bool> alive = _alive;
    // Shared by both answers: true only while the controller exists, and asked before `this` is
    // touched.
    auto live = [alive] {
        auto a = alive.lock();
        return a && *a;
    };
    auto success = [this, live] {
        if (!live()) return;
        viewer().setVisible(true);
        if (const auto now = eventData(); now && _s.events != nullptr) _s.events->onEventPurchaseSuccess(*now);
        if (_s.saveUser) _s.saveUser();
        viewer().showCooldownPurchased();
        // A reading still pending would overwrite the timer while the viewer runs it down to zero.
        stopReadings();
    };
    auto fail = [this, live] {
        if (live()) viewer().setVisible(true);
    };
    auto element = std::make_shared<PurchaseQueueElement>(success, fail, PurchaseQueueElement::Price{"cash", event->m_proto()->m_cashRequired()},
                                                          PURCHASE_TYPE);
    // With no purchase controller nobody would answer, so the failure handler is called directly
    // to bring the hidden view back.
    if (_s.purchases == nullptr) {
        fail();
        return;
    }
    _s.purchases->tryPurchaseSomething(element);
}

void LevelCapEventComponentController::sendRecord(const std::string& action) const {
    if (_s.statistics == nullptr) return;
    const auto event = eventData();
    const std::string level = _s.user != nullptr ? _s.user->m_currentGame().levelIdent().value_or("") : std::string();
    _s.statistics->sendExtraEvent(Value::object({{"event_type", "component"},
                                                 {"str1", COMPONENT_NAME},
                                                 {"str2", action},
                                                 {"str3", level},
                                                 {"int1", event && event->m_completed() ? 1 : 0}}));
}

// Each id is stored with its type, as removal needs both. Clearing the list makes a second call
// harmless, which matters because showing, hiding and destruction all come here.
void LevelCapEventComponentController::stopListening() {
    for (const auto& [type, id] : _listeners) viewer().removeEventListener(type, id);
    _listeners.clear();
}

void LevelCapEventComponentController::component_hide() {
    stopListening();
    // Without this the pending reading would fire into a hidden window and schedule another.
    stopReadings();
    BaseComponentController::component_hide();
}

} // namespace wsp
