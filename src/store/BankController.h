#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/BaseController.h"
#include "core/IBankController.h"

namespace wsp {

class BankData;
class SystemData;

// The platform's bank: hands out one product per bank unique ident, made from the player's bank
// segment and kept, and knows whether the store's prices are usable. It never talks to a store;
// MobileBankController does.
class BankController : public BaseController, public IBankController {
public:
    static constexpr std::uint32_t STATUS_EMPTY = 0;
    static constexpr std::uint32_t STATUS_SAVED = 1;
    static constexpr std::uint32_t STATUS_STORE = 2;

    explicit BankController(IBaseController* parent) : BaseController(parent) {}

    std::uint32_t getStatus() const override { return _bankProductsStatus; }
    std::shared_ptr<IBankProductData> getProductByUniqueIdent(const std::string& uniqueIdent,
                                                              bool ignoreStatus = false) override;
    void loadExternalProducts(std::function<void()> loadComplete) override;
    void updatePrice(IBankProductData& product) override;

    // Copies the store price of the product's store product id into it; none leaves it as it is.
    static void updatePrice(IBankProductData& product, SystemData* systemData);

protected:
    BankData* bankData();

    std::uint32_t _bankProductsStatus = STATUS_EMPTY;
};

} // namespace wsp
