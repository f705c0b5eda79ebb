#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/assets/AssetLoadWait.h"
#include "core/components/BaseComponentController.h"
#include "platform/anim/SchedulerId.h"
#include "platform/core/Value.h"

namespace wsp {

class ComponentManager;
class IBankController;
class IBankProductData;
class IPurchaseController;
class ISaleController;
class ILocalization;
class RewardPrototypeCollection;
class SalePrototype;
class SaleTypeRealComponentViewer;
class UserData;

// The real-money sale window ("component_sales_type_real"): shows the running "real" sale with
// its discount, cash, store price and old price, its reward slots and countdown, buys its bank
// product through the billing flow and pays the other rewards through the take-reward window.
// Without store prices it sends the player to the no-internet window with a retry.
//
// The sale is taken at the buy tap and travels with the purchase callback: the billing flow may
// stay open past the end of the countdown and close this window, and a purchase that still
// succeeds then must clear the sale and pay its rewards, not leave them undelivered.
// A product that has no store price yet shows empty price texts and a disabled buy button until
// the product announces its price.
class SaleTypeRealComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_sales_type_real";
    static constexpr const char* BUTTON_NAME = "component_sale_button_type_real";
    static constexpr const char* NO_INTERNET = "component_no_internet";
    static constexpr const char* BANK_PRELOADER = "component_bank_preloader";
    static constexpr const char* SALE_TYPE = "real";
    static constexpr double STEP_SECONDS = 1;

    struct Services {
        std::function<ISaleController*()> sales;
        std::function<IPurchaseController*()> purchases;
        std::function<IBankController*()> bank;
        std::function<const RewardPrototypeCollection*()> rewards;
        std::function<UserData*()> user;
        std::function<void(Value)> sendExtraEvent;
        // The native application event of the buy tap.
        std::function<void()> clickBuy;
        std::function<void()> saveUser;
        // Milliseconds of the application clock, for the records' time since "show".
        std::function<double()> nowMs;
        // The shared assets' root, ending in "/".
        std::string share;
    };

    // The slot list (texture, count, type per shown reward) and the unlimited-lives text.
    struct Slots {
        std::vector<std::string> list;
        std::string lifeTime;
    };

    SaleTypeRealComponentController(SaleTypeRealComponentViewer& viewer, IBaseController* parent, Services services);
    ~SaleTypeRealComponentController() override;

    // A number in its shortest decimal form, without grouping.
    static std::string formatNumber(double value);
    // The price before the discount, rounded half up to two decimals; none outside 0 <= discount < 100.
    static std::optional<double> oldPrice(double price, double discount);
    static Slots slotsOf(const SalePrototype& sale, const RewardPrototypeCollection* rewards, const ILocalization* texts);

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;
    void destruct() override;

    const std::shared_ptr<SalePrototype>& currentSale() const { return _currentSalePrototype; }
    bool countdownPending() const { return _updateDelayID != 0; }

protected:
    virtual void handler_closeClick();
    void close();

    SaleTypeRealComponentViewer& _view;
    Services _s;

private:
    void loadResources();
    void update();
    void handler_bankProductsLoaded();
    void showPrices();
    void updateView();
    void updateSaleTimer();
    void handler_buyTriggered();
    void purchaseCallback(bool success, const std::shared_ptr<SalePrototype>& sale);
    void tryLoadProductsAgain();
    void watchNoInternet();
    void hideAllAndUnload(const std::shared_ptr<SalePrototype>& sale);
    void hidePreloader();
    void cancelTimer();
    void stopWaitingForLoader();
    void stopWatchingNoInternet();
    void stopWatchingPrice();
    void stopListening();
    void send(const char* action, const std::shared_ptr<SalePrototype>& sale, bool sinceShow) const;
    ComponentManager* manager() const;

    std::shared_ptr<SalePrototype> _currentSalePrototype;
    std::shared_ptr<IBankProductData> _product;
    double _showTime = 0;
    SchedulerId _updateDelayID = 0;
    // Removed with this controller, and only while the loader lives.
    AssetLoadWait _resourcesWait;
    ListenerId _hideListener = 0;
    ListenerId _priceListener = 0;
    ListenerId _closeListener = 0;
    ListenerId _buyListener = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
