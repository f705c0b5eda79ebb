/*
 * Keeps the configured bank data apart from what is learnt while running, and searches the learnt
 * prices by product ident.
 */
#include "data/bank/BankData.h"

#include "core/model/SerializableFields.h"

namespace wsp {

BankData::BankData() { clear(); }

const SerializableFields& BankData::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::readOnlyField("storesIDs", &BankData::_storesIDs),
                                          F::readOnlyField("bankPrototypeCollection", &BankData::_bankPrototypeCollection)};
    return table;
}

// The store ids and the pack prototypes are configuration and stay untouched.
void BankData::clear() {
    _productsByUniqueIdent.clear();
    _bankPrices.clear();
}

// The result is the stored object, so calling setCurrencyAndPrice() on it changes the price for
// every later lookup.
std::shared_ptr<BankPrice> BankData::getBankPriceByIdent(std::string_view ident) const {
    for (const auto& price : _bankPrices) {
        if (price && price->ident() == ident) return price;
    }
    return nullptr;
}

// Null is ignored and nothing is replaced. If 1.99 and then 2.49 are added for one ident, both are
// kept, but lookups give 1.99 until clear().
void BankData::addBankPrice(std::shared_ptr<BankPrice> price) {
    if (price) _bankPrices.push_back(std::move(price));
}

} // namespace wsp
