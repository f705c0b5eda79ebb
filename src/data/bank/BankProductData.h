#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/IBankProductData.h"
#include "core/model/SerializableData.h"
#include "data/bank/BankPackProto.h"

namespace wsp {

// A purchasable real-money product: the bank controller makes one per bank unique ident and keeps
// it, so the bank window, the sales, the safe event and the billing flow share its price and cash.
class BankProductData : public SerializableData, public IBankProductData {
public:
    BankProductData();

    std::string_view fullClassName() const override { return "wsp::BankProductData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::shared_ptr<BankPackProto>& bankProto() const override { return _bankProto; }
    void setBankProto(ModelAccessLevel::Key, std::shared_ptr<BankPackProto> proto) override;
    const std::optional<std::string>& currency() const override { return _currency; }
    void setCurrencyAndPrice(ModelAccessLevel::Key, const std::string& currency, double price = -1,
                             double exchange = 1) override;
    std::optional<double> price() const override { return _price; }
    std::optional<double> getPricesByCurrency(const std::string& currency) const override;
    double quantity() const override { return _quantity; }
    void setQuantity(ModelAccessLevel::Key, double quantity) override { _quantity = quantity; }
    std::optional<double> statisticQuantity() const override;
    void setStatisticQuantity(ModelAccessLevel::Key, double dollars) override;
    EventDispatcher& events() override { return *this; }

private:
    std::shared_ptr<BankPackProto> _bankProto;
    std::optional<std::string> _currency;
    std::optional<double> _price;
    double _quantity = 0;
    std::map<std::string, double, std::less<>> _pricesByCurrency;
};

} // namespace wsp
