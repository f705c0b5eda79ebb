#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/assets/AssetLoadWait.h"
#include "core/components/BaseComponentController.h"
#include "platform/anim/SchedulerId.h"
#include "platform/core/Value.h"
#include "store/sales/windows/ISaleWindowResources.h"

namespace wsp {

class BasePuzzleSaleProductControl;
class ComponentManager;
class IAppEventsController;
class IBankController;
class IPurchaseController;
class ISaleController;
class Library;
class LibraryAssetManager;
class SalePrototype;
class SaleProductPrototype;
class SaleTypePuzzleComponentViewer;
class UserData;

// The puzzle sale windows: one piece of a picture per product, taken free, for cash or for real
// money in any order. When the last piece is taken the whole picture shows and the sale runs
// `finishDuration` hours more; when that time is over the sale is recorded as bought out.
//
// A take is bound at the tap to its sale and product, not to the window: a cash or real-money
// purchase may answer after the window has closed, and the piece is then still recorded and paid.
// The finishing time restarts on the game's clock, the clock the sale's time left is read on.
class SaleTypePuzzleComponentController : public BaseComponentController, public ISaleWindowResources {
public:
    static constexpr const char* STATISTIC_NAME = "component_sales_type_puzzle";
    static constexpr const char* PURCHASE_TYPE = "puzzle_action_pack";
    static constexpr double STEP_SECONDS = 1;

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
        // The game's clock in milliseconds: the sale's time left is counted on it.
        std::function<double()> gameClock;
        std::string share;
    };

    SaleTypePuzzleComponentController(SaleTypePuzzleComponentViewer& viewer, IBaseController* parent, Services services);
    ~SaleTypePuzzleComponentController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;
    void unloadResources() override;
    void virtualPurchaseSuccess();
    void virtualPurchaseFail();

    const std::shared_ptr<SalePrototype>& currentSale() const { return _sale; }
    bool countdownPending() const { return _updateDelayID != 0; }

protected:
    virtual void handler_closeClick();
    void close();
    ISaleController* sales() const { return _s.sales ? _s.sales() : nullptr; }

    Services _s;

private:
    void loadResources();
    bool checkResources() const;
    void build();
    void updateSaleTimer();
    void endSale();
    void cancelTimer();
    void handler_pressed(const std::shared_ptr<BasePuzzleSaleProductControl>& control);
    void purchaseCallback(bool success, const std::string& saveMode);
    void tryToFinish();
    void finish();
    // The library of the sale's first animation bundle, made when first asked for; none while
    // the bundle is not loaded.
    Library* animations();
    static void recordTake(const Services& services, const SalePrototype& sale, const SaleProductPrototype& product);
    static void payRewards(ComponentManager* manager, const SaleProductPrototype& product, const std::string& saveMode,
                           Value callback);
    void sendRecord(const std::string& action, const SaleProductPrototype* product = nullptr) const;
    void stopListening();

    SaleTypePuzzleComponentViewer& _view;
    std::shared_ptr<SalePrototype> _sale;
    std::shared_ptr<SalePrototype> _lastShown;
    std::shared_ptr<BasePuzzleSaleProductControl> _taking;
    std::shared_ptr<LibraryAssetManager> _library;
    double _showTime = 0;
    SchedulerId _updateDelayID = 0;
    ListenerId _closeListener = 0;
    // Removed with this controller, and only while the loader lives.
    AssetLoadWait _resourcesWait;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
