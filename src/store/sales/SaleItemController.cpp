/*
 * Carries one configured sale from set-up through its start conditions to take-down, while the
 * parent controller keeps the records and does the actual starting and withdrawing. Set-up fills
 * the sale prototype's reward and product lists, then builds triggers whose events either ask for
 * a start or for a withdrawal. A start request passes a lasting check (is the sale still possible
 * at all) and then a momentary one (do level, cash, lives and other sales allow it now) before it
 * reaches the controller. Delayed calls are keyed by the item and guarded by a liveness token, and
 * take-down is final.
 */
#include "store/sales/SaleItemController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/Logger.h"
#include "data/BalancePrototype.h"
#include "data/RewardPrototypeCollection.h"
#include "data/UserData.h"
#include "data/sales/SalePrototype.h"
#include "platform/anim/Scheduler.h"
#include "store/sales/ChangeTransactionCountSaleTrigger.h"
#include "store/sales/GameLaunchSaleTrigger.h"
#include "store/sales/OpenComponentSaleTrigger.h"
#include "store/sales/SaleController.h"
#include "store/sales/SaleTriggerEvent.h"

namespace wsp {

namespace {

bool listed(const std::vector<std::string>& list, const std::string& ident) {
    return std::find(list.begin(), list.end(), ident) != list.end();
}

} // namespace

// A parent that is not a SaleController leaves the pointer null; init then does nothing and the
// start checks answer false.
SaleItemController::SaleItemController(IBaseController* parent)
    : BaseController(parent), _saleController(dynamic_cast<SaleController*>(parent)) {}

// Covers an item destroyed without destruct having run: its delayed calls hold a raw pointer to
// it. After destruct the controller pointer is null and the calls are already removed, so this
// does nothing.
SaleItemController::~SaleItemController() {
    if (_saleController != nullptr && _saleController->services().scheduler != nullptr) {
        _saleController->services().scheduler->removeDelayedCalls(Scheduler::CallKey(this));
    }
}

UserData* SaleItemController::user() const { return _saleController != nullptr ? _saleController->services().user : nullptr; }

std::shared_ptr<UserSaleData> SaleItemController::record() const {
    if (_saleController == nullptr || !_salePrototype || !_salePrototype->getSaleType()) return nullptr;
    return _saleController->recordOf(*_salePrototype->getSaleType());
}

// Picks the clock by the prototype alone: a start server time above 0 selects the server reading,
// anything else the game's clock. Gives 0 when the chosen clock function is not set.
double SaleItemController::startClockNow() const {
    if (_saleController == nullptr) return 0;
    const SaleController::Services& s = _saleController->services();
    if (_salePrototype && _salePrototype->getStartServerTime() > 0) return s.serverReading ? s.serverReading() : 0;
    return s.gameClock ? s.gameClock() : 0;
}

// The steps append to lists held by the prototype, so a second run would double the rewards and
// products; the flag prevents that. Triggers come last, so the lists are filled before a trigger
// can ask for a start.
void SaleItemController::init() {
    if (_isInited || _takenDown || !_salePrototype || _saleController == nullptr) return;
    _isInited = true;
    drawRandomRewards();
    addConfiguredRewards();
    addProducts();
    makeTriggers();
}

// Uses the controller without a null check, which holds because it is called from the steps of
// init, and init has tested the pointer.
void SaleItemController::reportMissing(std::string_view what, const std::string& ident) const {
    if (_saleController->services().debugEnabled) log(*this, "ERROR ::", std::string(what) + " with id = " + ident + " not found");
}

// Draws by tickets: each reward ident is put in the list as often as its weight, so weights 3 and
// 1 give a, a, a, b. A random value of 0.5 gives position 2 and draws a; 0.8 gives floor(3.2) = 3
// and draws b. A weight of zero or less adds no ticket, and tickets are not used up, so one ident
// can be drawn repeatedly.
void SaleItemController::drawRandomRewards() {
    const SaleController::Services& s = _saleController->services();
    const std::int32_t count = _salePrototype->getRewardRandomBoosterCount();
    if (count <= 0 || s.balance == nullptr || s.rewards == nullptr) return;
    std::vector<std::string> tickets;
    for (const auto& entry : s.balance->getSaleRewardsBoosterWeights()) {
        if (!entry || !entry->getRewardProtoId()) continue;
        for (std::int32_t i = 0; i < entry->getWeight(); ++i) tickets.push_back(*entry->getRewardProtoId());
    }
    if (tickets.empty()) return;
    auto& rewards = _salePrototype->rewardPrototypes(modelKey());
    for (std::int32_t i = 0; i < count; ++i) {
        const auto position = static_cast<std::size_t>(std::floor(_saleController->random() * static_cast<double>(tickets.size())));
        // The clamp keeps the index inside the list even if the random source returns 1.
        const std::string& ident = tickets[std::min(position, tickets.size() - 1)];
        const auto configured = s.rewards->getByIdent(ident);
        if (!configured) {
            reportMissing("reward proto", ident);
            continue;
        }
        const auto same = std::find_if(rewards.begin(), rewards.end(), [&](const std::shared_ptr<RewardPrototype>& reward) {
            return reward && reward->getSubtype() == configured->getSubtype();
        });
        // A subtype already in the list is raised by 1 instead of getting a second entry, so three
        // draws of one subtype end as one reward raised twice.
        if (same != rewards.end()) {
            (*same)->increase(modelKey(), 1);
            continue;
        }
        // Builds a new reward from the configured fields, so a later draw that raises it changes
        // this sale's object and not the one the collection returned.
        Value copy = Value::object({{"value", configured->getValue()}});
        if (configured->getIdent()) copy.set("ident", *configured->getIdent());
        if (configured->getType()) copy.set("type", *configured->getType());
        if (configured->getSubtype()) copy.set("subtype", *configured->getSubtype());
        auto drawn = std::make_shared<RewardPrototype>();
        drawn->readExternal(copy);
        rewards.push_back(std::move(drawn));
    }
}

// Runs after the random draw, so the merging by subtype there does not touch the entries this run
// adds. An ident without a reward is reported and skipped, and the others are still added.
void SaleItemController::addConfiguredRewards() {
    const RewardPrototypeCollection* collection = _saleController->services().rewards;
    auto& rewards = _salePrototype->rewardPrototypes(modelKey());
    for (const std::string& ident : _salePrototype->getRewardIds()) {
        auto reward = collection != nullptr ? collection->getByIdent(ident) : nullptr;
        if (reward) {
            rewards.push_back(std::move(reward));
        } else {
            reportMissing("reward proto", ident);
        }
    }
}

void SaleItemController::addProducts() {
    const SaleController::Services& s = _saleController->services();
    if (s.balance == nullptr) return;
    auto& products = _salePrototype->saleProductPrototype(modelKey());
    for (const std::string& ident : _salePrototype->getSaleProductPrototypeIdents()) {
        bool found = false;
        // The search goes on after a match, so every product carrying the ident is added, in the
        // balance's order. A product whose reward idents are missing is still added, with the
        // rewards that were found.
        for (const auto& product : s.balance->getSaleProductPrototype()) {
            if (!product || product->getIdent() != ident) continue;
            found = true;
            auto& rewards = product->rewardPrototypes(modelKey());
            for (const std::string& rewardIdent : product->getRewardIds()) {
                auto reward = s.rewards != nullptr ? s.rewards->getByIdent(rewardIdent) : nullptr;
                if (reward) {
                    rewards.push_back(std::move(reward));
                } else {
                    reportMissing("reward proto", rewardIdent);
                }
            }
            products.push_back(product);
        }
        if (!found) reportMissing("sale product proto", ident);
    }
}

// All kinds of trigger raise the same event; the flag captured by the listener decides whether it
// means start or withdraw. Entries without a type or with an unknown type are passed over
// silently, while a transaction count that is not a number is logged.
void SaleItemController::makeTriggers() {
    static const std::string activate = SaleTriggerEvent::ACTIVATE_TRIGGER;
    for (const auto& trigger : _salePrototype->getTriggers()) {
        if (!trigger || !trigger->m_type()) continue;
        const std::string& type = *trigger->m_type();
        const Value& value = trigger->m_value();
        std::unique_ptr<BaseSaleTrigger> made;
        bool withdraws = false;
        if (type == "openComponent") {
            made = std::make_unique<OpenComponentSaleTrigger>(_saleController, value.asString());
        } else if (type == "gameLaunch") {
            made = std::make_unique<GameLaunchSaleTrigger>(_saleController, value.asString());
        } else if (type == "changeTransactionCount") {
            if (!value.isNumber()) {
                log(*this, "trigger without a count skipped in", _salePrototype->getIdent().value_or(""));
                continue;
            }
            made = std::make_unique<ChangeTransactionCountSaleTrigger>(_saleController, value.asInt());
            withdraws = true;
        } else {
            continue;
        }
        const ListenerId id = made->addEventListener(activate, [this, withdraws](const Event&) {
            if (withdraws) {
                handler_deactivateTrigger();
            } else {
                handler_activateTrigger();
            }
        });
        // Both lists grow together, so index i in one belongs to index i in the other; destruct
        // relies on that to remove the right listener.
        _triggerListeners.push_back(id);
        _triggers.push_back(std::move(made));
    }
}

// A delay of 0 or more frames goes through the scheduler, and a negative one tries at once.
// Conditions are tested after the delay, not when the trigger fires, so what changes in between
// counts. If the sale is not ready, the attempt is dropped unless its fixed start is still ahead.
void SaleItemController::handler_activateTrigger() {
    if (_takenDown || _saleController == nullptr) return;
    const std::int32_t delay = _salePrototype->getActivateDelayByFrame();
    Scheduler* scheduler = _saleController->services().scheduler;
    if (delay > -1 && scheduler != nullptr) {
        std::weak_ptr<int> alive = _alive;
        scheduler->delayCallByFrames(Scheduler::CallKey(this), delay, [this, alive] {
            if (alive.expired() || !_isInited || _takenDown) return;
            if (readyToStart()) {
                tryToStart();
            } else {
                waitForFixedStart();
            }
        });
        return;
    }
    if (readyToStart()) {
        tryToStart();
    } else {
        waitForFixedStart();
    }
}

// Keeps a trigger that fired before the fixed start from being lost, by trying again through a
// chain of single delayed calls. The flag allows one pending call at a time, however many triggers
// fire. The chain ends once the sale starts, is no longer actual, or the server time reaches the
// start.
void SaleItemController::waitForFixedStart() {
    if (_takenDown || _waitingForFixedStart || _saleController == nullptr || _salePrototype->getStartServerTime() < 0) return;
    const SaleController::Services& s = _saleController->services();
    if (s.scheduler == nullptr || !s.serverReading || s.serverReading() >= _salePrototype->getStartServerTime()) return;
    _waitingForFixedStart = true;
    std::weak_ptr<int> alive = _alive;
    s.scheduler->delayCall(Scheduler::CallKey(this), 1.0, [this, alive] {
        // The token is tested before any member is touched, because the item may be gone by now.
        // The flag must then be cleared first, or the renewed wait below would return at its own
        // guard.
        if (alive.expired()) return;
        _waitingForFixedStart = false;
        if (_takenDown || !isActual()) return;
        if (readyToStart()) {
            tryToStart();
        } else {
            waitForFixedStart();
        }
    });
}

void SaleItemController::handler_deactivateTrigger() {
    // The request arrives from inside a trigger's own event, so the withdrawal is deferred instead
    // of being done while that trigger is still dispatching.
    if (_saleController != nullptr) _saleController->deactivateSaleLater(this);
}

void SaleItemController::tryToStart() {
    if (_saleController == nullptr) return;
    // Set for a resumed sale, which has already met its conditions once and should not be tested
    // against the present level, cash or lives. It counts for one attempt and is then cleared.
    if (_needIgnoreConditions) {
        _saleController->tryActivateSale(*this);
        _needIgnoreConditions = false;
    } else if (readyToStart()) {
        _saleController->tryActivateSale(*this);
    }
}

bool SaleItemController::isStarted() const {
    if (_saleController == nullptr || !_salePrototype || !_salePrototype->getSaleType() || !_salePrototype->getIdent()) return false;
    return _saleController->getCurrentUserSaleIdentByType(*_salePrototype->getSaleType()) == _salePrototype->getIdent();
}

// Takes one mark each for the sale's own ident and its product idents from the user's purchases,
// so the sale can be bought again. The user is saved even when no mark was found.
void SaleItemController::removePurchaseMarks() {
    UserData* profile = user();
    if (profile == nullptr) return;
    std::vector<std::string>& purchased = profile->getPurchasedSaleIdents();
    std::vector<std::string> collected;
    if (_salePrototype->getIdent() && listed(purchased, *_salePrototype->getIdent())) collected.push_back(*_salePrototype->getIdent());
    for (const std::string& ident : _salePrototype->getSaleProductPrototypeIdents()) {
        if (listed(purchased, ident)) collected.push_back(ident);
    }
    for (const std::string& ident : collected) {
        const auto found = std::find(purchased.begin(), purchased.end(), ident);
        if (found != purchased.end()) purchased.erase(found);
    }
    _saleController->saveUser();
}

// Tells whether the sale can still run at all, leaving passing conditions to readyToStart. It is
// not a pure query: when time is up it may clear the kind's record, remove purchase marks and save
// the user.
bool SaleItemController::isActual() {
    UserData* profile = user();
    if (profile == nullptr || !_salePrototype || _saleController == nullptr) return false;
    const SalePrototype& p = *_salePrototype;
    const SaleController::Services& s = _saleController->services();
    const double serverNow = s.serverReading ? s.serverReading() : 0;
    const auto kind = record();
    // A start saved on the record is read on the clock that wrote it; the fixed start is the server's.
    const bool recorded = kind && kind->getStartSaleTime() > 0;
    const double start = recorded ? kind->getStartSaleTime() : p.getStartServerTime();
    const double now = recorded ? startClockNow() : serverNow;
    const std::vector<std::string>& purchased = profile->getPurchasedSaleIdents();

    const auto& products = p.getSaleProductPrototypeIdents();
    // The empty test matters because all_of is true for an empty list, which would make a sale
    // without products count as fully bought.
    const bool allBought = !products.empty() && std::all_of(products.begin(), products.end(),
                                                             [&](const std::string& ident) { return listed(purchased, ident); });
    // Stands before the started test, so a running sale whose products are all bought also ends
    // here once its time has passed. Durations are in hours: 24 becomes 86,400,000 ms.
    if (allBought && now > start + p.getDuration() * SaleController::HOUR_MS) {
        if (kind) kind->setSaleIdent(modelKey(), std::nullopt);
        removePurchaseMarks();
        return false;
    }
    // A running sale skips the limits below, so passing the maximal level, for example, does not
    // end it.
    if (isStarted()) return true;
    const std::int32_t completed = profile->getLevelsCollection().completedLevelCount();
    if (p.getMaximalLevel() >= 0 && completed > p.getMaximalLevel()) return false;
    for (const std::string& ident : p.getFamily()) {
        if (listed(profile->getIssuedSaleIdents(), ident)) return false;
    }
    if (p.getStartServerTime() >= 0) {
        // A negative maximum falls back to the full duration. With a maximum of 6 hours the sale
        // is refused from exactly 21,600,000 ms after the start.
        const double window = p.getMaxHoursCountWhenCanStart() >= 0 ? p.getMaxHoursCountWhenCanStart() : p.getDuration();
        if (now >= start + window * SaleController::HOUR_MS) {
            removePurchaseMarks();
            return false;
        }
    }
    if (p.getIdent() && listed(purchased, *p.getIdent())) return false;
    if (p.getTransactionCount() >= 0) {
        const std::int32_t n = profile->getStatisticData().m_transactionCount();
        const std::string condition = p.getQualifyingCondition().value_or("");
        // Only an exceeded count rules the sale out here. With a limit of 3 and "<", a count of 4
        // fails, while 3 passes and is turned down later by readyToStart.
        if (condition == "<" || condition.empty()) {
            if (n > p.getTransactionCount()) return false;
        }
    }
    return true;
}

bool SaleItemController::readyToStart() {
    if (_saleController == nullptr || !isActual()) return false;
    UserData* profile = user();
    const SalePrototype& p = *_salePrototype;
    const SaleController::Services& s = _saleController->services();
    if (p.getMinimalLevel() >= 0 && profile->getLevelsCollection().completedLevelCount() < p.getMinimalLevel()) return false;
    const std::int32_t t = p.getTransactionCount();
    // With a configured count of 3, ">" needs 4 or more, "<" needs 2 or fewer, and no condition
    // needs exactly 3.
    if (t > 0) {
        const std::int32_t n = profile->getStatisticData().m_transactionCount();
        const std::string condition = p.getQualifyingCondition().value_or("");
        if (condition == ">" && !(n > t)) return false;
        if (condition == "<" && !(n < t)) return false;
        if (condition.empty() && n != t) return false;
    }
    const double cash = profile->getCash().getValue();
    // Both cash bounds are inclusive, and a negative bound means there is none.
    if (p.getCashMin() >= 0 && cash < p.getCashMin()) return false;
    if (p.getCashMax() >= 0 && cash > p.getCashMax()) return false;
    const std::optional<std::string>& reason = profile->m_currentGame().endGameReason();
    const std::string wanted = p.getLevelReason().value_or("");
    if (!wanted.empty() && !p.getNotLives() && reason != wanted) return false;
    // With the lives flag set, having no lives is enough, and a configured end reason becomes an
    // alternative to it. Without the flag, a configured reason must match the last game's.
    if (p.getNotLives()) {
        const bool noLives = profile->getLives().getValue() == 0;
        if (!wanted.empty() ? !(reason == wanted || noLives) : !noLives) return false;
    }
    if (p.getStartServerTime() >= 0) {
        const double serverNow = s.serverReading ? s.serverReading() : 0;
        if (serverNow < p.getStartServerTime()) return false;
    }
    for (const std::string& blocker : p.getBlockersType()) {
        if (_saleController->checkBlockerSaleExistByType(blocker)) return false;
    }
    return !_saleController->checkOtherSaleExistByType(*p.getSaleType());
}

// Resumes a recorded sale whose time is not up, otherwise resets the kind's record. With a
// duration of 2 hours, 7,199,999 ms after the start still resumes and 7,200,000 ms resets. True
// means the start was handed on, not that the controller accepted it.
bool SaleItemController::tryToStartStartedSale() {
    if (_saleController == nullptr || !_salePrototype || !_salePrototype->getSaleType()) return false;
    const std::string& type = *_salePrototype->getSaleType();
    const double start = _saleController->getStartSaleTimeByType(type);
    // The start was written on this sale's clock, so the resume test reads the same one.
    if (start + _salePrototype->getDuration() * SaleController::HOUR_MS > startClockNow()) {
        _needIgnoreConditions = true;
        tryToStart();
        return true;
    }
    _saleController->resetUserSaleDataByType(type);
    return false;
}

// Can be called repeatedly; later calls return at once. Listeners are removed before their
// triggers are destroyed, and delayed calls while the controller pointer is still set, since the
// scheduler is reached through it.
void SaleItemController::destruct() {
    if (_takenDown) return;
    static const std::string activate = SaleTriggerEvent::ACTIVATE_TRIGGER;
    for (std::size_t i = 0; i < _triggers.size(); ++i) {
        if (i < _triggerListeners.size()) _triggers[i]->removeEventListener(activate, _triggerListeners[i]);
        _triggers[i]->destruct();
    }
    _triggers.clear();
    _triggerListeners.clear();
    if (_saleController != nullptr && _saleController->services().scheduler != nullptr) {
        _saleController->services().scheduler->removeDelayedCalls(Scheduler::CallKey(this));
    }
    _isInited = false;
    _takenDown = true;
    // Expires the token held by delayed callbacks, so one that still runs returns before using the
    // item.
    _alive.reset();
    _saleController = nullptr;
    BaseController::destruct();
}

} // namespace wsp
