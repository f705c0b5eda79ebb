#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace wsp {

// One request to spend in-game money: the price in one currency, what is bought (for the
// analytics record) and the two callbacks, of which the purchase controller calls exactly one.
// The type is one of VirtualProductType's: moves are bought as "moves" with the moves as the
// count; a booster pack as "booster" with the pack size as the count and the booster ident as the
// subtype.
class PurchaseQueueElement {
public:
    struct Price {
        // The money record's subtype: "cash" or "coin".
        std::string currency;
        std::int32_t value = 0;
    };

    PurchaseQueueElement(std::function<void()> successCallback, std::function<void()> failCallback, Price price,
                         std::string purchaseType = "", std::int32_t productCount = 0, std::string purchaseSubtype = "")
        : successCallback(std::move(successCallback)), failCallback(std::move(failCallback)), price(std::move(price)),
          purchaseType(std::move(purchaseType)), productCount(productCount), purchaseSubtype(std::move(purchaseSubtype)) {}

    // Drops the callbacks and the price once the request is finished, so nothing they hold
    // outlives it; what was bought stays for the record.
    void clear() {
        successCallback = nullptr;
        failCallback = nullptr;
        price = Price{};
    }

    std::function<void()> successCallback;
    std::function<void()> failCallback;
    Price price;
    std::string purchaseType;
    std::int32_t productCount;
    std::string purchaseSubtype;
};

} // namespace wsp
