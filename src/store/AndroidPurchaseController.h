#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/InAppBilling.h"
#include "store/PurchaseController.h"

namespace wsp {

class BankPackProto;
class DialogService;
class IAppEventsController;
class IBankController;
class IBankProductData;
class IValidateController;
class KeyValueStore;
class ReceiptVerifier;

// Buying bank products for real money through the store's in-app billing, beside the inherited
// queue for in-game money.
//
// Nothing paid is lost and nothing is granted twice. A purchased report is granted only when its
// receipt verifies against the application's key, and as the product its receipt names, not as
// the product asked for last. The save that credits it records its order id; the store is asked
// to consume it only once that save is on disk, and the id is dropped once consumed. checkPending
// (at start and before every purchase) reads the purchases the store still holds: a recorded one
// is only consumed, one consumed since this run started is skipped (the listing can be older than
// the consume's answer), any other is granted, saved and then consumed. The purchase is asked of the
// store only after its ident is on disk in "makePurchaseQueue".
class AndroidPurchaseController : public PurchaseController {
public:
    struct BillingServices {
        // None: billing is unsupported on this run.
        std::function<InAppBilling*()> billing;
        std::function<IBankController*()> bank;
        // The bank packs of the player's segment, to name a store product id's bank product.
        std::function<std::vector<std::shared_ptr<BankPackProto>>()> packs;
        std::function<IValidateController*()> validate;
        std::function<IAppEventsController*()> appEvents;
        std::function<KeyValueStore*()> config;
        std::shared_ptr<const ReceiptVerifier> verifier;
        // The native activity indicator; none: nothing is shown.
        DialogService* dialogs = nullptr;
        // The native alert (title, message, button) and the texts of the localisation.
        std::function<void(const std::string&, const std::string&, const std::string&)> alert;
        std::function<std::string(const std::string&)> text;
        // The game's clock in milliseconds and the ident of the level in play ("" for none).
        std::function<double()> serverTime;
        std::function<std::string()> levelIdent;
    };

    static constexpr char QUEUE_KEY[] = "makePurchaseQueue";
    static constexpr char CONVERSION[] = "component_new_bank";
    static constexpr double CHECK_TIMEOUT = 10.0;

    AndroidPurchaseController(IBaseController* parent, Services services, BillingServices billing);
    ~AndroidPurchaseController() override;

    void purchaseProduct(const std::string& bankProductUniqueIdent, std::function<void(bool)> callback) override;
    void checkPending() override;
    void destruct() override;

    std::string_view logName() const { return "AndroidPurchaseController"; }

protected:
    void showProgress() override;
    void hideProgress() override;
    void onProductPurchaseFail() override;

private:
    struct Receipt {
        std::string orderId;
        std::string productId;
    };

    // Settles what the store holds, then runs done once (also after CHECK_TIMEOUT).
    void checkPendingThen(std::function<void()> done);
    void endCheck(std::uint64_t check);
    void forgetConsumed(const std::vector<std::string>& recorded, const std::vector<InAppBilling::Purchase>& owned);
    void startPurchase();
    void listen();
    void onReport(const InAppBilling::PurchaseReport& report);
    void onFailureReport(const InAppBilling::PurchaseReport& report);
    // Grants a purchased copy once; current: it is the purchase the kept callback waits for.
    void grant(const InAppBilling::Purchase& purchase, bool current, std::function<void()> settled);
    void consumeGranted(const Receipt& receipt, std::function<void()> settled);
    std::optional<Receipt> verified(const InAppBilling::Purchase& purchase) const;
    std::shared_ptr<IBankProductData> productOfStoreId(const std::string& storeId) const;
    std::shared_ptr<IBankProductData> currentProduct() const;
    bool isRecorded(const std::string& orderId) const;
    void failureStep();
    void announcePurchaseSuccessful();
    void removeFromQueue();
    void sendConversionEvent(const std::string& itemID, const std::string& subtype, const std::string& description = "");
    InAppBilling* billing() const;

    BillingServices _b;
    std::optional<std::string> _purchaseTransactionId;
    bool _listening = false;
    bool _indicatorShown = false;
    // A purchase asked for and not yet settled: its report finds the kept callback.
    bool _awaiting = false;
    std::string _awaitingStoreId;
    std::uint64_t _purchaseSerial = 0;
    std::set<std::string> _consuming;
    // Orders the store confirmed consumed in this run. Their ids leave the saved profile at once,
    // but a listing asked before the consume was answered may still name them.
    std::set<std::string> _consumed;
    std::vector<std::function<void()>> _checkWaiting;
    std::uint64_t _check = 0;
    bool _checking = false;
    SchedulerId _checkTimeout = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
