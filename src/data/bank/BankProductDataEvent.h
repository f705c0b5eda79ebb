#pragma once

#include <string>

#include "platform/events/Event.h"

namespace wsp {

// Announced by a bank product on itself when the store's price and currency were set.
class BankProductDataEvent : public Event {
public:
    static constexpr char CURRENCY_AND_PRICE_CHANGE[] = "BankProductDataEvent_currencyAndPriceChange";

    explicit BankProductDataEvent(std::string type, bool bubbles = false, Value data = {})
        : Event(std::move(type), bubbles, std::move(data)) {}
};

} // namespace wsp
