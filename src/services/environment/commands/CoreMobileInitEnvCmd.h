#pragma once

#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"

namespace wsp {

// Sets local notifications up once and starts the check for a newer version.
class CoreMobileInitEnvCmd : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "CORE_MOBILE_INIT_ENV_CMD";

    CoreMobileInitEnvCmd() : BaseEnvironmentCommand(ID) {}
};

} // namespace wsp
