/*
 * Carries the id of one bank product, without callbacks; the id cannot be changed from outside
 * once set.
 */
#pragma once

#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"

namespace wsp {

// The social initiated-checkout event of a bank product.
class InitiatedCheckoutSendAppEventEnvCmd : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "INITIATED_CHECKOUT_SEND_APP_EVENT_ENV_CMD";

    explicit InitiatedCheckoutSendAppEventEnvCmd(std::string bankProductDataID)
        : BaseEnvironmentCommand(ID), _bankProductDataID(std::move(bankProductDataID)) {}
    // Returns a reference into the command, valid only while the command exists.
    const std::string& bankProductDataID() const { return _bankProductDataID; }

private:
    std::string _bankProductDataID;
};

} // namespace wsp
