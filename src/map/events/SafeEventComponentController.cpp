/*
 * Runs the safe event's window, where the cash collected so far is obtained through a purchase.
 * Each showing takes the event from the user's data, attaches the listeners and, once enough cash
 * is collected, looks up the bank product. An open request either buys that product or, if there
 * is none, loads the products again and repeats the look-up. A successful purchase shows the
 * reward, informs the events controller, saves and hides the window. Callbacks that may come back
 * late check the shared _alive flag before touching the controller.
 */
#include "map/events/SafeEventComponentController.h"

#include "core/ApplicationServices.h"
#include "core/IBankController.h"
#include "core/IBankProductData.h"
#include "data/bank/BankPackProto.h"
#include "core/IPurchaseController.h"
#include "core/IStatisticController.h"
#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "data/CurrentGameData.h"
#include "data/reward/TakeRewardComponentController.h"
#include "map/IEventsController.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/events/SafeEventComponentViewer.h"
#include "platform/localization/ILocalization.h"
#include "platform/ui/Button.h"

namespace wsp {

SafeEventComponentController::SafeEventComponentController(SafeEventComponentViewer& viewer, IBaseController* parent,
                                                           Services services)
    : BaseComponentController(viewer, parent), _s(std::move(services)) {}

// Pending callbacks hold only a weak pointer to the flag, so one that arrives after destruction
// finds it expired or false and does nothing.
SafeEventComponentController::~SafeEventComponentController() {
    *_alive = false;
    stopListening();
}

SafeEventComponentViewer& SafeEventComponentController::viewer() const { return static_cast<SafeEventComponentViewer&>(_component); }

// Reaching the required amount exactly is enough: 500 collected of 500 required unlocks. Without
// an event or its prototype the answer is false.
bool SafeEventComponentController::unlocked() const {
    return _eventData && _eventData->m_proto() && _eventData->m_cashCollected() >= _eventData->m_proto()->m_cashRequired();
}

void SafeEventComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    _eventData = _s.user != nullptr ? _s.user->safeEvent : nullptr;
    // Listeners of an earlier showing go first, so that one tap is not handled twice.
    stopListening();
    if (!_eventData || !_eventData->m_proto()) {
        log(*this, "no live safe event, closing");
        // With the event cleared, sendRecord and onPurchase do nothing beyond releasing the input.
        _eventData.reset();
        doDelay([this] { hideSelf(); }, 0);
        return;
    }
    _openListener = viewer().addEventListener(SafeEventComponentViewer::OPEN, [this](const Event&) { onOpen(); });
    if (const auto& help = viewer().eventHelpBtn()) {
        _helpListener = help->addEventListener(Button::TRIGGERED, [this](const Event&) {
            // Help is ignored while the viewer's input is locked; onOpen and onPurchase release
            // that lock.
            if (!viewer().inputLocked()) onHelp();
        });
    }
    viewer().init(_eventData);
    // Gives the viewer a state without a product first; lookUpProduct updates it again with
    // whatever it finds.
    viewer().update(nullptr, unlocked());
    // A locked safe skips the look-up, so it does not bring up the no-internet component either.
    if (unlocked()) lookUpProduct();
    _closeListener = viewer().addEventListener(SafeEventComponentViewer::CLOSE, [this](const Event&) {
        sendRecord("close");
        hideSelf();
    });
    sendRecord("show");
}

void SafeEventComponentController::lookUpProduct() {
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (!_eventData || !_eventData->m_proto()) return;
    const EventPrototype& proto = *_eventData->m_proto();
    _product = _s.bank != nullptr ? _s.bank->getProductByUniqueIdent(proto.m_ident().value_or("")) : nullptr;
    if (_product) {
        // These three steps fill in only what the product lacks and keep values already set. A
        // non-null product implies a bank, so _s.bank needs no check here; the price is updated
        // last, after the id has been filled in.
        if (_product->quantity() == 0) _product->setQuantity(modelKey(), _eventData->m_cashCollected());
        if (!_product->statisticQuantity()) _product->setStatisticQuantity(modelKey(), proto.m_price());
        if (_product->bankProto()->getId().empty()) _product->bankProto()->setId(modelKey(), proto.m_bankProduct().value_or(""));
        _s.bank->updatePrice(*_product);
    } else if (manager != nullptr) {
        std::weak_ptr<bool> alive = _alive;
        // Without a product the player gets a component whose callback starts another load, which
        // ends in this method again.
        manager->show(NO_INTERNET, Value::object({{"callback", Value::Callable([this, alive](const Value::Array&) {
                                                       if (alive.lock() && *alive.lock()) reloadProducts();
                                                       return Value();
                                                   })}}));
    }
    // Reached with or without a product; null tells the viewer that there is none.
    viewer().update(_product, unlocked());
    // Both ways through reloadProducts end here, so the preloader it opened is closed in one
    // place. The check covers a look-up made directly on showing, which opened none.
    if (manager != nullptr && manager->isOpened(BANK_PRELOADER)) manager->hide(BANK_PRELOADER);
}

void SafeEventComponentController::reloadProducts() {
    if (ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr) manager->show(BANK_PRELOADER);
    // With no bank there is nothing to load; the look-up then finds no product and offers the
    // retry again.
    if (_s.bank == nullptr) {
        lookUpProduct();
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    _s.bank->loadExternalProducts([this, alive] {
        if (auto a = alive.lock(); a && *a) lookUpProduct();
    });
}

void SafeEventComponentController::onOpen() {
    if (!_product) {
        reloadProducts();
        // No purchase was started, so onPurchase won't release the input; it is done here so that
        // the player can tap again.
        viewer().unlockInput();
        sendRecord("clickOpen_ProductNotLoaded");
        return;
    }
    // The look-up sets a quantity only when it is 0, so the current amount is written again before
    // buying: a product filled at 300 is bought with 450 if the event has collected 450 by now.
    _product->setQuantity(modelKey(), _eventData ? _eventData->m_cashCollected() : 0);
    sendRecord("clickOpen");
    if (_s.purchases == nullptr) {
        // Without a purchase controller this takes the failure path: the input is released and
        // nothing is granted.
        onPurchase(false);
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    _s.purchases->purchaseProduct(_product->bankProto()->getUniqueIdent(), [this, alive](bool success) {
        if (auto a = alive.lock(); a && *a) onPurchase(success);
    });
}

// A failed purchase only releases the input and leaves the window open for another attempt.
void SafeEventComponentController::onPurchase(bool success) {
    viewer().unlockInput();
    if (!success || !_eventData) return;
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    // Takes the amount onOpen put on the product, read before the events controller hears of the
    // purchase and can change the event.
    const auto quantity = static_cast<std::int32_t>(_product ? _product->quantity() : 0);
    if (manager != nullptr) {
        manager->show(TAKE_REWARD,
                      Value::object({{"rewards", Value::array({Value::object({{"type", "cash"}, {"value", quantity}})})},
                                     {"saveProcessType", TakeRewardComponentController::TAKE_SAVE_WITHOUT_CASH_AND_SHOW_AFTER_FLY}}));
    }
    if (_s.events != nullptr) _s.events->onEventPurchaseSuccess(*_eventData);
    // Saving follows onEventPurchaseSuccess so that changes made by that call are in place when
    // the save starts.
    if (_s.saveUser) _s.saveUser();
    hideSelf();
}

void SafeEventComponentController::onHelp() {
    if (!_eventData || !_eventData->m_proto()) return;
    sendRecord("helpOpen");
    const EventPrototype& proto = *_eventData->m_proto();
    ILocalization* texts = _services != nullptr ? _services->localization() : nullptr;
    // A shared ident of "abc" gives "event_abc_about_window_text". The text receives the required
    // cash first and the maximum second; without a localization the key is shown instead.
    const std::string key = "event_" + proto.m_sharedIdent().value_or("") + "_about_window_text";
    const std::string text =
        texts != nullptr ? texts->getLocalizedText(key, Value::Array{Value(proto.m_cashRequired()), Value(proto.m_cashMax())}) : key;
    if (ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr) {
        manager->show(EVENT_HELP, Value::object({{"eventData", _eventData->m_protoIdent().value_or("")}, {"customText", text}}));
    }
}

void SafeEventComponentController::sendRecord(const std::string& action) const {
    // Needs an event, so a showing that found none leaves no record.
    if (_s.statistics == nullptr || !_eventData) return;
    const std::string level = _s.user != nullptr ? _s.user->m_currentGame().levelIdent().value_or("") : std::string();
    _s.statistics->sendExtraEvent(Value::object({{"event_type", "component"},
                                                 {"str1", COMPONENT_NAME},
                                                 {"str2", action},
                                                 {"str3", level},
                                                 {"str4", unlocked() ? "unlocked" : "locked"},
                                                 {"str5", _eventData->m_protoIdent().value_or("")},
                                                 {"int1", _eventData->issuesCounter},
                                                 {"int2", _eventData->m_cashCollected()}}));
}

void SafeEventComponentController::hideSelf() {
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    // A delayed call or a purchase result may arrive when the window is already closed, hence the
    // check.
    if (manager != nullptr && manager->isOpened(COMPONENT_NAME)) manager->hide(COMPONENT_NAME);
}

// An id of 0 means not attached. Resetting the ids makes a repeated call harmless, as when the
// destructor follows component_hide.
void SafeEventComponentController::stopListening() {
    if (_openListener != 0) viewer().removeEventListener(SafeEventComponentViewer::OPEN, _openListener);
    if (_closeListener != 0) viewer().removeEventListener(SafeEventComponentViewer::CLOSE, _closeListener);
    if (_helpListener != 0 && viewer().eventHelpBtn()) viewer().eventHelpBtn()->removeEventListener(Button::TRIGGERED, _helpListener);
    _openListener = 0;
    _closeListener = 0;
    _helpListener = 0;
}

// Only the listeners go. The event and product are kept, so a purchase still under way when the
// window closes can be completed by onPurchase.
void SafeEventComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
