#pragma once

#include <memory>

#include "core/IBaseController.h"

namespace wsp {

class PurchaseQueueElement;

// The store's purchase controller, as start-up and the shop windows see it: the check of
// purchases left pending, and spending in-game money.
class IPurchaseController : public virtual IBaseController {
public:
    virtual void checkPending() = 0;
    // Takes the price when the money covers it and calls the success callback; otherwise the
    // fail callback. Exactly one of them is called, possibly later (the bank may open first).
    virtual void tryPurchaseSomething(std::shared_ptr<PurchaseQueueElement> element) = 0;
};

} // namespace wsp
