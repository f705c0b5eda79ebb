/*
 * Turns the showing's parameter into a booster ident, filters that booster's packs and passes them
 * to the viewer as one flat value object. The viewer answers with close and buy events; a buy
 * event carries an index into _purchasePacks, which ties a tapped tile to its pack. buy hides the
 * window and queues the purchase, and one of two callbacks then brings the window back. Success
 * also credits the pack, saves the user, hides the component and arms the booster, in that order.
 */
#include "level/BuyBoosterComponentController.h"

#include <algorithm>
#include <cmath>

#include "core/ApplicationServices.h"
#include "core/IPurchaseController.h"
#include "core/ISegmentationController.h"
#include "core/IStatisticController.h"
#include "core/Logger.h"
#include "core/PurchaseQueueElement.h"
#include "core/components/ComponentManager.h"
#include "data/BoosterPackPrototype.h"
#include "data/UserBoosterCollectionData.h"
#include "data/UserBoosterData.h"
#include "data/UserData.h"
#include "level/BuyBoosterComponentViewer.h"
#include "level/IGameBoostersController.h"
#include "level/LevelClassNames.h"
#include "store/VirtualProductType.h"

namespace wsp {

namespace {

std::string decimal(double value) {
    const double whole = std::trunc(value);
    if (whole == value && std::abs(value) < 1e15) return std::to_string(static_cast<long long>(whole));
    return std::to_string(value);
}

// Rounds a fractional price up, so 1.2 costs 2. The clamp comes before the cast because converting
// an out-of-range double to an integer is undefined. Both the tile's text and the queued purchase
// use this function, so the price shown is the price asked.
std::int32_t priceOf(const BoosterPackPrototype& pack) {
    return static_cast<std::int32_t>(std::clamp(std::ceil(pack.getPriceValue()), -2147483648.0, 2147483647.0));
}

} // namespace

BuyBoosterComponentController::BuyBoosterComponentController(BuyBoosterComponentViewer& viewer, IBaseController* parent,
                                                             LevelShopContext context)
    : BaseComponentController(viewer, parent), _context(std::move(context)),
      _components(services() != nullptr ? services()->componentManager : nullptr) {}

BuyBoosterComponentController::~BuyBoosterComponentController() { stopListening(); }

BuyBoosterComponentViewer& BuyBoosterComponentController::viewer() const {
    return static_cast<BuyBoosterComponentViewer&>(_component);
}

void BuyBoosterComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // Drops the listeners of an earlier showing first; with two sets registered, one tap would
    // start two purchases.
    stopListening();
    _closeListener = viewer().addEventListener(BuyBoosterComponentViewer::CLOSE, [this](const Event&) {
        if (_components != nullptr) _components->hide(COMPONENT_NAME);
    });
    _buyListener = viewer().addEventListener(BuyBoosterComponentViewer::BUY_BOOSTER, [this](const Event& e) {
        // An event without a number falls back to -1, which buy rejects.
        buy(static_cast<std::int32_t>(e.data().asNumber(-1)));
    });
    if (_components != nullptr) {
        _components->show("component_main_cash");
        _components->hide("component_game_settings");
    }
    fill();
}

void BuyBoosterComponentController::fill() {
    const Value& param = additionalControllerParams;
    // A string parameter is taken as it is and a number goes through decimal; any other type gives
    // an empty ident.
    _boosterIdent = param.isString() ? param.asString() : param.isNumber() ? decimal(param.asNumber()) : "";
    _purchasePacks.clear();
    std::shared_ptr<UserBoosterData> record =
        _context.user != nullptr ? _context.user->getBoostersCollection().getUseBoosterBySubtype(_boosterIdent) : nullptr;
    if (!record) {
        log(*this, "the player has no record of booster", _boosterIdent, "- nothing is offered");
    } else if (_context.segmentation != nullptr) {
        for (const auto& pack : _context.segmentation->getBoostersPurchasePrice(_boosterIdent)) {
            // The null test must come first, as the later ones dereference the pack. The isfinite
            // test is needed besides the sign test because NaN < 0 is false.
            if (!pack || pack->getSize() < 1 || pack->getPriceValue() < 0 || !std::isfinite(pack->getPriceValue())) {
                log(*this, "a pack of booster", _boosterIdent, "with size", pack ? pack->getSize() : 0, "and price",
                    pack ? pack->getPriceValue() : 0, "is skipped");
                continue;
            }
            _purchasePacks.push_back(pack);
        }
    }
    if (_purchasePacks.empty()) {
        // This runs inside post_component_show, so the hide is handed to doDelay instead of
        // calling back into the component manager during the showing.
        doDelay([this] {
            if (_components != nullptr) _components->hide(COMPONENT_NAME);
        }, 0.0);
        return;
    }
    char* end = nullptr;
    const long number = std::strtol(_boosterIdent.c_str(), &end, 10);
    // strtol reads leading digits only: "3" gives 3, while an ident without a leading number
    // leaves end at the start and gives 0, for which a tile shows no picture.
    Value data = Value::object({{"boosterIndex", static_cast<int>(end != _boosterIdent.c_str() ? number : 0)},
                                {"packCount", static_cast<int>(_purchasePacks.size())}});
    // Indices count the packs that were kept, not those offered: if the second of three is
    // skipped, the tiles carry 0 and 1, matching the positions buy looks up.
    for (std::size_t i = 0; i < _purchasePacks.size(); ++i) {
        const std::string n = std::to_string(i);
        const BoosterPackPrototype& pack = *_purchasePacks[i];
        data.set("packIndex_" + n, static_cast<int>(i));
        data.set("size_" + n, std::to_string(pack.getSize()));
        data.set("price_" + n, std::to_string(priceOf(pack)));
        // A discount that is not finite becomes 0, and the viewer shows no sticker for 0.
        data.set("discount_" + n, std::isfinite(pack.getDiscount()) ? pack.getDiscount() : 0.0);
    }
    viewer().setBoosterPacksData(data);
    viewer().update(_boosterIdent);
}

void BuyBoosterComponentController::buy(std::int32_t packIndex) {
    if (packIndex < 0 || static_cast<std::size_t>(packIndex) >= _purchasePacks.size()) return;
    _currentPackIndex = packIndex;
    if (_context.statistics != nullptr) {
        const bool open = _context.user != nullptr && _context.user->m_hasOpenLevel();
        const std::string level = open ? _context.user->m_currentGame().levelIdent().value_or("") : "";
        _context.statistics->sendExtraEvent(Value::object({{"event_type", "component"},
                                                           {"str1", COMPONENT_NAME},
                                                           {"str2", "getBoosterButton"},
                                                           {"str3", level}}));
    }
    // The window is hidden before the purchase is queued, so a callback that answers at once can
    // show it again without being undone here.
    viewer().setVisible(false);
    if (_context.purchases == nullptr) {
        log(*this, "no purchase controller: the pack is not bought");
        purchaseFail();
        return;
    }
    const BoosterPackPrototype& pack = *_purchasePacks[static_cast<std::size_t>(packIndex)];
    // Both callbacks capture this, so they test the token first: _alive dies with the controller,
    // and an expired token means this must not be touched.
    std::weak_ptr<int> alive = _alive;
    auto element = std::make_shared<PurchaseQueueElement>(
        [this, alive] {
            if (!alive.expired()) purchaseSuccess();
        },
        [this, alive] {
            if (!alive.expired()) purchaseFail();
        },
        PurchaseQueueElement::Price{pack.getPrice()->getSubtype().value_or("cash"), priceOf(pack)}, VirtualProductType::BOOSTER,
        pack.getSize(), _boosterIdent);
    _context.purchases->tryPurchaseSomething(std::move(element));
}

void BuyBoosterComponentController::purchaseSuccess() {
    viewer().setVisible(true);
    // The size comes from the pack buy remembered in _currentPackIndex, since the success callback
    // carries no arguments.
    const std::int32_t size = _purchasePacks.at(static_cast<std::size_t>(_currentPackIndex))->getSize();
    if (_context.user != nullptr) {
        if (auto record = _context.user->getBoostersCollection().getUseBoosterBySubtype(_boosterIdent)) {
            record->increase(modelKey(), size, false);
        }
    }
    // Saving follows the increase so that the saved user already holds the new boosters.
    if (_context.saveUser) _context.saveUser();
    // The ident and the manager are copied to locals because nothing after hide should depend on
    // this controller's members.
    const std::string ident = _boosterIdent;
    ComponentManager* components = _components;
    if (components == nullptr) return;
    components->hide(COMPONENT_NAME);
    // dynamic_cast yields null both for an absent controller and for one of another type, so in
    // either case the booster is credited but not armed.
    auto* bar = dynamic_cast<IGameBoostersController*>(
        components->takeController(LevelClassNames::COMPONENT_GAME_BOOSTERS).get());
    if (bar != nullptr) bar->activateBooster(ident, false);
}

// Packs and listeners are left as they were, so the player can pick a pack again or close the
// window.
void BuyBoosterComponentController::purchaseFail() { viewer().setVisible(true); }

void BuyBoosterComponentController::stopListening() {
    if (_closeListener != 0) viewer().removeEventListener(BuyBoosterComponentViewer::CLOSE, _closeListener);
    if (_buyListener != 0) viewer().removeEventListener(BuyBoosterComponentViewer::BUY_BOOSTER, _buyListener);
    _closeListener = _buyListener = 0;
}

// Reverses the swap made in post_component_show: the cash component goes away and the settings
// component returns.
void BuyBoosterComponentController::component_hide() {
    stopListening();
    if (_components != nullptr) {
        _components->hide("component_main_cash");
        _components->show("component_game_settings");
    }
    BaseComponentController::component_hide();
}

} // namespace wsp
