#include "store/AndroidPurchaseController.h"

#include <algorithm>
#include <utility>

#include "core/IAppEventsController.h"
#include "core/IBankController.h"
#include "core/IBankProductData.h"
#include "core/IStatisticController.h"
#include "core/IValidateController.h"
#include "core/Logger.h"
#include "data/MoneyType.h"
#include "data/UserData.h"
#include "data/UserStatisticData.h"
#include "data/bank/BankPackProto.h"
#include "data/user/IUserController.h"
#include "platform/anim/Scheduler.h"
#include "platform/native/DialogService.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/store/ReceiptVerifier.h"

namespace wsp {
namespace {

bool isFailedState(const std::string& state) {
    static const std::set<std::string, std::less<>> failed{"failed",  "refunded",  "restored",
                                                          "removed", "cancelled", "notAllowed"};
    return failed.contains(state);
}

bool refinishes(const std::string& code) {
    static const std::set<std::string, std::less<>> codes{"3", "5", "-2", "8", "4", "-1", "2", "6", "1", "-1005"};
    return codes.contains(code);
}

} // namespace

AndroidPurchaseController::AndroidPurchaseController(IBaseController* parent, Services services, BillingServices billing)
    : PurchaseController(parent, services), _b(std::move(billing)) {}

AndroidPurchaseController::~AndroidPurchaseController() { destruct(); }

void AndroidPurchaseController::destruct() {
    if (_checkTimeout != 0 && services().scheduler != nullptr) services().scheduler->cancel(_checkTimeout);
    _checkTimeout = 0;
    if (_listening) {
        if (InAppBilling* b = billing()) b->setPurchaseListener(nullptr);
        _listening = false;
    }
    _alive = std::make_shared<int>(0);
    PurchaseController::destruct();
}

InAppBilling* AndroidPurchaseController::billing() const { return _b.billing ? _b.billing() : nullptr; }

void AndroidPurchaseController::purchaseProduct(const std::string& bankProductUniqueIdent, std::function<void(bool)> callback) {
    currentBankProductUniqueIdent = bankProductUniqueIdent;
    purchaseProductCallback = std::move(callback);
    _awaiting = false;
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
    _awaiting = true;
    _awaitingStoreId = product->bankProto()->getId();
    if (!b->purchase(product->bankProto()->getId(), 1)) {
        _awaiting = false;
        failureStep();
    }
}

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

void AndroidPurchaseController::onReport(const InAppBilling::PurchaseReport& report) {
    log(*this, "purchase state update");
    for (const InAppBilling::Purchase& purchase : report.purchases) {
        log(*this, "purchase state:", purchase.state);
        if (purchase.state == "purchasing") continue;
        const bool isCurrent = _awaiting && _awaitingStoreId == purchase.productId;
        if (purchase.state == "deferred") {
            // The store may charge much later: the player is not held under the indicator, and
            // the purchase, when it comes, is granted as a late report of its own product.
            if (!isCurrent) continue;
            _awaiting = false;
            PurchaseController::onProductPurchaseFail();
            hideProgress();
            continue;
        }
        if (purchase.state == "purchased") {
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
            checkPending();
        }
    }
    if (!_awaiting) return;
    _awaiting = false;
    failureStep();
}

std::optional<AndroidPurchaseController::Receipt> AndroidPurchaseController::verified(const InAppBilling::Purchase& purchase) const {
    if (!_b.verifier || !_b.verifier->verify(purchase.receipt, purchase.signature)) return std::nullopt;
    Value parsed;
    try {
        parsed = Value::parseJson(purchase.receipt);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    Receipt r{parsed["orderId"].asString(), parsed["productId"].asString()};
    if (r.orderId.empty() || r.productId.empty()) return std::nullopt;
    // The unsigned fields must tell the same purchase as the signed receipt.
    if (purchase.productId != r.productId || (!purchase.orderId.empty() && purchase.orderId != r.orderId)) return std::nullopt;
    return r;
}

bool AndroidPurchaseController::isRecorded(const std::string& orderId) const {
    if (services().user == nullptr) return false;
    const auto& ids = services().user->getStatisticData().m_grantedOrderIds();
    return std::find(ids.begin(), ids.end(), orderId) != ids.end();
}

std::shared_ptr<IBankProductData> AndroidPurchaseController::currentProduct() const {
    IBankController* bank = _b.bank ? _b.bank() : nullptr;
    if (bank == nullptr || currentBankProductUniqueIdent.empty()) return nullptr;
    std::shared_ptr<IBankProductData> product = bank->getProductByUniqueIdent(currentBankProductUniqueIdent);
    if (!product || !product->bankProto() || product->bankProto()->getId().empty()) return nullptr;
    return product;
}

std::shared_ptr<IBankProductData> AndroidPurchaseController::productOfStoreId(const std::string& storeId) const {
    // The product asked for last when it is this store product, else the segment's first pack of it.
    if (auto current = currentProduct(); current && current->bankProto()->getId() == storeId) return current;
    IBankController* bank = _b.bank ? _b.bank() : nullptr;
    if (bank == nullptr || !_b.packs) return nullptr;
    for (const auto& pack : _b.packs()) {
        if (!pack || pack->getId() != storeId) continue;
        auto product = bank->getProductByUniqueIdent(pack->getUniqueIdent());
        if (product && product->bankProto() && product->bankProto()->getId() == storeId) return product;
    }
    return nullptr;
}

void AndroidPurchaseController::grant(const InAppBilling::Purchase& purchase, bool current, std::function<void()> settled) {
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
        if (current) {
            hideProgress();
            onProductPurchaseSuccess();
            removeFromQueue();
        }
        settle();
        return;
    }
    if (isRecorded(receipt->orderId)) {
        // Granted before; only its consumption was lost.
        log(*this, "order", receipt->orderId, "was granted before: only consumed");
        if (current) {
            hideProgress();
            onProductPurchaseSuccess();
            removeFromQueue();
        }
        consumeGranted(*receipt, std::move(settled));
        return;
    }
    log(*this, "start change user state, transfer purchase");
    const std::shared_ptr<IBankProductData> product = productOfStoreId(receipt->productId);
    UserData* user = services().user;
    IUserController* users = services().userController;
    if (!product || user == nullptr || users == nullptr) {
        // Kept owned in the store: a later start with the product known grants it.
        sendConversionEvent(currentBankProductUniqueIdent, "FATAL_ERROR", "where is no bank product data");
        if (current) {
            hideProgress();
            failureStep();
        }
        settle();
        return;
    }
    const std::string uniqueIdent = product->bankProto()->getUniqueIdent();
    IStatisticController* statistics = services().statistics;
    const double price = product->price().value_or(0);
    const std::string currency = product->currency().value_or("");
    const double quantity = product->quantity();
    const std::optional<double> cents = product->statisticQuantity();
    const double timeOfPoor = statistics != nullptr ? statistics->getTimeOfPoor() : 0;

    users->changeGodMoney(MoneyType::CASH, static_cast<std::int32_t>(quantity), false);
    if (!cents) log(*this, "WARNING :: no dollar price for", uniqueIdent, ": the payment is booked as 0");
    savePurchaseStatistic(cents.value_or(0));
    UserStatisticData& statistic = user->getStatisticData();
    statistic.m_grantedOrderIds(modelKey()).push_back(receipt->orderId);
    if (_b.serverTime) statistic.setLastRealPurchaseDate(modelKey(), _b.serverTime());
    _purchaseTransactionId = receipt->orderId;
    // Consumed only once the credit and its order id are on disk.
    std::weak_ptr<int> alive = _alive;
    const Receipt kept = *receipt;
    auto shared = std::make_shared<std::function<void()>>(std::move(settled));
    users->saveUserAndThen([this, alive, kept, shared] {
        if (alive.expired()) return;
        consumeGranted(kept, std::move(*shared));
    });
    if (current) {
        onProductPurchaseSuccess();
        announcePurchaseSuccessful();
        removeFromQueue();
    }
    log(*this, "user state saved, transfer complete");

    const double usd = product->bankProto()->getPrice().value_or(0);
    Value record = Value::object({{"pack_id", receipt->productId},
                                  {"realpurchase_goods_id", uniqueIdent},
                                  {"realpurchase_cash", price},
                                  {"realpurchase_coin", 0},
                                  {"currency", currency},
                                  {"received_cash", quantity},
                                  {"time_of_poor", timeOfPoor},
                                  {"realpurchase_count", statistic.m_transactionCount()},
                                  {"price_in_USD", usd}});
    if (IValidateController* validate = _b.validate ? _b.validate() : nullptr) {
        Value rebuilt = statistics != nullptr ? statistics->realPurchaseDataBuilder(record) : record;
        if (rebuilt.isObject()) rebuilt.set("price_in_USD", usd);
        validate->validateRealPurchase(rebuilt, *_purchaseTransactionId);
    }
    _purchaseTransactionId.reset();
    if (statistics != nullptr) statistics->sendRealPurchaseEvent(record);
    sendConversionEvent(uniqueIdent, "purchaseSuccess");
    if (current) hideProgress();
}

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

void AndroidPurchaseController::consumeGranted(const Receipt& receipt, std::function<void()> settled) {
    InAppBilling* b = billing();
    if (b == nullptr || !_consuming.insert(receipt.orderId).second) {
        if (settled) settled();
        return;
    }
    log(*this, "consume purchase", receipt.productId);
    std::weak_ptr<int> alive = _alive;
    auto shared = std::make_shared<std::function<void()>>(std::move(settled));
    const bool accepted = b->consume(receipt.productId, [this, alive, receipt, shared](bool ok, const std::string& message) {
        if (alive.expired()) return;
        _consuming.erase(receipt.orderId);
        log(*this, ok ? "consume purchase success" : "consume purchase failed", message);
        if (InAppBilling* store = billing()) store->finish(receipt.productId);
        if (ok) _consumed.insert(receipt.orderId);
        if (ok && services().user != nullptr) {
            // Consumed: the store holds it no more, so its id need not be kept.
            std::erase(services().user->getStatisticData().m_grantedOrderIds(modelKey()), receipt.orderId);
            if (services().userController != nullptr) services().userController->saveUser();
        }
        if (*shared) (*shared)();
    });
    if (!accepted) {
        _consuming.erase(receipt.orderId);
        if (*shared) (*shared)();
    }
}

void AndroidPurchaseController::checkPending() {
    checkPendingThen({});
}

void AndroidPurchaseController::checkPendingThen(std::function<void()> done) {
    log(*this, "checkPending: check pending purchases");
    if (done) _checkWaiting.push_back(std::move(done));
    if (_checking) return;
    InAppBilling* b = billing();
    if (b == nullptr || !b->isSupported()) {
        endCheck(_check);
        return;
    }
    _checking = true;
    const std::uint64_t check = ++_check;
    std::weak_ptr<int> alive = _alive;
    if (services().scheduler != nullptr) {
        _checkTimeout = services().scheduler->delayCall(CHECK_TIMEOUT, [this, alive, check] {
            if (alive.expired()) return;
            _checkTimeout = 0;
            log(*this, "the store did not settle the owned purchases in", CHECK_TIMEOUT, "s");
            endCheck(check);
        });
    }
    std::vector<std::string> recorded;
    if (services().user != nullptr) recorded = services().user->getStatisticData().m_grantedOrderIds();
    const bool accepted = b->getOwnedPurchases([this, alive, check, recorded](InAppBilling::OwnedAnswer answer) {
        if (alive.expired() || check != _check || !_checking) return;
        if (!answer.ok) {
            log(*this, "owned purchases not read:", answer.message);
            endCheck(check);
            return;
        }
        forgetConsumed(recorded, answer.purchases);
        // Ends once every owned purchase is settled: granted and consumed, or refused.
        auto left = std::make_shared<std::size_t>(1);
        auto one = [this, alive, check, left] {
            if (alive.expired() || --*left > 0) return;
            endCheck(check);
        };
        for (const InAppBilling::Purchase& purchase : answer.purchases) {
            if (purchase.state != "purchased") continue;
            ++*left;
            grant(purchase, false, one);
        }
        one();
    });
    if (!accepted) endCheck(check);
}

void AndroidPurchaseController::forgetConsumed(const std::vector<std::string>& recorded,
                                               const std::vector<InAppBilling::Purchase>& owned) {
    // An id recorded before the listing that the store no longer holds was consumed by a run
    // that ended before its save; one whose consumption is under way stays.
    UserData* user = services().user;
    if (user == nullptr) return;
    std::set<std::string> held;
    for (const InAppBilling::Purchase& p : owned) {
        if (auto receipt = verified(p)) held.insert(receipt->orderId);
    }
    auto& ids = user->getStatisticData().m_grantedOrderIds(modelKey());
    const std::size_t before = ids.size();
    std::erase_if(ids, [&](const std::string& id) {
        return std::find(recorded.begin(), recorded.end(), id) != recorded.end() && !held.contains(id) &&
               !_consuming.contains(id);
    });
    if (ids.size() != before && services().userController != nullptr) services().userController->saveUser();
}

void AndroidPurchaseController::endCheck(std::uint64_t check) {
    if (check != _check) return;
    if (_checkTimeout != 0 && services().scheduler != nullptr) services().scheduler->cancel(_checkTimeout);
    _checkTimeout = 0;
    _checking = false;
    ++_check;
    auto waiting = std::exchange(_checkWaiting, {});
    for (auto& done : waiting) done();
}

void AndroidPurchaseController::showProgress() {
    if (_b.dialogs == nullptr || !_b.dialogs->supported()) return;
    _b.dialogs->showActivityIndicator();
    _indicatorShown = true;
}

void AndroidPurchaseController::hideProgress() {
    if (!_indicatorShown || _b.dialogs == nullptr) return;
    _b.dialogs->hideActivityIndicator();
    _indicatorShown = false;
}

void AndroidPurchaseController::onProductPurchaseFail() {
    PurchaseController::onProductPurchaseFail();
    removeFromQueue();
    log(*this, "billing error");
    hideProgress();
}

void AndroidPurchaseController::failureStep() { onProductPurchaseFail(); }

void AndroidPurchaseController::removeFromQueue() {
    KeyValueStore* config = _b.config ? _b.config() : nullptr;
    if (config == nullptr || !config->get(QUEUE_KEY).isArray()) return;
    Value queue = config->get(QUEUE_KEY);
    auto& items = queue.arrayRef();
    const auto before = items.size();
    std::erase_if(items, [this](const Value& v) { return v.asString() == currentBankProductUniqueIdent; });
    if (items.size() == before) return;
    config->set(QUEUE_KEY, std::move(queue));
    config->flush();
}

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
