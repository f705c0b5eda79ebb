#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/IBaseController.h"

namespace wsp {

class IBankProductData;

// The bank controller: whether the store's prices are usable, the one product of a bank unique
// ident (none while no prices are usable), loading the store's prices, and copying the store's
// price and currency into a product.
class IBankController : public virtual IBaseController {
public:
    virtual std::uint32_t getStatus() const { return 0; }
    virtual std::shared_ptr<IBankProductData> getProductByUniqueIdent(const std::string&, bool ignoreStatus = false) {
        (void)ignoreStatus;
        return nullptr;
    }
    // loadComplete runs once when the load ends, however it ends.
    virtual void loadExternalProducts(std::function<void()> loadComplete) = 0;
    virtual void updatePrice(IBankProductData&) {}
};

} // namespace wsp
