#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"

namespace wsp {

// Asks whether a rewarded advert is ready; answered before sendCommand returns.
class AdMobCheckVideoLoadingEnvironmentCommand : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "AD_MOB_CHECK_VIDEO_LOADING_ENVIRONMENT_COMMAND";

    AdMobCheckVideoLoadingEnvironmentCommand(std::function<void()> success = {}, std::function<void()> fail = {})
        : BaseEnvironmentCommand(ID, std::move(success), std::move(fail)) {}
};

} // namespace wsp
