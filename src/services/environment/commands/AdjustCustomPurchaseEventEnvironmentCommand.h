/*
 * Bundles an event token, a price and a currency with two optional callbacks, which go to the base
 * class.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"

namespace wsp {

// Tracks a revenue event of a confirmed purchase.
class AdjustCustomPurchaseEventEnvironmentCommand : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "ADJUST_CUSTOM_PURCHASE_EVENT_ENVIRONMENT_COMMAND";

    // Inside the brackets each name means the parameter, not the member it hides, so the strings
    // are moved from the arguments.
    AdjustCustomPurchaseEventEnvironmentCommand(std::string token, double price, std::string currency, std::function<void()> success = {}, std::function<void()> fail = {})
        : BaseEnvironmentCommand(ID, std::move(success), std::move(fail)), token(std::move(token)), price(price), currency(std::move(currency)) {}

    std::string token;
    double price;
    std::string currency;
};

} // namespace wsp
