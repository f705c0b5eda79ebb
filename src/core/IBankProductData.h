#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/ModelAccessLevel.h"

namespace wsp {

class BankPackProto;

// One purchasable real-money product, named by its bank unique ident: its pack, the store's price
// and currency (none until the store's price is set), the cash one purchase credits, and the
// payment in cents that statistics book. Setting the price announces
// "BankProductDataEvent_currencyAndPriceChange" on the product.
class IBankProductData {
public:
    virtual ~IBankProductData() = default;

    virtual const std::shared_ptr<BankPackProto>& bankProto() const = 0;
    virtual void setBankProto(ModelAccessLevel::Key, std::shared_ptr<BankPackProto> proto) = 0;
    virtual const std::optional<std::string>& currency() const = 0;
    // A price of -1 takes the price recorded for the currency; an exchange other than 1 converts
    // the pack's dollar price.
    virtual void setCurrencyAndPrice(ModelAccessLevel::Key, const std::string& currency, double price = -1,
                                     double exchange = 1) = 0;
    virtual std::optional<double> price() const = 0;
    virtual std::optional<double> getPricesByCurrency(const std::string& currency) const = 0;
    virtual double quantity() const = 0;
    virtual void setQuantity(ModelAccessLevel::Key, double quantity) = 0;
    // Reads the pack's dollar price as cents; writing gives dollars.
    virtual std::optional<double> statisticQuantity() const = 0;
    virtual void setStatisticQuantity(ModelAccessLevel::Key, double dollars) = 0;
    // The product's own announcements.
    virtual EventDispatcher& events() = 0;
};

} // namespace wsp
