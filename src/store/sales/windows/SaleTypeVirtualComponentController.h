#pragma once

#include <functional>
#include <memory>
#include <string>

#include "store/sales/windows/SalePackComponentController.h"

namespace wsp {

class IPurchaseController;
class SaleTypeVirtualComponentViewer;

// The cash sale window ("component_sales_type_virtual"): shows the running "virtual" sale with
// its countdown and buys its pack for the sale's cash price through the purchase queue, paying
// every reward (cash included) through the take-reward window.
//
// The sale is taken at the buy tap and travels with the purchase request: the bank may stay open
// past the end of the countdown and close this window, and a purchase that still succeeds then
// must clear the sale and pay its rewards rather than spend the cash for nothing.
class SaleTypeVirtualComponentController : public SalePackComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_sales_type_virtual";
    static constexpr const char* BUTTON_NAME = "component_sale_button_type_virtual";
    static constexpr const char* SALE_TYPE = "virtual";

    struct Services : SaleWindowComponentController::Services {
        std::function<IPurchaseController*()> purchases;
    };

    SaleTypeVirtualComponentController(SaleTypeVirtualComponentViewer& viewer, IBaseController* parent, Services services);

protected:
    std::string mapButtonName() const override { return BUTTON_NAME; }
    bool recordsHaveProductSlots() const override { return false; }
    std::shared_ptr<DisplayObject> buyButton() const override;
    std::vector<std::string> missingResources(const IAssetLoader& loader) const override;
    bool resourcesPresent(const IAssetLoader& loader) const override;
    void resourcesReady() override;
    void handler_buyTriggered() override { handler_virtualBuyTriggered(); }

    SaleTypeVirtualComponentViewer& _view;
    Services _s;

private:
    void handler_virtualBuyTriggered();
    void purchaseSuccess(const std::shared_ptr<SalePrototype>& sale);
    void purchaseFail();

};

} // namespace wsp
