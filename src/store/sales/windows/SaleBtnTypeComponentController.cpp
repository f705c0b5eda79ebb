#include "store/sales/windows/SaleBtnTypeComponentController.h"

#include <cmath>
#include <limits>

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "core/sound/SoundManager.h"
#include "core/utils/TimeUtil.h"
#include "data/CurrentGameData.h"
#include "data/UserData.h"
#include "data/UserSaleCollectionData.h"
#include "data/UserSaleData.h"
#include "platform/anim/Scheduler.h"
#include "platform/localization/ILocalization.h"
#include "platform/ui/Button.h"
#include "store/sales/ISaleController.h"
#include "store/sales/windows/SaleBtnTypeComponentViewer.h"

namespace wsp {

SaleBtnTypeComponentController::SaleBtnTypeComponentController(SaleBtnTypeComponentViewer& viewer, IBaseController* parent,
                                                               Services services, std::string saleType)
    : BaseComponentController(viewer, parent), _viewer(viewer), _s(std::move(services)), _saleType(std::move(saleType)) {}

SaleBtnTypeComponentController::~SaleBtnTypeComponentController() { cancelTimer(); }

void SaleBtnTypeComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    stopListening();
    cancelTimer();
    // The listeners are asked before the first step: a sale already over hides the button in it.
    const bool listening = listensForTaps();
    onShown();
    if (listening) {
        std::weak_ptr<int> alive = _alive;
        _tapListener = _viewer.addEventListener(Button::TRIGGERED, [this, alive](const Event&) {
            if (!alive.expired()) handler_triggered();
        });
    }
    updateTimer();
}

void SaleBtnTypeComponentController::updateTimer() {
    _updateDelayID = 0;
    ISaleController* sale = sales();
    const double left = sale != nullptr ? sale->getSaleTimeByType(_saleType) : 0;
    if (left <= 0) {
        onSaleOver();
        hideSelf();
        return;
    }
    const double whole = std::min(std::floor(left), static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    if (const ILocalization* localization = _services != nullptr ? _services->localization() : nullptr) {
        _viewer.setTimerText(TimeUtil::formatDaysOrHourMinSecTimer(static_cast<std::int32_t>(whole), *localization));
    }
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (scheduler == nullptr) return;
    std::weak_ptr<int> alive = _alive;
    _updateDelayID = scheduler->delayCall(STEP_SECONDS, [this, alive] {
        if (!alive.expired()) updateTimer();
    });
}

void SaleBtnTypeComponentController::hideSelf() {
    cancelTimer();
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager != nullptr && manager->isOpened(_viewer.componentName())) manager->hide(_viewer.componentName());
}

void SaleBtnTypeComponentController::handler_triggered() {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    sendStatistic();
    const std::string key = windowKey();
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager != nullptr && !key.empty()) manager->show(key);
}

void SaleBtnTypeComponentController::sendStatistic() {
    if (!_s.sendExtraEvent) return;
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

void SaleBtnTypeComponentController::cancelTimer() {
    if (_updateDelayID != 0 && _services != nullptr && _services->scheduler != nullptr) _services->scheduler->cancel(_updateDelayID);
    _updateDelayID = 0;
}

void SaleBtnTypeComponentController::stopListening() {
    if (_tapListener != 0) _viewer.removeEventListener(Button::TRIGGERED, _tapListener);
    _tapListener = 0;
}

void SaleBtnTypeComponentController::component_hide() {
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
