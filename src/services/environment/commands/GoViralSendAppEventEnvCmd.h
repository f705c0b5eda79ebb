/*
 * Carries the name of one event, without callbacks.
 */
#pragma once

#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"

namespace wsp {

// A custom social application event.
class GoViralSendAppEventEnvCmd : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "GO_VIRAL_CUSTOM_SEND_APP_EVENT_ENV_CMD";

    // Built without an argument, the command carries the name "unknownEventName" and not an empty
    // one.
    explicit GoViralSendAppEventEnvCmd(std::string eventName = "unknownEventName")
        : BaseEnvironmentCommand(ID), eventName(std::move(eventName)) {}

    std::string eventName;
};

} // namespace wsp
