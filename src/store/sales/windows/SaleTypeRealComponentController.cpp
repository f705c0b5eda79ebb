/*
 * Sells one bank product for the current sale: once the resources are in, the product is looked up
 * in the bank, its prices and reward slots go to the view, and a successful purchase clears the
 * sale and pays the rewards. When the bank has no such product, the window is put out of sight
 * behind the no-internet window, whose retry reloads the products and runs the same lookup.
 * `_product` links these steps: while it is null there are no prices, no buying and no showing of
 * the finished slots. Callbacks given to the bank, the purchase flow and the retry test a weak
 * copy of `_alive` before they touch the object.
 */
#include "store/sales/windows/SaleTypeRealComponentController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/ApplicationServices.h"
#include "core/IBankController.h"
#include "core/IBankProductData.h"
#include "core/IPurchaseController.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/ComponentManager.h"
#include "core/events/ComponentManagerEvent.h"
#include "core/events/LoaderEvent.h"
#include "core/sound/SoundManager.h"
#include "core/utils/TimeUtil.h"
#include "data/CurrentGameData.h"
#include "data/RewardPrototype.h"
#include "data/RewardPrototypeCollection.h"
#include "data/UserData.h"
#include "data/UserSaleCollectionData.h"
#include "data/UserSaleData.h"
#include "data/UserStatisticData.h"
#include "data/bank/BankPackProto.h"
#include "data/bank/BankProductDataEvent.h"
#include "data/reward/TakeRewardComponentController.h"
#include "data/sales/SalePrototype.h"
#include "platform/anim/Scheduler.h"
#include "platform/localization/ILocalization.h"
#include "platform/ui/Button.h"
#include "store/sales/ISaleController.h"
#include "store/sales/windows/SaleTypeRealComponentViewer.h"
#include "store/sales/windows/SaleWindowProducts.h"

namespace wsp {

SaleTypeRealComponentController::SaleTypeRealComponentController(SaleTypeRealComponentViewer& viewer, IBaseController* parent,
                                                                 Services services)
    : SalePackComponentController(viewer, parent, SALE_TYPE, COMPONENT_NAME, services), _view(viewer), _s(std::move(services)) {}

// The hide listener captures a bare `this`, so it has to be gone before the object is. Both calls
// do nothing when `component_hide` or `destruct` has already run them, since the ids are back at
// 0.
SaleTypeRealComponentController::~SaleTypeRealComponentController() {
    stopWatchingNoInternet();
    stopWatchingPrice();
}

// NaN and infinities give an empty string, as does a failed conversion. Whole values carry no
// decimals: 20.0 becomes "20" and 4.99 stays "4.99".
std::string SaleTypeRealComponentController::formatNumber(double value) {
    if (!std::isfinite(value)) return {};
    if (value == 0) value = 0; // no "-0"
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

// The range test is written as a negation so that a NaN discount, which fails every comparison,
// also gives no old price.
std::optional<double> SaleTypeRealComponentController::oldPrice(double price, double discount) {
    // At 100 the division has no answer and above it the price would turn negative.
    if (!std::isfinite(price) || !(discount >= 0 && discount < 100)) return std::nullopt;
    // For a price of 9.99 and a discount of 30 this is 999 / 70 = 14.2714...; the next step floors
    // 1427.64... to 1427 and returns 14.27.
    const double before = price * 100 / (100 - discount);
    // The small lift keeps a price that is a hair under its half cent (4.995 as 4.99499...) rounding up.
    return std::floor(before * 100 + 0.5 + 1e-7) / 100;
}

// Rewards of other types, such as those paid without a slot, add nothing here. Without a reward
// collection every ident is logged as unknown and the result stays empty.
SaleTypeRealComponentController::Slots SaleTypeRealComponentController::slotsOf(const SalePrototype& sale,
                                                                                const RewardPrototypeCollection* rewards,
                                                                                const ILocalization* texts) {
    Slots out;
    for (const std::string& ident : sale.getRewardIds()) {
        std::shared_ptr<RewardPrototype> reward = rewards != nullptr ? rewards->getByIdent(ident) : nullptr;
        if (!reward) {
            log("SaleTypeRealComponentController", "***WARNING :: unknown reward", ident, "of sale", sale.getIdent().value_or(""));
            continue;
        }
        const std::string type = reward->getType().value_or("");
        const std::string subtype = reward->getSubtype().value_or("");
        // Each booster takes three entries in a row, and the reader of the list depends on that
        // order. A "booster" of subtype "x" and value 3 adds "booster_x", "3", "booster"; a
        // "start_booster" of the same subtype starts with "start_booster_in_bubble_x".
        if (type == "booster" || type == "start_booster") {
            out.list.push_back((type == "booster" ? "booster_" : "start_booster_in_bubble_") + subtype);
            out.list.push_back(formatNumber(reward->getValue()));
            out.list.push_back(type);
        } else if (type == "unlim" && texts != nullptr) {
            // The limit is applied while the value is still a double, because converting one
            // beyond the int32 range is undefined. If several rewards have this type, the text of
            // the last one stays.
            const double ms = std::clamp(reward->getValue(), 0.0, static_cast<double>(std::numeric_limits<std::int32_t>::max()));
            out.lifeTime = TimeUtil::formatUnlimValueToTime(static_cast<std::int32_t>(ms), *texts);
        }
    }
    return out;
}

std::shared_ptr<DisplayObject> SaleTypeRealComponentController::buyButton() const { return _view.buyButton(); }

// Needs a current sale. Empty names are not queued, so a sale without a control ident asks for no
// layout here and is turned down by `resourcesPresent` instead.
std::vector<std::string> SaleTypeRealComponentController::missingResources(const IAssetLoader& loader) const {
    const std::string control = _currentSalePrototype->getControlIdent().value_or("");
    const std::string image = _currentSalePrototype->getImage().value_or("");
    std::vector<std::string> queue;
    if (!control.empty() && loader.getObject(control) == nullptr) queue.push_back(_s.share + "layouts/" + control + ".json");
    if (!image.empty() && !loader.getTexture(image)) queue.push_back(_s.share + "images/" + image + ".atf");
    return queue;
}

// The picture is optional but the slot layout is not: an empty image name passes, an empty control
// ident fails.
bool SaleTypeRealComponentController::resourcesPresent(const IAssetLoader& loader) const {
    const std::string control = _currentSalePrototype->getControlIdent().value_or("");
    const std::string image = _currentSalePrototype->getImage().value_or("");
    return (image.empty() || loader.getTexture(image)) && !control.empty() && loader.getObject(control) != nullptr;
}

void SaleTypeRealComponentController::resourcesLoading() { _view.setVisible(false); }

void SaleTypeRealComponentController::resourcesReady() {
    if (!_currentSalePrototype) {
        hidePreloader();
        close();
        return;
    }
    handler_bankProductsLoaded();
    // Tested again because `updateView` dereferences the sale, and the call before it has gone out
    // to the bank and the component manager.
    if (_currentSalePrototype) updateView();
}

// Reached both after the first load and after a retry, so the sale may have gone in the meantime;
// the preloader is taken down on every path.
void SaleTypeRealComponentController::handler_bankProductsLoaded() {
    _view.setVisible(true);
    if (!_currentSalePrototype) {
        hidePreloader();
        close();
        return;
    }
    // Must come before `_product` is replaced: the listener is removed through the product it was
    // added to, and the id would mean nothing to another one.
    stopWatchingPrice();
    IBankController* bank = _s.bank ? _s.bank() : nullptr;
    _product = bank != nullptr ? bank->getProductByUniqueIdent(_currentSalePrototype->getIdent().value_or("")) : nullptr;
    if (_product) {
        const SalePrototype& sale = *_currentSalePrototype;
        // Only gaps are filled from the sale; a quantity, statistic quantity or pack id that the
        // product already carries is kept.
        if (_product->quantity() == 0) _product->setQuantity(modelKey(), sale.getCashValue());
        if (_product->statisticQuantity().value_or(0) == 0) _product->setStatisticQuantity(modelKey(), sale.getStatisticPrice());
        if (const auto& pack = _product->bankProto(); pack && pack->getId().empty()) pack->setId(modelKey(), sale.getGoodsIdent().value_or(""));
        bank->updatePrice(*_product);
        showPrices();
        if (!_product->price() || !_product->currency()) {
            // The store's answer lacked this product: wait for the price to come in.
            std::weak_ptr<int> alive = _alive;
            // The listener stays after the first price, so later changes are shown too, until the
            // next lookup or the hiding of the window removes it.
            _priceListener = _product->events().addEventListener(BankProductDataEvent::CURRENCY_AND_PRICE_CHANGE, [this, alive](const Event&) {
                if (!alive.expired()) showPrices();
            });
        }
    } else if (ComponentManager* components = manager()) {
        _view.setVisible(false);
        std::weak_ptr<int> alive = _alive;
        components->show(NO_INTERNET, Value::object({{"callback", Value::Callable([this, alive](const Value::Array&) {
                                                          if (!alive.expired()) tryLoadProductsAgain();
                                                          return Value();
                                                      })}}));
        // From here the no-internet window can end in two ways: its callback retries, while hiding
        // it without a retry closes this window too.
        watchNoInternet();
    }
    _view.setSaleProto(_currentSalePrototype);
    hidePreloader();
}

// A price counts only together with a non-empty currency. With 9.99, "USD" and a discount of 30
// the view gets "-30%", the cash count, "9.99 USD" and "14.27 USD"; with either part lacking, the
// price is empty and there is no old price.
void SaleTypeRealComponentController::showPrices() {
    if (!_currentSalePrototype || !_product) return;
    const SalePrototype& sale = *_currentSalePrototype;
    const std::optional<double> price = _product->price();
    const std::optional<std::string>& currency = _product->currency();
    const bool priced = price.has_value() && currency.has_value() && !currency->empty();
    std::optional<std::string> before;
    std::string now;
    if (priced) {
        now = formatNumber(*price) + " " + *currency;
        if (const std::optional<double> old = oldPrice(*price, sale.getAmountOfDiscount())) before = formatNumber(*old) + " " + *currency;
    }
    _view.updateSaleParam("-" + formatNumber(sale.getAmountOfDiscount()) + "%", std::to_string(sale.getCashValue()), now, before);
    if (const auto& buy = _view.buyButton()) buy->setEnabled(priced);
}

// Needs a current sale. The countdown starts last, so a sale whose slots cannot be made is closed
// without one.
void SaleTypeRealComponentController::updateView() {
    const ILocalization* texts = _services != nullptr ? _services->localization() : nullptr;
    const Slots slots = slotsOf(*_currentSalePrototype, _s.rewards ? _s.rewards() : nullptr, texts);
    if (!_view.createControl(_currentSalePrototype->getControlIdent().value_or(""), slots.list, slots.lifeTime)) {
        log("SaleTypeRealComponentController", "closed: the sale names no slot layout that can be made");
        close();
        return;
    }
    // Behind the no-internet window the sale stays out of sight until its prices come.
    if (_product) _view.setVisible(true);
    updateSaleTimer();
}

void SaleTypeRealComponentController::handler_buyTriggered() {
    if (!_currentSalePrototype || !_product || !_product->price()) return;
    if (_s.clickBuy) _s.clickBuy();
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    std::shared_ptr<SalePrototype> sale = _currentSalePrototype;
    // Sent before the purchase controller is looked up, so the record stands for a tap and not for
    // a completed purchase.
    Value record = windowRecord("buySale", sale.get());
    record.set("str6", sale->getGoodsIdent().value_or(""));
    sendRecord(std::move(record));
    IPurchaseController* purchases = _s.purchases ? _s.purchases() : nullptr;
    if (purchases == nullptr) return;
    std::weak_ptr<int> alive = _alive;
    purchases->purchaseProduct(sale->getIdent().value_or(""), [this, alive, sale](bool success) {
        if (!alive.expired()) purchaseCallback(success, sale);
    });
}

void SaleTypeRealComponentController::purchaseCallback(bool success, const std::shared_ptr<SalePrototype>& sale) {
    if (!success || !sale) return;
    // If the window has moved on to another sale, the running countdown belongs to that one and
    // must go on.
    if (sale == _currentSalePrototype) cancelTimer();
    clearBoughtSale();
    if (UserData* profile = user()) {
        UserStatisticData& statistic = profile->getStatisticData();
        statistic.m_saleTransactionCount(modelKey(), statistic.m_saleTransactionCount() + 1);
    }
    // Saved after the sale is cleared and the transaction counted, so both are in the stored
    // profile before the reward window opens.
    saveUser();
    payRewards(sale, TakeRewardComponentController::SHOW_GRANTED_AFTER_FLY);
}

void SaleTypeRealComponentController::tryLoadProductsAgain() {
    // The hide listener goes first; otherwise a hide of the no-internet window following the retry
    // would be taken for giving up and close the sale.
    stopWatchingNoInternet();
    ComponentManager* components = manager();
    if (components != nullptr && !components->isOpened(BANK_PRELOADER)) components->show(BANK_PRELOADER);
    _view.setVisible(false);
    IBankController* bank = _s.bank ? _s.bank() : nullptr;
    if (bank == nullptr) {
        // Without a bank the lookup finds no product and leads back to the no-internet window,
        // which also ends the preloader just shown.
        handler_bankProductsLoaded();
        return;
    }
    std::weak_ptr<int> alive = _alive;
    bank->loadExternalProducts([this, alive] {
        if (!alive.expired()) handler_bankProductsLoaded();
    });
}

void SaleTypeRealComponentController::watchNoInternet() {
    stopWatchingNoInternet();
    ComponentManager* components = manager();
    if (components == nullptr) return;
    // This event is raised for other components as well, hence the test of the name. The callback
    // does not check `_alive`, so it relies on `stopWatchingNoInternet` being called before the
    // object goes.
    _hideListener = components->addEventListener(ComponentManagerEvent::COMPONENT_HIDE, [this](const Event& e) {
        if (e.data()["name"].asString() != NO_INTERNET) return;
        stopWatchingNoInternet();
        _view.setVisible(true);
        close();
    });
}

void SaleTypeRealComponentController::hidePreloader() {
    ComponentManager* components = manager();
    if (components != nullptr && components->isOpened(BANK_PRELOADER)) components->hide(BANK_PRELOADER);
}

void SaleTypeRealComponentController::stopWatchingNoInternet() {
    ComponentManager* components = manager();
    if (_hideListener != 0 && components != nullptr) components->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _hideListener);
    _hideListener = 0;
}

void SaleTypeRealComponentController::stopWatchingPrice() {
    if (_priceListener != 0 && _product) _product->events().removeEventListener(BankProductDataEvent::CURRENCY_AND_PRICE_CHANGE, _priceListener);
    _priceListener = 0;
}

void SaleTypeRealComponentController::component_hide() {
    stopWatchingNoInternet();
    stopWatchingPrice();
    // Released only after `stopWatchingPrice`, which needs the product to reach its listener. The
    // view is then made visible again, because loading or a failed lookup may have left it hidden
    // for the next showing.
    _product.reset();
    _view.setVisible(true);
    SaleWindowComponentController::component_hide();
}

void SaleTypeRealComponentController::destruct() {
    stopWatchingNoInternet();
    stopWatchingPrice();
    SaleWindowComponentController::destruct();
}

} // namespace wsp
