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

SaleTypePuzzleComponentController::SaleTypePuzzleComponentController(SaleTypePuzzleComponentViewer& viewer, IBaseController* parent,
                                                                     Services services)
    : BaseComponentController(viewer, parent), _s(std::move(services)), _view(viewer) {}

SaleTypePuzzleComponentController::~SaleTypePuzzleComponentController() {
    cancelTimer();
    stopListening();
}

void SaleTypePuzzleComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    ISaleController* sale = sales();
    _sale = sale != nullptr ? sale->getSaleProtoByType(SalePrototype::TYPE_PUZZLE) : nullptr;
    if (_sale) _lastShown = _sale;
    _taking.reset();
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    const std::string button = sale != nullptr ? sale->getBtnComponentNameByType(SalePrototype::TYPE_PUZZLE).value_or("") : "";
    if (manager != nullptr && !button.empty() && manager->isOpened(button)) manager->hide(button);
}

void SaleTypePuzzleComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    _showTime = _s.nowMs ? _s.nowMs() : 0;
    sendRecord("show");
    stopListening();
    if (const auto& button = _view.closeButton()) {
        std::weak_ptr<int> alive = _alive;
        _closeListener = button->addEventListener(Button::TRIGGERED, [this, alive](const Event&) {
            if (!alive.expired()) handler_closeClick();
        });
    }
    loadResources();
}

void SaleTypePuzzleComponentController::loadResources() {
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    if (!_sale || loader == nullptr) {
        build();
        return;
    }
    std::vector<std::string> paths;
    auto layout = [&](const std::optional<std::string>& name) {
        if (name && !name->empty() && loader->getObject(*name) == nullptr) paths.push_back(_s.share + "layouts/" + *name + ".json");
    };
    for (const auto& product : _sale->saleProductPrototype()) {
        if (!product) continue;
        layout(product->getControlIdent());
        layout(product->getRewardControlIdent());
    }
    for (const std::string& atlas : _sale->getAtlasesName()) {
        if (loader->getTextureAtlas(atlas)) continue;
        paths.push_back(_s.share + "gui/" + atlas + ".atf");
        paths.push_back(_s.share + "gui/" + atlas + ".xml");
    }
    for (const std::string& library : _sale->getAnimationAtlasesName()) {
        if (loader->getTexture(library)) continue;
        paths.push_back(_s.share + "gui/" + library + ".atf");
        paths.push_back(_s.share + "gui/" + library + "_config");
    }
    if (paths.empty()) {
        build();
        return;
    }
    loader->addToQueue(false, paths);
    // Completed or failed: what did not come closes the window.
    _resourcesWait.start(*loader, [this](const Value*) {
        if (!_sale) return;
        if (checkResources()) {
            build();
        } else {
            log(LOG_NAME, "***WARNING :: SALE :: the resources of", _sale->getIdent().value_or(""), "did not load");
            close();
        }
    });
    loader->loadQueue();
}

bool SaleTypePuzzleComponentController::checkResources() const {
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    if (loader == nullptr || !_sale) return false;
    for (const std::string& atlas : _sale->getAtlasesName()) {
        if (!loader->getTextureAtlas(atlas)) return false;
    }
    for (const std::string& library : _sale->getAnimationAtlasesName()) {
        if (!loader->getTexture(library)) return false;
    }
    auto present = [loader](const std::optional<std::string>& name) {
        return !name || name->empty() || loader->getObject(*name) != nullptr;
    };
    for (const auto& product : _sale->saleProductPrototype()) {
        if (product && (!present(product->getControlIdent()) || !present(product->getRewardControlIdent()))) return false;
    }
    return true;
}

void SaleTypePuzzleComponentController::build() {
    if (!_sale) {
        close();
        return;
    }
    _view.clearContainers();
    UserData* profile = _s.user ? _s.user() : nullptr;
    IBankController* bank = _s.bank ? _s.bank() : nullptr;
    static const std::vector<std::string> none;
    const std::vector<std::string>& taken = profile != nullptr ? profile->getPurchasedSaleIdents() : none;
    for (const auto& product : _sale->saleProductPrototype()) {
        if (!product) continue;
        const std::string ident = product->getIdent().value_or("");
        std::shared_ptr<IBankProductData> bankProduct = bank != nullptr ? bank->getProductByUniqueIdent(ident) : nullptr;
        if (!bankProduct) {
            log(LOG_NAME, "no store price for", ident, "- closing");
            close();
            return;
        }
        if (bankProduct->quantity() == 0) bankProduct->setQuantity(modelKey(), product->getCashValue());
        if (bankProduct->statisticQuantity().value_or(0) == 0) bankProduct->setStatisticQuantity(modelKey(), product->getPrice());
        if (bankProduct->bankProto() && bankProduct->bankProto()->getId().empty()) {
            bankProduct->bankProto()->setId(modelKey(), product->getGoodsIdent().value_or(""));
        }
        bank->updatePrice(*bankProduct);
        const std::string price = priceText(*bankProduct);
        auto control = _view.createControl(product, price, listed(taken, ident), product->getAnimationName() ? animations() : nullptr);
        if (!control) continue;
        // A real piece without a price cannot be bought: the store would charge what it shows nowhere.
        if (price.empty() && product->getProductType() == std::optional<std::string>("real") && control->buyButton()) {
            control->buyButton()->setEnabled(false);
        }
        std::weak_ptr<int> alive = _alive;
        std::weak_ptr<BasePuzzleSaleProductControl> weak = control;
        control->addEventListener(SaleProductEvent::PRESSED, [this, alive, weak](const Event&) {
            if (alive.expired()) return;
            if (auto pressed = weak.lock()) handler_pressed(pressed);
        });
    }
    if (saleWindow::allListed(*_sale, taken)) finish();
    doDelay([this] { _view.switchDisplayMode(BaseComponentViewer::SWITCH_ALPHA_TO_1); }, 0);
    updateSaleTimer();
}

void SaleTypePuzzleComponentController::updateSaleTimer() {
    _updateDelayID = 0;
    ISaleController* sale = sales();
    const double left = sale != nullptr ? sale->getSaleTimeByType(SalePrototype::TYPE_PUZZLE) : 0;
    if (left <= 0) {
        endSale();
        return;
    }
    const double whole = std::min(std::floor(left), static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    if (const ILocalization* texts = _services != nullptr ? _services->localization() : nullptr) {
        _view.setTimerText(TimeUtil::formatDaysOrHourMinSecTimer(static_cast<std::int32_t>(whole), *texts));
    }
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (scheduler == nullptr) return;
    std::weak_ptr<int> alive = _alive;
    _updateDelayID = scheduler->delayCall(STEP_SECONDS, [this, alive] {
        if (!alive.expired()) updateSaleTimer();
    });
}

void SaleTypePuzzleComponentController::endSale() {
    UserData* profile = _s.user ? _s.user() : nullptr;
    if (profile != nullptr && _sale) {
        std::vector<std::string>& taken = profile->getPurchasedSaleIdents();
        auto record = profile->getSaleCollection().getUserSaleDataByType(SalePrototype::TYPE_PUZZLE);
        if (saleWindow::allListed(*_sale, taken)) {
            // The sale's button may have entered it already.
            if (const auto& ident = _sale->getIdent(); ident && !listed(taken, *ident)) taken.push_back(*ident);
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

void SaleTypePuzzleComponentController::cancelTimer() {
    if (_updateDelayID != 0 && _services != nullptr && _services->scheduler != nullptr) _services->scheduler->cancel(_updateDelayID);
    _updateDelayID = 0;
}

void SaleTypePuzzleComponentController::handler_pressed(const std::shared_ptr<BasePuzzleSaleProductControl>& control) {
    const std::shared_ptr<SaleProductPrototype> product = control->saleProductPrototype();
    if (!product || !_sale || _taking) return;
    if (IAppEventsController* events = _s.appEvents ? _s.appEvents() : nullptr) events->sendClickBuyBtnInRealPurchaseSale();
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    _taking = control;
    sendRecord("buySale", product.get());
    _view.setControlsTouchable(false);
    const std::string type = product->getProductType().value_or("");
    if (type == "free") {
        purchaseCallback(true, TakeRewardComponentController::TAKE_SAVE_AND_SHOW_AFTER_FLY);
        if (auto* free = dynamic_cast<SalePuzzleFreeControl*>(control.get())) free->stopAnimate();
        return;
    }
    IPurchaseController* buyer = _s.purchases ? _s.purchases() : nullptr;
    if (buyer == nullptr) {
        purchaseCallback(false, TakeRewardComponentController::TAKE_SAVE_WITHOUT_CASH_AND_SHOW_AFTER_FLY);
        return;
    }
    // The answer may come after the window has closed or shows the sale again: it is matched to
    // the sale and the piece of the tap.
    std::weak_ptr<int> alive = _alive;
    const std::shared_ptr<SalePrototype> sale = _sale;
    Services services = _s;
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    auto answered = [this, alive, sale, product, services, manager](bool success) {
        if (!alive.expired() && _sale == sale && _taking && _taking->saleProductPrototype() == product) {
            purchaseCallback(success, TakeRewardComponentController::TAKE_SAVE_WITHOUT_CASH_AND_SHOW_AFTER_FLY);
            return;
        }
        if (!success) return;
        recordTake(services, *sale, *product);
        payRewards(manager, *product, TakeRewardComponentController::TAKE_SAVE_WITHOUT_CASH_AND_SHOW_AFTER_FLY, Value());
    };
    if (type == "virtual") {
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

void SaleTypePuzzleComponentController::virtualPurchaseSuccess() {
    _view.setVisible(true);
    purchaseCallback(true, TakeRewardComponentController::TAKE_SAVE_WITHOUT_CASH_AND_SHOW_AFTER_FLY);
}

void SaleTypePuzzleComponentController::virtualPurchaseFail() {
    _view.setVisible(true);
    _view.setControlsTouchable(true);
    _taking.reset();
}

void SaleTypePuzzleComponentController::recordTake(const Services& services, const SalePrototype& sale,
                                                   const SaleProductPrototype& product) {
    UserData* profile = services.user ? services.user() : nullptr;
    if (profile == nullptr) return;
    std::vector<std::string>& taken = profile->getPurchasedSaleIdents();
    const std::string ident = product.getIdent().value_or("");
    if (!listed(taken, ident)) taken.push_back(ident);
    if (saleWindow::allListed(sale, taken)) {
        // The time left is read on the game's clock, so the finishing time starts on it too.
        auto record = profile->getSaleCollection().getUserSaleDataByType(SalePrototype::TYPE_PUZZLE);
        const double now = services.gameClock ? services.gameClock() : 0;
        if (record) record->setStartSaleTime(modelKey(), now + (sale.getFinishDuration() - sale.getDuration()) * HOUR_MS);
    }
    auto& statistics = profile->getStatisticData();
    statistics.m_saleTransactionCount(modelKey(), statistics.m_saleTransactionCount() + 1);
    if (services.saveUser) services.saveUser();
}

void SaleTypePuzzleComponentController::payRewards(ComponentManager* manager, const SaleProductPrototype& product,
                                                   const std::string& saveMode, Value callback) {
    if (manager == nullptr) return;
    Value::Array rewards;
    for (const auto& reward : product.rewardPrototypes()) {
        if (!reward) continue;
        Value entry = Value::object();
        rewards.push_back(reward->writeExternal(entry));
    }
    Value params = Value::object({{"rewards", Value(std::move(rewards))}, {"saveProcessType", saveMode}});
    if (callback.isCallable()) params.set("callback", std::move(callback));
    manager->show(TakeRewardComponentController::COMPONENT_NAME, std::move(params));
}

void SaleTypePuzzleComponentController::purchaseCallback(bool success, const std::string& saveMode) {
    if (!success || !_taking || !_sale) {
        _view.setControlsTouchable(true);
        _taking.reset();
        return;
    }
    const std::shared_ptr<SaleProductPrototype> product = _taking->saleProductPrototype();
    recordTake(_s, *_sale, *product);
    std::weak_ptr<int> alive = _alive;
    payRewards(_services != nullptr ? _services->componentManager : nullptr, *product, saveMode,
               Value(Value::Callable([this, alive](const Value::Array&) {
                   if (!alive.expired()) tryToFinish();
                   return Value();
               })));
}

void SaleTypePuzzleComponentController::tryToFinish() {
    if (!_sale || !_taking) return;
    _view.setControlsTouchable(true);
    _taking->resetVisibility(true);
    _taking->tweenAlpha();
    _taking.reset();
    UserData* profile = _s.user ? _s.user() : nullptr;
    if (profile != nullptr && saleWindow::allListed(*_sale, profile->getPurchasedSaleIdents())) finish();
}

Library* SaleTypePuzzleComponentController::animations() {
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    if (!_sale || loader == nullptr || _sale->getAnimationAtlasesName().empty()) return nullptr;
    const std::string& bundle = _sale->getAnimationAtlasesName().front();
    if (_library && _library->bundleName() == bundle) return _library.get();
    if (!loader->getTexture(bundle) || loader->getObject(bundle + "_config") == nullptr) return nullptr;
    _library = std::make_shared<LibraryAssetManager>(*loader, bundle);
    return _library.get();
}

void SaleTypePuzzleComponentController::finish() {
    if (!_sale) return;
    // The finishing movie carries the name of its bundle.
    const std::string movie = _sale->getAnimationAtlasesName().empty() ? "" : _sale->getAnimationAtlasesName().front();
    _view.tweenFinishAnimation(_sale->getBackroundImage().value_or(""), animations(), movie);
}

void SaleTypePuzzleComponentController::unloadResources() {
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    if (loader == nullptr || !_lastShown) return;
    for (const std::string& atlas : _lastShown->getAtlasesName()) loader->removeTexture(atlas, true);
    _library.reset();
    for (const std::string& library : _lastShown->getAnimationAtlasesName()) {
        loader->removeTexture(library, true);
        loader->removeObject(library + "_config");
    }
    for (const auto& product : _lastShown->saleProductPrototype()) {
        if (!product) continue;
        if (const auto& name = product->getControlIdent()) loader->removeObject(*name);
        if (const auto& name = product->getRewardControlIdent()) loader->removeObject(*name);
    }
}

void SaleTypePuzzleComponentController::handler_closeClick() {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    close();
}

void SaleTypePuzzleComponentController::close() {
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager != nullptr && manager->isOpened(_view.componentName())) manager->hide(_view.componentName());
}

void SaleTypePuzzleComponentController::sendRecord(const std::string& action, const SaleProductPrototype* product) const {
    if (!_s.sendExtraEvent) return;
    UserData* profile = _s.user ? _s.user() : nullptr;
    const std::string level = profile != nullptr ? profile->m_currentGame().levelIdent().value_or("") : "";
    const double now = _s.nowMs ? _s.nowMs() : 0;
    const double since = action == "show" ? 0 : std::max(0.0, now - _showTime);
    const bool real = product != nullptr && product->getProductType() == std::optional<std::string>("real");
    _s.sendExtraEvent(Value::object({{"event_type", "component"},
                                     {"str1", STATISTIC_NAME},
                                     {"str2", action},
                                     {"str3", level},
                                     {"str4", _sale ? _sale->getIdent().value_or("") : ""},
                                     {"str5", product != nullptr ? product->getIdent().value_or("") : ""},
                                     {"str6", real ? product->getGoodsIdent().value_or("") : ""},
                                     {"int1", std::floor(since)}}));
}

void SaleTypePuzzleComponentController::stopListening() {
    if (_closeListener != 0 && _view.closeButton()) _view.closeButton()->removeEventListener(Button::TRIGGERED, _closeListener);
    _closeListener = 0;
    _resourcesWait.stop();
}

void SaleTypePuzzleComponentController::component_hide() {
    sendRecord("hide");
    _sale.reset();
    _taking.reset();
    cancelTimer();
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
