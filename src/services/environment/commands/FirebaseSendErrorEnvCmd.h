#pragma once

#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"
#include "platform/core/Value.h"

namespace wsp {

// An uncaught error {errorID, text}, recorded under the player's user number.
class FirebaseSendErrorEnvCmd : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "FIREBASE_ERROR_SEND_ENV_CMD";

    explicit FirebaseSendErrorEnvCmd(Value error)
        : BaseEnvironmentCommand(ID), error(std::move(error)) {}

    Value error;
};

} // namespace wsp
