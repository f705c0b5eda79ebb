#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/IBaseController.h"

namespace wsp {

class PurchaseQueueElement;

// The store's purchase controller, as start-up and the shop windows see it: the check of
// purchases left pending, spending in-game money and buying a bank product.
class IPurchaseController : public virtual IBaseController {
public:
    virtual void checkPending() = 0;
    // Takes the price when the money covers it and calls the success callback; otherwise the
    // fail callback. Exactly one of them is called, possibly later (the bank may open first).
    virtual void tryPurchaseSomething(std::shared_ptr<PurchaseQueueElement> element) = 0;
    // Buys one real-money product of the bank by its unique ident; callback(true) once its cash is
    // credited, callback(false) on failure. Without in-app billing it always fails.
    virtual void purchaseProduct(const std::string& bankUniqueIdent, std::function<void(bool)> callback) {
        (void)bankUniqueIdent;
        if (callback) callback(false);
    }
};

} // namespace wsp
