/*
 * Settles what a bank product costs in the store's currency, starting from the dollar price in its
 * pack proto. setCurrencyAndPrice picks the price, stores it with the currency and then announces
 * the change. statisticQuantity reads the same dollar price as whole cents, so replacing the proto
 * affects both.
 */
#include "data/bank/BankProductData.h"

#include <cmath>

#include "core/model/SerializableFields.h"
#include "data/bank/BankProductDataEvent.h"

namespace wsp {

BankProductData::BankProductData() : _bankProto(std::make_shared<BankPackProto>()) {}

const SerializableFields& BankProductData::fields() {
    static const SerializableFields table{SerializableFields::field("quantity", &BankProductData::_quantity)};
    return table;
}

void BankProductData::setBankProto(ModelAccessLevel::Key, std::shared_ptr<BankPackProto> proto) {
    // A null argument becomes a fresh proto, because other methods dereference _bankProto without
    // a check.
    _bankProto = proto ? std::move(proto) : std::make_shared<BankPackProto>();
}

void BankProductData::setCurrencyAndPrice(ModelAccessLevel::Key, const std::string& currency, double price, double exchange) {
    const std::optional<double> dollars = _bankProto->getPrice();
    auto converted = [&]() -> std::optional<double> {
        // Written as a negation so that a NaN exchange is rejected too.
        if (!dollars || !(exchange > 0)) return std::nullopt;
        // Rounds to two decimals: 4.99 at exchange 0.3 is 16.633, stored as 16.63.
        return std::round(*dollars / exchange * 100.0) / 100.0;
    };
    std::optional<double> value;
    // A price of -1 means none was given: the currency's listed price wins, then conversion.
    if (price == -1) {
        value = getPricesByCurrency(currency);
        if (!value) value = converted();
    } else if (exchange != 1) {
        value = converted();
    } else {
        value = price;
    }
    _currency = currency;
    _price = value;
    // Dispatched after both fields are set, so listeners read the new pair.
    BankProductDataEvent event(BankProductDataEvent::CURRENCY_AND_PRICE_CHANGE);
    dispatchEvent(event);
}

std::optional<double> BankProductData::getPricesByCurrency(const std::string& currency) const {
    auto it = _pricesByCurrency.find(currency);
    if (it == _pricesByCurrency.end()) return std::nullopt;
    return it->second;
}

std::optional<double> BankProductData::statisticQuantity() const {
    const std::optional<double> dollars = _bankProto->getPrice();
    if (!dollars) return std::nullopt;
    return std::round(*dollars * 100.0);
}

void BankProductData::setStatisticQuantity(ModelAccessLevel::Key key, double dollars) { _bankProto->setPrice(key, dollars); }

} // namespace wsp
