/*
 * Settles requests for in-game money against the player's balance and answers each through the
 * callbacks it carries. A request enters tryPurchaseSomething(), stays on the stack while the bank
 * is open, and leaves it in finish(), which both outcomes share. Two listeners on component hiding
 * tell whether the bank was closed or a reward was taken, and the second leads back into
 * tryPurchaseSomething() with null. The real-money side keeps one callback and answers it through
 * the scheduler.
 */
#include "store/PurchaseController.h"

#include <utility>

#include "core/IStatisticController.h"
#include "core/Logger.h"
#include "core/PurchaseQueueElement.h"
#include "core/components/ComponentManager.h"
#include "core/events/ComponentManagerEvent.h"
#include "data/UserData.h"
#include "data/UserMoneyData.h"
#include "data/UserStatisticData.h"
#include "data/user/IUserController.h"
#include "platform/anim/Scheduler.h"

namespace wsp {

PurchaseController::PurchaseController(IBaseController* parent, Services services)
    : BaseController(parent), _s(services) {}

// Inside a destructor the virtual call resolves to this class's own destruct(), so the listeners
// and timers that capture this are released before the members go.
PurchaseController::~PurchaseController() { destruct(); }

// Handles are zeroed or cleared after release, so a second pass, such as the destructor's after an
// explicit call, finds nothing of this class left to cancel.
void PurchaseController::destruct() {
    stopTakeRewardWatcher();
    stopBankWatcher();
    if (_retry != 0 && _s.scheduler != nullptr) _s.scheduler->cancel(_retry);
    _retry = 0;
    if (_s.scheduler != nullptr) {
        for (SchedulerId id : _callbacks) _s.scheduler->cancel(id);
    }
    _callbacks.clear();
    BaseController::destruct();
}

void PurchaseController::checkPending() { log(*this, "checkPending"); }

void PurchaseController::purchaseProduct(const std::string& bankProductUniqueIdent, std::function<void(bool)> callback) {
    currentBankProductUniqueIdent = bankProductUniqueIdent;
    purchaseProductCallback = std::move(callback);
    log(*this, "no in-app billing: the purchase of", bankProductUniqueIdent, "fails");
    if (purchaseProductCallback) {
        // The member is emptied before the call, so a new purchase started inside the callback can
        // store its own without having it wiped afterwards. The explicit null is needed because a
        // moved-from std::function has an unspecified value.
        auto answer = std::move(purchaseProductCallback);
        purchaseProductCallback = nullptr;
        answer(false);
    }
}

void PurchaseController::showProgress() {
    if (_s.componentManager != nullptr && !_s.componentManager->isOpened(PRELOADER)) _s.componentManager->show(PRELOADER);
}

void PurchaseController::hideProgress() {
    if (_s.componentManager != nullptr && _s.componentManager->isOpened(PRELOADER)) _s.componentManager->hide(PRELOADER);
}

// Taking the callback out of the member first makes a second outcome for the same purchase a
// no-op. Without a scheduler the answer is given synchronously.
void PurchaseController::scheduleCallback(bool success) {
    std::function<void(bool)> callback = std::exchange(purchaseProductCallback, nullptr);
    if (!callback) return;
    if (_s.scheduler == nullptr) {
        callback(success);
        return;
    }
    std::weak_ptr<int> alive = _alive;
    // The timer's id is known only after delayCall() returns, so the lambda shares a slot that is
    // filled in afterwards and read when it fires.
    auto id = std::make_shared<SchedulerId>(0);
    *id = _s.scheduler->delayCall(CALLBACK_DELAY, [this, alive, id, callback = std::move(callback), success] {
        if (alive.expired()) return;
        // Removed before the callback runs, so a destruct() made from inside it does not cancel
        // the timer now being served.
        std::erase(_callbacks, *id);
        callback(success);
    });
    _callbacks.push_back(*id);
}

void PurchaseController::onProductPurchaseSuccess() { scheduleCallback(true); }

void PurchaseController::onProductPurchaseFail() { scheduleCallback(false); }

// The same value goes into the payment total and the list of purchases, while the transaction
// count rises by one. Without a user nothing is booked.
void PurchaseController::savePurchaseStatistic(double value) {
    if (_s.user == nullptr) return;
    UserStatisticData& statistic = _s.user->getStatisticData();
    statistic.addPaymentQuantityInCent(modelKey(), value);
    statistic.m_transactionCount(modelKey(), statistic.m_transactionCount() + 1);
    statistic.m_purchases(modelKey()).push_back(value);
}

void PurchaseController::tryPurchaseSomething(std::shared_ptr<PurchaseQueueElement> purchase) {
    log(*this, "try purchase");
    // A new request covers the one already waiting; null leaves the stack as it is, so the top
    // request is priced again.
    if (purchase) _stack.push_back(std::move(purchase));
    if (_stack.empty()) return;
    const std::shared_ptr<PurchaseQueueElement> active = _stack.back();
    const PurchaseQueueElement::Price price = active->price;
    std::shared_ptr<UserMoneyData> money =
        _s.user != nullptr ? _s.user->getMoneyDataBySubType(modelKey(), price.currency) : nullptr;
    if (!money || price.value < 0) {
        // Only "cash" and "coin" have a record; a negative price would pay the player.
        log(*this, "purchase refused:", active->purchaseType, active->purchaseSubtype, "costs", price.value,
            price.currency, money ? "- a negative price" : "- no money of that kind");
        failCallback();
        return;
    }
    // A balance equal to the price is enough. With 50 held and a price of 30, the change passed on
    // is -30; with 20 held the code falls through to the shortfall branches.
    if (money->getValue() >= price.value) {
        // The two amounts returned here are reported in the statistics event as the starting and
        // the free part of the payment.
        const std::array<std::int32_t, 2> taken =
            _s.userController != nullptr ? _s.userController->changeGodMoney(price.currency, -price.value, true)
                                         : std::array<std::int32_t, 2>{0, 0};
        if (_s.statistics != nullptr) {
            _s.statistics->sendVirtualPurchaseEvent(Value::object({
                {"virtualpurchase_type", active->purchaseType},
                {"virtualpurchase_subtype", active->purchaseSubtype},
                {"virtualpurchase_count", active->productCount},
                {"virtualpurchase_currency", price.currency},
                {"virtualpurchase_value", price.value},
                {"virtualpurchase_value_starting", taken[0]},
                {"virtualpurchase_value_free", taken[1]},
            }));
        }
        successCallback();
        return;
    }
    if (price.currency == "cash" && _s.componentManager != nullptr) {
        // Started before the bank appears, and left alone if an earlier shortfall already started
        // it, so one listener serves repeated shortfalls.
        startTakeRewardWatcher();
        // The bank's earlier watcher would take this hiding for the player leaving the bank.
        stopBankWatcher();
        if (_s.componentManager->isOpened(BANK)) _s.componentManager->hide(BANK);
        _s.componentManager->show(BANK);
        // Attached after the hide and show above, so it hears just the later closing of the bank.
        // The request is still on the stack when this returns.
        startBankWatcher();
        return;
    }
    // Reached by a shortfall in a currency other than cash, or in cash when there is no component
    // manager to show the bank.
    failCallback();
}

void PurchaseController::successCallback() { finish(true); }

void PurchaseController::failCallback() { finish(false); }

void PurchaseController::finish(bool success) {
    log(*this, success ? "purchase success" : "purchase fail");
    if (_stack.empty()) return;
    // Off the stack first: a request the callback makes must stay.
    const std::shared_ptr<PurchaseQueueElement> done = _stack.back();
    _stack.pop_back();
    // The chosen callback is copied out before clear() is called on the element, so it can still
    // be run afterwards.
    std::function<void()> callback = success ? done->successCallback : done->failCallback;
    done->clear();
    if (callback) callback();
}

void PurchaseController::startTakeRewardWatcher() {
    if (_takeRewardWatcher != 0 || _s.componentManager == nullptr) return;
    // The event comes for whichever component is hidden, so the name has to be compared. A zero
    // handle means not listening, which is what the guard above relies on.
    _takeRewardWatcher = _s.componentManager->addEventListener(ComponentManagerEvent::COMPONENT_HIDE, [this](const Event& e) {
        if (e.data()["name"].asString() == TAKE_REWARD) onTakeRewardHide();
    });
}

void PurchaseController::stopTakeRewardWatcher() {
    if (_takeRewardWatcher == 0) return;
    if (_s.componentManager != nullptr) {
        _s.componentManager->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _takeRewardWatcher);
    }
    _takeRewardWatcher = 0;
}

void PurchaseController::startBankWatcher() {
    if (_bankWatcher != 0 || _s.componentManager == nullptr) return;
    _bankWatcher = _s.componentManager->addEventListener(ComponentManagerEvent::COMPONENT_HIDE, [this](const Event& e) {
        if (e.data()["name"].asString() == BANK) onBankHide();
    });
}

void PurchaseController::stopBankWatcher() {
    if (_bankWatcher == 0) return;
    if (_s.componentManager != nullptr) {
        _s.componentManager->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _bankWatcher);
    }
    _bankWatcher = 0;
}

void PurchaseController::onTakeRewardHide() {
    // Both watchers go before the retry, because a renewed cash shortfall sets them up again from
    // the start.
    stopTakeRewardWatcher();
    stopBankWatcher();
    if (_s.scheduler == nullptr) {
        tryPurchaseSomething(nullptr);
        return;
    }
    // A retry still pending is replaced, so one closing of the window cannot leave two attempts
    // queued.
    if (_retry != 0) _s.scheduler->cancel(_retry);
    std::weak_ptr<int> alive = _alive;
    _retry = _s.scheduler->delayCall(RETRY_DELAY, [this, alive] {
        if (alive.expired()) return;
        // The timer is spent, so its id is dropped first; otherwise a later destruct() would
        // cancel a stale one.
        _retry = 0;
        tryPurchaseSomething(nullptr);
    });
}

void PurchaseController::onBankHide() {
    stopBankWatcher();
    // A bought pack hides the bank behind its take-reward window: the request waits for that.
    if (_s.componentManager != nullptr && _s.componentManager->isOpened(TAKE_REWARD)) return;
    // The bank was closed with no reward window open, so nothing is left to wait for and the
    // active request is failed.
    stopTakeRewardWatcher();
    failCallback();
}

} // namespace wsp
