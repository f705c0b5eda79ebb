#pragma once

#include <cstdint>
#include <string>

namespace wsp {

// One real-money product of the bank as a window shows and buys it: the cash it credits, the
// price recorded as the payment, the store's ids, and the store's price and currency for display.
struct IBankProductData {
    struct BankProto {
        std::string uniqueIdent;
        // The store's product id.
        std::string id;
    };

    std::int32_t quantity = 0;
    double statisticQuantity = 0;
    BankProto bankProto;
    std::string price;
    std::string currency;
};

} // namespace wsp
