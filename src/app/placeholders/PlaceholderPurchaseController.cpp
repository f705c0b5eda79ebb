/*
 * Settles purchases at once against the profile's own money. A request is checked, paid and
 * answered within one call, so a callback runs before tryPurchaseSomething returns.
 */
#include "app/placeholders/PlaceholderPurchaseController.h"

#include "core/Logger.h"
#include "core/PurchaseQueueElement.h"
#include "core/SystemData.h"
#include "data/UserData.h"
#include "data/UserMoneyData.h"

namespace wsp {

void PlaceholderPurchaseController::checkPending() { log(*this, "checkPending"); }

UserData* PlaceholderPurchaseController::user() {
    // A profile given at construction wins; otherwise the root model is asked anew at each call.
    if (_user != nullptr) return _user;
    SystemData* root = systemData();
    return root != nullptr ? dynamic_cast<UserData*>(&root->god()) : nullptr;
}

void PlaceholderPurchaseController::tryPurchaseSomething(std::shared_ptr<PurchaseQueueElement> element) {
    if (!element) return;
    const PurchaseQueueElement::Price& price = element->price;
    UserData* profile = user();
    std::shared_ptr<UserMoneyData> money =
        profile != nullptr ? profile->getMoneyDataBySubType(modelKey(), price.currency) : nullptr;
    // A negative price is refused because negating it below would add money. A balance equal to
    // the price is enough: 50 pays for 50.
    if (price.value < 0 || !money || money->getValue() < price.value) {
        log(*this, "purchase failed:", element->purchaseType, element->purchaseSubtype, "costs", price.value,
            price.currency, money ? "more than the player has" : "in a currency the profile has no record of");
        if (element->failCallback) element->failCallback();
        return;
    }
    money->increase(modelKey(), -price.value, false);
    log(*this, "bought", element->purchaseType, element->purchaseSubtype, element->productCount, "for", price.value,
        price.currency);
    // The money is already taken here, so the callback sees the reduced balance.
    if (element->successCallback) element->successCallback();
}

} // namespace wsp
