/*
 * Runs the puzzle sale window from building its pieces to closing the sale. A tap goes from
 * handler_pressed, which sets _taking, to purchaseCallback, recordTake and the reward display, and
 * tryToFinish then releases _taking. While it is set, further taps are ignored. An answer that no
 * longer matches the window skips these fields and works on the sale and product captured at the
 * tap. The profile's list of purchased idents decides which pieces are taken and when finish may
 * run.
 */
#include "store/sales/windows/SaleTypePuzzleComponentController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ApplicationServices.h"
#include "core/IAppEventsController.h"
#include "core/IBankController.h"
#include "core/IBankProductData.h"
#include "core/IPurchaseController.h"
#include "core/Logger.h"
#include "core/PurchaseQueueElement.h"
#include "core/animation/LibraryAssetManager.h"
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
#include "store/sales/windows/BasePuzzleSaleProductControl.h"
#include "store/sales/windows/SaleProductEvent.h"
#include "store/sales/windows/SaleWindowProducts.h"
#include "store/sales/windows/SalePuzzleFreeControl.h"
#include "store/sales/windows/SaleTypePuzzleComponentViewer.h"

namespace wsp {

namespace {
constexpr double HOUR_MS = 3600000;
constexpr const char* LOG_NAME = "SaleTypePuzzleComponentController";

using saleWindow::listed;
using saleWindow::priceText;
} // namespace

// The base is constructed before the members, so it reads services before they are moved into _s.
SaleTypePuzzleComponentController::SaleTypePuzzleComponentController(SaleTypePuzzleComponentViewer& viewer, IBaseController* parent,
                                                                     Services services)
    : SaleWindowComponentController(viewer, parent, SalePrototype::TYPE_PUZZLE, STATISTIC_NAME, services), _s(std::move(services)),
      _view(viewer) {}

std::shared_ptr<DisplayObject> SaleTypePuzzleComponentController::closeButton() const { return _view.closeButton(); }

void SaleTypePuzzleComponentController::setTimerText(const std::string& text) { _view.setTimerText(text); }

void SaleTypePuzzleComponentController::pre_component_show(const Value& params) {
    SaleWindowComponentController::pre_component_show(params);
    // With no current sale the previous one stays here, so unloadResources can still release what
    // that sale loaded.
    if (_currentSalePrototype) _lastShown = _currentSalePrototype;
    // A take left from an earlier showing is dropped. Its late answer then finds no match and is
    // recorded without touching the window.
    _taking.reset();
}

// Needs a current sale, as does resourcesPresent: both dereference it without a test.
std::vector<std::string> SaleTypePuzzleComponentController::missingResources(const IAssetLoader& loader) const {
    return saleWindow::missingProductResources(*_currentSalePrototype, loader, _s.share, true);
}

bool SaleTypePuzzleComponentController::resourcesPresent(const IAssetLoader& loader) const {
    return saleWindow::productResourcesPresent(*_currentSalePrototype, loader, true);
}

// Rebuilds the window from the current sale and the user's list of taken pieces. It clears the
// containers first, so it can run again for the same window.
void SaleTypePuzzleComponentController::build() {
    if (!_currentSalePrototype) {
        close();
        return;
    }
    _view.clearContainers();
    UserData* profile = _s.user ? _s.user() : nullptr;
    IBankController* bank = _s.bank ? _s.bank() : nullptr;
    // Stands in for the list of a missing profile, so that no piece counts as taken.
    static const std::vector<std::string> none;
    const std::vector<std::string>& taken = profile != nullptr ? profile->getPurchasedSaleIdents() : none;
    for (const auto& product : _currentSalePrototype->saleProductPrototype()) {
        if (!product) continue;
        const std::string ident = product->getIdent().value_or("");
        std::shared_ptr<IBankProductData> bankProduct = bank != nullptr ? saleWindow::pricedProduct(*bank, *product, modelKey()) : nullptr;
        // One product without a store price closes the whole window, even when earlier pieces are
        // already built. If the third of four has none, the two controls made so far are abandoned
        // and nothing below runs.
        if (!bankProduct) {
            log(LOG_NAME, "no store price for", ident, "- closing");
            close();
            return;
        }
        const std::string price = priceText(*bankProduct);
        // The library is asked for only when the product names an animation, so a sale without
        // animated pieces does not create one here.
        auto control = _view.createControl(product, price, listed(taken, ident), product->getAnimationName() ? animations() : nullptr);
        if (!control) continue;
        // A real piece without a price cannot be bought: the store would charge what it shows nowhere.
        if (price.empty() && product->getProductType() == std::optional<std::string>("real") && control->buyButton()) {
            control->buyButton()->setEnabled(false);
        }
        // Both captures are weak. The first tells whether the controller still exists before its
        // members are touched; the second keeps the control from owning itself through its own
        // listener.
        std::weak_ptr<int> alive = _alive;
        std::weak_ptr<BasePuzzleSaleProductControl> weak = control;
        control->addEventListener(SaleProductEvent::PRESSED, [this, alive, weak](const Event&) {
            if (alive.expired()) return;
            if (auto pressed = weak.lock()) handler_pressed(pressed);
        });
    }
    // When every piece was taken earlier, the pieces just built give way at once to the finished
    // picture.
    if (saleWindow::allListed(*_currentSalePrototype, taken)) finish();
    // The viewer's show leaves the window in SWITCH_ALPHA_TO_0, and this brings it back once the
    // content is in place.
    doDelay([this] { _view.switchDisplayMode(BaseComponentViewer::SWITCH_ALPHA_TO_1); }, 0);
    updateSaleTimer();
}

// Closes the sale when its time is over. If every piece is taken, the sale's own ident joins the
// purchased list and the record loses its sale and background idents. Otherwise the list and those
// idents stay as they are. In both cases the start time goes back to 0 and the profile is saved
// before the resources are released.
void SaleTypePuzzleComponentController::endSale() {
    UserData* profile = _s.user ? _s.user() : nullptr;
    if (profile != nullptr && _currentSalePrototype) {
        std::vector<std::string>& taken = profile->getPurchasedSaleIdents();
        auto record = profile->getSaleCollection().getUserSaleDataByType(SalePrototype::TYPE_PUZZLE);
        if (saleWindow::allListed(*_currentSalePrototype, taken)) {
            // The sale's button may have entered it already.
            if (const auto& ident = _currentSalePrototype->getIdent(); ident && !listed(taken, *ident)) taken.push_back(*ident);
            if (record) {
                record->setSaleIdent(modelKey(), std::nullopt);
                record->setBackgroundIdent(modelKey(), std::nullopt);
            }
        }
        if (record) record->setStartSaleTime(modelKey(), 0);
        if (_s.saveUser) _s.saveUser();
    }
    unloadResources();
    close();
}

// Starts a take. A second tap is refused while _taking is set, so one purchase runs at a time for
// this window.
void SaleTypePuzzleComponentController::handler_pressed(const std::shared_ptr<BasePuzzleSaleProductControl>& control) {
    const std::shared_ptr<SaleProductPrototype> product = control->saleProductPrototype();
    if (!product || !_currentSalePrototype || _taking) return;
    if (IAppEventsController* events = _s.appEvents ? _s.appEvents() : nullptr) events->sendClickBuyBtnInRealPurchaseSale();
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    // Must be set before any path below reaches purchaseCallback, which treats an empty _taking as
    // a failure.
    _taking = control;
    sendPuzzleRecord("buySale", product.get());
    // This also locks the close button; purchaseCallback, tryToFinish or virtualPurchaseFail
    // unlocks it.
    _view.setControlsTouchable(false);
    const std::string type = product->getProductType().value_or("");
    // A free piece needs no purchase controller: it is recorded at once, and its animation is
    // stopped afterwards.
    if (type == "free") {
        purchaseCallback(true, TakeRewardComponentController::TAKE_SAVE_AND_SHOW_AFTER_FLY);
        if (auto* free = dynamic_cast<SalePuzzleFreeControl*>(control.get())) free->stopAnimate();
        return;
    }
    IPurchaseController* buyer = _s.purchases ? _s.purchases() : nullptr;
    // Without a purchase controller the tap ends like a failed purchase: nothing is recorded and
    // the controls are unlocked.
    if (buyer == nullptr) {
        purchaseCallback(false, TakeRewardComponentController::TAKE_SAVE_WITHOUT_CASH_AND_SHOW_AFTER_FLY);
        return;
    }
    // The answer may come after the window has closed or shows the sale again: it is matched to
    // the sale and the piece of the tap.
    std::weak_ptr<int> alive = _alive;
    // Copies are taken because the controller may be gone when the answer comes: the shared
    // pointers keep the sale and product alive, and the services and component manager can no
    // longer be reached through this.
    const std::shared_ptr<SalePrototype> sale = _currentSalePrototype;
    Services services = _s;
    ComponentManager* components = manager();
    // Real money: the purchase controller granted the whole product with its order.
    const char* mode = type == "virtual" ? TakeRewardComponentController::TAKE_SAVE_WITHOUT_CASH_AND_SHOW_AFTER_FLY
                                         : TakeRewardComponentController::SHOW_GRANTED_AFTER_FLY;
    auto answered = [this, alive, sale, product, services, components, mode](bool success) {
        // The alive test must stay first, since the other conditions read members. If all hold,
        // the window still waits for this very take and is updated with it.
        if (!alive.expired() && _currentSalePrototype == sale && _taking && _taking->saleProductPrototype() == product) {
            purchaseCallback(success, mode);
            return;
        }
        // A late failure has recorded nothing, so there is nothing to undo. A late success is
        // recorded and shown with an empty callback, because no control is waiting for it.
        if (!success) return;
        recordTake(services, *sale, *product);
        saleWindow::showRewards(components, product->rewardPrototypes(), mode, Value());
    };
    if (type == "virtual") {
        // The window is hidden while the cash purchase is in the queue, and both callbacks show it
        // again if the controller still exists.
        _view.setVisible(false);
        auto element = std::make_shared<PurchaseQueueElement>(
            [this, alive, answered] {
                if (!alive.expired()) _view.setVisible(true);
                answered(true);
            },
            [this, alive] {
                if (!alive.expired()) virtualPurchaseFail();
            },
            PurchaseQueueElement::Price{"cash", product->getCashValue()}, PURCHASE_TYPE, 1, product->getIdent().value_or(""));
        buyer->tryPurchaseSomething(element);
        return;
    }
    buyer->purchaseProduct(product->getIdent().value_or(""), answered);
}

// Counts as a success only while _taking is still set; otherwise purchaseCallback just unlocks the
// controls.
void SaleTypePuzzleComponentController::virtualPurchaseSuccess() {
    _view.setVisible(true);
    purchaseCallback(true, TakeRewardComponentController::TAKE_SAVE_WITHOUT_CASH_AND_SHOW_AFTER_FLY);
}

// Undoes what the tap changed: the window is visible, the controls react and _taking is free. The
// purchased list was not touched, so the piece can be tried again.
void SaleTypePuzzleComponentController::virtualPurchaseFail() {
    _view.setVisible(true);
    _view.setControlsTouchable(true);
    _taking.reset();
}

// Static, so a late answer can record a take without a live controller. Everything it needs comes
// through its arguments, and without a profile it records nothing.
void SaleTypePuzzleComponentController::recordTake(const Services& services, const SalePrototype& sale,
                                                   const SaleProductPrototype& product) {
    UserData* profile = services.user ? services.user() : nullptr;
    if (profile == nullptr) return;
    std::vector<std::string>& taken = profile->getPurchasedSaleIdents();
    const std::string ident = product.getIdent().value_or("");
    // The ident enters the list once, however often this runs, while the transaction count below
    // rises on each call.
    if (!listed(taken, ident)) taken.push_back(ident);
    if (saleWindow::allListed(sale, taken)) {
        // The time left is read on the game's clock, so the finishing time starts on it too.
        auto record = profile->getSaleCollection().getUserSaleDataByType(SalePrototype::TYPE_PUZZLE);
        const double now = services.gameClock ? services.gameClock() : 0;
        // Shifts the start so that finishDuration hours remain of the full duration. With a
        // duration of 24 and a finishDuration of 2, the start becomes now minus 22 hours, or now -
        // 79200000 ms, and the sale ends 2 hours from now.
        if (record) record->setStartSaleTime(modelKey(), now + (sale.getFinishDuration() - sale.getDuration()) * HOUR_MS);
    }
    auto& statistics = profile->getStatisticData();
    statistics.m_saleTransactionCount(modelKey(), statistics.m_saleTransactionCount() + 1);
    // Saving comes last, so the list, the restarted time and the count are stored together.
    if (services.saveUser) services.saveUser();
}

// Failure unlocks the controls and frees _taking. Success records the take before the rewards are
// shown, so the piece stays recorded even if the window goes away meanwhile. The controls stay
// locked until the reward display calls back.
void SaleTypePuzzleComponentController::purchaseCallback(bool success, const std::string& saveMode) {
    if (!success || !_taking || !_currentSalePrototype) {
        _view.setControlsTouchable(true);
        _taking.reset();
        return;
    }
    const std::shared_ptr<SaleProductPrototype> product = _taking->saleProductPrototype();
    recordTake(_s, *_currentSalePrototype, *product);
    std::weak_ptr<int> alive = _alive;
    saleWindow::showRewards(manager(), product->rewardPrototypes(), saveMode, Value(Value::Callable([this, alive](const Value::Array&) {
                                if (!alive.expired()) tryToFinish();
                                return Value();
                            })));
}

// Completes a take in the window once its rewards were shown. If the window was hidden meanwhile,
// component_hide has cleared _taking and this does nothing.
void SaleTypePuzzleComponentController::tryToFinish() {
    if (!_currentSalePrototype || !_taking) return;
    _view.setControlsTouchable(true);
    _taking->resetVisibility(true);
    _taking->tweenAlpha();
    _taking.reset();
    UserData* profile = _s.user ? _s.user() : nullptr;
    // Checked after the piece has been switched to its taken look, because finish removes all
    // pieces from the view.
    if (profile != nullptr && saleWindow::allListed(*_currentSalePrototype, profile->getPurchasedSaleIdents())) finish();
}

// Uses the first bundle only and keeps its library until another bundle is asked for or the
// resources are unloaded. Both the texture and the object named bundle + "_config" must be loaded.
// A null result is not remembered, so a later call tries again.
Library* SaleTypePuzzleComponentController::animations() {
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    if (!_currentSalePrototype || loader == nullptr || _currentSalePrototype->getAnimationAtlasesName().empty()) return nullptr;
    const std::string& bundle = _currentSalePrototype->getAnimationAtlasesName().front();
    if (_library && _library->bundleName() == bundle) return _library.get();
    if (!loader->getTexture(bundle) || loader->getObject(bundle + "_config") == nullptr) return nullptr;
    _library = std::make_shared<LibraryAssetManager>(*loader, bundle);
    return _library.get();
}

void SaleTypePuzzleComponentController::finish() {
    if (!_currentSalePrototype) return;
    // The finishing movie carries the name of its bundle.
    const std::vector<std::string>& bundles = _currentSalePrototype->getAnimationAtlasesName();
    // Without a bundle the name is empty, the viewer makes no movie, and the whole picture appears
    // alone.
    const std::string movie = bundles.empty() ? "" : bundles.front();
    _view.tweenFinishAnimation(_currentSalePrototype->getBackroundImage().value_or(""), animations(), movie);
}

void SaleTypePuzzleComponentController::unloadResources() {
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    // Works on the last shown sale, because the current one may already be gone.
    if (loader == nullptr || !_lastShown) return;
    // The library goes before the textures it draws from.
    _library.reset();
    saleWindow::unloadProductResources(*_lastShown, *loader, true);
}

// "str5" carries the ident of whatever product is passed, "str6" the goods ident of a real-money
// one only. Without a product both are empty strings.
void SaleTypePuzzleComponentController::sendPuzzleRecord(const std::string& action, const SaleProductPrototype* product) const {
    Value record = windowRecord(action, _currentSalePrototype.get());
    const bool real = product != nullptr && product->getProductType() == std::optional<std::string>("real");
    record.set("str5", product != nullptr ? product->getIdent().value_or("") : "");
    record.set("str6", real ? product->getGoodsIdent().value_or("") : "");
    sendRecord(std::move(record));
}

void SaleTypePuzzleComponentController::component_hide() {
    // Lets a purchase still under way finish by the late path of its answer, which does not touch
    // the view's controls.
    _taking.reset();
    SaleWindowComponentController::component_hide();
}

} // namespace wsp
