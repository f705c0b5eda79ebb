/*
 * Loads store prices in stages: billing set-up, remembered prices, the product request, then
 * finish, which answers the collected callers. _loading marks a load under way and _request
 * numbers it; a store callback acts only if the controller is alive, its number is current and the
 * load still runs. Set-up success is kept in _inited, so later loads go straight to setupDone.
 * _bankProductsStatus is settled before finish, because the completions may run inside it.
 */
#include "store/MobileBankController.h"

#include <string_view>
#include <utility>

#include "core/IStatisticController.h"
#include "core/ISystemController.h"
#include "core/Logger.h"
#include "core/SystemData.h"
#include "data/bank/BankData.h"
#include "platform/storage/KeyValueStore.h"

namespace wsp {

namespace {
constexpr std::string_view LOG_NAME = "MobileBankController";
}

MobileBankController::MobileBankController(IBaseController* parent, Services services)
    : BankController(parent), _s(std::move(services)) {}

MobileBankController::~MobileBankController() {
    // The scheduler has to outlive this object. Completions not yet run are dropped: the delayed
    // ones are cancelled here, and those in _waiting go with the object.
    if (_s.scheduler == nullptr) return;
    _s.scheduler->cancel(_timeout);
    for (SchedulerId id : _delayed) _s.scheduler->cancel(id);
}

void MobileBankController::loadExternalProducts(std::function<void()> loadComplete) {
    // The base gets no completion, as finish alone answers the caller.
    BankController::loadExternalProducts(nullptr);
    if (loadComplete) _waiting.push_back(std::move(loadComplete));
    // The store is already asked: this caller is answered with the others.
    if (_loading) return;
    log(LOG_NAME, "start loading external products");
    sendLoadingEvent("bank_loading_start");
    InAppBilling* billing = _s.billing ? _s.billing() : nullptr;
    if (billing == nullptr || !billing->isSupported()) {
        log(LOG_NAME, "WARNING :: InAppBilling not supported");
        sendBankRecord("initialization", "InAppBilling not supported");
        _bankProductsStatus = STATUS_EMPTY;
        // With a scheduler the completions come 0.1 s later, so a caller is not called back from
        // inside its own request.
        finish(UNSUPPORTED_DELAY);
        return;
    }
    _loading = true;
    // If this load is number 1, a timeout raises _request to 2, a late answer still carrying 1 is
    // dropped, and the next load becomes 3.
    const std::uint64_t request = ++_request;
    std::weak_ptr<int> alive = _alive;
    // One timer covers both the set-up and the product request, since setupDone goes on under the
    // same number.
    if (_s.scheduler != nullptr) {
        _timeout = _s.scheduler->delayCall(LOAD_TIMEOUT, [this, alive, request] {
            if (alive.expired() || request != _request || !_loading) return;
            log(LOG_NAME, "the store did not answer in", LOAD_TIMEOUT, "s");
            ++_request;
            // A set-up that never finished leaves no usable prices.
            if (!_inited) _bankProductsStatus = STATUS_EMPTY;
            detailsFailed(nullptr);
        });
    }
    if (_inited) {
        setupDone();
        return;
    }
    log(LOG_NAME, "setup billing system");
    const bool accepted = billing->setup(publicKey(), [this, alive, request](bool ok) {
        if (alive.expired() || request != _request || !_loading) return;
        if (ok) {
            setupDone();
        } else {
            setupFailed();
        }
    });
    // The callback may already have run inside setup and ended the load. Then _loading is false,
    // or the number has moved on because a completion began another load. Only a refusal that came
    // without a callback is finished here.
    if (!accepted && _loading && request == _request) {
        _bankProductsStatus = STATUS_EMPTY;
        // Retires the number, so a callback that comes in spite of the refusal is ignored.
        ++_request;
        log(LOG_NAME, "Init FAIL. canMakePayments = " + canMakePayments());
        sendBankRecord("initialization", "fail canMakePayments = " + canMakePayments());
        finish(UNSUPPORTED_DELAY);
    }
}

// Runs after a successful set-up and at the start of later loads. The remembered prices go in
// before the request, so they are there while the store is being asked and stay if it fails.
void MobileBankController::setupDone() {
    _inited = true;
    log(LOG_NAME, "Init OK. canMakePayments = " + canMakePayments());
    applyRememberedPrices();
    BankData* bank = bankData();
    InAppBilling* billing = _s.billing ? _s.billing() : nullptr;
    const std::vector<std::string> ids = bank != nullptr ? bank->storesIDs() : std::vector<std::string>{};
    log(LOG_NAME, "get external products");
    // Read, not raised: this is the second stage of the same load and still falls under its
    // timeout.
    const std::uint64_t request = _request;
    std::weak_ptr<int> alive = _alive;
    // A missing billing service counts as a refusal, so the load still ends through the branch
    // below.
    const bool accepted = billing != nullptr && billing->getProducts(ids, [this, alive, request](InAppBilling::ProductsAnswer answer) {
        if (alive.expired() || request != _request || !_loading) return;
        if (answer.ok) {
            detailsLoaded(answer.products);
        } else {
            detailsFailed(&answer);
        }
    });
    // The same guard as after setup: an answer given inside getProducts has already ended this
    // load and may have led to the next one.
    if (!accepted && _loading && request == _request) {
        _bankProductsStatus = STATUS_EMPTY;
        ++_request;
        detailsFailed(nullptr);
    }
}

void MobileBankController::detailsLoaded(const std::vector<InAppBilling::Product>& products) {
    log(LOG_NAME, "external products loaded");
    BankData* bank = bankData();
    for (const auto& product : products) {
        // A remembered stand-in takes the store's price in place; lookups keep finding it first.
        std::shared_ptr<BankPrice> standIn = _standIns.erase(product.id) > 0 && bank != nullptr ? bank->getBankPriceByIdent(product.id) : nullptr;
        if (standIn) {
            standIn->setCurrencyAndPrice(product.currency, product.price);
        } else if (bank != nullptr) {
            bank->addBankPrice(std::make_shared<BankPrice>(product.id, product.currency, product.price));
        }
        _bankProductsToRemember.push(
            Value::object({{"productID", product.id}, {"currency", product.currency}, {"price", product.price}}));
    }
    // Saved ahead of finish, so the list is already written when the completions run.
    if (KeyValueStore* config = _s.config ? _s.config() : nullptr) {
        config->set(REMEMBER_KEY, _bankProductsToRemember);
        config->flush();
    }
    sendLoadingEvent("bank_loading_finish");
    _bankProductsStatus = STATUS_STORE;
    finish();
}

// answer is null when the store refused the request or did not reply in time; the record then
// tells whether payments are possible instead of giving an error code. The status is left to the
// callers, so after a failed answer remembered prices keep STATUS_SAVED.
void MobileBankController::detailsFailed(const InAppBilling::ProductsAnswer* answer) {
    log(LOG_NAME, "ERROR :: Something went wrong loading details: " + (answer != nullptr ? answer->errorCode : std::string()));
    sendLoadingEvent("bank_loading_fail");
    if (answer != nullptr) {
        sendBankRecord("loading", "loading fail:  " + answer->errorCode, answer->message);
        std::string raw;
        for (const auto& product : answer->products) raw += product.rawDescription;
        if (!raw.empty()) sendBankRecord("loading", "fail products", raw);
    } else {
        sendBankRecord("loading", "fail canMakePayments = " + canMakePayments());
    }
    finish();
}

// Reached when the store answers the set-up with a failure. _inited stays false, so the next load
// tries the set-up again.
void MobileBankController::setupFailed() {
    log(LOG_NAME, "Init FAIL. canMakePayments = " + canMakePayments());
    sendBankRecord("initialization", "fail 2 canMakePayments = " + canMakePayments());
    _bankProductsStatus = STATUS_EMPTY;
    finish();
}

void MobileBankController::applyRememberedPrices() {
    log(LOG_NAME, "load local saved products");
    BankData* bank = bankData();
    KeyValueStore* config = _s.config ? _s.config() : nullptr;
    const Value* remembered = config != nullptr && config->contains(REMEMBER_KEY) ? &config->get(REMEMBER_KEY) : nullptr;
    bool allFound = bank != nullptr && remembered != nullptr && remembered->isArray();
    if (remembered != nullptr && !remembered->isArray()) log(LOG_NAME, "WARNING ::", REMEMBER_KEY, "is not a list: ignored");
    if (allFound) {
        for (const std::string& id : bank->storesIDs()) {
            const Value* record = nullptr;
            for (const Value& candidate : remembered->asArray()) {
                // The types are tested before the values are used, so a damaged record is passed
                // over and its product counts as not remembered.
                if (candidate.isObject() && candidate["productID"].isString() && candidate["productID"].asString() == id &&
                    candidate["currency"].isString() && candidate["price"].isNumber()) {
                    record = &candidate;
                    break;
                }
            }
            if (record == nullptr) {
                // The walk goes on after a gap: with ids A and B and a record for B only, B still
                // gets its price, but the status ends as STATUS_EMPTY.
                allFound = false;
                continue;
            }
            std::shared_ptr<BankPrice> price = bank->getBankPriceByIdent(id);
            // A remembered price stands in for one the store has not given yet.
            if (!price) {
                price = std::make_shared<BankPrice>(id, (*record)["currency"].asString(), (*record)["price"].asNumber());
                bank->addBankPrice(price);
                // Marks the id so that detailsLoaded updates this object instead of adding a
                // second price for it.
                _standIns.insert(id);
            } else {
                price->setCurrencyAndPrice((*record)["currency"].asString(), (*record)["price"].asNumber());
            }
        }
    }
    log(LOG_NAME, "local saved products loaded");
    _bankProductsStatus = allFound ? STATUS_SAVED : STATUS_EMPTY;
}

// The state is reset and the list moved out before a completion runs. A completion may therefore
// call loadExternalProducts again: that starts a new load with its own list, while this run goes
// on over the one it took.
void MobileBankController::finish(double delay) {
    _loading = false;
    if (_s.scheduler != nullptr) _s.scheduler->cancel(_timeout);
    _timeout = 0;
    std::vector<std::function<void()>> waiting = std::move(_waiting);
    _waiting.clear();
    if (waiting.empty()) return;
    auto run = [waiting = std::move(waiting)] {
        for (const auto& done : waiting) done();
    };
    if (delay > 0 && _s.scheduler != nullptr) {
        // The id is kept so that the destructor can cancel a run that is not yet due.
        _delayed.push_back(_s.scheduler->delayCall(delay, run));
    } else {
        run();
    }
}

// Sends nothing when there is no statistic controller; str4 is left out of the record when empty.
void MobileBankController::sendBankRecord(const std::string& str2, const std::string& str3, const std::string& str4) {
    ISystemController* system = systemController();
    IStatisticController* stats = system != nullptr ? system->statisticController() : nullptr;
    if (stats == nullptr) return;
    Value record = Value::object({{"event_type", "bank_controller"}, {"str1", "error"}, {"str2", str2}, {"str3", str3}});
    if (!str4.empty()) record.set("str4", str4);
    stats->sendExtraEvent(std::move(record));
}

void MobileBankController::sendLoadingEvent(const std::string& name) {
    ISystemController* system = systemController();
    if (IStatisticController* stats = system != nullptr ? system->statisticController() : nullptr) stats->sendLoadingEvent(name);
}

// Gives text rather than a flag, as the result is joined into log lines and records; a missing
// billing service reads as "false".
std::string MobileBankController::canMakePayments() {
    InAppBilling* billing = _s.billing ? _s.billing() : nullptr;
    return billing != nullptr && billing->canMakePayments() ? "true" : "false";
}

std::string MobileBankController::publicKey() {
    SystemData* data = systemData();
    return data != nullptr ? data->environment().settings().androidBillingKey : std::string();
}

} // namespace wsp
