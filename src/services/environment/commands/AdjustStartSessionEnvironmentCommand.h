#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"

namespace wsp {

// Starts the attribution client once the saved state is loaded.
class AdjustStartSessionEnvironmentCommand : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "ADJUST_START_SESSION_ENVIRONMENT_COMMAND";

    AdjustStartSessionEnvironmentCommand(std::function<void()> success = {}, std::function<void()> fail = {})
        : BaseEnvironmentCommand(ID, std::move(success), std::move(fail)) {}
};

} // namespace wsp
