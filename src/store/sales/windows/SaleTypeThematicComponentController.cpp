/*
 * Sells the products of one sale separately: each gets a control with its own price, and a press
 * starts the purchase of that product. A successful purchase is written to the profile, its
 * rewards are shown, and the window closes once every product is listed as bought; until then it
 * stays open for the rest. Controls are untouchable from the press until the purchase fails or the
 * rewards window calls back. The purchase callback carries its own sale, product and services, so
 * a purchase that ends after the window has closed or changed its sale is still recorded and paid.
 */
#include "store/sales/windows/SaleTypeThematicComponentController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ApplicationServices.h"
#include "core/IAppEventsController.h"
#include "core/IBankController.h"
#include "core/IBankProductData.h"
#include "core/IPurchaseController.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/ComponentManager.h"
#include "core/sound/SoundManager.h"
#include "core/utils/TimeUtil.h"
#include "data/CurrentGameData.h"
#include "data/UserData.h"
#include "data/UserSaleCollectionData.h"
#include "data/UserSaleData.h"
#include "data/UserStatisticData.h"
#include "data/bank/BankPackProto.h"
#include "data/reward/TakeRewardComponentController.h"
#include "data/sales/SaleProductPrototype.h"
#include "data/sales/SalePrototype.h"
#include "platform/anim/Scheduler.h"
#include "platform/localization/ILocalization.h"
#include "platform/ui/Button.h"
#include "store/sales/ISaleController.h"
#include "store/sales/windows/SaleProductEvent.h"
#include "store/sales/windows/SaleWindowProducts.h"
#include "store/sales/windows/SaleThematicControl.h"
#include "store/sales/windows/SaleTypeThematicComponentViewer.h"

namespace wsp {

namespace {

using saleWindow::listed;
using saleWindow::priceText;
} // namespace

// The base is initialised before `_s`, so `services` is still whole when it is handed over and is
// moved from only afterwards.
SaleTypeThematicComponentController::SaleTypeThematicComponentController(SaleTypeThematicComponentViewer& viewer,
                                                                         IBaseController* parent, Services services)
    : SaleWindowComponentController(viewer, parent, SalePrototype::TYPE_THEMATIC, STATISTIC_NAME, services), _s(std::move(services)),
      _view(viewer) {}

std::shared_ptr<DisplayObject> SaleTypeThematicComponentController::closeButton() const { return _view.closeButton(); }

void SaleTypeThematicComponentController::setTimerText(const std::string& text) { _view.setTimerText(text); }

// A control pressed in an earlier showing must not be taken for the one being bought now.
void SaleTypeThematicComponentController::pre_component_show(const Value& params) {
    SaleWindowComponentController::pre_component_show(params);
    _currentControl.reset();
}

std::vector<std::string> SaleTypeThematicComponentController::missingResources(const IAssetLoader& loader) const {
    return saleWindow::missingProductResources(*_currentSalePrototype, loader, _s.share, false);
}

bool SaleTypeThematicComponentController::resourcesPresent(const IAssetLoader& loader) const {
    return saleWindow::productResourcesPresent(*_currentSalePrototype, loader, false);
}

void SaleTypeThematicComponentController::resourcesReady() {
    if (!_currentSalePrototype) {
        close();
        return;
    }
    updateView();
}

void SaleTypeThematicComponentController::updateView() {
    // Makes the method repeatable: without it a second call would add another set of controls to
    // the first.
    _view.clearControlsContainer();
    UserData* profile = _s.user ? _s.user() : nullptr;
    IBankController* bank = _s.bank ? _s.bank() : nullptr;
    // Gives the reference below something lasting to bind to when there is no user; every product
    // then counts as not bought.
    static const std::vector<std::string> none;
    const std::vector<std::string>& bought = profile != nullptr ? profile->getPurchasedSaleIdents() : none;
    for (const auto& product : _currentSalePrototype->saleProductPrototype()) {
        if (!product) continue;
        const std::string ident = product->getIdent().value_or("");
        std::shared_ptr<IBankProductData> bankProduct = bank != nullptr ? saleWindow::pricedProduct(*bank, *product, modelKey()) : nullptr;
        // One product unknown to the bank closes the whole window, even if controls for earlier
        // products are already in place. A known product that merely has no price keeps its
        // control, with the button disabled below.
        if (!bankProduct) {
            log("SaleTypeThematicComponentController", "no store price for", ident, "- closing");
            close();
            return;
        }
        const std::string price = priceText(*bankProduct);
        auto control = _view.createControl(product, price, listed(bought, ident));
        if (!control) continue;
        // Without a price the product cannot be bought: the store would charge what it shows nowhere.
        if (price.empty() && control->buyButton()) control->buyButton()->setEnabled(false);
        std::weak_ptr<int> alive = _alive;
        // Held weakly because the control owns this listener; a shared pointer in it would keep
        // the control alive through itself.
        std::weak_ptr<SaleThematicControl> weak = control;
        control->addEventListener(SaleProductEvent::PRESSED, [this, alive, weak](const Event&) {
            if (alive.expired()) return;
            if (auto pressed = weak.lock()) handler_buyTriggered(pressed);
        });
    }
    doDelay([this] { _view.switchDisplayMode(BaseComponentViewer::SWITCH_ALPHA_TO_1); }, 0);
    updateSaleTimer();
}

void SaleTypeThematicComponentController::handler_buyTriggered(const std::shared_ptr<SaleThematicControl>& control) {
    const std::shared_ptr<SaleProductPrototype> product = control->saleProductPrototype();
    if (!product || !_currentSalePrototype) return;
    if (IAppEventsController* events = _s.appEvents ? _s.appEvents() : nullptr) events->sendClickBuyBtnInRealPurchaseSale();
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    _currentControl = control;
    sendThematicRecord("buySale", product.get());
    // Blocks all the controls, so no second purchase can start while this one is open and
    // `_currentControl` keeps naming the right one.
    _view.setControlsTouchable(false);
    IPurchaseController* buyer = _s.purchases ? _s.purchases() : nullptr;
    const std::shared_ptr<SalePrototype> sale = _currentSalePrototype;
    if (buyer == nullptr) {
        // Treated as a failed purchase, which makes the controls touchable again.
        purchaseCallback(sale, product, false);
        return;
    }
    std::weak_ptr<int> alive = _alive;
    // Copied, like the manager pointer, so that the late branch of the callback needs no member of
    // a window that may be gone.
    Services services = _s;
    ComponentManager* components = manager();
    buyer->purchaseProduct(product->getIdent().value_or(""), [this, alive, sale, product, services, components](bool success) {
        // The order matters: `_currentSalePrototype` may be read only after `alive` has shown that
        // the object still exists.
        if (!alive.expired() && _currentSalePrototype == sale) {
            purchaseCallback(sale, product, success);
            return;
        }
        // The window has closed (or shows another sale) since the tap: the purchase is still the
        // player's, so it is recorded and paid all the same.
        if (!success) return;
        recordPurchase(services, *sale, *product);
        saleWindow::showRewards(components, product->rewardPrototypes(), TakeRewardComponentController::SHOW_GRANTED_AFTER_FLY, Value());
    });
}

// Works from its arguments alone and not from the window's state, which lets the late purchase
// callback use it as well.
void SaleTypeThematicComponentController::recordPurchase(const Services& services, const SalePrototype& sale,
                                                         const SaleProductPrototype& product) {
    UserData* profile = services.user ? services.user() : nullptr;
    if (profile == nullptr) return;
    std::vector<std::string>& bought = profile->getPurchasedSaleIdents();
    const std::string ident = product.getIdent().value_or("");
    // Keeps the idents unique if the product is already listed. The transaction count further down
    // still goes up by one on each call.
    if (!listed(bought, ident)) bought.push_back(ident);
    // Tested after the new ident is added, so the last product completes the sale: in a sale of
    // "a" and "b" with "a" bought, buying "b" adds "b" and then the sale's own ident, and resets
    // the user's thematic sale record.
    if (saleWindow::allListed(sale, bought)) {
        if (const auto& saleIdent = sale.getIdent(); saleIdent && !listed(bought, *saleIdent)) bought.push_back(*saleIdent);
        if (auto record = profile->getSaleCollection().getUserSaleDataByType(SalePrototype::TYPE_THEMATIC)) {
            record->setSaleIdent(modelKey(), std::nullopt);
            record->setBackgroundIdent(modelKey(), std::nullopt);
            record->setStartSaleTime(modelKey(), 0);
        }
    }
    auto& statistics = profile->getStatisticData();
    statistics.m_saleTransactionCount(modelKey(), statistics.m_saleTransactionCount() + 1);
    if (services.saveUser) services.saveUser();
}

void SaleTypeThematicComponentController::purchaseCallback(const std::shared_ptr<SalePrototype>& sale,
                                                           const std::shared_ptr<SaleProductPrototype>& product, bool success) {
    if (!success) {
        _view.setControlsTouchable(true);
        _currentControl.reset();
        return;
    }
    if (_currentControl) _currentControl->resetVisibility(true);
    recordPurchase(_s, *sale, *product);
    UserData* profile = _s.user ? _s.user() : nullptr;
    // Relies on `recordPurchase` having run, since the list must already hold this product. While
    // products remain the countdown goes on; after the last one it must not run out under the
    // rewards window.
    if (profile != nullptr && saleWindow::allListed(*sale, profile->getPurchasedSaleIdents())) cancelTimer();
    std::weak_ptr<int> alive = _alive;
    // The window is not closed here but when the rewards window calls back, and then only if
    // nothing is left to buy.
    saleWindow::showRewards(manager(), product->rewardPrototypes(), TakeRewardComponentController::SHOW_GRANTED_AFTER_FLY,
                            Value(Value::Callable([this, alive](const Value::Array&) {
                                if (!alive.expired()) tryToHideComponentAndUnloadResources();
                                return Value();
                            })));
    _currentControl.reset();
}

void SaleTypeThematicComponentController::tryToHideComponentAndUnloadResources() {
    // The sale may have gone while the rewards were on show, and then there is nothing left to
    // unlock or unload.
    if (!_currentSalePrototype) return;
    _view.setControlsTouchable(true);
    UserData* profile = _s.user ? _s.user() : nullptr;
    if (profile == nullptr || !saleWindow::allListed(*_currentSalePrototype, profile->getPurchasedSaleIdents())) return;
    if (IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr) {
        // Done before `close`, while the current sale is still there to name the resources.
        saleWindow::unloadProductResources(*_currentSalePrototype, *loader, false);
    }
    if (_s.saveUser) _s.saveUser();
    close();
}

// Without a product both fields are sent as empty strings, so the record keeps its shape.
void SaleTypeThematicComponentController::sendThematicRecord(const std::string& action, const SaleProductPrototype* product) const {
    Value record = windowRecord(action, _currentSalePrototype.get());
    record.set("str5", product != nullptr ? product->getIdent().value_or("") : "");
    record.set("str6", product != nullptr ? product->getGoodsIdent().value_or("") : "");
    sendRecord(std::move(record));
}

void SaleTypeThematicComponentController::component_hide() {
    // A purchase still under way loses nothing by this, since its callback holds the sale and
    // product itself.
    _currentControl.reset();
    SaleWindowComponentController::component_hide();
}

} // namespace wsp
