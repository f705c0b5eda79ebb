#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/assets/AssetLoadWait.h"
#include "core/components/BaseComponentController.h"
#include "platform/anim/SchedulerId.h"
#include "platform/core/Value.h"

namespace wsp {

class ComponentManager;
class IPurchaseController;
class ISaleController;
class SalePrototype;
class SaleTypeVirtualComponentViewer;
class UserData;

// The cash sale window ("component_sales_type_virtual"): shows the running "virtual" sale with
// its countdown and buys its pack for the sale's cash price through the purchase queue, paying
// every reward (cash included) through the take-reward window.
//
// The sale is taken at the buy tap and travels with the purchase request: the bank may stay open
// past the end of the countdown and close this window, and a purchase that still succeeds then
// must clear the sale and pay its rewards rather than spend the cash for nothing.
class SaleTypeVirtualComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_sales_type_virtual";
    static constexpr const char* BUTTON_NAME = "component_sale_button_type_virtual";
    static constexpr const char* SALE_TYPE = "virtual";
    static constexpr double STEP_SECONDS = 1;

    struct Services {
        std::function<ISaleController*()> sales;
        std::function<IPurchaseController*()> purchases;
        std::function<UserData*()> user;
        std::function<void(Value)> sendExtraEvent;
        std::function<void()> saveUser;
        // Milliseconds of the application clock, for the records' time since "show".
        std::function<double()> nowMs;
        // The shared assets' root, ending in "/".
        std::string share;
    };

    SaleTypeVirtualComponentController(SaleTypeVirtualComponentViewer& viewer, IBaseController* parent, Services services);
    ~SaleTypeVirtualComponentController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;
    void destruct() override;

    const std::shared_ptr<SalePrototype>& currentSale() const { return _currentSalePrototype; }
    bool countdownPending() const { return _updateDelayID != 0; }

protected:
    virtual void handler_closeClick();
    void close();

    SaleTypeVirtualComponentViewer& _view;
    Services _s;

private:
    void loadResources();
    void update();
    void updateSaleTimer();
    void cancelTimer();
    void stopWaitingForPicture();
    void stopListening();
    void handler_virtualBuyTriggered();
    void purchaseSuccess(const std::shared_ptr<SalePrototype>& sale);
    void purchaseFail();
    void hideAllAndUnload(const std::shared_ptr<SalePrototype>& sale);
    void send(const char* action, const std::shared_ptr<SalePrototype>& sale, bool sinceShow) const;
    ComponentManager* manager() const;

    std::shared_ptr<SalePrototype> _currentSalePrototype;
    double _showTime = 0;
    SchedulerId _updateDelayID = 0;
    // Removed with this controller, and only while the loader lives.
    AssetLoadWait _pictureWait;
    ListenerId _closeListener = 0;
    ListenerId _buyListener = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
