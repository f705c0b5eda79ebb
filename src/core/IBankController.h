#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/IBaseController.h"

namespace wsp {

struct IBankProductData;

// The bank controller, as start-up and the event windows see it: loading the store's products,
// then onComplete; the one product of a unique ident, none while no product list is known; and
// copying the store's price and currency into a product.
class IBankController : public virtual IBaseController {
public:
    virtual void loadExternalProducts(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<IBankProductData> getProductByUniqueIdent(const std::string&) { return nullptr; }
    virtual void updatePrice(IBankProductData&) {}
};

} // namespace wsp
