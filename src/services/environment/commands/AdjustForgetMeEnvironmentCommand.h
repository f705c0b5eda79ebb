#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"

namespace wsp {

// Asks the attribution service to forget the device.
class AdjustForgetMeEnvironmentCommand : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "ADJUST_FORGET_ME_ENVIRONMENT_COMMAND";

    AdjustForgetMeEnvironmentCommand(std::function<void()> success = {}, std::function<void()> fail = {})
        : BaseEnvironmentCommand(ID, std::move(success), std::move(fail)) {}
};

} // namespace wsp
