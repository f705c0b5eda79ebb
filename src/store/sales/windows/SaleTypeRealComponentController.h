#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/sales/windows/SalePackComponentController.h"

namespace wsp {

class IBankController;
class IBankProductData;
class IPurchaseController;
class ILocalization;
class RewardPrototypeCollection;
class SaleTypeRealComponentViewer;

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
class SaleTypeRealComponentController : public SalePackComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_sales_type_real";
    static constexpr const char* BUTTON_NAME = "component_sale_button_type_real";
    static constexpr const char* NO_INTERNET = "component_no_internet";
    static constexpr const char* BANK_PRELOADER = "component_bank_preloader";
    static constexpr const char* SALE_TYPE = "real";

    struct Services : SaleWindowComponentController::Services {
        std::function<IPurchaseController*()> purchases;
        std::function<IBankController*()> bank;
        std::function<const RewardPrototypeCollection*()> rewards;
        // The native application event of the buy tap.
        std::function<void()> clickBuy;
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

    void component_hide() override;
    void destruct() override;

protected:
    std::string mapButtonName() const override { return BUTTON_NAME; }
    std::shared_ptr<DisplayObject> buyButton() const override;
    std::vector<std::string> missingResources(const IAssetLoader& loader) const override;
    bool resourcesPresent(const IAssetLoader& loader) const override;
    // Out of sight while its pieces load.
    void resourcesLoading() override;
    void resourcesReady() override;
    void handler_buyTriggered() override;

    SaleTypeRealComponentViewer& _view;
    Services _s;

private:
    void handler_bankProductsLoaded();
    void showPrices();
    void updateView();
    void purchaseCallback(bool success, const std::shared_ptr<SalePrototype>& sale);
    void tryLoadProductsAgain();
    void watchNoInternet();
    void hidePreloader();
    void stopWatchingNoInternet();
    void stopWatchingPrice();

    std::shared_ptr<IBankProductData> _product;
    ListenerId _hideListener = 0;
    ListenerId _priceListener = 0;
};

} // namespace wsp
