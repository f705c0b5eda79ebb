#pragma once

#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"

namespace wsp {

// Sets rewarded adverts up, once the game controller has started.
class AdMobInitEnvironmentCommand : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "AD_MOB_INIT_ENVIRONMENT_COMMAND";

    AdMobInitEnvironmentCommand() : BaseEnvironmentCommand(ID) {}
};

} // namespace wsp
