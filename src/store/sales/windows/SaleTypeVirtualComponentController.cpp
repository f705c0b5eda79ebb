#include "store/sales/windows/SaleTypeVirtualComponentController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/ApplicationServices.h"
#include "core/IPurchaseController.h"
#include "core/PurchaseQueueElement.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/ComponentManager.h"
#include "core/events/LoaderEvent.h"
#include "core/sound/SoundManager.h"
#include "core/utils/TimeUtil.h"
#include "data/CurrentGameData.h"
#include "data/UserData.h"
#include "data/UserSaleCollectionData.h"
#include "data/UserSaleData.h"
#include "data/reward/TakeRewardComponentController.h"
#include "data/sales/SalePrototype.h"
#include "platform/anim/Scheduler.h"
#include "platform/localization/ILocalization.h"
#include "platform/ui/Button.h"
#include "store/VirtualProductType.h"
#include "store/sales/ISaleController.h"
#include "store/sales/windows/SaleTypeVirtualComponentViewer.h"

namespace wsp {

namespace {
constexpr char TAKE_REWARD[] = "component_take_reward";
}

SaleTypeVirtualComponentController::SaleTypeVirtualComponentController(SaleTypeVirtualComponentViewer& viewer, IBaseController* parent,
                                                                       Services services)
    : BaseComponentController(viewer, parent), _view(viewer), _s(std::move(services)) {}

SaleTypeVirtualComponentController::~SaleTypeVirtualComponentController() {
    cancelTimer();
    stopWaitingForPicture();
    stopListening();
}

ComponentManager* SaleTypeVirtualComponentController::manager() const {
    return _services != nullptr ? _services->componentManager : nullptr;
}

void SaleTypeVirtualComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    ISaleController* sales = _s.sales ? _s.sales() : nullptr;
    _currentSalePrototype = sales != nullptr ? sales->getSaleProtoByType(SALE_TYPE) : nullptr;
    if (ComponentManager* components = manager(); components != nullptr && components->isOpened(BUTTON_NAME)) {
        components->hide(BUTTON_NAME);
    }
}

void SaleTypeVirtualComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // A purchase that ended after an earlier close may have left the display hidden.
    _view.setVisible(true);
    send("show", _currentSalePrototype, false);
    _showTime = _s.nowMs ? _s.nowMs() : 0;
    stopListening();
    if (const auto& button = _view.closeButton()) {
        _closeListener = button->addEventListener(Button::TRIGGERED, [this](const Event&) { handler_closeClick(); });
    }
    if (const auto& button = _view.virtualBuyButton()) {
        _buyListener = button->addEventListener(Button::TRIGGERED, [this](const Event&) { handler_virtualBuyTriggered(); });
    }
    loadResources();
}

void SaleTypeVirtualComponentController::loadResources() {
    stopWaitingForPicture();
    const std::string image = _currentSalePrototype ? _currentSalePrototype->getImage().value_or("") : "";
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    if (image.empty() || loader == nullptr || loader->getTexture(image)) {
        update();
        return;
    }
    // Completed or failed: a picture that did not come closes the window.
    _pictureWait.start(*loader, [this, image, loader](const Value*) {
        if (_currentSalePrototype && loader->getTexture(image)) {
            update();
        } else {
            close();
        }
    });
    // No progress: a single picture must not bring up the loading overlay.
    loader->addToQueue(false, {_s.share + "images/" + image + ".atf"});
    loader->loadQueue();
}

void SaleTypeVirtualComponentController::update() {
    if (!_currentSalePrototype) {
        close();
        return;
    }
    _view.setSaleProto(_currentSalePrototype);
    updateSaleTimer();
}

void SaleTypeVirtualComponentController::updateSaleTimer() {
    _updateDelayID = 0;
    ISaleController* sales = _s.sales ? _s.sales() : nullptr;
    const double left = sales != nullptr ? sales->getSaleTimeByType(SALE_TYPE) : 0;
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

void SaleTypeVirtualComponentController::handler_virtualBuyTriggered() {
    if (!_currentSalePrototype) return;
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    std::shared_ptr<SalePrototype> sale = _currentSalePrototype;
    std::weak_ptr<int> alive = _alive;
    auto success = [this, alive, sale] {
        if (!alive.expired()) purchaseSuccess(sale);
    };
    auto fail = [this, alive] {
        if (!alive.expired()) purchaseFail();
    };
    auto request = std::make_shared<PurchaseQueueElement>(success, fail, PurchaseQueueElement::Price{"cash", sale->getCashPrice()},
                                                          VirtualProductType::ACTION_PACK, 1, sale->getIdent().value_or(""));
    _view.setVisible(false);
    IPurchaseController* purchases = _s.purchases ? _s.purchases() : nullptr;
    if (purchases == nullptr) {
        purchaseFail();
        return;
    }
    purchases->tryPurchaseSomething(std::move(request));
}

void SaleTypeVirtualComponentController::purchaseSuccess(const std::shared_ptr<SalePrototype>& sale) {
    _view.setVisible(true);
    send("buySale", sale, true);
    cancelTimer();
    if (UserData* user = _s.user ? _s.user() : nullptr) {
        if (auto record = user->getSaleCollection().getUserSaleDataByType(SALE_TYPE)) {
            record->setSaleIdent(modelKey(), std::nullopt);
            record->setBackgroundIdent(modelKey(), std::nullopt);
        }
    }
    if (_s.saveUser) _s.saveUser();
    ComponentManager* components = manager();
    if (components == nullptr) return;
    Value rewards = Value::array();
    for (const auto& reward : sale->rewardPrototypes()) {
        if (!reward) continue;
        Value entry = Value::object();
        reward->writeExternal(entry);
        rewards.push(std::move(entry));
    }
    std::weak_ptr<int> alive = _alive;
    components->show(TAKE_REWARD, Value::object({{"rewards", std::move(rewards)},
                                                 {"saveProcessType", TakeRewardComponentController::TAKE_SAVE_AND_SHOW_AFTER_FLY},
                                                 {"callback", Value::Callable([this, alive, sale](const Value::Array&) {
                                                      if (!alive.expired()) hideAllAndUnload(sale);
                                                      return Value();
                                                  })}}));
}

void SaleTypeVirtualComponentController::purchaseFail() { _view.setVisible(true); }

void SaleTypeVirtualComponentController::hideAllAndUnload(const std::shared_ptr<SalePrototype>& sale) {
    const std::string image = sale ? sale->getImage().value_or("") : "";
    if (IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr; loader != nullptr && !image.empty()) {
        loader->removeTexture(image, true);
    }
    if (UserData* user = _s.user ? _s.user() : nullptr) {
        if (auto record = user->getSaleCollection().getUserSaleDataByType(SALE_TYPE)) record->setStartSaleTime(modelKey(), 0);
    }
    if (_s.saveUser) _s.saveUser();
    close();
}

void SaleTypeVirtualComponentController::handler_closeClick() {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    close();
}

void SaleTypeVirtualComponentController::close() {
    cancelTimer();
    ComponentManager* components = manager();
    if (components != nullptr && components->isOpened(COMPONENT_NAME)) components->hide(COMPONENT_NAME);
}

void SaleTypeVirtualComponentController::send(const char* action, const std::shared_ptr<SalePrototype>& sale, bool sinceShow) const {
    if (!_s.sendExtraEvent) return;
    std::string level;
    if (UserData* user = _s.user ? _s.user() : nullptr) level = user->m_currentGame().levelIdent().value_or("");
    const double now = _s.nowMs ? _s.nowMs() : 0;
    const double since = sinceShow ? std::max(0.0, now - _showTime) : 0.0;
    _s.sendExtraEvent(Value::object({{"event_type", "component"},
                                     {"str1", COMPONENT_NAME},
                                     {"str2", action},
                                     {"str3", level},
                                     {"str4", sale ? sale->getIdent().value_or("") : std::string()},
                                     {"int1", since}}));
}

void SaleTypeVirtualComponentController::cancelTimer() {
    if (_updateDelayID != 0 && _services != nullptr && _services->scheduler != nullptr) _services->scheduler->cancel(_updateDelayID);
    _updateDelayID = 0;
}

void SaleTypeVirtualComponentController::stopWaitingForPicture() {
    _pictureWait.stop();
}

void SaleTypeVirtualComponentController::stopListening() {
    if (_closeListener != 0 && _view.closeButton()) _view.closeButton()->removeEventListener(Button::TRIGGERED, _closeListener);
    if (_buyListener != 0 && _view.virtualBuyButton()) _view.virtualBuyButton()->removeEventListener(Button::TRIGGERED, _buyListener);
    _closeListener = _buyListener = 0;
}

void SaleTypeVirtualComponentController::component_hide() {
    send("hide", _currentSalePrototype, true);
    _currentSalePrototype.reset();
    cancelTimer();
    stopWaitingForPicture();
    stopListening();
    BaseComponentController::component_hide();
}

void SaleTypeVirtualComponentController::destruct() {
    cancelTimer();
    stopWaitingForPicture();
    stopListening();
    BaseComponentController::destruct();
}

} // namespace wsp
