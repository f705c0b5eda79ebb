#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "platform/store/InAppBilling.h"
#include "store/PaidOrderCatalogue.h"
#include "store/PurchaseController.h"

namespace wsp {

class BankPackProto;
class DialogService;
class IAppEventsController;
class IBankController;
class IBankProductData;
class IRewardController;
class IValidateController;
class KeyValueStore;
class ReceiptVerifier;

// Buying bank products for real money through the store's in-app billing, beside the inherited
// queue for in-game money.
//
// Nothing paid is lost and nothing is granted twice. A purchased report is granted only when its
// receipt verifies against the application's key, and as the product its receipt names, read from
// the configuration (PaidOrderCatalogue), not as the product asked for last nor as a window loaded
// it: the cash, the boosters and the unlimited lives go into one save together with the order id,
// and the store is asked to consume that order only once the save is on disk. Granted order ids
// stay in the profile (the last GRANTED_ORDERS_KEPT), so a receipt replayed in a later session is
// only consumed. checkPending (at start and before every purchase) reads the purchases the store
// still holds and grants any it has not granted; what it grants is shown in the take-reward window
// once the map is up. The windows of a purchase under way only show what was granted. The purchase
// is asked of the store only after its ident is on disk in "makePurchaseQueue". The analytics and
// validation records of an order leave once its grant is on disk: a kill before that grants and
// reports it again in full, a kill just after loses only the record.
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
        // What the configuration sells (the segment's packs come from packs), and the rewards'
        // way into the profile.
        std::function<PaidOrderCatalogue::Sources()> catalogue;
        std::function<IRewardController*()> rewards;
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
    static constexpr std::size_t GRANTED_ORDERS_KEPT = 1000;
    static constexpr char MAP[] = "component_map_travel";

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
        std::string token;
    };

    // Settles what the store holds, then runs done once (also after CHECK_TIMEOUT).
    void checkPendingThen(std::function<void()> done);
    void endCheck(std::uint64_t check);
    void startPurchase();
    void listen();
    void onReport(const InAppBilling::PurchaseReport& report);
    void onFailureReport(const InAppBilling::PurchaseReport& report);
    // Grants a purchased copy once; current: it is the purchase the kept callback waits for.
    void grant(const InAppBilling::Purchase& purchase, bool current, std::function<void()> settled);
    void consumeGranted(const Receipt& receipt, std::function<void()> settled);
    std::optional<Receipt> verified(const InAppBilling::Purchase& purchase) const;
    std::optional<PaidOrderCatalogue::Paid> paidOf(const std::string& storeId, PaidOrderCatalogue::Sources& sources) const;
    // The take-reward window for what was granted outside a purchase under way, once the map is up.
    void showGranted(const Value& rewards);
    void showGrantedWhenMapIsUp();
    void stopWaitingForMap();
    std::shared_ptr<IBankProductData> currentProduct() const;
    bool isRecorded(const std::string& orderId) const;
    void failureStep();
    void refuseReplay();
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
    // Orders the store confirmed consumed in this run: a listing asked before the consume was
    // answered may still name them.
    std::set<std::string> _consumed;
    Value _grantedToShow = Value::array();
    ListenerId _mapShowListener = 0;
    ListenerId _mapHideListener = 0;
    std::vector<std::function<void()>> _checkWaiting;
    std::uint64_t _check = 0;
    bool _checking = false;
    SchedulerId _checkTimeout = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
