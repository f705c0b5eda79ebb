/*
 * Runs a purchase through the store's billing and grants what was paid for. purchaseProduct first
 * settles the purchases the store still lists as owned, then startPurchase notes the product in
 * the stored queue and asks the store. Answers reach the listener and, if paid, end in grant, as
 * owned purchases do; grant checks the receipt, changes the user, saves, and only then consumes
 * the order. An order whose consumption was lost is found again by a later check and recognised by
 * its recorded id. _purchaseSerial and _check void late answers of replaced steps, and _alive does
 * so after destruct.
 */
#include "store/AndroidPurchaseController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/IAppEventsController.h"
#include "core/IBankController.h"
#include "core/IBankProductData.h"
#include "core/IStatisticController.h"
#include "core/IValidateController.h"
#include "core/components/ComponentManager.h"
#include "core/events/ComponentManagerEvent.h"
#include "core/Logger.h"
#include "data/MoneyType.h"
#include "data/LiveData.h"
#include "data/UserData.h"
#include "data/UserStatisticData.h"
#include "data/RewardType.h"
#include "data/bank/BankData.h"
#include "data/bank/BankPackProto.h"
#include "data/bank/BankPrice.h"
#include "data/reward/IRewardController.h"
#include "data/reward/TakeRewardComponentController.h"
#include "data/user/IUserController.h"
#include "platform/anim/Scheduler.h"
#include "platform/native/DialogService.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/store/ReceiptVerifier.h"

namespace wsp {
namespace {

// States that end a purchase without a grant. onReport handles "purchasing", "deferred" and
// "purchased" before it asks, so a state not listed here is only logged there.
bool isFailedState(const std::string& state) {
    static const std::set<std::string, std::less<>> failed{"failed",  "refunded",  "restored",
                                                          "removed", "cancelled", "notAllowed"};
    return failed.contains(state);
}

// Error codes after which onFailureReport finishes the reported purchase. They are compared as
// text, as the report carries them; "7" is not among them because it has a branch of its own.
bool refinishes(const std::string& code) {
    static const std::set<std::string, std::less<>> codes{"3", "5", "-2", "8", "4", "-1", "2", "6", "1", "-1005"};
    return codes.contains(code);
}

} // namespace

AndroidPurchaseController::AndroidPurchaseController(IBaseController* parent, Services services, BillingServices billing)
    : PurchaseController(parent, services), _b(std::move(billing)) {}

AndroidPurchaseController::~AndroidPurchaseController() { destruct(); }

// Takes back what could still call into this object: the timeout, the store's listener and the
// window listeners. Each step clears its own mark, so a second run, from the destructor, finds
// nothing left to cancel.
void AndroidPurchaseController::destruct() {
    if (_checkTimeout != 0 && services().scheduler != nullptr) services().scheduler->cancel(_checkTimeout);
    _checkTimeout = 0;
    if (_listening) {
        if (InAppBilling* b = billing()) b->setPurchaseListener(nullptr);
        _listening = false;
    }
    stopWaitingForMap();
    // Callbacks hold weak pointers to the old value. Replacing it expires them all at once,
    // including those the store or the save still keeps.
    _alive = std::make_shared<int>(0);
    PurchaseController::destruct();
}

// Asked for anew at each use and may be null, so callers test it every time.
InAppBilling* AndroidPurchaseController::billing() const { return _b.billing ? _b.billing() : nullptr; }

// Makes this product the current one, which the failure and success steps, the queue and the
// events refer to. Missing billing or an unknown product ends the purchase before the store is
// asked.
void AndroidPurchaseController::purchaseProduct(const std::string& bankProductUniqueIdent, std::function<void(bool)> callback) {
    currentBankProductUniqueIdent = bankProductUniqueIdent;
    purchaseProductCallback = std::move(callback);
    _awaiting = false;
    // Voids an earlier purchase still waiting for its check, even when this one fails before it
    // reaches a check of its own.
    ++_purchaseSerial;
    showProgress();
    InAppBilling* b = billing();
    if (b == nullptr || !b->isSupported() || !b->canMakePayments()) {
        auto text = [this](const char* key) { return _b.text ? _b.text(key) : std::string(key); };
        if (_b.alert) {
            _b.alert(text("connection_lost_window_title"), text("connection_lost_window_text"),
                     text("connection_lost_window_title"));
        }
        failureStep();
        return;
    }
    if (IAppEventsController* events = _b.appEvents ? _b.appEvents() : nullptr) events->sendInitiatedCheckout(bankProductUniqueIdent);
    log(*this, "try purchase product " + bankProductUniqueIdent);
    if (!currentProduct()) {
        failureStep();
        return;
    }
    // The listener has to be in place before the store is asked, or its report would have nowhere
    // to go.
    listen();
    // An owned copy is settled first (granted if it never was), so buying again loses nothing.
    const std::uint64_t serial = ++_purchaseSerial;
    std::weak_ptr<int> alive = _alive;
    checkPendingThen([this, alive, serial] {
        // A later purchaseProduct replaced this one: only the latest is asked of the store.
        if (alive.expired() || serial != _purchaseSerial) return;
        startPurchase();
    });
}

// Asks the store for the current product. Billing and product are looked up again, since the check
// that ran before may have taken a while and either may be gone.
void AndroidPurchaseController::startPurchase() {
    InAppBilling* b = billing();
    const std::shared_ptr<IBankProductData> product = currentProduct();
    if (b == nullptr || !product) {
        failureStep();
        return;
    }
    if (KeyValueStore* config = _b.config ? _b.config() : nullptr) {
        Value queue = config->get(QUEUE_KEY).isArray() ? config->get(QUEUE_KEY) : Value::array();
        const auto& items = queue.asArray();
        // A product already waiting in the queue is not entered twice, so repeated attempts at the
        // same one leave a single entry.
        if (std::none_of(items.begin(), items.end(), [this](const Value& v) { return v.asString() == currentBankProductUniqueIdent; })) {
            queue.push(currentBankProductUniqueIdent);
        }
        config->set(QUEUE_KEY, std::move(queue));
        config->flush();
        // On disk before the store may charge.
        const std::string error = config->waitForWrites();
        if (!error.empty()) log(*this, "makePurchaseQueue not written:", error);
    }
    log(*this, "make purchase");
    // Set before the call, so that a report arriving during it is already recognised as the
    // purchase under way.
    _awaiting = true;
    _awaitingStoreId = product->bankProto()->getId();
    if (!b->purchase(product->bankProto()->getId(), 1)) {
        _awaiting = false;
        failureStep();
    }
}

// Sets one listener that serves every later purchase until destruct. Without billing _listening
// stays false, and the next purchase tries again.
void AndroidPurchaseController::listen() {
    if (_listening) return;
    InAppBilling* b = billing();
    if (b == nullptr) return;
    _listening = true;
    std::weak_ptr<int> alive = _alive;
    b->setPurchaseListener([this, alive](const InAppBilling::PurchaseReport& report) {
        if (alive.expired()) return;
        if (report.failed) {
            onFailureReport(report);
        } else {
            onReport(report);
        }
    });
}

// Sorts the reported purchases into the one under way and late ones. Only the current one may end
// the player's wait or the progress indicator; a late one is granted or finished on its own.
void AndroidPurchaseController::onReport(const InAppBilling::PurchaseReport& report) {
    log(*this, "purchase state update");
    for (const InAppBilling::Purchase& purchase : report.purchases) {
        log(*this, "purchase state:", purchase.state);
        // Not decided yet: _awaiting stays set for the report that follows.
        if (purchase.state == "purchasing") continue;
        // True for one purchase at most, as a final state clears _awaiting: a second entry of the
        // same product in this report already counts as late.
        const bool isCurrent = _awaiting && _awaitingStoreId == purchase.productId;
        if (purchase.state == "deferred") {
            // The store may charge much later: the player is not held under the indicator, and
            // the purchase, when it comes, is granted as a late report of its own product.
            if (!isCurrent) continue;
            _awaiting = false;
            // Calls the base by name on purpose of effect: the override would also take the
            // product out of the stored queue, and here its entry stays.
            PurchaseController::onProductPurchaseFail();
            hideProgress();
            continue;
        }
        if (purchase.state == "purchased") {
            // Cleared before grant, so nothing that runs inside it can take this purchase for one
            // still open.
            if (isCurrent) _awaiting = false;
            grant(purchase, isCurrent, {});
        } else if (isFailedState(purchase.state)) {
            if (!isCurrent) {
                // Not the purchase under way (a late report): its own transaction only ends.
                if (InAppBilling* b = billing()) b->finish(purchase.productId);
                continue;
            }
            _awaiting = false;
            PurchaseController::onProductPurchaseFail();
            sendConversionEvent(currentBankProductUniqueIdent, "purchaseCancel", purchase.state);
            if (InAppBilling* b = billing()) b->finish(purchase.productId);
            hideProgress();
        } else {
            log(*this, "unknown purchase state ignored:", purchase.state);
        }
    }
}

// Handles a report that failed as a whole. The finishing and the event happen for late reports
// too; the failure step at the end is only for a purchase still awaited.
void AndroidPurchaseController::onFailureReport(const InAppBilling::PurchaseReport& report) {
    log(*this, "purchase fail");
    InAppBilling* b = billing();
    if (b != nullptr && !report.purchases.empty()) b->finish(report.purchases.front().productId);
    sendConversionEvent(currentBankProductUniqueIdent, "purchaseFail", report.message);
    hideProgress();
    if (!report.errorCode.empty()) {
        log(*this, "purchase fail:", report.message);
        if (refinishes(report.errorCode)) {
            if (b != nullptr && !report.purchases.empty()) b->finish(report.purchases.front().productId);
        } else if (report.errorCode == "7") {
            sendConversionEvent(currentBankProductUniqueIdent, "consumeFail", "user already owned");
            // The store says the product is owned already, so the owned purchases are read again:
            // a copy never granted is granted now, and one granted before is only consumed.
            checkPending();
        }
    }
    // With no purchase awaited there is no caller to tell, and failing here would hit whatever
    // product happens to be current.
    if (!_awaiting) return;
    _awaiting = false;
    failureStep();
}

// Gives the order's ids as the signed receipt tells them, or nothing. The signature is checked
// before the text is parsed, and without a verifier no receipt passes, so nothing is granted.
std::optional<AndroidPurchaseController::Receipt> AndroidPurchaseController::verified(const InAppBilling::Purchase& purchase) const {
    if (!_b.verifier || !_b.verifier->verify(purchase.receipt, purchase.signature)) return std::nullopt;
    Value parsed;
    try {
        parsed = Value::parseJson(purchase.receipt);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    Receipt r{parsed["orderId"].asString(), parsed["productId"].asString(), parsed["purchaseToken"].asString()};
    // The order id is what later marks the order as granted, and the product id decides what is
    // given, so neither may be empty.
    if (r.orderId.empty() || r.productId.empty()) return std::nullopt;
    // The unsigned fields must tell the same purchase as the signed receipt.
    if (purchase.productId != r.productId || (!purchase.orderId.empty() && purchase.orderId != r.orderId)) return std::nullopt;
    return r;
}

// Tells whether the order is among the granted ids saved with the user. Without a user the answer
// is false, but grant then stops at its own test for the user, before it changes anything.
bool AndroidPurchaseController::isRecorded(const std::string& orderId) const {
    if (services().user == nullptr) return false;
    const auto& ids = services().user->getStatisticData().m_grantedOrderIds();
    return std::find(ids.begin(), ids.end(), orderId) != ids.end();
}

// A product returned from here has a bankProto with a store id that is not empty; callers rely on
// that and use it without testing.
std::shared_ptr<IBankProductData> AndroidPurchaseController::currentProduct() const {
    IBankController* bank = _b.bank ? _b.bank() : nullptr;
    if (bank == nullptr || currentBankProductUniqueIdent.empty()) return nullptr;
    std::shared_ptr<IBankProductData> product = bank->getProductByUniqueIdent(currentBankProductUniqueIdent);
    if (!product || !product->bankProto() || product->bankProto()->getId().empty()) return nullptr;
    return product;
}

// Finds what a store id pays for, first in the catalogue and then in the current product. It also
// fills sources for the caller: grant reads the store's price from the same bank.
std::optional<PaidOrderCatalogue::Paid> AndroidPurchaseController::paidOf(const std::string& storeId,
                                                                       PaidOrderCatalogue::Sources& sources) const {
    if (_b.catalogue) sources = _b.catalogue();
    if (_b.packs) sources.segmentPacks = _b.packs();
    if (auto paid = PaidOrderCatalogue::find(sources, storeId)) return paid;
    // Sold outside the configured bank and sales (the safe, worth the cash it collected): the
    // product the window named, while it is the purchase under way.
    const std::shared_ptr<IBankProductData> product = currentProduct();
    // The store ids must match, or a late order would be paid out as the product the player
    // happens to be buying now.
    if (!product || product->bankProto()->getId() != storeId) return std::nullopt;
    PaidOrderCatalogue::Paid paid;
    paid.uniqueIdent = product->bankProto()->getUniqueIdent();
    paid.storeId = storeId;
    const double quantity = product->quantity();
    // Bounded before the cast, because converting a double outside the int32_t range is undefined.
    // A fraction is cut off, so 12.9 gives 12; zero, negative, NaN or too large a quantity gives
    // 0.
    paid.cash = quantity > 0 && quantity < 2147483647.0 ? static_cast<std::int32_t>(quantity) : 0;
    paid.usdPrice = product->bankProto()->getPrice();
    return paid;
}

// Settles one paid purchase: refuses it, only consumes it, or grants, saves and then consumes it.
// current says that the player is waiting for it, and settled tells a running check that this
// purchase is dealt with, so every way out has to call it or hand it on.
void AndroidPurchaseController::grant(const InAppBilling::Purchase& purchase, bool current, std::function<void()> settled) {
    // Empties settled before running it, so that it cannot run a second time and count a purchase
    // of the check twice.
    auto settle = [&settled] {
        if (settled) std::exchange(settled, nullptr)();
    };
    const std::optional<Receipt> receipt = verified(purchase);
    if (!receipt) {
        log(*this, "a purchase of", purchase.productId, "without a valid receipt is not granted");
        sendConversionEvent(currentBankProductUniqueIdent, "FATAL_ERROR", "receipt does not verify");
        if (current) {
            hideProgress();
            failureStep();
        }
        settle();
        return;
    }
    if (_consumed.contains(receipt->orderId)) {
        // The store said it consumed this order: a listing it read before that is stale, and
        // consuming again would take whichever copy of the product it holds now.
        log(*this, "order", receipt->orderId, "was consumed already: nothing to grant");
        if (current) refuseReplay();
        settle();
        return;
    }
    if (isRecorded(receipt->orderId)) {
        // Granted before; only its consumption was lost.
        log(*this, "order", receipt->orderId, "was granted before: only consumed");
        if (current) refuseReplay();
        // Takes over settled, so the check goes on only after the store has answered the
        // consumption.
        consumeGranted(*receipt, std::move(settled));
        return;
    }
    log(*this, "start change user state, transfer purchase");
    PaidOrderCatalogue::Sources sources;
    const std::optional<PaidOrderCatalogue::Paid> paid = paidOf(receipt->productId, sources);
    UserData* user = services().user;
    IUserController* users = services().userController;
    IRewardController* rewards = _b.rewards ? _b.rewards() : nullptr;
    // Cash alone needs no reward controller, but goods do. This is settled before the first change
    // to the user, so an order is never granted in part.
    const bool goodsReachable = paid && (paid->goods.empty() || rewards != nullptr);
    if (!paid || !goodsReachable || user == nullptr || users == nullptr) {
        // Kept owned in the store: a later start with the product known grants it.
        sendConversionEvent(currentBankProductUniqueIdent, "FATAL_ERROR", "where is no bank product data");
        if (current) {
            hideProgress();
            failureStep();
        }
        settle();
        return;
    }

    // The price the store charged: its answer of this run, else the price of the product loaded.
    std::optional<double> price;
    std::string currency;
    if (sources.bank != nullptr) {
        // The price and its currency are taken together, and only when a price is known; an empty
        // currency below therefore means no priced answer of the bank was used.
        if (auto known = sources.bank->getBankPriceByIdent(paid->storeId); known && known->price()) {
            price = known->price();
            currency = known->currency();
        }
    }
    if (!price) {
        IBankController* bank = _b.bank ? _b.bank() : nullptr;
        auto product = bank != nullptr ? bank->getProductByUniqueIdent(paid->uniqueIdent) : nullptr;
        // The product found by its ident may be sold under another store id; its price would then
        // belong to a different purchase.
        if (product && product->bankProto() && product->bankProto()->getId() == paid->storeId && product->price()) {
            price = product->price();
            currency = product->currency().value_or("");
        }
    }
    // A price charged in dollars is used as it is. For one in another currency, or none at all,
    // the product's own dollar price stands in, which may be missing too.
    std::optional<double> usd = currency == "USD" ? price : paid->usdPrice;
    IStatisticController* statistics = services().statistics;
    // Read before the cash is added, so the record below shows it as it stood at the time of the
    // purchase.
    const double timeOfPoor = statistics != nullptr ? statistics->getTimeOfPoor() : 0;

    // Everything of the order and its id change together, for the one save below.
    users->changeGodMoney(MoneyType::CASH, paid->cash, false);
    LiveData& lives = user->getLives();
    for (const auto& reward : paid->goods) {
        if (reward->getType().value_or("") == RewardType::UNLIM) {
            // Parked: the time starts when its window closes (or at the next lives check), and
            // is saved with the order now.
            lives.setSavedUnlimLifeTimer(modelKey(), lives.getSavedUnlimLifeTimer() + reward->getValue());
        } else {
            rewards->takeReward(*reward);
        }
    }
    if (!usd) log(*this, "WARNING :: no dollar price for", paid->uniqueIdent, ": the payment is booked as 0");
    // The amount is passed in hundredths of a dollar. 19.99 * 100 falls just short of 1999 in a
    // double, so it is rounded rather than cut.
    savePurchaseStatistic(usd ? std::round(*usd * 100) : 0);
    UserStatisticData& statistic = user->getStatisticData();
    auto& granted = statistic.m_grantedOrderIds(modelKey());
    granted.push_back(receipt->orderId);
    // New ids go to the end, so cutting at the front drops the oldest and keeps the newest
    // GRANTED_ORDERS_KEPT.
    if (granted.size() > GRANTED_ORDERS_KEPT) granted.erase(granted.begin(), granted.end() - GRANTED_ORDERS_KEPT);
    if (_b.serverTime) statistic.setLastRealPurchaseDate(modelKey(), _b.serverTime());

    // Built now and copied into the callback, because the save may finish after this method has
    // returned and its locals are gone.
    Value record = Value::object({{"pack_id", receipt->productId},
                                  {"realpurchase_goods_id", paid->uniqueIdent},
                                  {"realpurchase_cash", price.value_or(0)},
                                  {"realpurchase_coin", 0},
                                  {"currency", currency},
                                  {"received_cash", paid->cash},
                                  {"time_of_poor", timeOfPoor},
                                  {"realpurchase_count", statistic.m_transactionCount()},
                                  {"price_in_USD", usd.value_or(0)}});
    // Consumed, and reported, only once the grant and its order id are on disk.
    std::weak_ptr<int> alive = _alive;
    const Receipt kept = *receipt;
    const std::string uniqueIdent = paid->uniqueIdent;
    // Held through a pointer because the callback's captures are const: the function behind it can
    // still be moved out and handed to consumeGranted.
    auto shared = std::make_shared<std::function<void()>>(std::move(settled));
    users->saveUserAndThen([this, alive, kept, shared, record, uniqueIdent] {
        // The order then stays owned in the store. A later check finds its id recorded and only
        // consumes it.
        if (alive.expired()) return;
        log(*this, "user state saved, transfer complete");
        IStatisticController* stats = services().statistics;
        if (IValidateController* validate = _b.validate ? _b.validate() : nullptr) {
            Value rebuilt = stats != nullptr ? stats->realPurchaseDataBuilder(record) : record;
            // The rebuilt data gets the record's dollar price whatever the builder put there, so
            // validation and statistics are sent the same figure.
            if (rebuilt.isObject()) rebuilt.set("price_in_USD", record["price_in_USD"]);
            validate->validateRealPurchase(rebuilt, kept.orderId);
        }
        if (stats != nullptr) stats->sendRealPurchaseEvent(record);
        sendConversionEvent(uniqueIdent, "purchaseSuccess");
        consumeGranted(kept, std::move(*shared));
    });
    // This does not wait for the save callback. The player who is waiting gets the success steps;
    // for a late order nobody is, so its rewards are shown in a window instead.
    if (current) {
        onProductPurchaseSuccess();
        announcePurchaseSuccessful();
        removeFromQueue();
        hideProgress();
    } else {
        showGranted(paid->shownRewards());
    }
}

// Only adds to what is to be shown, as the user has the rewards already. Several late orders may
// gather here and appear in one window.
void AndroidPurchaseController::showGranted(const Value& rewards) {
    for (const Value& reward : rewards.asArray()) _grantedToShow.push(reward);
    showGrantedWhenMapIsUp();
}

// Shows the gathered rewards once the map is open and no reward window is in the way; until then
// it listens for windows opening and closing, and tries again after each.
void AndroidPurchaseController::showGrantedWhenMapIsUp() {
    ComponentManager* components = services().componentManager;
    if (components == nullptr || _grantedToShow.asArray().empty()) return;
    if (components->isOpened(MAP) && !components->isOpened(TAKE_REWARD)) {
        // Both the listeners and the list are cleared before show, since opening the window is
        // itself an event that would bring this method back with the same rewards.
        stopWaitingForMap();
        Value rewards = std::exchange(_grantedToShow, Value::array());
        components->show(TAKE_REWARD, Value::object({{"rewards", std::move(rewards)},
                                                     {"saveProcessType", TakeRewardComponentController::SHOW_GRANTED_AFTER_FLY}}));
        return;
    }
    // One pair of listeners is enough, however many orders arrive while it waits.
    if (_mapShowListener != 0) return;
    // Checked again after whichever window opens or closes, once its own steps are done.
    std::weak_ptr<int> alive = _alive;
    auto again = [this, alive](const Event&) {
        if (alive.expired()) return;
        if (Scheduler* scheduler = services().scheduler) {
            scheduler->delayCall(0, [this, alive] {
                if (!alive.expired()) showGrantedWhenMapIsUp();
            });
        }
    };
    _mapShowListener = components->addEventListener(ComponentManagerEvent::COMPONENT_SHOW, again);
    _mapHideListener = components->addEventListener(ComponentManagerEvent::COMPONENT_HIDE, again);
}

void AndroidPurchaseController::stopWaitingForMap() {
    ComponentManager* components = services().componentManager;
    if (components != nullptr && _mapShowListener != 0) components->removeEventListener(ComponentManagerEvent::COMPONENT_SHOW, _mapShowListener);
    if (components != nullptr && _mapHideListener != 0) components->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _mapHideListener);
    // Zero stands for no listener, which lets showGrantedWhenMapIsUp add them again the next time
    // it has to wait.
    _mapShowListener = _mapHideListener = 0;
}

// Sends the success event CALLBACK_DELAY later, or at once without a scheduler. send uses this
// object, so the delayed call tests alive first.
void AndroidPurchaseController::announcePurchaseSuccessful() {
    Scheduler* scheduler = services().scheduler;
    auto send = [this] {
        if (IAppEventsController* events = _b.appEvents ? _b.appEvents() : nullptr) events->sendPurchaseSuccessful();
    };
    if (scheduler == nullptr) {
        send();
        return;
    }
    std::weak_ptr<int> alive = _alive;
    scheduler->delayCall(CALLBACK_DELAY, [alive, send] {
        if (!alive.expired()) send();
    });
}

// Asks the store to consume an order whose grant is saved, then calls settled whether that works
// or not. A failed order stays recorded as granted, so another try consumes it without granting
// again.
void AndroidPurchaseController::consumeGranted(const Receipt& receipt, std::function<void()> settled) {
    InAppBilling* b = billing();
    // The insertion fails when this order is being consumed already; a second request is not sent,
    // and the caller goes on. Billing is tested first, so no id is left in the set without a
    // request.
    if (b == nullptr || !_consuming.insert(receipt.orderId).second) {
        if (settled) settled();
        return;
    }
    log(*this, "consume purchase", receipt.productId);
    std::weak_ptr<int> alive = _alive;
    auto shared = std::make_shared<std::function<void()>>(std::move(settled));
    const bool accepted = b->consume(receipt.productId, receipt.token, [this, alive, receipt, shared](bool ok, const std::string& message) {
        if (alive.expired()) return;
        _consuming.erase(receipt.orderId);
        log(*this, ok ? "consume purchase success" : "consume purchase failed", message);
        if (InAppBilling* store = billing()) store->finish(receipt.productId);
        // Noted before settled runs, because settled may end the check and start a new purchase,
        // and a stale listing of this order must be recognised by then.
        if (ok) _consumed.insert(receipt.orderId);
        if (*shared) (*shared)();
    });
    // The store did not take the request: the id is freed for a later try, and the caller is not
    // left waiting.
    if (!accepted) {
        _consuming.erase(receipt.orderId);
        if (*shared) (*shared)();
    }
}

void AndroidPurchaseController::checkPending() {
    checkPendingThen({});
}

// Reads the owned purchases, settles them, then calls done. A call during a running check starts
// no second one; its done joins the list and runs when that check ends.
void AndroidPurchaseController::checkPendingThen(std::function<void()> done) {
    log(*this, "checkPending: check pending purchases");
    if (done) _checkWaiting.push_back(std::move(done));
    if (_checking) return;
    InAppBilling* b = billing();
    if (b == nullptr || !b->isSupported()) {
        // There is nothing to read, so whoever waits is released at once. Passing the present
        // number gets past the test in endCheck.
        endCheck(_check);
        return;
    }
    _checking = true;
    const std::uint64_t check = ++_check;
    std::weak_ptr<int> alive = _alive;
    if (services().scheduler != nullptr) {
        // Limits how long a purchase waits for the store. Grants begun by then still finish; only
        // the waiting for them ends.
        _checkTimeout = services().scheduler->delayCall(CHECK_TIMEOUT, [this, alive, check] {
            if (alive.expired()) return;
            _checkTimeout = 0;
            log(*this, "the store did not settle the owned purchases in", CHECK_TIMEOUT, "s");
            endCheck(check);
        });
    }
    const bool accepted = b->getOwnedPurchases([this, alive, check](InAppBilling::OwnedAnswer answer) {
        // An answer that comes after the timeout belongs to a check already ended and is dropped,
        // owned purchases included; a later check reads them again.
        if (alive.expired() || check != _check || !_checking) return;
        if (!answer.ok) {
            log(*this, "owned purchases not read:", answer.message);
            endCheck(check);
            return;
        }
        // Ends once every owned purchase is settled: granted and consumed, or refused.
        auto left = std::make_shared<std::size_t>(1);
        // The count starts at 1 for the loop itself, since grant may call back before it returns.
        // With two owned purchases settled at once it goes 1, 2, 1, 2, 1, and only the final call
        // brings it to 0; from 0 the first one would end the check early.
        auto one = [this, alive, check, left] {
            if (alive.expired() || --*left > 0) return;
            endCheck(check);
        };
        for (const InAppBilling::Purchase& purchase : answer.purchases) {
            if (purchase.state != "purchased") continue;
            ++*left;
            // Passed as not current, so an owned copy never completes the purchase the player has
            // just asked for.
            grant(purchase, false, one);
        }
        one();
    });
    if (!accepted) endCheck(check);
}

// Ends the check of the given number once. The timeout, the store's refusal and the last settled
// purchase can all get here, and those that come late carry an old number and do nothing.
void AndroidPurchaseController::endCheck(std::uint64_t check) {
    if (check != _check) return;
    if (_checkTimeout != 0 && services().scheduler != nullptr) services().scheduler->cancel(_checkTimeout);
    _checkTimeout = 0;
    _checking = false;
    ++_check;
    // The list is moved out and the state reset first, because a waiting call may start a new
    // check and add to _checkWaiting during the loop.
    auto waiting = std::exchange(_checkWaiting, {});
    for (auto& done : waiting) done();
}

void AndroidPurchaseController::showProgress() {
    if (_b.dialogs == nullptr || !_b.dialogs->supported()) return;
    _b.dialogs->showActivityIndicator();
    _indicatorShown = true;
}

// Acts only while the indicator is up. Several failure paths call this and then failureStep, which
// calls it again; the second call does nothing.
void AndroidPurchaseController::hideProgress() {
    if (!_indicatorShown || _b.dialogs == nullptr) return;
    _b.dialogs->hideActivityIndicator();
    _indicatorShown = false;
}

// The full failure: the base's steps, then the product leaves the stored queue and the indicator
// goes.
void AndroidPurchaseController::onProductPurchaseFail() {
    PurchaseController::onProductPurchaseFail();
    removeFromQueue();
    log(*this, "billing error");
    hideProgress();
}

void AndroidPurchaseController::failureStep() { onProductPurchaseFail(); }

// Ends the current purchase as failed although the store reported it paid; grant calls this before
// it consumes or skips the old order.
void AndroidPurchaseController::refuseReplay() {
    // The store answered the purchase with an order granted before: nothing new was paid.
    sendConversionEvent(currentBankProductUniqueIdent, "purchaseFail", "order granted before");
    hideProgress();
    failureStep();
}

// Removes every entry of the current product from the stored queue.
void AndroidPurchaseController::removeFromQueue() {
    KeyValueStore* config = _b.config ? _b.config() : nullptr;
    if (config == nullptr || !config->get(QUEUE_KEY).isArray()) return;
    Value queue = config->get(QUEUE_KEY);
    auto& items = queue.arrayRef();
    const auto before = items.size();
    std::erase_if(items, [this](const Value& v) { return v.asString() == currentBankProductUniqueIdent; });
    // Nothing matched, so the stored value is neither set nor flushed again.
    if (items.size() == before) return;
    config->set(QUEUE_KEY, std::move(queue));
    config->flush();
}

// Sends one step of a purchase as a statistics event; without statistics it is dropped, and
// without a source for the level the field is empty.
void AndroidPurchaseController::sendConversionEvent(const std::string& itemID, const std::string& subtype,
                                                    const std::string& description) {
    IStatisticController* statistics = services().statistics;
    if (statistics == nullptr) return;
    statistics->sendExtraEvent(Value::object({{"event_type", "component"},
                                              {"str1", CONVERSION},
                                              {"str2", subtype},
                                              {"str3", _b.levelIdent ? _b.levelIdent() : std::string()},
                                              {"str4", itemID},
                                              {"str5", description}}));
}

} // namespace wsp
