#pragma once

#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"

namespace wsp {

// A named analytics event of the crash-reporting service.
class FirebaseSendCustomEventEnvCmd : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "FIREBASE_CUSTOM_SEND_EVENT_ENV_CMD";

    explicit FirebaseSendCustomEventEnvCmd(std::string eventName = "custom_event_name")
        : BaseEnvironmentCommand(ID), eventName(std::move(eventName)) {}

    std::string eventName;
};

} // namespace wsp
