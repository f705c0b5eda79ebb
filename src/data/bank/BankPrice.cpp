/*
 * Binds a store price to its field names and translates the internal NaN marker into an empty
 * optional for callers.
 */
#include "data/bank/BankPrice.h"

#include <cmath>

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& BankPrice::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::field("ident", &BankPrice::_ident), F::field("currency", &BankPrice::_currency),
                                          F::field("price", &BankPrice::_price)};
    return table;
}

// Test the result before use: a price built by the default constructor already has a currency, but
// no amount until setCurrencyAndPrice() or loading supplies one.
std::optional<double> BankPrice::price() const {
    if (std::isnan(_price)) return std::nullopt;
    return _price;
}

} // namespace wsp
