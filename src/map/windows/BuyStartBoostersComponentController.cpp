/*
 * Runs the window that sells a pack of one start booster, named by the parameters given at show
 * time. Showing it resolves the pack and fills the viewer; buying hides the viewer and queues a
 * purchase whose two callbacks bring it back. Success adds the pack to the profile, saves, hides
 * the component and then calls the opener's callback. The booster's ident is the shared state:
 * prototype, pack and statistics are looked up from it each time they are needed.
 */
#include "map/windows/BuyStartBoostersComponentController.h"

#include <algorithm>
#include <cmath>

#include "core/ApplicationServices.h"
#include "core/IPurchaseController.h"
#include "core/ISegmentationController.h"
#include "core/IStatisticController.h"
#include "core/Logger.h"
#include "core/PurchaseQueueElement.h"
#include "core/components/ComponentManager.h"
#include "core/sound/SoundManager.h"
#include "data/BoosterPackPrototype.h"
#include "data/CurrentGameData.h"
#include "data/IStartBoosterPrototypeCollection.h"
#include "data/StartBoosterPrototype.h"
#include "data/StartUserBoosterCollectionData.h"
#include "data/StartUserBoosterData.h"
#include "data/SubTypedQuantityData.h"
#include "data/UserData.h"
#include "platform/ui/Button.h"
#include "store/VirtualProductType.h"

namespace wsp {

namespace {

// Rounds a fractional price up, so 2.1 becomes 3, and turns NaN or infinity into 0. The clamp
// comes before the cast because converting an out-of-range double to an integer is undefined
// behaviour.
std::int32_t priceOf(const BoosterPackPrototype& pack) {
    const double value = pack.getPriceValue();
    if (!std::isfinite(value)) return 0;
    return static_cast<std::int32_t>(std::clamp(std::ceil(value), -2147483648.0, 2147483647.0));
}

} // namespace

BuyStartBoostersComponentController::BuyStartBoostersComponentController(BuyStartBoostersComponentViewer& viewer,
                                                                         IBaseController* parent, Services services)
    : BaseComponentController(viewer, parent), _s(std::move(services)) {}

BuyStartBoostersComponentController::~BuyStartBoostersComponentController() { stopListening(); }

std::shared_ptr<StartBoosterPrototype> BuyStartBoostersComponentController::prototype() const {
    const IStartBoosterPrototypeCollection* prototypes = _s.prototypes ? _s.prototypes() : nullptr;
    return prototypes != nullptr && !_boosterIdent.empty() ? prototypes->getBoosterByIdent(_boosterIdent) : nullptr;
}

// A pack from segmentation takes precedence over the prototype's own. The prototype must exist in
// either case, so an unknown ident sells nothing.
std::shared_ptr<const BoosterPackPrototype> BuyStartBoostersComponentController::packSold() const {
    const auto proto = prototype();
    if (!proto) return nullptr;
    ISegmentationController* segmentation = _s.segmentation ? _s.segmentation() : nullptr;
    if (segmentation != nullptr) {
        if (auto pack = segmentation->getStartBoostersPurchasePrice(_boosterIdent)) return pack;
    }
    return proto->getBoosterPackPrototype();
}

void BuyStartBoostersComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // Drops listeners left from an earlier show; otherwise one tap could run its handler twice.
    stopListening();
    if (const auto& button = viewer().closeButton()) {
        _closeListener = button->addEventListener(Button::TRIGGERED, [this](const Event&) { close(); });
    }
    if (const auto& button = viewer().buyButton()) {
        _buyListener = button->addEventListener(Button::TRIGGERED, [this](const Event&) { buy(); });
    }
    const Value& params = additionalControllerParams;
    // Cleared before the parameters are checked, so a show without a valid ident cannot offer the
    // previous booster or call its callback. That early exit also sends no "show" record, while an
    // ident without a prototype or pack still sends one.
    _boosterIdent.clear();
    _buySuccessCallback = Value();
    if (!params.isObject() || !params["boosterIdent"].isString()) {
        viewer().showNothing();
        return;
    }
    _boosterIdent = params["boosterIdent"].asString();
    _buySuccessCallback = params["buySuccessCallback"];
    const auto proto = prototype();
    const auto pack = packSold();
    if (proto && pack) {
        viewer().fill(_boosterIdent, proto->getName().value_or(""), proto->getDescription().value_or(""), priceOf(*pack),
                      pack->getSize());
    } else {
        log(*this, "no start-booster prototype", _boosterIdent, "- nothing is offered");
        viewer().showNothing();
    }
    send("show");
}

void BuyStartBoostersComponentController::buy() {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    const auto pack = packSold();
    if (!pack) return;
    // Out of sight while the purchase is pending; each outcome handler makes the viewer visible
    // again.
    viewer().setVisible(false);
    IPurchaseController* purchases = _s.purchases ? _s.purchases() : nullptr;
    if (purchases == nullptr) {
        log(*this, "no purchase controller: the pack is not bought");
        purchaseFail();
        return;
    }
    // The queue may call back after this controller is gone. The callbacks hold only a weak
    // reference, so they do nothing then instead of using a dangling pointer.
    std::weak_ptr<int> alive = _alive;
    auto element = std::make_shared<PurchaseQueueElement>(
        [this, alive] {
            if (!alive.expired()) purchaseSuccess();
        },
        [this, alive] {
            if (!alive.expired()) purchaseFail();
        },
        PurchaseQueueElement::Price{pack->getPrice()->getSubtype().value_or("cash"), priceOf(*pack)},
        VirtualProductType::START_BOOSTER, pack->getSize(), _boosterIdent);
    purchases->tryPurchaseSomething(std::move(element));
    // The queue may have paid and closed the window already: its record comes first.
    if (!alive.expired()) send("buyStartBooster");
}

void BuyStartBoostersComponentController::purchaseSuccess() {
    viewer().setVisible(true);
    // Local copies, because hiding the component below may reset or destroy this controller;
    // nothing after that call reads a member.
    const std::string type = _boosterIdent;
    const Value callback = _buySuccessCallback;
    UserData* user = _s.user ? _s.user() : nullptr;
    const auto pack = packSold();
    if (user != nullptr && pack) {
        if (const auto booster = user->getStartBoostersCollection().getBoosterByIdent(type)) {
            booster->increase(modelKey(), pack->getSize());
        } else {
            log(*this, "the profile holds no start booster", type, "- the pack has nowhere to go");
        }
    }
    // Saves after the increase so that the stored profile includes the new boosters. A missing
    // booster entry is only logged: saving, hiding and the callback still follow.
    if (_s.saveUser) _s.saveUser();
    if (ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr) manager->hide(COMPONENT_NAME);
    if (!type.empty() && callback.isCallable()) callback.call({Value(type)});
}

// The listeners and the ident are untouched, so the player can try again or close the window.
void BuyStartBoostersComponentController::purchaseFail() { viewer().setVisible(true); }

void BuyStartBoostersComponentController::close() {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    if (ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr) manager->hide(COMPONENT_NAME);
}

// Without a user the level is sent as an empty string, and the ident is sent only when its
// prototype is found.
void BuyStartBoostersComponentController::send(const std::string& action) {
    IStatisticController* statistics = _s.statistics ? _s.statistics() : nullptr;
    if (statistics == nullptr) return;
    UserData* user = _s.user ? _s.user() : nullptr;
    const std::string level = user != nullptr ? user->m_currentGame().levelIdent().value_or("") : std::string();
    statistics->sendExtraEvent(Value::object({{"event_type", "component"},
                                              {"str1", COMPONENT_NAME},
                                              {"str2", action},
                                              {"str3", level},
                                              {"str4", prototype() ? _boosterIdent : std::string()}}));
}

// A zero id means nothing is registered. Resetting both ids makes repeated calls harmless, as
// show, hide and the destructor each call this.
void BuyStartBoostersComponentController::stopListening() {
    if (_closeListener != 0 && viewer().closeButton()) viewer().closeButton()->removeEventListener(Button::TRIGGERED, _closeListener);
    if (_buyListener != 0 && viewer().buyButton()) viewer().buyButton()->removeEventListener(Button::TRIGGERED, _buyListener);
    _closeListener = _buyListener = 0;
}

void BuyStartBoostersComponentController::component_hide() {
    stopListening();
    // Undoes the hiding done by a purchase, so a component closed while one is pending does not
    // come back invisible at its next show.
    viewer().setVisible(true);
    send("hide");
    BaseComponentController::component_hide();
}

} // namespace wsp
