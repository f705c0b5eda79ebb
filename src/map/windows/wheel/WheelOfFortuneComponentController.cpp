/*
 * Runs the wheel window from opening to prize. The prize is drawn before the player stops the
 * wheel: draw() fills _drawn, stop() moves it to _won and saves its id, and spinComplete() clears
 * that id and opens the reward window. A saved id found at the next opening takes the place of a
 * draw, so a spin cut short still pays its prize. _mode decides between a free and a paid spin and
 * also which weights the draw uses. The viewer's events drive all this, and component_hide() puts
 * the whole state back to empty.
 */
#include "map/windows/wheel/WheelOfFortuneComponentController.h"

#include <cmath>

#include "core/ApplicationServices.h"
#include "core/IPurchaseController.h"
#include "core/IStatisticController.h"
#include "core/Logger.h"
#include "core/PurchaseQueueElement.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/ComponentManager.h"
#include "core/events/LoaderEvent.h"
#include "data/RewardPrototype.h"
#include "data/RewardPrototypeCollection.h"
#include "data/SubTypedQuantityData.h"
#include "data/UserData.h"
#include "data/WheelOfFortuneProto.h"
#include "data/WheelOfFortuneRewardProto.h"
#include "data/reward/TakeRewardComponentController.h"
#include "map/windows/wheel/WheelOfFortuneComponentViewer.h"
#include "platform/anim/Scheduler.h"
#include "core/sound/SoundManager.h"

namespace wsp {

WheelOfFortuneComponentController::WheelOfFortuneComponentController(WheelOfFortuneComponentViewer& viewer, IBaseController* parent,
                                                                     Services services)
    : BaseComponentController(viewer, parent), _s(std::move(services)) {}

// The manager may have disposed the viewer and the loader first: nothing of theirs is touched
// here, and every listener checks that the controller still lives.
WheelOfFortuneComponentController::~WheelOfFortuneComponentController() { *_alive = false; }

WheelOfFortuneComponentViewer& WheelOfFortuneComponentController::viewer() const {
    return static_cast<WheelOfFortuneComponentViewer&>(_component);
}

// Rounded to the nearest whole number, halves away from zero: 4.5 gives 5. With no price it is 0.
std::int32_t WheelOfFortuneComponentController::priceValue() const {
    const auto price = _s.price ? _s.price() : nullptr;
    return price ? static_cast<std::int32_t>(std::lround(price->getValue())) : 0;
}

// True only for the player's first paid spin. It reads the mode and the paid count as they are
// now, so the result changes as soon as stop() raises the count.
bool WheelOfFortuneComponentController::rich() const {
    return _mode == SpinMode::Paid && _s.user != nullptr && _s.user->getCountOfPaidSpins() == 0;
}

void WheelOfFortuneComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager != nullptr && manager->isOpened(BUTTON)) manager->hide(BUTTON);
    _shown = false;
    _drawn.reset();
    _won.reset();
    // From None, setSpinMode() only stores the mode. That matters here: it would otherwise draw at
    // once, while _sectors still holds the last opening's list.
    _mode = SpinMode::None;
    setSpinMode((_s.diffFreeSpin ? _s.diffFreeSpin() : 0.0) <= 0 ? SpinMode::Free : SpinMode::Paid);

    _sectors.clear();
    const WheelOfFortuneProto* proto = _s.proto ? _s.proto() : nullptr;
    const RewardPrototypeCollection* rewards = _s.rewards ? _s.rewards() : nullptr;
    // An id of -1 means no prize is waiting.
    const std::int32_t pending = _s.user != nullptr ? _s.user->getWheelOfFortuneRewardId() : -1;
    if (proto != nullptr) {
        for (const auto& sector : proto->getRewardProtoIdents()) {
            if (!sector) continue;
            if (rewards != nullptr) {
                sector->resolveRewards(*rewards);
            } else {
                // Sectors are shared and outlive the window, so rewards resolved at an earlier
                // opening are dropped when there is no collection to resolve them from.
                sector->clear();
            }
            _sectors.push_back(sector);
            if (pending >= 0 && sector->getId() == pending) _won = sector;
        }
    }
    // With _won empty, the opening goes on to a normal draw.
    if (pending >= 0 && !_won) log(*this, "the pending prize names no sector, dropped", pending);

    sendRecord("show");
    if (!_won) draw();
    // After the draw, so that the viewer gets the waiting prize's id, or -1 when the wheel is to
    // spin freely.
    viewer().setData(_sectors, _won ? _won->getId() : -1, priceValue(), _s.random);
}

void WheelOfFortuneComponentController::buildWhenLoaded() {
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    if (loader == nullptr || loader->getTextureAtlas(ATLAS)) {
        viewer().buildWheel();
        return;
    }
    // Hidden until the atlas is there; the load callback shows it again after building the wheel.
    viewer().setVisible(false);
    std::weak_ptr<bool> alive = _alive;
    _loading.start(*loader, [this, alive, loader](const Value*) {
        auto a = alive.lock();
        if (!a || !*a) return;
        // Without its atlas the wheel cannot be drawn: the hidden window goes, a won prize
        // stays pending for the next opening.
        if (!loader->getTextureAtlas(ATLAS)) {
            log(*this, "***WARNING :: the wheel's atlas did not load; window closed");
            ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
            if (manager != nullptr && manager->isOpened(COMPONENT_NAME)) manager->hide(COMPONENT_NAME);
            return;
        }
        viewer().buildWheel();
        viewer().setVisible(true);
        // The call at the end of post_component_show() is skipped while the wheel is not built, so
        // a waiting prize is reported from here instead.
        if (_shown) viewer().reportPendingStop();
    });
    const std::string base = _s.share + "gui/" + ATLAS;
    loader->addToQueue(true, {base + ".atf", base + ".xml"});
    loader->loadQueue();
}

void WheelOfFortuneComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    if (_mode == SpinMode::None) return;  // closed at opening (empty weights)
    viewer().setFreeSpinMode(_mode == SpinMode::Free);
    stopListening();
    std::weak_ptr<bool> alive = _alive;
    // Keeps each event's type with its listener id, since stopListening() needs both to remove it.
    auto on = [this, alive](const char* type, void (WheelOfFortuneComponentController::*handler)()) {
        _listeners.emplace_back(type, viewer().addEventListener(type, [this, alive, handler](const Event&) {
            if (auto a = alive.lock(); a && *a) (this->*handler)();
        }));
    };
    on(WheelOfFortuneComponentViewer::CLOSE, &WheelOfFortuneComponentController::close);
    on(WheelOfFortuneComponentViewer::FREE_STOP, &WheelOfFortuneComponentController::freeStop);
    on(WheelOfFortuneComponentViewer::BUY_STOP, &WheelOfFortuneComponentController::buyStop);
    on(WheelOfFortuneComponentViewer::HINT, &WheelOfFortuneComponentController::showHint);
    // Its id is kept apart from the others so that spinComplete() can remove this listener alone.
    _complete = viewer().addEventListener(WheelOfFortuneComponentViewer::SPIN_COMPLETE, [this, alive](const Event&) {
        if (auto a = alive.lock(); a && *a) spinComplete();
    });
    // Both are turned off while the window is open and back on in component_hide().
    if (_s.starsTouchable) _s.starsTouchable(false);
    if (_s.journalButtonVisible) _s.journalButtonVisible(false);
    // A free spin has nothing to wait for. If the time ran out since the mode was chosen, this
    // first call already switches to Free.
    if (_mode == SpinMode::Paid) countdown();
    _shown = true;
    // The layout's parts exist only once the viewer is shown.
    buildWhenLoaded();
    if (viewer().built()) viewer().reportPendingStop();
}

// A change while the window is open, as when the countdown ends, also updates the viewer and draws
// again, because the prize drawn for the old mode may have come from other weights.
void WheelOfFortuneComponentController::setSpinMode(SpinMode mode) {
    const bool had = _mode != SpinMode::None;
    if (mode == _mode) return;
    _mode = mode;
    if (!had) return;
    viewer().setPrice(priceValue());
    viewer().setFreeSpinMode(_mode == SpinMode::Free);
    draw();
}

// Each sector stands in the list as many times as its weight, so a plain pick by index is a
// weighted one. Weights 3, 1 and 0 give four entries: the first sector three times, the second
// once, the third not at all.
std::vector<std::shared_ptr<WheelOfFortuneRewardProto>> WheelOfFortuneComponentController::drawList() const {
    std::vector<std::shared_ptr<WheelOfFortuneRewardProto>> list;
    const bool isRich = rich();
    for (const auto& sector : _sectors) {
        const std::uint32_t weight = isRich ? sector->getWeightForRichSpin() : sector->getWeight();
        list.insert(list.end(), weight, sector);
    }
    return list;
}

bool WheelOfFortuneComponentController::draw() {
    const auto list = drawList();
    if (list.empty()) {
        // Not raised inside the window: the player sees it close and the log says why.
        log(*this, WRONG_WEIGHTS);
        _drawn.reset();
        // With the mode at None, post_component_show() stops early and close() plays no tap sound.
        _mode = SpinMode::None;
        // Put off by a delay of 0 because the draw may run while the window is still opening.
        doDelay([this] { close(); }, 0);
        return false;
    }
    const double r = _s.random ? _s.random() : 0.0;
    // With four entries, 0.75 gives index 3. A random value of exactly 1 would give 4, past the
    // end, so it is brought back to 3.
    auto index = static_cast<std::size_t>(std::floor(static_cast<double>(list.size()) * r));
    if (index >= list.size()) index = list.size() - 1;
    _drawn = list[index];
    sendRecord("generated_wheel_prize_id", _drawn->getId());
    return true;
}

void WheelOfFortuneComponentController::countdown() {
    // The delay that led here has fired, so its id must not be left for stopCountdown() to cancel.
    _countdown = 0;
    const double left = _s.diffFreeSpin ? _s.diffFreeSpin() : 0.0;
    if (left > 0) {
        // Whole seconds, rounded down: 59.9 shows 59. Below one second it shows 0 and waits one
        // more round before the mode changes.
        viewer().setTimeLeft(static_cast<std::int32_t>(std::floor(left)));
        _countdown = doDelay([this] { countdown(); }, COUNTDOWN_INTERVAL);
        return;
    }
    setSpinMode(SpinMode::Free);
}

void WheelOfFortuneComponentController::stopCountdown() {
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (scheduler != nullptr && _countdown != 0) scheduler->cancel(_countdown);
    _countdown = 0;
}

void WheelOfFortuneComponentController::freeStop() {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    stop(false);
}

void WheelOfFortuneComponentController::buyStop() {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    // Nothing is sold when no prize is drawn, as after a press that has already stopped the wheel.
    if (!_drawn) return;
    const auto price = _s.price ? _s.price() : nullptr;
    // A price without a subtype is charged in "cash".
    PurchaseQueueElement::Price cost{price && price->getSubtype() ? *price->getSubtype() : std::string("cash"), priceValue()};
    std::weak_ptr<bool> alive = _alive;
    // The purchase may end after the controller has gone, so both outcomes check this before
    // touching the viewer.
    auto live = [alive] {
        auto a = alive.lock();
        return a && *a;
    };
    auto success = [this, live] {
        if (!live()) return;
        viewer().setVisible(true);
        stop(true);
    };
    auto fail = [this, live] {
        if (live()) viewer().setVisible(true);
    };
    // The window stays hidden while the purchase runs, and either outcome shows it again. _drawn
    // is left alone until success, so a failed purchase does not use up the draw.
    viewer().setVisible(false);
    // With no purchase service the attempt counts as failed and the window comes back.
    if (_s.purchases == nullptr) {
        fail();
        return;
    }
    _s.purchases->tryPurchaseSomething(std::make_shared<PurchaseQueueElement>(success, fail, cost, PURCHASE_TYPE, 1));
}

void WheelOfFortuneComponentController::stop(bool paid) {
    // Moving _drawn to _won makes a second stop do nothing, so one draw cannot be won twice.
    if (!_drawn) return;
    _won = _drawn;
    _drawn.reset();
    if (_s.user != nullptr) {
        // Saved before the wheel slows down: if the game ends during the slow-down, the next
        // opening finds this id and gives the prize.
        _s.user->setWheelOfFortuneRewardId(modelKey(), _won->getId());
        // Counted before the save: a game that ends in the slow-down keeps the count.
        if (paid) {
            sendRecord("wof_stop");
            // Raised only after the record is sent, since rich() reads this count: the first paid
            // spin is still recorded as a rich one.
            _s.user->setCountOfPaidSpins(modelKey(), _s.user->getCountOfPaidSpins() + 1);
        }
    }
    if (_s.saveUser) _s.saveUser();
    viewer().slowDownTo(_won->getId(), _s.random ? _s.random() : 0.5);
    if (!paid) sendRecord("wof_buy");
}

void WheelOfFortuneComponentController::spinComplete() {
    if (!_won) return;
    if (_won->getIsJackpot()) viewer().setJackpot(true);
    // One showing hands out one prize: with the listener gone, a repeated event cannot open the
    // reward window again.
    if (_complete != 0) viewer().removeEventListener(WheelOfFortuneComponentViewer::SPIN_COMPLETE, _complete);
    _complete = 0;
    if (_s.user != nullptr) {
        // The waiting prize is cleared and saved before the reward window opens, so a later
        // opening does not give it again.
        _s.user->setWheelOfFortuneRewardId(modelKey(), -1);
        if (_mode == SpinMode::Free) {
            // The wait for the next free spin starts when the wheel stops, not at the press. A
            // paid spin leaves it as it was.
            _s.user->setLastUseWheelOfFortuneLocalTime(modelKey(), _s.nowMs ? _s.nowMs() : 0.0);
            if (_s.scheduleNotification) _s.scheduleNotification();
        }
    }
    if (_s.saveUser) _s.saveUser();
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager == nullptr) return;
    // The rewards travel to the other window as plain values, each written out by its prototype.
    Value rewards = Value::array();
    for (const auto& reward : _won->rewardPrototypes()) {
        Value entry = Value::object();
        reward->writeExternal(entry);
        rewards.push(std::move(entry));
    }
    std::weak_ptr<bool> alive = _alive;
    manager->show(TAKE_REWARD, Value::object({{"rewards", std::move(rewards)},
                                              {"saveProcessType", TakeRewardComponentController::TAKE_SAVE_AND_SHOW_AFTER_FLY},
                                              {"callback", Value::Callable([this, alive](const Value::Array&) {
                                                   auto a = alive.lock();
                                                   if (a && *a) rewardsFlown();
                                                   return Value();
                                               })}}));
}

// Called back by the reward window. The record goes first, because hiding resets the mode it
// reads.
void WheelOfFortuneComponentController::rewardsFlown() {
    sendRecord("wof_take");
    _won.reset();
    stopCountdown();
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager != nullptr && manager->isOpened(COMPONENT_NAME)) manager->hide(COMPONENT_NAME);
}

// A waiting or just won prize is not lost by closing: its id stays with the user until
// spinComplete() clears it.
void WheelOfFortuneComponentController::close() {
    if (_services != nullptr && _services->sound != nullptr && _mode != SpinMode::None) _services->sound->playSound("tap");
    stopCountdown();
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager != nullptr && manager->isOpened(COMPONENT_NAME)) manager->hide(COMPONENT_NAME);
}

void WheelOfFortuneComponentController::showHint() {
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager != nullptr) manager->show(HINT);
}

void WheelOfFortuneComponentController::component_hide() {
    stopCountdown();
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager != nullptr) manager->show(BUTTON);
    stopListening();
    stopLoading();
    // Sent while _mode still holds, as the price and the rich mark in the record depend on it.
    sendRecord("hide");
    _drawn.reset();
    _won.reset();
    _mode = SpinMode::None;
    _shown = false;
    if (_s.starsTouchable) _s.starsTouchable(true);
    if (_s.journalButtonVisible) _s.journalButtonVisible(true);
    BaseComponentController::component_hide();
}

// Describes the state at the moment of the call: int2 is the price in Paid mode and 0 otherwise,
// int3 is 0 for a rich spin and 1 for the rest. int1 is set only for a prize id of 0 or more.
void WheelOfFortuneComponentController::sendRecord(const std::string& action, std::int32_t prize) const {
    if (_s.statistics == nullptr) return;
    Value record = Value::object({{"event_type", "component"},
                                  {"str1", COMPONENT_NAME},
                                  {"str2", action},
                                  {"str3", ""},
                                  {"int2", _mode == SpinMode::Paid ? priceValue() : 0},
                                  {"int3", rich() ? 0 : 1}});
    if (prize >= 0) record.set("int1", prize);
    _s.statistics->sendExtraEvent(std::move(record));
}

// Can be called again with nothing left to remove: the list is emptied and _complete set to 0,
// which means no listener.
void WheelOfFortuneComponentController::stopListening() {
    for (const auto& [type, id] : _listeners) viewer().removeEventListener(type, id);
    _listeners.clear();
    if (_complete != 0) viewer().removeEventListener(WheelOfFortuneComponentViewer::SPIN_COMPLETE, _complete);
    _complete = 0;
}

void WheelOfFortuneComponentController::stopLoading() {
    _loading.stop();
}

} // namespace wsp
