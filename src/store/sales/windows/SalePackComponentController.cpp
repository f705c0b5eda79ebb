/*
 * Carries a bought pack from the profile record to the closed window, and passes the countdown
 * text and close button through to the pack viewer. `payRewards` gives the reward display a
 * callback that leads to `hideAllAndUnload`, where the profile is saved and the window closed. The
 * sale goes along as a shared pointer, since the record no longer names it once `clearBoughtSale`
 * has run.
 */
#include "store/sales/windows/SalePackComponentController.h"

#include "core/ApplicationServices.h"
#include "core/assets/IAssetLoader.h"
#include "data/UserData.h"
#include "data/UserSaleCollectionData.h"
#include "data/UserSaleData.h"
#include "data/sales/SalePrototype.h"
#include "platform/ui/Button.h"
#include "store/sales/windows/SalePackComponentViewer.h"
#include "store/sales/windows/SaleWindowProducts.h"

namespace wsp {

SalePackComponentController::SalePackComponentController(SalePackComponentViewer& viewer, IBaseController* parent, std::string saleType,
                                                         std::string statisticName, const Services& services)
    : SaleWindowComponentController(viewer, parent, std::move(saleType), std::move(statisticName), services), _pack(viewer) {}

std::shared_ptr<DisplayObject> SalePackComponentController::closeButton() const { return _pack.closeButton(); }

void SalePackComponentController::setTimerText(const std::string& text) { _pack.setTimerText(text); }

// Leaves the start time alone and calls no save itself; both are left to `hideAllAndUnload`.
// Without a profile or a record of this type nothing happens.
void SalePackComponentController::clearBoughtSale() {
    UserData* profile = user();
    if (profile == nullptr) return;
    if (auto record = profile->getSaleCollection().getUserSaleDataByType(saleType())) {
        record->setSaleIdent(modelKey(), std::nullopt);
        record->setBackgroundIdent(modelKey(), std::nullopt);
    }
}

void SalePackComponentController::payRewards(const std::shared_ptr<SalePrototype>& sale, const std::string& saveMode) {
    // The callback owns the sale but holds the controller only as a bare `this`, so the token
    // tells whether the controller is still there. `sale` must not be null here, as it is
    // dereferenced at once.
    std::weak_ptr<int> alive = _alive;
    saleWindow::showRewards(manager(), sale->rewardPrototypes(), saveMode, Value(Value::Callable([this, alive, sale](const Value::Array&) {
                                if (!alive.expired()) hideAllAndUnload(sale);
                                return Value();
                            })));
}

void SalePackComponentController::hideAllAndUnload(const std::shared_ptr<SalePrototype>& sale) {
    const std::string image = sale ? sale->getImage().value_or("") : "";
    // A sale without a picture, or a missing loader, skips only the unloading; the steps below
    // still run.
    if (IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr; loader != nullptr && !image.empty()) {
        loader->removeTexture(image, true);
    }
    // Has to come before `saveUser`, or the save would still hold the old start time.
    if (UserData* profile = user()) {
        if (auto record = profile->getSaleCollection().getUserSaleDataByType(saleType())) record->setStartSaleTime(modelKey(), 0);
    }
    saveUser();
    close();
}

} // namespace wsp
