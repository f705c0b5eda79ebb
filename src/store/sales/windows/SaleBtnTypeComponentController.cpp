/*
 * Runs a sale button from showing to hiding: each showing starts clean, lets the derived class
 * prepare its look, attaches the tap listener and starts the countdown. The countdown asks the
 * sale controller for the time left, and its end runs the derived class's closing work before the
 * button hides. A tap is recorded first and then opens the window the derived class names. Hiding
 * and destruct both stop the countdown and the listener.
 */
#include "store/sales/windows/SaleBtnTypeComponentController.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "core/sound/SoundManager.h"
#include "data/CurrentGameData.h"
#include "data/UserData.h"
#include "data/UserSaleCollectionData.h"
#include "data/UserSaleData.h"
#include "platform/ui/Button.h"
#include "store/sales/ISaleController.h"
#include "store/sales/windows/SaleBtnTypeComponentViewer.h"

namespace wsp {

SaleBtnTypeComponentController::SaleBtnTypeComponentController(SaleBtnTypeComponentViewer& viewer, IBaseController* parent,
                                                               Services services, std::string saleType)
    : BaseComponentController(viewer, parent), _viewer(viewer), _s(std::move(services)), _saleType(std::move(saleType)) {}

// The countdown's callbacks hold a plain this, so it is stopped before the members go.
SaleBtnTypeComponentController::~SaleBtnTypeComponentController() { cancelTimer(); }

void SaleBtnTypeComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // A second showing without a hide between would otherwise leave two listeners, and one tap
    // would be recorded twice.
    stopListening();
    cancelTimer();
    // The listeners are asked before the first step: a sale already over hides the button in it.
    const bool listening = listensForTaps();
    onShown();
    if (listening) {
        // The token expires with this controller, so a listener still left on the viewer finds
        // that out before it touches this.
        std::weak_ptr<int> alive = _alive;
        _tapListener = _viewer.addEventListener(Button::TRIGGERED, [this, alive](const Event&) {
            if (!alive.expired()) handler_triggered();
        });
    }
    // Comes last, so that a hide during the first step finds the tap listener already stored and
    // component_hide can remove it.
    updateTimer();
}

void SaleBtnTypeComponentController::updateTimer() {
    _countdown.start(
        _services,
        [this] {
            // With no sale controller the time left is 0, the same as a sale that has run out.
            ISaleController* sale = sales();
            return sale != nullptr ? sale->getSaleTimeByType(_saleType) : 0.0;
        },
        [this](const std::string& text) { _viewer.setTimerText(text); },
        [this] {
            // The closing work runs while the button is still open; hiding comes after it.
            onSaleOver();
            hideSelf();
        });
}

void SaleBtnTypeComponentController::hideSelf() {
    cancelTimer();
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    // The button may already be closed when the time runs out, so only an opened component is
    // hidden.
    if (manager != nullptr && manager->isOpened(_viewer.componentName())) manager->hide(_viewer.componentName());
}

void SaleBtnTypeComponentController::handler_triggered() {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    // Sent before the window key is looked at, so a tap that opens nothing is recorded too.
    sendStatistic();
    const std::string key = windowKey();
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager != nullptr && !key.empty()) manager->show(key);
}

void SaleBtnTypeComponentController::sendStatistic() {
    if (!_s.sendExtraEvent) return;
    // Both stay empty strings when the profile, the level or the sale record is absent; the event
    // is sent all the same.
    std::string level, saleIdent;
    if (UserData* profile = user()) {
        level = profile->m_currentGame().levelIdent().value_or("");
        if (auto record = profile->getSaleCollection().getUserSaleDataByType(_saleType)) {
            saleIdent = record->getSaleIdent().value_or("");
        }
    }
    _s.sendExtraEvent(Value::object({{"event_type", "component"},
                                     {"str1", statisticName()},
                                     {"str2", "buySaleMap"},
                                     {"str3", level},
                                     {"str4", saleIdent}}));
}

void SaleBtnTypeComponentController::cancelTimer() { _countdown.cancel(); }

void SaleBtnTypeComponentController::stopListening() {
    if (_tapListener != 0) _viewer.removeEventListener(Button::TRIGGERED, _tapListener);
    _tapListener = 0;
}

void SaleBtnTypeComponentController::component_hide() {
    // The controller's own timer and listener end before the base class does its part of the hide.
    cancelTimer();
    stopListening();
    BaseComponentController::component_hide();
}

void SaleBtnTypeComponentController::destruct() {
    cancelTimer();
    stopListening();
    BaseComponentController::destruct();
}

} // namespace wsp
