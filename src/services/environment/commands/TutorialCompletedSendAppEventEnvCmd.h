/*
 * Carries neither data nor callbacks, so the ID handed to the base class is the whole message.
 */
#pragma once

#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"

namespace wsp {

// The social tutorial-completion event.
class TutorialCompletedSendAppEventEnvCmd : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "TUTORIAL_COMPLETED_SEND_APP_EVENT_ENV_CMD";

    TutorialCompletedSendAppEventEnvCmd() : BaseEnvironmentCommand(ID) {}
};

} // namespace wsp
