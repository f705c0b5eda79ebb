#pragma once

#include <string>
#include <utility>

namespace wsp {

// One confirmed real-money purchase as the social network's purchase event tells it: the amount
// paid, the bank product's unique ident and the currency code of the amount.
class AppEventPurchaseData {
public:
    AppEventPurchaseData(double value, std::string contentID, std::string currency)
        : _value(value), _contentID(std::move(contentID)), _currency(std::move(currency)) {}

    double value() const { return _value; }
    const std::string& contentID() const { return _contentID; }
    const std::string& currency() const { return _currency; }
    std::string toString() const {
        return "[AppEventPurchaseData value=" + std::to_string(_value) + " contentID=" + _contentID +
               " currency=" + _currency + "]";
    }

private:
    double _value;
    std::string _contentID;
    std::string _currency;
};

} // namespace wsp
