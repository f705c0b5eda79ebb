/*
 * Runs the purchase of a cash sale on top of the shared sale window flow. The base asks for the
 * missing picture and calls resourcesReady(), which fills the view and starts the countdown. A buy
 * tap hides the view and queues a request holding two callbacks; success records, clears and saves
 * the sale before paying its rewards, while failure only brings the view back.
 */
#include "store/sales/windows/SaleTypeVirtualComponentController.h"

#include "core/IPurchaseController.h"
#include "core/PurchaseQueueElement.h"
#include "core/assets/IAssetLoader.h"
#include "core/sound/SoundManager.h"
#include "core/ApplicationServices.h"
#include "data/UserData.h"
#include "data/UserSaleCollectionData.h"
#include "data/UserSaleData.h"
#include "data/reward/TakeRewardComponentController.h"
#include "data/sales/SalePrototype.h"
#include "platform/ui/Button.h"
#include "store/VirtualProductType.h"
#include "store/sales/windows/SaleTypeVirtualComponentViewer.h"
#include "store/sales/windows/SaleWindowProducts.h"

namespace wsp {

// Bases are built before members, so the base receives `services` while it is still whole and only
// then is it moved into `_s`.
SaleTypeVirtualComponentController::SaleTypeVirtualComponentController(SaleTypeVirtualComponentViewer& viewer, IBaseController* parent,
                                                                       Services services)
    : SalePackComponentController(viewer, parent, SALE_TYPE, COMPONENT_NAME, services), _view(viewer), _s(std::move(services)) {}

std::shared_ptr<DisplayObject> SaleTypeVirtualComponentController::buyButton() const { return _view.virtualBuyButton(); }

// Needs a current sale; loadResources() calls it only when there is one. An image
// "virtual_sale_gold" not yet loaded gives the share path plus "images/virtual_sale_gold.atf",
// while an empty list makes the window ready at once.
std::vector<std::string> SaleTypeVirtualComponentController::missingResources(const IAssetLoader& loader) const {
    const std::string image = _currentSalePrototype->getImage().value_or("");
    if (image.empty() || loader.getTexture(image)) return {};
    return {_s.share + "images/" + image + ".atf"};
}

bool SaleTypeVirtualComponentController::resourcesPresent(const IAssetLoader& loader) const {
    return loader.getTexture(_currentSalePrototype->getImage().value_or("")) != nullptr;
}

void SaleTypeVirtualComponentController::resourcesReady() {
    // Reached with no sale when none was running at the show, since loadResources() then has
    // nothing to wait for.
    if (!_currentSalePrototype) {
        close();
        return;
    }
    _view.setSaleProto(_currentSalePrototype);
    updateSaleTimer();
}

void SaleTypeVirtualComponentController::handler_virtualBuyTriggered() {
    if (!_currentSalePrototype) return;
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    std::shared_ptr<SalePrototype> sale = _currentSalePrototype;
    // The request may outlive this controller, so both callbacks check this token before touching
    // `this`.
    std::weak_ptr<int> alive = _alive;
    auto success = [this, alive, sale] {
        if (!alive.expired()) purchaseSuccess(sale);
    };
    auto fail = [this, alive] {
        if (!alive.expired()) purchaseFail();
    };
    auto request = std::make_shared<PurchaseQueueElement>(success, fail, PurchaseQueueElement::Price{"cash", sale->getCashPrice()},
                                                          VirtualProductType::ACTION_PACK, 1, sale->getIdent().value_or(""));
    // Hidden before the request is handed over: a callback that came back at once would otherwise
    // show the view first and have it hidden again afterwards.
    _view.setVisible(false);
    IPurchaseController* purchases = _s.purchases ? _s.purchases() : nullptr;
    if (purchases == nullptr) {
        purchaseFail();
        return;
    }
    purchases->tryPurchaseSomething(std::move(request));
}

// Works from the sale passed in, because component_hide() resets `_currentSalePrototype` and may
// have run by now. The cleared sale is saved before the rewards are paid.
void SaleTypeVirtualComponentController::purchaseSuccess(const std::shared_ptr<SalePrototype>& sale) {
    _view.setVisible(true);
    sendRecord(windowRecord("buySale", sale.get()));
    cancelTimer();
    clearBoughtSale();
    saveUser();
    payRewards(sale, TakeRewardComponentController::TAKE_SAVE_AND_SHOW_AFTER_FLY);
}

void SaleTypeVirtualComponentController::purchaseFail() { _view.setVisible(true); }

} // namespace wsp
