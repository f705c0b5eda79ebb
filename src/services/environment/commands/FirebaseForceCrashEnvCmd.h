#pragma once

#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"

namespace wsp {

// The crash reporter's test crash.
class FirebaseForceCrashEnvCmd : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "FIREBASE_FORCE_CRASH_ENV_CMD";

    FirebaseForceCrashEnvCmd() : BaseEnvironmentCommand(ID) {}
};

} // namespace wsp
