#pragma once

#include <functional>
#include <memory>
#include <string>

#include "store/sales/windows/SaleWindowComponentController.h"

namespace wsp {

class IAppEventsController;
class IBankController;
class IPurchaseController;
class SalePrototype;
class SaleProductPrototype;
class SaleThematicControl;
class SaleTypeThematicComponentViewer;

// The thematic sale windows, one key per theme, all showing the running "thematic" sale: its
// products side by side, each bought with real money on its own, the bought ones marked, and one
// countdown. Buying the last one completes the sale; the window then lets go of the sale's
// pictures and layouts and closes after the rewards' flights.
//
// A purchase is bound at the tap to its sale and product, not to the window: the billing flow may
// answer after the window has closed (its countdown ran out), and the purchase is then still
// recorded, completes the sale when it was the last, and pays its rewards.
class SaleTypeThematicComponentController : public SaleWindowComponentController {
public:
    static constexpr const char* STATISTIC_NAME = "component_sales_type_thematic";

    struct Services : SaleWindowComponentController::Services {
        std::function<IBankController*()> bank;
        std::function<IPurchaseController*()> purchases;
        std::function<IAppEventsController*()> appEvents;
    };

    SaleTypeThematicComponentController(SaleTypeThematicComponentViewer& viewer, IBaseController* parent, Services services);

    void pre_component_show(const Value& params) override;
    void component_hide() override;

protected:
    std::shared_ptr<DisplayObject> closeButton() const override;
    void setTimerText(const std::string& text) override;
    std::vector<std::string> missingResources(const IAssetLoader& loader) const override;
    bool resourcesPresent(const IAssetLoader& loader) const override;
    void resourcesReady() override;

    Services _s;

private:
    void updateView();
    void handler_buyTriggered(const std::shared_ptr<SaleThematicControl>& control);
    void purchaseCallback(const std::shared_ptr<SalePrototype>& sale, const std::shared_ptr<SaleProductPrototype>& product,
                          bool success);
    void tryToHideComponentAndUnloadResources();
    static void recordPurchase(const Services& services, const SalePrototype& sale, const SaleProductPrototype& product);
    void sendThematicRecord(const std::string& action, const SaleProductPrototype* product) const;

    SaleTypeThematicComponentViewer& _view;
    std::shared_ptr<SaleThematicControl> _currentControl;
};

} // namespace wsp
