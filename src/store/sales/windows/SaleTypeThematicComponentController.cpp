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

SaleTypeThematicComponentController::SaleTypeThematicComponentController(SaleTypeThematicComponentViewer& viewer,
                                                                         IBaseController* parent, Services services)
    : BaseComponentController(viewer, parent), _s(std::move(services)), _view(viewer) {}

SaleTypeThematicComponentController::~SaleTypeThematicComponentController() {
    cancelTimer();
    stopListening();
}

void SaleTypeThematicComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    ISaleController* sale = sales();
    _currentSalePrototype = sale != nullptr ? sale->getSaleProtoByType(SalePrototype::TYPE_THEMATIC) : nullptr;
    _currentControl.reset();
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    const std::string button = sale != nullptr ? sale->getBtnComponentNameByType(SalePrototype::TYPE_THEMATIC).value_or("") : "";
    if (manager != nullptr && !button.empty() && manager->isOpened(button)) manager->hide(button);
}

void SaleTypeThematicComponentController::post_component_show() {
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

void SaleTypeThematicComponentController::loadResources() {
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    if (!_currentSalePrototype || loader == nullptr) {
        update();
        return;
    }
    std::vector<std::string> paths;
    auto layout = [&](const std::optional<std::string>& name) {
        if (name && !name->empty() && loader->getObject(*name) == nullptr) paths.push_back(_s.share + "layouts/" + *name + ".json");
    };
    for (const auto& product : _currentSalePrototype->saleProductPrototype()) {
        if (!product) continue;
        layout(product->getControlIdent());
        layout(product->getRewardControlIdent());
    }
    for (const std::string& atlas : _currentSalePrototype->getAtlasesName()) {
        if (loader->getTextureAtlas(atlas)) continue;
        paths.push_back(_s.share + "gui/" + atlas + ".atf");
        paths.push_back(_s.share + "gui/" + atlas + ".xml");
    }
    if (paths.empty()) {
        update();
        return;
    }
    loader->addToQueue(false, paths);
    // Completed or failed: what did not come closes the window.
    _resourcesWait.start(*loader, [this](const Value*) {
        if (!_currentSalePrototype) return;
        if (checkResources()) {
            update();
        } else {
            log("SaleTypeThematicComponentController", "***WARNING :: SALE :: the resources of", _currentSalePrototype->getIdent().value_or(""), "did not load");
            close();
        }
    });
    loader->loadQueue();
}

bool SaleTypeThematicComponentController::checkResources() const {
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    if (loader == nullptr || !_currentSalePrototype) return false;
    for (const std::string& atlas : _currentSalePrototype->getAtlasesName()) {
        if (!loader->getTextureAtlas(atlas)) return false;
    }
    auto present = [loader](const std::optional<std::string>& name) {
        return !name || name->empty() || loader->getObject(*name) != nullptr;
    };
    for (const auto& product : _currentSalePrototype->saleProductPrototype()) {
        if (product && (!present(product->getControlIdent()) || !present(product->getRewardControlIdent()))) return false;
    }
    return true;
}

void SaleTypeThematicComponentController::update() {
    if (!_currentSalePrototype) {
        close();
        return;
    }
    updateView();
}

void SaleTypeThematicComponentController::updateView() {
    _view.clearControlsContainer();
    UserData* profile = _s.user ? _s.user() : nullptr;
    IBankController* bank = _s.bank ? _s.bank() : nullptr;
    static const std::vector<std::string> none;
    const std::vector<std::string>& bought = profile != nullptr ? profile->getPurchasedSaleIdents() : none;
    for (const auto& product : _currentSalePrototype->saleProductPrototype()) {
        if (!product) continue;
        const std::string ident = product->getIdent().value_or("");
        std::shared_ptr<IBankProductData> bankProduct = bank != nullptr ? bank->getProductByUniqueIdent(ident) : nullptr;
        if (!bankProduct) {
            log("SaleTypeThematicComponentController", "no store price for", ident, "- closing");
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
        auto control = _view.createControl(product, price, listed(bought, ident));
        if (!control) continue;
        // Without a price the product cannot be bought: the store would charge what it shows nowhere.
        if (price.empty() && control->buyButton()) control->buyButton()->setEnabled(false);
        std::weak_ptr<int> alive = _alive;
        std::weak_ptr<SaleThematicControl> weak = control;
        control->addEventListener(SaleProductEvent::PRESSED, [this, alive, weak](const Event&) {
            if (alive.expired()) return;
            if (auto pressed = weak.lock()) handler_buyTriggered(pressed);
        });
    }
    doDelay([this] { _view.switchDisplayMode(BaseComponentViewer::SWITCH_ALPHA_TO_1); }, 0);
    updateSaleTimer();
}

void SaleTypeThematicComponentController::updateSaleTimer() {
    _updateDelayID = 0;
    ISaleController* sale = sales();
    const double left = sale != nullptr ? sale->getSaleTimeByType(SalePrototype::TYPE_THEMATIC) : 0;
    if (left <= 0) {
        close();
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

void SaleTypeThematicComponentController::cancelTimer() {
    if (_updateDelayID != 0 && _services != nullptr && _services->scheduler != nullptr) _services->scheduler->cancel(_updateDelayID);
    _updateDelayID = 0;
}

void SaleTypeThematicComponentController::handler_buyTriggered(const std::shared_ptr<SaleThematicControl>& control) {
    const std::shared_ptr<SaleProductPrototype> product = control->saleProductPrototype();
    if (!product || !_currentSalePrototype) return;
    if (IAppEventsController* events = _s.appEvents ? _s.appEvents() : nullptr) events->sendClickBuyBtnInRealPurchaseSale();
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    _currentControl = control;
    sendRecord("buySale", product.get());
    _view.setControlsTouchable(false);
    IPurchaseController* buyer = _s.purchases ? _s.purchases() : nullptr;
    const std::shared_ptr<SalePrototype> sale = _currentSalePrototype;
    if (buyer == nullptr) {
        purchaseCallback(sale, product, false);
        return;
    }
    std::weak_ptr<int> alive = _alive;
    Services services = _s;
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    buyer->purchaseProduct(product->getIdent().value_or(""), [this, alive, sale, product, services, manager](bool success) {
        if (!alive.expired() && _currentSalePrototype == sale) {
            purchaseCallback(sale, product, success);
            return;
        }
        // The window has closed (or shows another sale) since the tap: the purchase is still the
        // player's, so it is recorded and paid all the same.
        if (!success) return;
        recordPurchase(services, *sale, *product);
        payRewards(manager, *product, Value());
    });
}

void SaleTypeThematicComponentController::recordPurchase(const Services& services, const SalePrototype& sale,
                                                         const SaleProductPrototype& product) {
    UserData* profile = services.user ? services.user() : nullptr;
    if (profile == nullptr) return;
    std::vector<std::string>& bought = profile->getPurchasedSaleIdents();
    const std::string ident = product.getIdent().value_or("");
    if (!listed(bought, ident)) bought.push_back(ident);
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

void SaleTypeThematicComponentController::payRewards(ComponentManager* manager, const SaleProductPrototype& product, Value callback) {
    if (manager == nullptr) return;
    Value::Array rewards;
    for (const auto& reward : product.rewardPrototypes()) {
        if (!reward) continue;
        Value entry = Value::object();
        rewards.push_back(reward->writeExternal(entry));
    }
    Value params = Value::object({{"rewards", Value(std::move(rewards))},
                                  {"saveProcessType", TakeRewardComponentController::TAKE_SAVE_WITHOUT_CASH_AND_SHOW_AFTER_FLY}});
    if (callback.isCallable()) params.set("callback", std::move(callback));
    manager->show(TakeRewardComponentController::COMPONENT_NAME, std::move(params));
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
    if (profile != nullptr && saleWindow::allListed(*sale, profile->getPurchasedSaleIdents())) cancelTimer();
    std::weak_ptr<int> alive = _alive;
    payRewards(_services != nullptr ? _services->componentManager : nullptr, *product,
               Value(Value::Callable([this, alive](const Value::Array&) {
                   if (!alive.expired()) tryToHideComponentAndUnloadResources();
                   return Value();
               })));
    _currentControl.reset();
}

void SaleTypeThematicComponentController::tryToHideComponentAndUnloadResources() {
    if (!_currentSalePrototype) return;
    _view.setControlsTouchable(true);
    UserData* profile = _s.user ? _s.user() : nullptr;
    if (profile == nullptr || !saleWindow::allListed(*_currentSalePrototype, profile->getPurchasedSaleIdents())) return;
    unloadResources(*_currentSalePrototype);
    if (_s.saveUser) _s.saveUser();
    close();
}

void SaleTypeThematicComponentController::unloadResources(const SalePrototype& sale) {
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    if (loader == nullptr) return;
    for (const std::string& atlas : sale.getAtlasesName()) loader->removeTexture(atlas, true);
    for (const auto& product : sale.saleProductPrototype()) {
        if (!product) continue;
        if (const auto& name = product->getControlIdent()) loader->removeObject(*name);
        if (const auto& name = product->getRewardControlIdent()) loader->removeObject(*name);
    }
}

void SaleTypeThematicComponentController::handler_closeClick() {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    close();
}

void SaleTypeThematicComponentController::close() {
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager != nullptr && manager->isOpened(_view.componentName())) manager->hide(_view.componentName());
}

void SaleTypeThematicComponentController::sendRecord(const std::string& action, const SaleProductPrototype* product) const {
    if (!_s.sendExtraEvent) return;
    UserData* profile = _s.user ? _s.user() : nullptr;
    const std::string level = profile != nullptr ? profile->m_currentGame().levelIdent().value_or("") : "";
    const double now = _s.nowMs ? _s.nowMs() : 0;
    const double since = action == "show" ? 0 : std::max(0.0, now - _showTime);
    _s.sendExtraEvent(Value::object({{"event_type", "component"},
                                     {"str1", STATISTIC_NAME},
                                     {"str2", action},
                                     {"str3", level},
                                     {"str4", _currentSalePrototype ? _currentSalePrototype->getIdent().value_or("") : ""},
                                     {"str5", product != nullptr ? product->getIdent().value_or("") : ""},
                                     {"str6", product != nullptr ? product->getGoodsIdent().value_or("") : ""},
                                     {"int1", std::floor(since)}}));
}

void SaleTypeThematicComponentController::stopListening() {
    if (_closeListener != 0 && _view.closeButton()) _view.closeButton()->removeEventListener(Button::TRIGGERED, _closeListener);
    _closeListener = 0;
    _resourcesWait.stop();
}

void SaleTypeThematicComponentController::component_hide() {
    sendRecord("hide");
    _currentSalePrototype.reset();
    _currentControl.reset();
    cancelTimer();
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
