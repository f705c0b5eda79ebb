#pragma once

#include <functional>
#include <memory>
#include <string>

#include "store/sales/windows/ISaleWindowResources.h"
#include "store/sales/windows/SaleWindowComponentController.h"

namespace wsp {

class BasePuzzleSaleProductControl;
class IAppEventsController;
class IBankController;
class IPurchaseController;
class Library;
class LibraryAssetManager;
class SalePrototype;
class SaleProductPrototype;
class SaleTypePuzzleComponentViewer;

// The puzzle sale windows: one piece of a picture per product, taken free, for cash or for real
// money in any order. When the last piece is taken the whole picture shows and the sale runs
// `finishDuration` hours more; when that time is over the sale is recorded as bought out.
//
// A take is bound at the tap to its sale and product, not to the window: a cash or real-money
// purchase may answer after the window has closed, and the piece is then still recorded and paid.
// The finishing time restarts on the game's clock, the clock the sale's time left is read on.
class SaleTypePuzzleComponentController : public SaleWindowComponentController, public ISaleWindowResources {
public:
    static constexpr const char* STATISTIC_NAME = "component_sales_type_puzzle";
    static constexpr const char* PURCHASE_TYPE = "puzzle_action_pack";

    struct Services : SaleWindowComponentController::Services {
        std::function<IBankController*()> bank;
        std::function<IPurchaseController*()> purchases;
        std::function<IAppEventsController*()> appEvents;
        // The game's clock in milliseconds: the sale's time left is counted on it.
        std::function<double()> gameClock;
    };

    SaleTypePuzzleComponentController(SaleTypePuzzleComponentViewer& viewer, IBaseController* parent, Services services);

    void pre_component_show(const Value& params) override;
    void component_hide() override;
    void unloadResources() override;
    void virtualPurchaseSuccess();
    void virtualPurchaseFail();

protected:
    std::shared_ptr<DisplayObject> closeButton() const override;
    void setTimerText(const std::string& text) override;
    std::vector<std::string> missingResources(const IAssetLoader& loader) const override;
    bool resourcesPresent(const IAssetLoader& loader) const override;
    void resourcesReady() override { build(); }
    void saleTimeOver() override { endSale(); }

    Services _s;

private:
    void build();
    void endSale();
    void handler_pressed(const std::shared_ptr<BasePuzzleSaleProductControl>& control);
    void purchaseCallback(bool success, const std::string& saveMode);
    void tryToFinish();
    void finish();
    // The library of the sale's first animation bundle, made when first asked for; none while
    // the bundle is not loaded.
    Library* animations();
    static void recordTake(const Services& services, const SalePrototype& sale, const SaleProductPrototype& product);
    void sendPuzzleRecord(const std::string& action, const SaleProductPrototype* product = nullptr) const;

    SaleTypePuzzleComponentViewer& _view;
    std::shared_ptr<SalePrototype> _lastShown;
    std::shared_ptr<BasePuzzleSaleProductControl> _taking;
    std::shared_ptr<LibraryAssetManager> _library;
};

} // namespace wsp
