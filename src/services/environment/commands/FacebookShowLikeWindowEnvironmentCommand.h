#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"

namespace wsp {

// The social network's like window; no mediator of this build takes it.
class FacebookShowLikeWindowEnvironmentCommand : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "FACEBOOK_SHOW_LIKE_WINDOW_ENVIRONMENT_COMMAND";

    FacebookShowLikeWindowEnvironmentCommand(std::function<void()> success = {}, std::function<void()> fail = {})
        : BaseEnvironmentCommand(ID, std::move(success), std::move(fail)) {}
};

} // namespace wsp
