/*
 * Sends a purchase to the validator through the base class and passes it on to analytics once the
 * validator confirms it. validateRealPurchase hands post a callback, and only that callback calls
 * onValid. When post turns the purchase down, the callback is never run and neither event goes
 * out.
 */
#include "services/validation/AndroidValidateController.h"

#include "core/AppEventPurchaseData.h"
#include "core/IAppEventsController.h"
#include "core/IEnvironmentController.h"
#include "core/Logger.h"
#include "services/environment/commands/AdjustCustomPurchaseEventEnvironmentCommand.h"

namespace wsp {

AndroidValidateController::AndroidValidateController(IBaseController* parent, Services services, Lookups lookups)
    : ValidateController(parent, std::move(services)), _lookups(std::move(lookups)) {}

void AndroidValidateController::validateRealPurchase(const Value& purchaseData, const std::string& storeData) {
    // Copied out before the request, because the answer comes after purchaseData may be gone; the
    // lambda keeps its own copy.
    Figures figures;
    figures.value = purchaseData["realpurchase_cash"].asNumber();
    figures.contentID = purchaseData["realpurchase_goods_id"].asString();
    figures.currency = purchaseData["currency"].asString();
    figures.priceInUSD = purchaseData["price_in_USD"].asNumber();
    post(purchaseData, storeData, [this, figures](const std::optional<std::string>& text) {
        // Only the bare verdict counts: no blank, no line break, no other text.
        if (text && *text == "1") onValid(figures);
    });
}

void AndroidValidateController::onValid(const Figures& figures) {
    if (IAppEventsController* events = _lookups.appEvents ? _lookups.appEvents() : nullptr) {
        events->sendPurchase(AppEventPurchaseData(figures.value, figures.contentID, figures.currency));
    }
    // Unlike the event above, which carries the amount in the purchase's own currency, this one
    // takes the separate USD price.
    IEnvironmentController* environment = _lookups.environment ? _lookups.environment() : nullptr;
    if (environment != nullptr && environment->hasMediator(IEnvironmentController::ADJUST_MEDIATOR)) {
        environment->sendCommand(
            AdjustCustomPurchaseEventEnvironmentCommand(_lookups.adjustPurchaseToken, figures.priceInUSD, "USD"));
    }
}

} // namespace wsp
