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
class IAppEventsController;
class IBankController;
class IPurchaseController;
class ISaleController;
class SalePrototype;
class SaleProductPrototype;
class SaleThematicControl;
class SaleTypeThematicComponentViewer;
class UserData;

// The thematic sale windows, one key per theme, all showing the running "thematic" sale: its
// products side by side, each bought with real money on its own, the bought ones marked, and one
// countdown. Buying the last one completes the sale; the window then lets go of the sale's
// pictures and layouts and closes after the rewards' flights.
//
// A purchase is bound at the tap to its sale and product, not to the window: the billing flow may
// answer after the window has closed (its countdown ran out), and the purchase is then still
// recorded, completes the sale when it was the last, and pays its rewards.
class SaleTypeThematicComponentController : public BaseComponentController {
public:
    static constexpr const char* STATISTIC_NAME = "component_sales_type_thematic";
    static constexpr double STEP_SECONDS = 1;

    // The sales, the profile, the bank and the buyer are asked at each use: the game controller
    // that owns them is made after the component records.
    struct Services {
        std::function<ISaleController*()> sales;
        std::function<UserData*()> user;
        std::function<IBankController*()> bank;
        std::function<IPurchaseController*()> purchases;
        std::function<IAppEventsController*()> appEvents;
        std::function<void(Value)> sendExtraEvent;
        std::function<void()> saveUser;
        // The application clock in milliseconds, for the time since "show".
        std::function<double()> nowMs;
        // The shared-assets root the layouts and atlases load from.
        std::string share;
    };

    SaleTypeThematicComponentController(SaleTypeThematicComponentViewer& viewer, IBaseController* parent, Services services);
    ~SaleTypeThematicComponentController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;

    const std::shared_ptr<SalePrototype>& currentSale() const { return _currentSalePrototype; }
    bool countdownPending() const { return _updateDelayID != 0; }

protected:
    virtual void handler_closeClick();
    void close();
    SaleTypeThematicComponentViewer& viewer() const { return _view; }
    ISaleController* sales() const { return _s.sales ? _s.sales() : nullptr; }

    Services _s;

private:
    void loadResources();
    bool checkResources() const;
    void update();
    void updateView();
    void updateSaleTimer();
    void cancelTimer();
    void handler_buyTriggered(const std::shared_ptr<SaleThematicControl>& control);
    void purchaseCallback(const std::shared_ptr<SalePrototype>& sale, const std::shared_ptr<SaleProductPrototype>& product,
                          bool success);
    void tryToHideComponentAndUnloadResources();
    static void recordPurchase(const Services& services, const SalePrototype& sale, const SaleProductPrototype& product);
    static void payRewards(ComponentManager* manager, const SaleProductPrototype& product, Value callback);
    void unloadResources(const SalePrototype& sale);
    void sendRecord(const std::string& action, const SaleProductPrototype* product = nullptr) const;
    void stopListening();

    SaleTypeThematicComponentViewer& _view;
    std::shared_ptr<SalePrototype> _currentSalePrototype;
    std::shared_ptr<SaleThematicControl> _currentControl;
    double _showTime = 0;
    SchedulerId _updateDelayID = 0;
    ListenerId _closeListener = 0;
    // Removed with this controller, and only while the loader lives.
    AssetLoadWait _resourcesWait;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
