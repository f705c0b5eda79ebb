#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"

namespace wsp {

// One store price learnt at run time: the store product id, the store's currency code and the
// price of one unit in it. Never read from the configuration.
class BankPrice : public SerializableData {
public:
    BankPrice() = default;
    BankPrice(std::string ident, std::string currency, double price)
        : _ident(std::move(ident)), _currency(std::move(currency)), _price(price) {}

    std::string_view fullClassName() const override { return "wsp::BankPrice"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::string& ident() const { return *_ident; }
    const std::string& currency() const { return *_currency; }
    // None until set.
    std::optional<double> price() const;
    void setCurrencyAndPrice(std::string currency, double price) {
        _currency = std::move(currency);
        _price = price;
    }

private:
    // Never empty: the texts keep their defaults.
    std::optional<std::string> _ident = std::string();
    std::optional<std::string> _currency = std::string("USD");
    // NaN stands for no price.
    double _price = std::numeric_limits<double>::quiet_NaN();
};

} // namespace wsp
