#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/Scheduler.h"
#include "platform/core/Value.h"
#include "platform/store/InAppBilling.h"
#include "store/BankController.h"

namespace wsp {

class KeyValueStore;

// The bank that asks the store's billing service for the prices of "storesIDs", remembers them in
// "WPDConfig" under "bankProductsToRemember" and lets the remembered copy stand in until the store
// answers.
//
// Every caller of loadExternalProducts is called back exactly once: a load under way collects
// the later callers instead of replacing the earlier one, and a load the store leaves unanswered
// ends as a failure after LOAD_TIMEOUT seconds; a late answer to it is ignored.
class MobileBankController : public BankController {
public:
    static constexpr double UNSUPPORTED_DELAY = 0.1;
    static constexpr double LOAD_TIMEOUT = 10.0;
    static constexpr char REMEMBER_KEY[] = "bankProductsToRemember";

    struct Services {
        Scheduler* scheduler = nullptr;
        // None: billing is unsupported here.
        std::function<InAppBilling*()> billing;
        std::function<KeyValueStore*()> config;
    };

    MobileBankController(IBaseController* parent, Services services);
    ~MobileBankController() override;

    void loadExternalProducts(std::function<void()> loadComplete) override;

private:
    void setupDone();
    void detailsLoaded(const std::vector<InAppBilling::Product>& products);
    void detailsFailed(const InAppBilling::ProductsAnswer* answer);
    void setupFailed();
    void applyRememberedPrices();
    // Runs every collected completion once, now or after delay seconds.
    void finish(double delay = 0);
    void sendBankRecord(const std::string& str2, const std::string& str3, const std::string& str4 = {});
    void sendLoadingEvent(const std::string& name);
    std::string canMakePayments();
    std::string publicKey();

    Services _s;
    bool _inited = false;
    Value _bankProductsToRemember = Value::array();
    std::vector<std::function<void()>> _waiting;
    // Store product ids whose only price so far is a remembered one.
    std::set<std::string> _standIns;
    bool _loading = false;
    std::uint64_t _request = 0;
    SchedulerId _timeout = 0;
    std::vector<SchedulerId> _delayed;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
