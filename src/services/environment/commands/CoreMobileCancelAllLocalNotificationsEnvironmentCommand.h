/*
 * Carries no data of its own: the ID alone states the request, and the optional callbacks are
 * handed to the base class.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "core/BaseEnvironmentCommand.h"

namespace wsp {

// Cancels every scheduled local notification.
class CoreMobileCancelAllLocalNotificationsEnvironmentCommand : public BaseEnvironmentCommand {
public:
    static constexpr char ID[] = "CORE_MOBILE_CANCEL_ALL_LOCAL_NOTIFICATIONS_ENVIRONMENT_COMMAND";

    // With both arguments defaulted, this also serves as the default constructor.
    CoreMobileCancelAllLocalNotificationsEnvironmentCommand(std::function<void()> success = {}, std::function<void()> fail = {})
        : BaseEnvironmentCommand(ID, std::move(success), std::move(fail)) {}
};

} // namespace wsp
