#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"

namespace wsp {

// Removes the player's personal data; answers when it has succeeded or failed.
class GDPRRemoveDataEnvironmentCommand : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "GDPR_REMOVE_DATA_ENVIRONMENT_COMMAND";

    GDPRRemoveDataEnvironmentCommand(std::function<void()> success = {}, std::function<void()> fail = {})
        : BaseEnvironmentCommand(ID, std::move(success), std::move(fail)) {}
};

} // namespace wsp
