#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/bank/BankPrice.h"
#include "data/bank/BankProductData.h"
#include "data/bank/BankPrototypeCollection.h"

namespace wsp {

// The section "bankData" of the main configuration, with the store prices learnt in this run and
// the cache of purchasable products. Prices are appended per store answer and lookups take the
// first, so the prices of the first answer of a run stay in force.
class BankData : public SerializableData {
public:
    BankData();

    std::string_view fullClassName() const override { return "wsp::BankData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    // Forgets the products and the store prices.
    void clear();
    std::shared_ptr<BankPrice> getBankPriceByIdent(std::string_view ident) const;
    void addBankPrice(std::shared_ptr<BankPrice> price);

    const std::vector<std::string>& storesIDs() const { return _storesIDs; }
    BankPrototypeCollection& bankPrototypeCollection() const { return *_bankPrototypeCollection; }
    const std::vector<std::shared_ptr<BankPrice>>& bankPrices() const { return _bankPrices; }
    std::map<std::string, std::shared_ptr<BankProductData>, std::less<>>& productsByUniqueIdent() {
        return _productsByUniqueIdent;
    }

private:
    std::vector<std::string> _storesIDs;
    std::shared_ptr<BankPrototypeCollection> _bankPrototypeCollection = std::make_shared<BankPrototypeCollection>();
    std::vector<std::shared_ptr<BankPrice>> _bankPrices;
    std::map<std::string, std::shared_ptr<BankProductData>, std::less<>> _productsByUniqueIdent;
};

} // namespace wsp
